// The preview scene of a render specification, built in a world of its own
// from the "Preview" section of the item's file and rendered into the
// item's default preview bitmap.
#include "base/IniFile.h"
#include "base/msglog.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

constexpr char kPreview[] = "Preview";

DPt3D PreviewPoint(const IniFile& ini, const char* key, double x, double y, double z) {
  ini.GetDFLOAT3(kPreview, key, &x, &y, &z);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

std::int16_t zolRenderSpec::InitPreviewWorld(zolRenderSpec* spec) {
  zolRenderSpec* scene = spec ? spec : this;
  zolRenderWorld world;
  const FreshIniRead fresh(FileName);
  IniFile ini(FileName, false);
  const DPt3D eye = PreviewPoint(ini, "CameraEyePt", 10, 10, 7);
  const DPt3D reference = PreviewPoint(ini, "CameraRefPt", 0, 0, 0.15);
  const DPt3D up = PreviewPoint(ini, "CameraUpPt", 0, 0, 10);
  if (!world.SetViewCamera(eye, reference, up)) {
    AssertFailed("PreviewWorld.SetViewCamera() failed", __FILE__, __LINE__);
    return 0;
  }
  // The materials and shaders of the scene come with the render materials;
  // the parts of the scene are asked without them.
  scene->InitPreviewGeometry(ini, world, nullptr, nullptr);

  char output[256];
  if (!_MakeFileName("bmp", kSpecPreviewFolder, nullptr, output, sizeof output)) return 0;
  world.SetOutputFileName(output);
  const bool raytrace =
      ini.GetBool(kPreview, "RenderRaytrace", false) || ini.GetBool(kPreview, "RenderFeatFollow", false);
  world.RenderModeCode = raytrace ? RenderMode::kRaytraceNoShadowsAA : RenderMode::kPreviewNoShadowsNoAA;
  world.SetOutputFileType(kRenderOutputBitmap);
  world.OutputWidth = 64;
  world.OutputHeight = 64;
  world.Settings.maxGlobalReflections = 5;
  world.Settings.sampleCutoff = 0.2;
  world.Settings.transparentShadows = 1;
  world.Settings.autoClip = 1;

  const double fieldOfView = ini.GetDFLOAT(kPreview, "CameraFOV", 0.0);
  if (ini.GetBool(kPreview, "ProjectAsOrtho", true)) {
    world.SetProjection(kProjectionOrthographic);
    world.SetOrthoFieldOfView(fieldOfView > 0 ? fieldOfView : 1.6);
  } else {
    world.SetProjection(kProjectionPerspective);
    world.SetPerspFieldOfView(fieldOfView > 0 ? fieldOfView : 6.25);
  }
  scene->InitPreviewLights(ini, world);
  return world.RenderToFile();
}

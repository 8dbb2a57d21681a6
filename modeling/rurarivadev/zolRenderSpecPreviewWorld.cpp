// The preview scene of a render specification, built in a world of its own
// from the "Preview" section of the item's file and rendered into the
// item's default preview bitmap.
#include <memory>

#include "base/IniFile.h"
#include "base/msglog.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kRenderSpecPreviewWorldPreview[] = "Preview";
constexpr const char* kObjectSections[] = {"PreviewReflectance", "PreviewColor", "PreviewTransparency",
                                           "PreviewDisplacement", "PreviewTextureSpace"};
constexpr const char* kFloorSections[] = {"FloorReflectance", "FloorColor", "FloorTransparency",
                                          "FloorDisplacement", "FloorTextureSpace"};

DPt3D PreviewPoint(const IniFile& ini, const char* key, double x, double y, double z) {
  ini.GetDFLOAT3(kRenderSpecPreviewWorldPreview, key, &x, &y, &z);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The argument overrides of the material's shaders, in the order of the
// sections (reflectance, colour, transparency, displacement, texture space).
void LoadShaderOverrides(IniFile& ini, zolRenderMaterial& material, const char* const (&sections)[5]) {
  zolShaderInfo* shaders[] = {material.ShaderRefl(), material.ShaderColor(), material.ShaderTrans(),
                              material.ShaderDispl(), material.ShaderTxSpace()};
  for (int i = 0; i < 5; ++i)
    if (shaders[i]) shaders[i]->LoadShaderArgsIni(ini, sections[i]);
}

// The model's wireframe switch off for the time of a preview: the preview
// shows the specification, not the model's line settings. A model without
// render flags keeps none: a preview never adds to the model.
class WireframeOffScope {
 public:
  WireframeOffScope() : flags_(RENU_GetModelRenderFlags(0)) {
    if (!flags_) return;
    kept_ = flags_->_is_on;
    flags_->_is_on = 0;
  }
  ~WireframeOffScope() {
    if (flags_) flags_->_is_on = kept_;
  }
  WireframeOffScope(const WireframeOffScope&) = delete;
  WireframeOffScope& operator=(const WireframeOffScope&) = delete;

 private:
  WireframeGeometrySettings* flags_;
  std::int16_t kept_ = 0;
};

}  // namespace

std::int16_t zolRenderSpec::InitPreviewWorld(zolRenderSpec* spec) {
  zolRenderSpec* scene = spec ? spec : this;
  zolRenderWorld world;
  const FreshIniRead fresh(FileName);
  IniFile ini(FileName, false);
  const DPt3D eye = PreviewPoint(ini, "CameraEyePt", 10, 10, 7);
  const DPt3D reference = PreviewPoint(ini, "CameraRefPt", 0, 0, 0.15);
  const DPt3D up = PreviewPoint(ini, "CameraUpPt", 0, 0, 10);
  // An up along the line of sight (a flat sample seen from straight above
  // with z up) gives no camera: the y axis, else the x axis, stands in.
  bool placed = false;
  for (const DPt3D& tried : {up, DPt3D{0, 1, 0}, DPt3D{1, 0, 0}})
    if (!placed) placed = world.SetViewCamera(eye, reference, tried) != 0;
  if (!placed) {
    AssertFailed("PreviewWorld.SetViewCamera() failed", __FILE__, __LINE__);
    return 0;
  }

  zolRenderMaterial object, floor;
  if (scene->_InitPrevMaterial(ini, &object)) LoadShaderOverrides(ini, object, kObjectSections);
  if (scene->_InitFloorMaterial(ini, &floor)) LoadShaderOverrides(ini, floor, kFloorSections);
  scene->InitPreviewGeometry(ini, world, &object, &floor);

  zolShaderInfo foreground(kShaderClassForeground);
  if (scene->InitPreviewForeground(ini, &foreground)) world.SetForeground(&foreground);
  zolShaderInfo background(kShaderClassBackground);
  if (scene->InitPreviewBackground(ini, &background)) world.SetBackground(&background);
  if (scene->UseEnvMap) {
    RenderParams envMap;
    if (scene->InitPreviewEnvMap(ini, &envMap)) world.SetEnvironment(&envMap, &background);
  }

  char output[256];
  if (!_MakeFileName("bmp", kSpecPreviewFolder, nullptr, output, sizeof output)) return 0;
  world.SetOutputFileName(output);
  const bool raytrace = ini.GetBool(kRenderSpecPreviewWorldPreview, "RenderRaytrace", false) ||
                        ini.GetBool(kRenderSpecPreviewWorldPreview, "RenderFeatFollow", false);
  world.RenderModeCode = raytrace ? RenderMode::kRaytraceNoShadowsAA : RenderMode::kPreviewNoShadowsNoAA;
  world.SetOutputFileType(kRenderOutputBitmap);
  world.OutputWidth = 64;
  world.OutputHeight = 64;
  world.Settings.maxGlobalReflections = 5;
  world.Settings.sampleCutoff = 0.2;
  world.Settings.transparentShadows = 1;
  world.Settings.autoClip = 1;

  const double fieldOfView = ini.GetDFLOAT(kRenderSpecPreviewWorldPreview, "CameraFOV", 0.0);
  if (ini.GetBool(kRenderSpecPreviewWorldPreview, "ProjectAsOrtho", true)) {
    world.SetProjection(kProjectionOrthographic);
    world.SetOrthoFieldOfView(fieldOfView > 0 ? fieldOfView : 1.6);
  } else {
    world.SetProjection(kProjectionPerspective);
    world.SetPerspFieldOfView(fieldOfView > 0 ? fieldOfView : 6.25);
  }
  scene->InitPreviewLights(ini, world);

  const WireframeOffScope wireframeOff;
  const std::int16_t rendered = world.RenderToFile();
  // The world lets go of the shaders before they go.
  world.SetForeground(nullptr);
  world.SetBackground(nullptr);
  world.SetEnvironment(nullptr, nullptr);
  return rendered;
}

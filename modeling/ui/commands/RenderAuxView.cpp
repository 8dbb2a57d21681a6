/*
 * Gives a shaded drawing view a fresh picture by filling a world of its own with camera, entities,
 * materials, lights and surroundings, sizing the output and rendering it. The frame comes either
 * from the companion program or from a local image filled by the installed renderer or the kit.
 * The size depends on whether the program is printing, and the shading style picks the materials.
 * Only a finished picture replaces the view's image, so each way out that returns 0 leaves the old
 * one in place.
 */
#include "ui/commands/RenderAuxView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/FileTables.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "base/winfutls.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "display/LightClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "drafting/views/AuxViewClass.h"
#include "math/RGBColor.h"
#include "math/dpt3d.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "ui/commands/RenderAppPicture.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/RenderMovie.h"
#include "ui/commands/zolRenderApp.h"

namespace {

constexpr std::int32_t kAuxViewRenderMode = 3;  // RENMODE_RAYTRACE_NOSH_NOAA
constexpr FolderID kMaterialsFolder = 11;
constexpr int kTooLargeText = 6894;

// Empty until SetAuxViewRenderer is called, and while empty the kit renders. It is not consulted
// when the companion program does the drawing views.
AuxViewRenderer gRenderer;

bool RenderAuxViewPrinting() { return globals && globals->Printing; }

// A view whose first mode is not a picture mode takes its style from the second pass.
std::int16_t StyleOf(const AuxViewClass& view) {
  return AuxMode::IsPicture(view.data.Mode) ? view.data.Mode : view.data.Pass2Mode;
}

// A missing file is reported and gives an empty path. The caller does not stop on that.
std::string MaterialPath(std::int16_t style) {
  const char* name = RND2_AuxViewMaterialFile(style);
  const std::string path = FILE_GetFolderPath(kMaterialsFolder, name);
  if (path.empty() || !IsRegularFile(path)) {
    std::string message = "RND2_RenderAuxView, !folder.GetFullName(";
    message.append(name).append(", fullname)");
    AssertFailed(message.c_str(), __FILE__, __LINE__);
    return {};
  }
  return path;
}

void ReportInvalidPicture() {
  AssertFailed("Picture is invalid", __FILE__, __LINE__);
  ShowMessageBox(kMessageBoxInformation, "RND2_RenderAuxViewToImage: Picture is invalid", "");
}

std::int16_t RenderThroughKit(zolRenderWorld& world, RenderImage& image) {
  return RND2_RenderWorldFrame(world, image.GetImage(), 1);
}

// The picture's corners on the sheet: top left, bottom right, bottom left, top right.
void PlaceOnFrame(const ViewClass& camera, PictClass* picture) {
  // The camera's rectangle is in screen pixels, so the current window's view turns it into sheet
  // coordinates. Without that view, or with fewer than four definition points, the picture keeps
  // the points it has.
  const ViewClass* sheet = WindowView();
  if (!sheet || picture->GetNumDefPoints() < 4) return;
  const short xs[4] = {camera.screenLeft, camera.screenRight, camera.screenLeft, camera.screenRight};
  const short ys[4] = {camera.screenTop, camera.screenBottom, camera.screenBottom, camera.screenTop};
  for (int i = 0; i < 4; ++i) {
    Pt3D p;
    ViewClass::ScreenToModel(sheet, xs[i], ys[i], &p.x, &p.y, &p.z);
    picture->SetPts(i, p);
  }
}

}  // namespace

const char* RND2_AuxViewMaterialFile(std::int16_t style) {
  return style == 5 || style == 6 || style == 19 ? "MiscPhong.twm" : "MiscPlain.twm";
}

bool RND2_AuxViewKeepsOwnMaterials(std::int16_t style) {
  return !((style >= 2 && style <= 6) || style == 19);
}

void RND2_CapAuxViewSize(long width, long height, long cap, long* outWidth, long* outHeight) {
  const long longer = std::max(width, height);
  // A size within the cap passes unchanged, and a longer side of zero or less never reaches the
  // division below.
  if (longer <= cap || longer <= 0) {
    *outWidth = width;
    *outHeight = height;
    return;
  }
  // With a cap of 1000, 2000 x 500 gives the factor 0.5 and so 1000 x 250. The longer side is set
  // to the cap itself, so truncation cannot cost it a pixel. A very thin size can lose its short
  // side: 8192 x 1 capped at 4096 becomes 4096 x 0.
  const double factor = static_cast<double>(cap) / static_cast<double>(longer);
  *outWidth = width >= height ? cap : static_cast<long>(width * factor);
  *outHeight = height > width ? cap : static_cast<long>(height * factor);
}

void RND2_AuxViewBackground(bool printing, std::uint8_t colour[3]) {
  const std::uint8_t white[3] = {255, 255, 255};
  const std::uint8_t* from = printing ? white : PictClass::kTransparentColor;
  std::copy(from, from + 3, colour);
}

void SetAuxViewRenderer(AuxViewRenderer renderer) { gRenderer = std::move(renderer); }

std::int16_t RND2_RenderAuxViewToImage(AuxViewClass* view) {
  if (!view || !view->data.Camera) return 0;
  const ViewClass& camera = *view->data.Camera;
  const long boxWidth = camera.screenRight - camera.screenLeft;
  const long boxHeight = camera.screenBottom - camera.screenTop;
  const std::int16_t style = StyleOf(*view);
  const bool printing = RenderAuxViewPrinting();

  zolRenderWorld world;
  world.RenderModeCode = kAuxViewRenderMode;
  world.SetProjection(kProjectionOrthographic);
  double extentX = 0, extentY = 0;
  RND2_VisibleViewSize(camera, &extentX, &extentY);
  Pt3D eye, reference;
  RND2_CentreViewCamera(camera, (camera.windowMin.x + camera.windowMax.x) / 2,
                        (camera.windowMin.y + camera.windowMax.y) / 2, &eye, &reference);
  if (!world.ResetWorld()) AssertFailed("ResetWorld() failed", __FILE__, __LINE__);
  DPt3D e, r, u;
  e.FromDouble(eye);
  r.FromDouble(reference);
  u.FromDouble(camera.up);
  if (!world.SetViewCamera(e, r, u)) AssertFailed("SetView() failed", __FILE__, __LINE__);
  const std::string materialPath = MaterialPath(style);
  world.Crop = 0;

  RenderFilterOptions options;
  const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(0);
  options.includeLines = flags && flags->_is_on && flags->wireframe_is_on ? 1 : 0;
  options.includeSurfaces = 1;
  options.excludeByLayerName = 1;
  options.spare = view->data.Reserved;
  std::vector<EntData*> list;
  RND2_CollectRenderEntities(options, &list, view);
  std::vector<std::unique_ptr<zolRenderMaterial>> materials;
  const bool transparency = gRenderOptions && gRenderOptions->UseTransparency;
  // The option is a percentage, so 40 becomes 0.4.
  const double intensity = gRenderOptions ? gRenderOptions->TransparencyIntensity / 100.0 : 0.2;
  // The box starts inside out, so the first entity with an extent replaces both corners and later
  // ones only widen it.
  Pt3D boxMin(1e12, 1e12, 1e12), boxMax(-1e12, -1e12, -1e12);
  for (EntData* entity : list) {
    // For a solid the material is looked up on the entity the rebuild returns, or on the solid
    // itself when it returns none. The object added to the world is the listed entity in either
    // case.
    EntData* owner = entity->Header.Kind == EntKind::kSolid ? SolidFeatureRebuild(entity, 0) : nullptr;
    if (!owner) owner = entity;
    // Styles 2 to 6 and 19 skip the lookup and use the library material. In the other styles an
    // entity without a material of its own gets it too.
    if (RND2_AuxViewKeepsOwnMaterials(style) && RENU_FindEntityMaterial(owner, nullptr, nullptr, nullptr)) {
      world.AddObject(entity, nullptr, nullptr);
    } else {
      auto material = std::make_unique<zolRenderMaterial>(materialPath.c_str());
      // The view shows each entity in its own colour, whatever the library
      // material's own colour is.
      material->SetUseEntityColor(1);
      if (transparency && entity->ExtraFlag) material->SetTransparency(intensity);
      world.AddObject(entity, nullptr, material.get());
      // The world was given a raw pointer, so the list keeps each material alive until the
      // function returns, after the render.
      materials.push_back(std::move(material));
    }
    RND2_GrowSceneBox(entity, &boxMin, &boxMax);
  }
  // With nothing collected the box would stay inside out. A point at the origin gives the
  // environment centre 0 and size 0 instead.
  if (list.empty()) boxMin = boxMax = Pt3D(0, 0, 0);

  SetUpDisplayLights(0);
  // The count and the array are read only after the display lights have been set up, and empty
  // slots are skipped.
  for (int i = 0; i < gDisplayLightCount; ++i)
    if (gDisplayLights[i]) world.AddLightEntity(gDisplayLights[i], -1.0);
  // The smaller side counts: a visible area of 200 x 120 model units gives 120.
  world.SetOrthoFieldOfView(std::min(extentX, extentY));

  std::uint8_t colour[3];
  RND2_AuxViewBackground(printing, colour);
  zolShaderInfo background(kShaderClassBackground, "plain");
  background.SetColor("colour", RGBColor{colour[0], colour[1], colour[2]});
  world.SetBackground(&background);
  zolModelRenderProps* model = RENU_GetModelRenderProps(0);
  std::unique_ptr<zolShaderInfo> foreground;
  // The world gets a copy that lives through the render. A model without a foreground leaves the
  // world with none set here.
  if (const zolShaderInfo* own = model ? model->GetForeground(0) : nullptr) {
    foreground = std::make_unique<zolShaderInfo>(*own);
    world.SetForeground(foreground.get());
  }
  std::unique_ptr<RenderParams> environment;
  if (const RenderParams* params = model ? model->RenderParamsIfAny() : nullptr) {
    environment = std::make_unique<RenderParams>(*params);
    // Centre and size are overwritten in a copy, so the model's stored settings stay as they are.
    // The size is the full diagonal of the scene box: 3 x 4 x 12 gives 13.
    environment->centre = Pt3D((boxMin.x + boxMax.x) / 2, (boxMin.y + boxMax.y) / 2, (boxMin.z + boxMax.z) / 2);
    environment->size = Pt3D(boxMax.x - boxMin.x, boxMax.y - boxMin.y, boxMax.z - boxMin.z).Length();
    world.SetEnvironment(environment.get(), nullptr);
  }

  long width = 0, height = 0;
  // The order differs between the branches. Printing first scales to the view's own resolution and
  // then caps the result, while the screen caps the frame first and then converts it at the fixed
  // screen resolution.
  if (printing) {
    long full = 0, fullHeight = 0;
    view->ImageSizeAt(boxWidth, boxHeight, view->data.ImageResolution, &full, &fullHeight);
    RND2_CapAuxViewSize(full, fullHeight, kAuxViewPrintPixelCap, &width, &height);
  } else {
    long cappedWidth = 0, cappedHeight = 0;
    RND2_CapAuxViewSize(boxWidth, boxHeight, kAuxViewScreenPixelCap, &cappedWidth, &cappedHeight);
    view->ImageSizeAt(cappedWidth, cappedHeight, kAuxViewScreenResolution, &width, &height);
  }
  // This also catches a short side that the cap truncated to zero, before an image is allocated.
  if (width <= 0 || height <= 0) {
    Log::Warning("A drawing view without a frame on the sheet has no picture to render");
    return 0;
  }
  // Both render paths need the output size in the world first, and the local image below is
  // allocated with the same numbers.
  world.OutputWidth = static_cast<std::int32_t>(width);
  world.OutputHeight = static_cast<std::int32_t>(height);

  std::unique_ptr<PictClass> picture;
  if (zolRenderApp::UsedForDrawingViews()) {
    const std::int16_t code = printing ? RenderAppCode::kAuxViewPrinting : RenderAppCode::kAuxView;
    zolRenderApp::CalFunc(&world, code, RenderAppArgs{});
    // Taken right after the job, since the picture is left with the world that asked for it.
    // Ownership passes to this function.
    picture = RND2_TakeRenderAppPicture(&world);
    if (!picture || picture->Failed()) {
      ReportInvalidPicture();
      return 0;
    }
  } else {
    RenderImage image(static_cast<int>(width), static_cast<int>(height));
    if (!image.IsValid()) {
      const LocalString text(kTooLargeText);
      ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", "");
      std::string message = "A drawing view's picture cannot be made at ";
      message.append(std::to_string(width)).append(" x ").append(std::to_string(height)).append(" pixels");
      Log::Warning(message);
      return 0;
    }
    // An installed renderer takes precedence over the kit. A result of 0 ends here without a
    // message.
    const std::int16_t rendered = gRenderer ? gRenderer(world, image) : RenderThroughKit(world, image);
    if (!rendered) return 0;
    picture = std::make_unique<PictClass>(image);
    if (picture->Failed()) return 0;
  }
  PlaceOnFrame(camera, picture.get());
  // The view owns its image through a raw pointer. The old one is deleted only now that the new
  // picture is complete and placed, and release hands the new one over.
  delete view->data.Image;
  view->data.Image = picture.release();
  view->data.ImageValid = 1;
  // A print leaves the resolution alone, because the next print computes its size from it.
  if (!printing) view->data.ImageResolution = kAuxViewScreenResolution;
  return 1;
}

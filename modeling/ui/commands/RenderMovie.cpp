// The movie renderer: the scene built once as a render of the window builds
// it, then one frame rendered and appended per camera position.
#include "ui/commands/RenderMovie.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "base/IString.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/zolProgressDlgC.h"
#include "display/LightClass.h"
#include "math/dpt3d.h"
#include "plat/types.h"
#include "rurarivadev/MovieCameraPaths.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunAnimation.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolShader.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/QuickTimeMovie.h"

namespace {

// Ids of localized strings: the dialog's main message, then the sub-message while the scene is
// built, then the word before the frame counter.
constexpr int kRenderMovieRenderingText = 3179, kPreparingText = 2211, kFrameText = 3783;

MovieFrameRenderer gFrameRenderer;
std::function<bool()> gEscapeCheck;

// Goes through a null test because a std::string built from a null pointer is undefined; a text
// without characters becomes "".
std::string RenderMovieText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  return text.c_str() ? text.c_str() : "";
}

// The std::function is tested before the call, since calling an empty one throws
// std::bad_function_call.
bool EscapeWaiting() { return gEscapeCheck && gEscapeCheck(); }

// The kit image every frame is rendered into, released whatever happens.
struct FrameImage {
  LiImage image = nullptr;
  FrameImage(std::int32_t width, std::int32_t height) {
    image = LiImageCreate();
    // Either failure destroys the half-made image and leaves the pointer null, so a non-null image
    // has both its size and its pixel data.
    if (image && (LiImageSetSize(image, width, height, 24) != LI_OK || LiImageAllocateData(image) != LI_OK)) {
      LiImageDestroy(image);
      image = nullptr;
    }
  }
  ~FrameImage() {
    if (image) LiImageDestroy(image);
  }
  // Copying is barred because two owners of one handle would each destroy it.
  FrameImage(const FrameImage&) = delete;
  FrameImage& operator=(const FrameImage&) = delete;
};

// Appends the rendered frame; false when the writer refused it.
bool AppendFrame(LiImage image, long index, plat::Wnd preview) {
  LiDib* dib = LiImageToMSBitmap(image);
  if (!dib) return false;
  plat::ImageView view;
  view.width = dib->width;
  view.height = dib->height;
  view.stride = dib->stride;
  // The view takes its bits from the bitmap, so the bitmap is freed only after the writer has
  // returned.
  view.bits = dib->bits;
  const short added = QT_AddImageFrame(view, index, preview);
  LiDeallocate(dib);
  return added != 0;
}

}  // namespace

void SetMovieFrameRenderer(MovieFrameRenderer renderer) { gFrameRenderer = std::move(renderer); }
void SetMovieEscapeCheck(std::function<bool()> check) { gEscapeCheck = std::move(check); }

// Selects the kit's image driver, points it at the image and renders at the image's own size, not
// the world's. Returns 0 without rendering when the driver is not found or cannot be selected.
std::int16_t RND2_RenderWorldFrame(zolRenderWorld& world, LiImage image, std::int16_t rebuildLights) {
  LiDriver driver = LiDriverFindFromName("lidrvimg");
  if (!driver || LiDriverSet(driver) != LI_OK) return 0;
  LiValue value = LiMakePointer(image);
  LiControlSet(LI_CONTROL_IMAGE, &value);
  // The kit's image driver takes its target from its own control.
  LiDriverSetControl(driver, LI_CONTROL_IMAGE, &value);
  value = LiMakeSwitch(true);
  LiControlSet(LI_CONTROL_IMAGE_ALPHA, &value);
  LiDriverSetControl(driver, LI_CONTROL_IMAGE_ALPHA, &value);
  std::int32_t width = 0, height = 0;
  LiImageGetSize(image, &width, &height, nullptr);
  // ExecuteRender takes the height before the width, the reverse of LiImageGetSize.
  const std::int16_t rendered = world.ExecuteRender(image, height, width, rebuildLights, 0, nullptr);
  LiDriverSet(driver);
  return rendered;
}

std::int16_t RND2_RenderMovie(const std::vector<Pt3D>* eye, const std::vector<Pt3D>* reference,
                              const std::vector<Pt3D>* up) {
  // What is rendered over the bar, the step (preparing, the frame) under it.
  zolProgressDlgC progress(PROGDLG_CANCEL | PROGDLG_SUBTEXT);
  std::int16_t finished = 0;
  zolRenderWorld* world = REN2_pRenderWorld;
  // Captures by reference, so it returns the value finished has when it is called: 0 on every
  // early exit, the writer's result at the end.
  const auto done = [&] {
    RefreshToolCursor();
    return finished;
  };
  if (!eye) AssertFailed("pEyePts == NIL", __FILE__, __LINE__);
  if (!reference) AssertFailed("pRefPts == NIL", __FILE__, __LINE__);
  // The asserts above do not return, so this test also has to turn away null lists. The warning is
  // kept for lists that exist, as a null one has been reported already.
  if (!RND2_MovieCamerasUsable(eye, reference, up)) {
    if (eye && reference) Log::Warning("A movie's camera lists are shorter than its frames: nothing is rendered");
    return done();
  }
  if (!world) {
    Log::Warning("A movie needs the renderer: it is not switched on");
    return done();
  }
  if (!world->ResetWorld()) {
    AssertFailed("ResetWorld() failed", __FILE__, __LINE__);
    return done();
  }
  std::string path;
  // Opened before the scene is built, so a movie that cannot begin costs no scene building. From
  // here on nothing returns early: the loop leaves by break, so that QT_EndMovie is reached.
  if (!QT_BeginMovie(world->OutputWidth, world->OutputHeight, path, 0, kMovieRendered)) return done();
  // The image text is the movie's title, the credit its copyright.
  if (const char* title = world->GetImageText(); title && *title) QTUtils_AddUserDataTextToMovie(title, kUserDataName);
  if (const char* credit = world->GetImageCredit(); credit && *credit)
    QTUtils_AddUserDataTextToMovie(credit, kUserDataCopyright);

  progress.RunLoop();
  progress.SetMessage(RenderMovieText(kRenderMovieRenderingText).c_str());
  progress.SetSubMessage(RenderMovieText(kPreparingText).c_str());
  Pt3D boxMin, boxMax;
  // The box filled here is what the surroundings are fitted to, so this call comes first.
  RND2_BuildRenderScene(*world, &progress, &boxMin, &boxMax);
  RND2_SetRenderSurroundings(*world, boxMin, boxMax);
  world->Crop = 0;

  const auto frames = static_cast<std::int32_t>(eye->size());
  {
    FrameImage frame(world->OutputWidth, world->OutputHeight);
    SunLightSettings* sun = RENU_GetModelSunLight(1);
    // The sun is prepared only when it is on and follows its time line. Step and Restore depend on
    // the same flag, so they run only after a successful Prepare, and the lights are rebuilt per
    // frame only for a moving sun.
    const bool sunMoves = sun && sun->is_on && sun->use_time_line && SunAnimation_Prepare(sun, frames);
    const std::int16_t rebuildLights = sunMoves ? 1 : 0;
    // Declared outside the loop: without an up list it keeps (0, 0, 1) for each frame.
    DPt3D up3{0, 0, 1};
    for (std::int32_t i = 0; frame.image && i < frames; ++i) {
      if (EscapeWaiting() || progress.IsCancelled()) break;
      RND2_FlushEvents();
      char line[128];
      std::snprintf(line, sizeof line, "%s %d/%d", RenderMovieText(kFrameText).c_str(), static_cast<int>(i + 1),
                    static_cast<int>(frames));
      progress.SetSubMessage(line);
      // Text counts from 1, the bar from 0: with 30 frames, i = 3 shows "4/30" and 0.1, the share
      // already finished.
      progress.SetProgress(static_cast<double>(i) / frames);
      const auto at = static_cast<std::size_t>(i);
      if (up) up3.FromDouble((*up)[at]);
      DPt3D eye3, reference3;
      eye3.FromDouble((*eye)[at]);
      reference3.FromDouble((*reference)[at]);
      if (!world->SetViewCamera(eye3, reference3, up3))
        AssertFailed("SetView() failed", __FILE__, __LINE__);
      const std::int16_t rendered = gFrameRenderer ? gFrameRenderer(*world, frame.image, rebuildLights)
                                                   : RND2_RenderWorldFrame(*world, frame.image, rebuildLights);
      // A frame that failed to render is logged and its image still appended, so the movie keeps
      // one frame per camera position.
      if (!rendered) Log::Warning("Movie frame " + std::to_string(i + 1) + " was not rendered");
      if (!AppendFrame(frame.image, i, progress.GetSysObj())) break;
      // Stepped after the append, so the first frame shows the sun as Prepare left it.
      if (sunMoves) SunAnimation_Step(sun);
    }
    // Reached after a cancel or a refused frame too, so the model's sun does not stay at a movie
    // position.
    if (sunMoves) SunAnimation_Restore(sun);
  }
  finished = QT_EndMovie();
  return done();
}

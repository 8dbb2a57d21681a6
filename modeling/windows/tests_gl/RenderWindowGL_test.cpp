// A render world of two spheres rendered into a drawing window on the X
// display: through a kept picture (which the window then holds and a
// refresh draws again) or straight into the window while it renders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "RenderWindowOutput.h"
#include "base/IniFileCache.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "plat/window.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/RenderWindowSurface.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Renders two lit spheres over a blue background and checks the outcome by reading pixels back
// from the window's surface. SetUp builds the world, light list and background and installs the
// window output; the tests then pick a path with the render flag, render, and compare a few
// pixels. Clearing the window between steps means that whatever is found afterwards was drawn by
// the step under test. TearDown undoes the process-wide settings, so that the next test starts
// without them.
class RenderWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    // The skip returns before ShellTest::SetUp has run, which is why TearDown does nothing at all
    // for a skipped test.
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    ShellTest::SetUp();
    InstallRenderWindowSurfaces();
    InstallRenderWindowOutput();
    // RenderToWin takes no window argument, so the window the pixel checks read is made the
    // current one here.
    globals->CurDrawWindow = id;
    savedFlag_ = RND2_GetRenderFlag();
    world_ = std::make_unique<zolRenderWorld>();
    world_->SetViewCamera({0, -10, 2}, {0, 0, 0}, {0, 0, 1});
    world_->SetPerspFieldOfView(40);
    const double white[3] = {1, 1, 1};
    ASSERT_EQ(world_->AddSphere({-1.3, 0, 0}, 1.1, nullptr, RenderSwitches{}), 1);
    // With centres at x = -1.3 and 1.3 and radius 1.1, the spheres end at -0.2 and 0.2 and leave a
    // gap between them.
    ASSERT_EQ(world_->AddSphere({1.3, 0, 0}, 1.1, nullptr, RenderSwitches{}), 1);
    ASSERT_EQ(world_->AddDistantLight(0.9, white, {4, -6, 8}, {0, 0, 0}), 1);
    ASSERT_EQ(world_->AddAmbientLight(0.2, white), 1);
    world_->RenderModeCode = 3;
    world_->Quiet = 1;
    // The world's own light list, as the light hand-over will build it.
    std::vector<LiShader> shaders;
    for (const auto& light : world_->Lights()) shaders.push_back(light->GetShader());
    lights_ = LiShaderListCreate(static_cast<std::int32_t>(shaders.size()), shaders.data());
    LiLightListSet(lights_);
    background_ = LiShaderCreate(LI_SHADER_CLASS_BACKGROUND, "plain");
    const LiValue blue = LiMakeColour(0.2f, 0.3f, 0.6f);
    LiShaderSetArg(background_, "colour", &blue);
    LiBackgroundSet(background_);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    // The light list and background are unset before they are destroyed, so the renderer is not
    // left holding either.
    LiLightListSet(nullptr);
    LiBackgroundSet(nullptr);
    if (lights_) LiShaderReferenceDestroy(lights_, 0);
    if (background_) LiShaderDestroy(background_);
    world_.reset();
    RND2_SetRenderFlag(savedFlag_);
    SetRenderOutputHooks({});
    SetRenderExecutionHooks({});
    SetDocumentCloseRefusal(nullptr);
    SetRenderImageHooks({});
    LiSetWindowSurfaceHooks(nullptr, nullptr);
    ShellTest::TearDown();
  }
  // The top byte is masked off, so a pixel cleared to 0xFF000000 reads as 0.
  std::uint32_t Pixel(int x, int y) const { return plat::GetSurface(wnd).Pixel(x, y) & 0xFFFFFFu; }
  void Clear() const {
    const plat::ImageView s = plat::GetSurface(wnd);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        *reinterpret_cast<std::uint32_t*>(s.bits + static_cast<std::ptrdiff_t>(y) * s.stride + x * 4) = 0xFF000000u;
  }
  // The background in a corner, a lit sphere left and right of the middle.
  void ExpectTwoSpheres(const char* what) const {
    short width = 0, height = 0;
    GetViewWindowSize(id, &width, &height);
    const std::uint32_t corner = Pixel(2, 2);
    // Blue is the low byte and red sits in bits 16 to 23; the background has 0.6 blue against 0.2
    // red.
    EXPECT_GT(corner & 0xFF, (corner >> 16) & 0xFF) << what << ": the blue background";
    // A window 400 wide is sampled at columns 150 and 250, either side of the middle at 200.
    for (const int x : {width * 3 / 8, width * 5 / 8}) {
      const std::uint32_t sphere = Pixel(x, height / 2);
      EXPECT_NE(sphere, corner) << what << " at " << x;
      // Zero would be a pixel still black from Clear, which the comparison with the corner alone
      // would not reveal.
      EXPECT_NE(sphere, 0u) << what << " at " << x;
    }
  }

  std::unique_ptr<zolRenderWorld> world_;
  LiShaderReference lights_ = nullptr;
  LiShader background_ = nullptr;
  std::int16_t savedFlag_ = 0;
};

TEST_F(RenderWindowTest, TwoSpheresThroughTheLastPictureAndRefreshedFromIt) {
  RND2_SetRenderFlag(0);
  Clear();
  ASSERT_EQ(world_->RenderToWin(), 1);
  ExpectTwoSpheres("rendered");
  Window* record = Window::Get(id);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->picture, nullptr) << "the window holds a copy of the picture";
  EXPECT_NE(record->picture.get(), world_->LastPicture());
  // Wiping the window forces the refresh to bring the spheres back by itself.
  Clear();
  EXPECT_EQ(world_->RefreshWindow(), 1);
  EXPECT_EQ(gRenderWindowRefreshed, 1) << "drawn again from the last picture";
  ExpectTwoSpheres("refreshed");
}

TEST_F(RenderWindowTest, ProgressiveRendersGoStraightIntoTheWindow) {
  RND2_SetRenderFlag(1);
  Clear();
  ASSERT_EQ(world_->RenderToWin(), 1);
  // With the flag at 1 no last picture is kept, so the refresh below has to succeed without one.
  EXPECT_EQ(world_->LastPicture(), nullptr);
  ExpectTwoSpheres("rendered");
  Clear();
  EXPECT_EQ(world_->RefreshWindow(), 1) << "the window driver's picture";
  EXPECT_EQ(gRenderWindowRefreshed, 0);
  ExpectTwoSpheres("refreshed");
}

// Images drawn on the drawing target stretched to their rectangle, and into
// a drawing window by its index.
TEST_F(RenderWindowTest, ImagesLandOnTheDrawingTargetAndViewWindows) {
  RenderImage image(10, 10, 24);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) image.SetPixel(x, y, 255, 0, 0);
  Clear();
  const short suppressed = SuppressDrawing;
  SuppressDrawing = 0;
  SelectDrawWindow(id);
  ASSERT_EQ(CurrentDrawPort(), id);
  // The numbers are left, top, width and height: columns 5 to 24 and rows 6 to 15 are painted, so
  // 25 and 16 are the first ones outside.
  EXPECT_EQ(RND2_DrawImageOnDevice(image.GetImage(), 5, 6, 20, 10), 1);
  EXPECT_EQ(Pixel(5, 6), 0xFF0000u);
  EXPECT_EQ(Pixel(24, 15), 0xFF0000u);
  EXPECT_EQ(Pixel(25, 15), 0u) << "right of the rectangle";
  EXPECT_EQ(Pixel(24, 16), 0u) << "below it";
  EXPECT_EQ(RND2_DrawImageOnDevice(nullptr, 0, 0, 5, 5), 0);
  EXPECT_EQ(RND2_DrawPictureImage(nullptr), 0);

  Clear();
  // Here the rectangle gives corners, and the far one is included: column 49 is painted, column 50
  // is not.
  image.DrawToViewWindow(id, RenderImageRect{30, 30, 49, 39}, 0);
  EXPECT_EQ(Pixel(30, 30), 0xFF0000u);
  EXPECT_EQ(Pixel(49, 39), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 39), 0u);
  Clear();
  image.DrawBitmapToViewWindow(-1, RenderImageRect{30, 30, 49, 39}, 0);
  EXPECT_EQ(Pixel(30, 30), 0u) << "no window of that index";
  SuppressDrawing = suppressed;
}

// The window events let through while a render runs cannot close its
// document.
TEST_F(RenderWindowTest, ADocumentStaysOpenWhileARenderRuns) {
  RenderSessionHooks hooks;
  static short closing = -1;
  // Starts as true so that the final check also fails if the hook never ran. Both variables are
  // static because the lambda captures nothing.
  static bool closed = true;
  closing = id;
  hooks.pollEvent = [] {
    if (closing >= 0) {
      closed = CloseDocumentWindow(closing);
      // Only the first poll tries to close the window; later ones skip the attempt.
      closing = -1;
    }
    globals->EventQueueIdle = 1;
  };
  RND2_SetSessionHooks(hooks);
  world_->Quiet = 0;
  RND2_SetRenderFlag(0);
  EXPECT_EQ(world_->RenderToWin(), 1);
  RND2_SetSessionHooks({});
  EXPECT_FALSE(closed);
  EXPECT_NE(Window::Get(id), nullptr);
}

}  // namespace

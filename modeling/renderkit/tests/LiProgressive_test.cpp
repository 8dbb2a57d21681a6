// The "IIR" style: coarse-to-fine passes shown one by one, the last the
// photorealistic picture itself, and refinement objects that carry the
// passes over an interruption until something changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace progressive_test {

namespace lr = lirender;

// Both sizes are multiples of 16 and 8, so the squares of the coarse passes fill the picture
// without cut ones at the edges.
constexpr int kWidth = 64, kHeight = 48;

// Every picture the window driver shows, as the window's pixels.
struct Shown {
  // The driver draws straight into this memory through a raw pointer, so it must not be resized
  // while the hooks are installed.
  std::vector<std::uint32_t> surface = std::vector<std::uint32_t>(kWidth * kHeight);
  std::vector<std::vector<std::uint32_t>> frames;
  std::size_t interruptAfter = 0;  // frames shown in all; 0 never
  LiShader changeDuringPass = nullptr;
};
// The hooks and callbacks are plain functions that carry no context, so they reach the running
// test through this pointer.
Shown* gShown = nullptr;

bool Surface(std::intptr_t, LiWindowSurface* s) {
  s->bits = reinterpret_cast<std::uint8_t*>(gShown->surface.data());
  s->width = kWidth;
  s->height = kHeight;
  // The stride counts bytes: 64 pixels of 4 bytes are 256.
  s->stride = kWidth * 4;
  return true;
}
void Show(std::intptr_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  // The surface is overwritten by the next pass, so each frame is stored as a full copy.
  gShown->frames.push_back(gShown->surface);
}
std::int32_t Interrupt() {
  // The count covers all frames stored so far, not those of the current execution, so a later use
  // has to add to the present size.
  return gShown->interruptAfter && gShown->frames.size() >= gShown->interruptAfter ? LI_INTERRUPTED : LI_OK;
}
void Progress(std::int32_t code, const LiValue*) {
  // Only the low byte of the code is compared. Clearing the pointer makes the change happen once,
  // so the execution that follows can finish.
  if (gShown->changeDuringPass && (code & 0xFF) == (LI_PROGRESS_END | 1)) {
    const LiValue v = lr::Float(0.5f);
    LiShaderSetArg(gShown->changeDuringPass, "intensity", &v);
    gShown->changeDuringPass = nullptr;
  }
}

class LiProgressiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gShown = &shown_;
    // A shaded ball casting a soft shadow on a floor, before a graduated sky.
    const float centre[3] = {0, 0, 1.5f};
    scene_.Add(LiPrimitiveCreateSphere(centre, 1.5f),
               scene_.Material("plastic", {{"specular factor", lr::Float(0.6f)}}, {0.9f, 0.3f, 0.2f}));
    scene_.Floor(5, 0, scene_.Matte(0.8f, 0.2f, 0.8f));
    // The handle is kept so that tests can change the light between and during executions.
    light_ = scene_.Light("point", {{"intensity", lr::Float(1)}, {"location", lr::Point(3, 2, 8)},
                                    {"shadows", lr::Switch(true)}});
    scene_.Background(0.2f, 0.3f, 0.6f);
    const float eye[3] = {0, -9, 6}, at[3] = {0, 0, 1}, up[3] = {0, 0, 1};
    LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 50.0f);
    LiViewSetResolution(0, kWidth, kHeight, 1.0f);
    scene_.Install();
    const LiDriver window = LiDriverFindFromName("lidrvwin");
    // The surface hook ignores the handle, so any value other than null will do.
    const LiValue handle = LiMakePointer(reinterpret_cast<void*>(std::intptr_t{1}));
    LiDriverSet(window);
    LiDriverSetControl(window, LI_CONTROL_WINDOW, &handle);
    LiSetWindowSurfaceHooks(Surface, Show);
    LiCallBackSet(LI_CALLBACK_INTERRUPT, reinterpret_cast<LiCallBack>(Interrupt));
    LiCallBackSet(LI_CALLBACK_PROGRESS, reinterpret_cast<LiCallBack>(Progress));
  }
  void TearDown() override {
    // The callbacks and hooks read gShown, so they are removed before it is set to null.
    LiCallBackSet(LI_CALLBACK_INTERRUPT, nullptr);
    LiCallBackSet(LI_CALLBACK_PROGRESS, nullptr);
    LiSetWindowSurfaceHooks(nullptr, nullptr);
    gShown = nullptr;
  }
  // The style with anti-aliasing on, so that the last pass has more to do
  // than the coarse ones.
  LiShader Style(const char* name) {
    return scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, name,
                         {{"anti aliasing", lr::Switch(true)}, {"oversampling level", lr::Whole(2)}});
  }
  std::size_t ShownBy(LiShader style, LiStatus expected = LI_OK) {
    // Counting the difference lets a test run several executions without clearing the frames
    // between them.
    const std::size_t before = shown_.frames.size();
    EXPECT_EQ(LiRenderStyleExecute(style), expected);
    return shown_.frames.size() - before;
  }

  Shown shown_;
  lr::LiRenderScene scene_;
  LiShader light_ = nullptr;
};

TEST_F(LiProgressiveTest, PassesGoFromCoarseSquaresToThePhotorealisticPicture) {
  ASSERT_EQ(ShownBy(Style("photorealistic")), 1u);
  // A copy, because the frames are cleared next to make indices 0 to 2 mean the three passes.
  const std::vector<std::uint32_t> photorealistic = shown_.frames.back();
  shown_.frames.clear();
  ASSERT_EQ(ShownBy(Style("IIR")), 3u);
  EXPECT_EQ(shown_.frames.back(), photorealistic) << "the last pass is the photorealistic picture, pixel for pixel";
  const int blocks[2] = {16, 8};
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<std::uint32_t>& f = shown_.frames[static_cast<std::size_t>(pass)];
    int uniform = 1, finer = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Each pixel is compared with the top left pixel of its square: in the first pass (21, 35)
        // is compared with (16, 32).
        const std::uint32_t corner = f[static_cast<std::size_t>(y - y % blocks[pass]) * kWidth + (x - x % blocks[pass])];
        uniform &= f[static_cast<std::size_t>(y) * kWidth + x] == corner ? 1 : 0;
        finer += f[static_cast<std::size_t>(y) * kWidth + x] != shown_.frames[2][static_cast<std::size_t>(y) * kWidth + x];
      }
    EXPECT_EQ(uniform, 1) << "pass " << pass << " fills squares of " << blocks[pass];
    EXPECT_GT(finer, 0) << "pass " << pass << " is coarser than the last";
  }
}

TEST_F(LiProgressiveTest, ARefinementObjectGoesOnAfterAnInterruptionUntilSomethingChanges) {
  const LiShader iir = Style("IIR");
  const LiIIRObject object = LiIIRObjectCreate();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(LiIIRObjectSet(object), LI_OK);

  // No frame has been shown in this test yet, so 1 stops the execution right after its first pass.
  shown_.interruptAfter = 1;
  EXPECT_EQ(ShownBy(iir, LI_INTERRUPTED), 1u) << "stopped after the first pass";
  shown_.interruptAfter = 0;
  // One frame before the interruption and two now make the three passes of a full run, so the
  // first was not made again.
  EXPECT_EQ(ShownBy(iir), 2u) << "the passes left";
  const std::vector<std::uint32_t> finished = shown_.frames.back();
  EXPECT_EQ(ShownBy(iir), 1u) << "nothing changed: the finished picture again";
  EXPECT_EQ(shown_.frames.back(), finished);

  const LiValue dimmer = lr::Float(0.7f);
  ASSERT_EQ(LiShaderSetArg(light_, "intensity", &dimmer), LI_OK);
  EXPECT_EQ(ShownBy(iir), 3u) << "a changed light starts again from the coarsest pass";
  EXPECT_NE(shown_.frames.back(), finished);

  const float eye[3] = {1, -9, 6}, at[3] = {0, 0, 1}, up[3] = {0, 0, 1};
  // The view moves first because the object already holds a finished picture: without a change no
  // pass would run, and the light could not be altered during one.
  LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 50.0f);
  shown_.changeDuringPass = light_;
  EXPECT_EQ(ShownBy(iir, LI_INTERRUPTED), 0u) << "a change while a pass runs: the stale pass is not shown";
  // The light now differs from the one the abandoned pass began with, so refinement starts again
  // from the coarsest squares.
  EXPECT_EQ(ShownBy(iir), 3u);

  EXPECT_EQ(LiIIRObjectSet(nullptr), LI_OK);
  // The limit is one more than the frames stored so far, which again stops after one pass. Without
  // an object that pass is lost, and the next execution shows all three.
  shown_.interruptAfter = shown_.frames.size() + 1;
  EXPECT_EQ(ShownBy(iir, LI_INTERRUPTED), 1u);
  shown_.interruptAfter = 0;
  EXPECT_EQ(ShownBy(iir), 3u) << "without an object every execution makes every pass";

  EXPECT_EQ(LiIIRObjectDestroy(object), LI_OK);
  // A destroyed object is refused both for use and for a second destruction.
  EXPECT_EQ(LiIIRObjectSet(object), LI_ERR_HANDLE);
  EXPECT_EQ(LiIIRObjectDestroy(object), LI_ERR_HANDLE);
}

}  // namespace progressive_test

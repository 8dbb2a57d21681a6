// Screen buffers keep a picture until shown; the feature-following
// post-process samples again the pixels at object and crease boundaries,
// as does the "ray traced" style's feature-following switch.
#include <gtest/gtest.h>

#include <cstdint>

#include "renderkit/LiInternal.h"
#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace screen_buffers_test {

namespace lr = lirender;

// Sets up a box, a ball and a floor seen at a slant, so that the picture has both outlines between
// objects and creases within one. The view is set once and shared by the renders of a test, which
// makes their pictures comparable pixel by pixel.
class LiScreenBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const float lo[3] = {-1.5f, -1, 0}, hi[3] = {1.5f, 1, 2}, centre[3] = {-3, 1.5f, 1};
    scene_.Box(lo, hi, scene_.Matte(0.8f, 0.2f, 0.8f));
    scene_.Add(LiPrimitiveCreateSphere(centre, 1.0f), scene_.Matte(0.4f, 0.2f, 0.8f));
    scene_.Floor(8, 0, scene_.Matte(0.2f, 0.2f, 0.8f));
    scene_.Light("distant", {{"intensity", lr::Float(1)}, {"location", lr::Point(3, -2, 6)}, {"to", lr::Point(0, 0, 0)}});
    const float eye[3] = {5, -7, 4}, at[3] = {-0.5f, 0, 0.8f}, up[3] = {0, 0, 1};
    LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 50.0f);
    LiViewSetResolution(0, 64, 48, 1.0f);
    style_ = scene_.Style({});
  }
  // Counts pixels whose red, green or blue differ and ignores alpha. It stops at the end of the
  // shorter picture, so an empty one yields 0 and fails the lower bounds below.
  static int Changed(const lr::Picture& a, const lr::Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4)
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
  }
  lr::LiRenderScene scene_;
  LiShader style_ = nullptr;
};

TEST_F(LiScreenBuffersTest, ABufferKeepsThePictureAndFeatureFollowingSamplesItsEdgesAgain) {
  lr::Picture plain;
  // Rendered while no buffer is current, this picture is the reference for everything that
  // follows.
  ASSERT_EQ(scene_.Render(plain, style_), LI_OK);

  const LiScreenBuffer buffer = LiScreenBufferCreate();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(LiScreenBufferAllocateData(buffer, 15), LI_ERR_STATE) << "no size yet";
  const LiValue w = LiMakeWhole(64), h = LiMakeWhole(48);
  ASSERT_EQ(LiScreenBufferSetControl(buffer, LI_CONTROL_SCREEN_WIDTH, &w), LI_OK);
  ASSERT_EQ(LiScreenBufferSetControl(buffer, LI_CONTROL_SCREEN_HEIGHT, &h), LI_OK);
  ASSERT_EQ(LiScreenBufferAllocateData(buffer, 15), LI_OK);
  ASSERT_EQ(LiScreenBufferSet(buffer), LI_OK);
  // The render above has left a delivered picture behind. It is cleared so that an empty one
  // afterwards proves that the buffer kept the new picture.
  LiLastDeliveredPicture() = LiPicture{};
  ASSERT_EQ(LiRenderStyleExecute(style_), LI_OK);
  EXPECT_TRUE(LiLastDeliveredPicture().rgba.empty()) << "kept in the buffer, not delivered";
  ASSERT_EQ(LiScreenBufferDisplay(buffer), LI_OK);
  EXPECT_EQ(lr::LiRenderScene::Read(scene_.Image()).rgba, plain.rgba) << "shown as it was made";

  EXPECT_EQ(LiExecute(LI_EXECUTE_POSTPROCESS), LI_OK) << "an empty list does nothing";
  // The seed comes before the propagator in the list.
  const LiShader post[2] = {scene_.Shader(LI_SHADER_CLASS_POST_PROCESS, "ffaa seed", {}),
                            scene_.Shader(LI_SHADER_CLASS_POST_PROCESS, "ffaa propagator", {})};
  const LiShaderReference list = LiShaderListCreate(2, post);
  ASSERT_EQ(LiPostprocessListSet(list), LI_OK);
  ASSERT_EQ(LiExecute(LI_EXECUTE_POSTPROCESS), LI_OK);
  const lr::Picture followed = lr::LiRenderScene::Read(scene_.Image());
  const int changed = Changed(followed, plain);
  EXPECT_GT(changed, 20) << "the outlines and creases are smoothed";
  // The limit is 768 of the 3072 pixels; sampling the whole picture again could change more than
  // the edges.
  EXPECT_LT(changed, 64 * 48 / 4) << "the rest stays";
  // The list stops being current before it is destroyed, and the buffer below is likewise unset
  // before its own destruction.
  LiPostprocessListSet(nullptr);
  LiShaderReferenceDestroy(list, 0);

  LiScreenBufferSet(nullptr);
  EXPECT_EQ(LiExecute(LI_EXECUTE_POSTPROCESS), LI_ERR_STATE) << "no buffer current";
  EXPECT_EQ(LiScreenBufferDestroy(buffer), LI_OK);
  // A destroyed buffer must be refused as a bad handle, not made current again.
  EXPECT_EQ(LiScreenBufferSet(buffer), LI_ERR_HANDLE);
}

TEST_F(LiScreenBuffersTest, TheRayTracedStylesFeatureFollowingSwitchRefinesTheSamePixels) {
  lr::Picture off, on;
  ASSERT_EQ(scene_.Render(off, scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, "ray traced", {})), LI_OK);
  ASSERT_EQ(scene_.Render(on, scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, "ray traced",
                                            {{"feature following anti aliasing", lr::Switch(true)}})),
            LI_OK);
  // The same bounds as for the post-process are used: enough pixels to cover the edges, but under
  // a quarter of the picture. Here no screen buffer or list is involved, just the switch on the
  // style.
  const int changed = Changed(on, off);
  EXPECT_GT(changed, 20);
  EXPECT_LT(changed, 64 * 48 / 4);
}

}  // namespace screen_buffers_test

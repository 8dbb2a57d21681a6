// Drawing views rendered into their pictures with a scripted renderer: the
// private world looks orthographically through the view's camera in mode 3
// on the background of the moment, the picture's size is capped on screen
// and while printing, and the new picture lies on the view's frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "drafting/views/tests/ViewFixture.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "ui/commands/RenderAuxView.h"

namespace {

struct AuxRenderSeen {
  std::int32_t width = 0, height = 0, mode = 0;
  std::int16_t projection = 0;
  Pt3D background{-1, -1, -1};
  int renders = 0;
};

class RenderAuxViewTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    // 100 pixels a sheet unit: 800 by 600 pixels over 8 by 6 units.
    window_.LookAt({4, 3, 100}, {4, 3, 0}, {0, 1, 0});
    window_.windowMin = Pt3D(-4, -3, 0);
    window_.windowMax = Pt3D(4, 3, 0);
    SetAuxViewRenderer([this](zolRenderWorld& world, RenderImage& image) {
      ++seen.renders;
      seen.width = image.GetWidth();
      seen.height = image.GetHeight();
      seen.mode = world.RenderModeCode;
      seen.projection = world.GetProjection();
      LiValue colour;
      if (const zolShaderInfo* b = world.GetBackground(); b && LiShaderGetArg(b->GetShader(), "colour", &colour) == LI_OK)
        seen.background = Pt3D(colour.v[0], colour.v[1], colour.v[2]);
      image.SetPixel(0, 0, 10, 20, 30);
      return std::int16_t{1};
    });
  }
  void TearDown() override {
    SetAuxViewRenderer(nullptr);
    context_.Printing = 0;
    SheetFixture::TearDown();
  }
  // A view whose frame is 16 by 8 sheet units: 1600 by 800 pixels.
  AuxViewClass* WideView(std::int16_t style) {
    AuxViewClass* view = AddView();
    const Pt3D frame[2] = {{0, 8, 0}, {16, 0, 0}};
    view->AssignPoints(frame, 2);
    view->FitCameraToFrame();
    view->data.Mode = style;
    view->data.Pass2Mode = style;
    return view;
  }
  AuxRenderSeen seen;
};

TEST(RenderAuxViewRules, MaterialsCapsAndBackgrounds) {
  const struct {
    std::int16_t style;
    const char* file;
    bool ownMaterials;
  } styles[] = {{1, "MiscPlain.twm", true},  {2, "MiscPlain.twm", false}, {5, "MiscPhong.twm", false},
                {6, "MiscPhong.twm", false}, {7, "MiscPlain.twm", true},  {17, "MiscPlain.twm", true},
                {19, "MiscPhong.twm", false}};
  for (const auto& s : styles) {
    EXPECT_STREQ(RND2_AuxViewMaterialFile(s.style), s.file) << s.style;
    EXPECT_EQ(RND2_AuxViewKeepsOwnMaterials(s.style), s.ownMaterials) << s.style;
  }
  const struct {
    long width, height, cap, outWidth, outHeight;
  } sizes[] = {{1600, 800, 1000, 1000, 500}, {800, 1600, 1000, 500, 1000}, {999, 333, 1000, 999, 333},
               {3000, 1001, 1000, 1000, 333}, {1000, 1000, 1000, 1000, 1000}, {0, 0, 1000, 0, 0}};
  for (const auto& s : sizes) {
    long w = -1, h = -1;
    RND2_CapAuxViewSize(s.width, s.height, s.cap, &w, &h);
    EXPECT_EQ(w, s.outWidth) << s.width << " x " << s.height;
    EXPECT_EQ(h, s.outHeight) << s.width << " x " << s.height;
  }
  std::uint8_t colour[3];
  RND2_AuxViewBackground(true, colour);
  EXPECT_EQ((std::array<int, 3>{colour[0], colour[1], colour[2]}), (std::array<int, 3>{255, 255, 255}));
  RND2_AuxViewBackground(false, colour);
  EXPECT_EQ((std::array<int, 3>{colour[0], colour[1], colour[2]}), (std::array<int, 3>{251, 252, 253}));
}

TEST_F(RenderAuxViewTest, EachViewGetsAPictureOfItsSizeOnItsFrame) {
  const struct {
    const char* name;
    std::int16_t style;
    std::uint8_t printing;
    double resolution;
    std::int32_t width, height;
    double grey;
  } cases[] = {
      // 1600 x 800 pixels capped to 1000 x 500 (10 x 5 units), then 150 a unit.
      {"on screen, style 1", 1, 0, 0, 1500, 750, 251.0 / 255},
      {"on screen, style 5", 5, 0, 0, 1500, 750, 251.0 / 255},
      {"printing at 100 a unit", 5, 1, 100, 1600, 800, 1.0},
      {"printing at 1200 a unit is capped", 1, 1, 1200, 4096, 2048, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context_.Printing = c.printing;
    AuxViewClass* view = WideView(c.style);
    view->data.ImageResolution = c.resolution;
    seen = AuxRenderSeen{};
    ASSERT_EQ(RND2_RenderAuxViewToImage(view), 1);
    EXPECT_EQ(seen.renders, 1);
    EXPECT_EQ(seen.width, c.width);
    EXPECT_EQ(seen.height, c.height);
    EXPECT_EQ(seen.mode, 3);
    EXPECT_EQ(seen.projection, kProjectionOrthographic);
    EXPECT_NEAR(seen.background.x, c.grey, 1e-3);
    const PictClass* picture = view->data.Image;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasPixels());
    EXPECT_EQ(picture->PixelAt(0, 0)[1], 20) << "the rendered pixels";
    ASSERT_GE(picture->GetNumDefPoints(), 2);
    EXPECT_NEAR(picture->Pts[0].x, 0, 1e-6);
    EXPECT_NEAR(picture->Pts[0].y, 8, 1e-6);
    EXPECT_NEAR(picture->Pts[1].x, 16, 1e-6);
    EXPECT_NEAR(picture->Pts[1].y, 0, 1e-6);
    EXPECT_EQ(view->data.ImageValid, 1);
  }
}

TEST_F(RenderAuxViewTest, AViewKeepsItsPictureWhenNoneIsRendered) {
  AuxViewClass* view = WideView(5);
  ASSERT_EQ(RND2_RenderAuxViewToImage(view), 1);
  const PictClass* first = view->data.Image;
  SetAuxViewRenderer([](zolRenderWorld&, RenderImage&) { return std::int16_t{0}; });
  EXPECT_EQ(RND2_RenderAuxViewToImage(view), 0);
  EXPECT_EQ(view->data.Image, first);
  SetAuxViewRenderer([this](zolRenderWorld&, RenderImage&) { return std::int16_t(++seen.renders); });
  view->data.Camera->screenRight = view->data.Camera->screenLeft;
  seen = AuxRenderSeen{};
  EXPECT_EQ(RND2_RenderAuxViewToImage(view), 0) << "a frame without width";
  EXPECT_EQ(seen.renders, 0);
  EXPECT_EQ(view->data.Image, first);
  EXPECT_EQ(RND2_RenderAuxViewToImage(nullptr), 0);
}

}  // namespace

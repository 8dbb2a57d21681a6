// Dimensions on an offscreen device: their texts in the stroke font, the
// bar of a stacked fraction, the drag modes that only measure the texts,
// and the one regeneration a loaded dimension needs before it draws.
#include "cad_entities/core/draw/DimenDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/misc/PlotterFont.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenClass.h"
#include "plat/test.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr int kFakeSubtype = 77;
int gRegenerations = 0;

class DimenDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // One model unit is one pixel; model (0, 0) is the pixel (100, 50).
    device_ = std::make_unique<OffscreenDevice>(kWidth, kHeight, Pt3D{-100, -50, 0}, Pt3D{100, 50, 0});
    // The letter B of this font is one vertical stroke, 0.6 heights wide.
    std::istringstream font("66 0.6\n1\n2 1\n0.1 0 0.1 1\n");
    LoadPlotterFontFrom(font);
    dimension_.Style.FontHeight = 40;
    dimension_.Header.Pen.SetColor({0, 0, 0});
  }
  void TearDown() override {
    FreePlotterFont();
    device_.reset();
  }
  void Place(int slot, const char* text, const Pt3D& at) {
    TextClass* item = dimension_.SetItem(slot, text);
    ASSERT_NE(item, nullptr);
    item->Pts[0] = at;
    item->Regenerate();
  }
  int Ink() const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += device_->Inked(x, y) ? 1 : 0;
    return n;
  }

  std::unique_ptr<OffscreenDevice> device_;
  DimenClass dimension_;
};

TEST_F(DimenDrawing, DragModesMeasureTheTextsWithoutDrawingThem) {
  Place(0, "B", {-40, -20, 0});
  Pt3D box[5];
  ASSERT_EQ(dimension_.TextBox(0, box), 1);
  for (const short mode : {2, -2}) {
    SCOPED_TRACE(mode);
    dimension_.HasDragTextBox = false;
    DrawDimensionGeometry(&dimension_, mode);
    device_->Flush();
    EXPECT_EQ(Ink(), 0);
    ASSERT_TRUE(dimension_.HasDragTextBox);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(Pt3DDistance(dimension_.DragTextBox[static_cast<std::size_t>(i)], box[i]), 0, 1e-9);
  }
  DrawDimensionGeometry(&dimension_, 1);
  device_->Flush();
  EXPECT_GT(Ink(), 0) << "drawn in mode 1";
}

TEST_F(DimenDrawing, AStackedFractionHasItsBarOnTheMiddleLineUnderTheDenominator) {
  struct Case {
    const char* name;
    std::int16_t flags;
    std::int16_t toleranceType;
    bool bar;
  };
  const Case cases[] = {{"stacked", DimFlag::kStackedFraction, 1, true},
                        {"tolerance type 10", 0, 10, true},
                        {"not stacked", 0, 1, false}};
  // Numerator above (72 wide), denominator (48 wide) below: the box runs
  // from y -35 to 45, its middle line at y 5 (pixel row 45).
  Place(3, "BBB", {0, 5, 0});
  Place(4, "BB", {0, -35, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device_->Clear();
    dimension_.Style.DimFlags = c.flags;
    dimension_.Style.ToleranceType = c.toleranceType;
    DrawDimensionGeometry(&dimension_, 1);
    device_->Flush();
    // Between the letters' strokes (pixel columns 104, 128 and 152).
    EXPECT_EQ(device_->Inked(115, 45), c.bar);
    EXPECT_EQ(device_->Inked(140, 45), c.bar);
    EXPECT_FALSE(device_->Inked(160, 45)) << "no wider than the denominator";
    EXPECT_FALSE(device_->Inked(115, 60));
  }
}

TEST_F(DimenDrawing, MiddlePlacedTextsAreCentredOnTheDimensionLine) {
  Place(0, "BB", {-90, -40, 0});
  dimension_.DimLinePts[1] = {0, 0, 0};
  dimension_.DimLinePts[3] = {40, 10, 0};
  dimension_.Style.TextPlacement = 3;
  DrawDimensionGeometry(&dimension_, 1);
  EXPECT_EQ(dimension_.GetItem(0)->Pts[0].x, -90) << "other placements keep the text where it is";
  dimension_.Style.TextPlacement = 5;
  DrawDimensionGeometry(&dimension_, 1);
  // The middle (20, 5) less half the 48 units the two letters take.
  EXPECT_NEAR(Pt3DDistance(dimension_.GetItem(0)->Pts[0], {-4, 5, 0}), 0, 1e-5);
}

TEST_F(DimenDrawing, ALoadedDimensionRegeneratesOnceOnItsFirstDrawing) {
  DimTypeOps row;
  row.regenerate = [](DimenClass&) {
    ++gRegenerations;
    return 1;
  };
  ReplaceDimTypeOps(kFakeSubtype, &row);
  gRegenerations = 0;
  dimension_.Header.SetSubType(kFakeSubtype);
  dimension_.NeedsRegen = 1;
  DrawDimensionGeometry(&dimension_, 1);
  DrawDimensionGeometry(&dimension_, 1);
  EXPECT_EQ(gRegenerations, 1);
  EXPECT_EQ(dimension_.NeedsRegen, 0);
  ReplaceDimTypeOps(kFakeSubtype, nullptr);
}

}  // namespace

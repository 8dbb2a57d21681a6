// A horizontal dimension drawn on an offscreen device: its witness lines
// and dimension line land where the layout puts them, a hidden witness line
// is not drawn, and a dimension without two points draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "dimensions/HVPDim.h"
#include "plat/test.h"

namespace {

class HVPDimDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::test::EnsureApplication()); }
  // The pixel the view shows the model point at.
  bool Inked(double x, double y) {
    device_.Flush();
    double sx = 0, sy = 0;
    ViewClass::ModelToScreenPtD(&device_.view_, Pt3D{x, y, 0}, &sx, &sy);
    return device_.Inked(static_cast<int>(sx + 0.5), static_cast<int>(sy + 0.5));
  }
  bool AnyInk() {
    device_.Flush();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (device_.Inked(x, y)) return true;
    return false;
  }
  static std::unique_ptr<HVPDim> Dimension(const std::vector<Pt3D>& points) {
    auto d = std::make_unique<HVPDim>();
    d->Header.SetSubType(HVPDim::kSubtypeHorizontal);
    d->Style.ArrowType = 2;
    if (!points.empty()) d->AssignPoints(points.data(), static_cast<int>(points.size()));
    d->SetText("#");
    return d;
  }
  OffscreenDevice device_{100, 100, {-5, -5, 0}, {5, 5, 0}};
};

TEST_F(HVPDimDrawing, WitnessLinesAndTheDimensionLineAreDrawnWhereLaidOut) {
  auto d = Dimension({{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}});
  d->Style.WitnessEnd = 0;
  HVPDim::OffsetFromTextPoint(*d);
  ASSERT_TRUE(d->Regenerate());
  HVPDim::DrawGeometry(*d, 1);
  EXPECT_TRUE(Inked(-2, 0)) << "the first witness line";
  EXPECT_FALSE(Inked(2, 0)) << "the second witness line is hidden";
  EXPECT_TRUE(Inked(-1.5, 2)) << "the dimension line at the text point's height";
  EXPECT_TRUE(Inked(1.5, 2));
  EXPECT_FALSE(Inked(0, 0)) << "nothing between the witness lines";
}

TEST_F(HVPDimDrawing, FewerThanTwoPointsDrawNothing) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    device_.Clear();
    auto d = Dimension(std::vector<Pt3D>(static_cast<std::size_t>(count), Pt3D{2, 2, 0}));
    d->WitnessPts = {Pt3D{-2, -2, 0}, Pt3D{-2, 2, 0}, Pt3D{2, -2, 0}, Pt3D{2, 2, 0}};
    d->DimLinePts = {Pt3D{-2, 1, 0}, Pt3D{2, 1, 0}, Pt3D{-2, 1, 0}, Pt3D{2, 1, 0}, Pt3D{-2, 1, 0}, Pt3D{-2, 1, 0}};
    HVPDim::DrawGeometry(*d, 1);
    EXPECT_FALSE(AnyInk());
  }
}

}  // namespace

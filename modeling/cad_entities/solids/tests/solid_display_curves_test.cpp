// The display curves of solids: a curve entity per body edge with display
// points that follow the solid's size within 0.01 .. 1000, and silhouettes
// renewed alone for a new view unless automatic ones were slow to build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/solids/SolidDisplayCurves.h"
#include "display/view/View.h"
#include "kernel/Primitives.h"

namespace {

constexpr std::uint8_t kMarked = 7;

class SolidDisplayCurvesTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
  }
  void TearDown() override {
    gCurView = nullptr;
    KernelDocumentTest::TearDown();
  }
  // A listed body solid on a cylinder of radius s and height 3 s.
  SolidClass* Cylinder(double s, std::uint8_t silhouette) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3 * s}, s, 1, s, nullptr, body).ok());
    auto* solid = new SolidClass;
    solid->data.silhouette = silhouette;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  void Look(const Pt3D& eye) {
    view_.eye = eye;
    view_.target = {0, 0, 0};
    gCurView = &view_;
  }
  ViewClass view_;
};

int MostPointsOnAnEdge(const SolidClass& solid) {
  int most = 0;
  for (const auto& curve : solid.data.edgeCurves) most = std::max(most, curve->NumDispPts);
  return most;
}

TEST_F(SolidDisplayCurvesTest, BlockHasACurvePerEdgeCarryingItsId) {
  SolidClass* block = BlockSolid({0, 0, 0}, {4, 2, 1});
  block->data.silhouette = 0;
  block->BuildDisplayPoints(1, 0, 0);
  ASSERT_EQ(block->data.edgeCurves.size(), 12u);
  std::vector<int> ids, curveIds;
  GetEntityTopologyIds(block, kIdEdges, ids);
  for (const auto& curve : block->data.edgeCurves) {
    EXPECT_EQ(curve->NumDispPts, 2);
    curveIds.push_back(dynamic_cast<const CurveClass&>(*curve).edgeId);
  }
  EXPECT_EQ(curveIds, ids);
  EXPECT_TRUE(block->data.silhouetteCurves.empty());
  // The solid's own display points gather the curves for picking.
  EXPECT_EQ(block->NumDispPts, 24);
}

// A cylinder scaled by s: its circles keep their number of points while
// its size lies inside the limits, and get more with s while the size is
// held at a limit.
TEST_F(SolidDisplayCurvesTest, CircleSamplesFollowTheSizeWithinItsLimits) {
  struct Case {
    double scale;
    double size;
  };
  const double diagonal = std::sqrt(4.0 + 4.0 + 9.0);
  const Case cases[] = {{1e-4, 0.01}, {1e-3, 0.01}, {1, diagonal}, {10, 10 * diagonal}, {1e3, 1000}, {1e4, 1000}};
  std::vector<int> points;
  for (const Case& c : cases) {
    SolidClass* solid = Cylinder(c.scale, 0);
    EXPECT_NEAR(SolidDisplaySize(solid, GetAcisEntity(solid)), c.size, c.size * 1e-3) << c.scale;
    solid->BuildDisplayPoints(1, 0, 0);
    EXPECT_EQ(solid->data.edgeCurves.size(), 3u) << c.scale;
    points.push_back(MostPointsOnAnEdge(*solid));
  }
  EXPECT_LT(points[0], points[1]);
  EXPECT_LT(points[1], points[2]);
  EXPECT_EQ(points[2], points[3]);
  EXPECT_LT(points[3], points[4]);
  EXPECT_LT(points[4], points[5]);
}

TEST_F(SolidDisplayCurvesTest, SilhouettesAloneAreRenewedForANewView) {
  SolidClass* solid = Cylinder(1, 1);
  Look({0, -50, 1.5});
  solid->BuildDisplayPoints(1, 0, 0);
  ASSERT_FALSE(solid->data.silhouetteCurves.empty());
  solid->data.edgeCurves.front()->ExtraFlag = kMarked;
  solid->data.silhouetteCurves.front()->ExtraFlag = kMarked;
  Look({-50, 0, 1.5});
  solid->BuildDisplayPoints(kSilhouettesOnlyMode, 0, 0);
  EXPECT_EQ(solid->data.edgeCurves.front()->ExtraFlag, kMarked);
  ASSERT_FALSE(solid->data.silhouetteCurves.empty());
  EXPECT_NE(solid->data.silhouetteCurves.front()->ExtraFlag, kMarked);
  solid->BuildDisplayPoints(1, 0, 0);
  EXPECT_NE(solid->data.edgeCurves.front()->ExtraFlag, kMarked);
}

TEST_F(SolidDisplayCurvesTest, SlowAutomaticSilhouettesAreKept) {
  for (const std::int32_t ticks : {kSlowSilhouetteTicks + 1, 0}) {
    SolidClass* solid = Cylinder(1, 2);
    Look({0, -50, 1.5});
    solid->BuildDisplayPoints(1, 0, 0);
    ASSERT_FALSE(solid->data.silhouetteCurves.empty());
    solid->data.silhouetteCurves.front()->ExtraFlag = kMarked;
    solid->data.silhouetteTicks = ticks;
    Look({-50, 0, 1.5});
    solid->BuildDisplayPoints(kSilhouettesOnlyMode, 0, 0);
    ASSERT_FALSE(solid->data.silhouetteCurves.empty());
    EXPECT_EQ(solid->data.silhouetteCurves.front()->ExtraFlag == kMarked, ticks > kSlowSilhouetteTicks) << ticks;
  }
}

}  // namespace

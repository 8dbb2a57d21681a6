// A curve answered through its kernel edge: half of a circle of radius 2
// about the z axis, bound to a curve of the circle kind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "kernel/EdgePieces.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

constexpr double kKernelCurveRadius = 2;

class HalfCircle : public CurveClass {
 public:
  HalfCircle() { Header.SetKind(EntKind::kCircle); }
};

// A free edge on half of the base circle of a cylinder; null when the kernel
// could not make it.
kern::Body* HalfCircleEdge() {
  kern::BodyPtr cylinder;
  if (!kern::CylinderCone({0, 0, 0}, {0, 0, 5}, kKernelCurveRadius, 1, kKernelCurveRadius, nullptr, cylinder).ok()) return nullptr;
  for (const kern::Ref& edge : kern::Edges(*cylinder)) {
    kern::EdgeDescriptor d;
    if (!kern::DescribeEdge(edge, d).ok() || d.curveKind != 2 || std::fabs(d.start.z) > 1e-9) continue;
    kern::BodyPtr half;
    if (!kern::EdgeOnCurve(edge, 0, M_PI, half).ok()) return nullptr;  // curve parameters: angles
    return half.release();
  }
  return nullptr;
}

class KernelCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCurveKernelServices();
    curve_.kernelEntity = HalfCircleEdge();
    ASSERT_NE(curve_.kernelEntity, nullptr);
  }
  HalfCircle curve_;
};

TEST_F(KernelCurveTest, OperationsGoThroughTheBoundEdge) {
  Pt3D start, end, middle, tangent;
  ASSERT_EQ(curve_.Evaluate(0, 0, &start, nullptr), 1);
  ASSERT_EQ(curve_.Evaluate(0, 1, &end, nullptr), 1);
  ASSERT_EQ(curve_.Evaluate(0, 0.5, &middle, &tangent), 1);
  EXPECT_NEAR(Pt3DDistance(start, end), 2 * kKernelCurveRadius, 1e-9);
  EXPECT_NEAR(Pt3D(middle.x, middle.y, 0).Length(), kKernelCurveRadius, 1e-9);
  // The derivative is taken along t: its length is the arc length per unit t.
  EXPECT_NEAR(tangent.Length(), M_PI * kKernelCurveRadius, 1e-6);

  EXPECT_NEAR(curve_.GetLength(0, 1), M_PI * kKernelCurveRadius, 1e-6);
  EXPECT_NEAR(curve_.GetLength(0.25, 0.75), M_PI * kKernelCurveRadius / 2, 1e-6);

  Pt3D at;
  double param = 0;
  curve_.PointAtDistance(M_PI * kKernelCurveRadius / 2, &at, nullptr, &param);
  EXPECT_NEAR(param, 0.5, 1e-6);
  EXPECT_NEAR(Pt3DDistance(at, middle), 0, 1e-6);

  // The foot of a point outside the middle lies at the middle.
  Pt3D foot;
  param = 0;
  EXPECT_EQ(curve_.ClosestPoint(0, 3 * middle, &foot, nullptr, &param), 1);
  EXPECT_NEAR(param, 0.5, 1e-6);
  EXPECT_NEAR(Pt3DDistance(foot, middle), 0, 1e-6);
  EXPECT_EQ(curve_.IsClosed(), 0);
}

// Lines from a point outside touch the half circle where the radius to the
// touching point meets the line at a right angle: 60 degrees either side of
// the middle for a point twice the radius away.
TEST_F(KernelCurveTest, TangentsFromAPointTouchTheCurve) {
  Pt3D middle;
  ASSERT_EQ(curve_.Evaluate(0, 0.5, &middle, nullptr), 1);
  Pt3D touching[8];
  short count = 0;
  curve_.TangentFromPoint(2 * middle, touching, &count);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) {
    EXPECT_NEAR(Pt3D(touching[i].x, touching[i].y, 0).Length(), kKernelCurveRadius, 1e-6);
    EXPECT_NEAR(Pt3DDot(touching[i], middle) / (kKernelCurveRadius * kKernelCurveRadius), 0.5, 1e-6);
  }
  curve_.TangentFromPoint(0.5 * middle, touching, &count);
  EXPECT_EQ(count, 0) << "no tangent from inside the circle";
}

TEST_F(KernelCurveTest, ChangingTheGeometryDropsTheEdge) {
  curve_.Regenerate();
  EXPECT_EQ(curve_.kernelEntity, nullptr);
  Pt3D point;
  // No edge can be made for a circle yet: the answer is "not done".
  EXPECT_EQ(curve_.Evaluate(0, 0.5, &point, nullptr), 0);
  EXPECT_EQ(curve_.GetLength(0, 1), 0);
}

}  // namespace

// Bridges between curve ends: the cubic bridge leaves and reaches the ends
// along the curves' tangents, outwards at either end of each curve, and the
// reshaped bridge also meets their curvature.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/BridgeCurves.h"
#include "curve_fixtures.h"

namespace {

using namespace curvetest;

// For a line the curvature is never assigned; the G2 checks rely on it being the zero vector by
// default.
struct Local {
  Pt3D point, derivative, curvature;
};

// Lines and arcs answer for themselves: lines bend nowhere, arcs about
// their centre.
Local BridgeCurvesAt(EntData* curve, double t) {
  Local l;
  if (curve->Header.Kind == EntKind::kLine) {
    EXPECT_EQ(static_cast<CurveClass*>(curve)->Evaluate(0, t, &l.point, &l.derivative), 1);
    return l;
  }
  if (auto* arc = dynamic_cast<CircleClass*>(curve)) {
    EXPECT_EQ(arc->Evaluate(0, t, &l.point, &l.derivative), 1);
    Pt3D centre;
    // This vector runs from the point to the centre and has the radius as its length; divided by
    // its square it has length 1 / radius. For the arc of radius 3 that is 3 / 9 = 1/3.
    const Pt3D in = *arc->GetCenter(&centre) - l.point;
    l.curvature = (1 / Pt3DDot(in, in)) * in;
    return l;
  }
  EXPECT_TRUE(CurveKernelHooksTable().evaluate(curve, t, &l.point, &l.derivative, &l.curvature)) << t;
  return l;
}

class BridgeCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
};

TEST_F(BridgeCurvesTest, BridgesMeetTheChosenEndsSmoothly) {
  struct Case {
    const char* what;
    Owned a, b;
    short endA, endB;
  };
  // The last two values choose the ends, 1 for the end and 0 for the start. The line cases go
  // through all four pairings, since each needs its own signs for the tangents.
  Case cases[] = {
      {"two lines, end to start", Line({0, 0, 0}, {5, 0, 0}), Line({10, 4, 0}, {15, 4, 0}), 1, 0},
      {"two lines, start to end", Line({0, 0, 0}, {5, 0, 0}), Line({10, 4, 0}, {15, 4, 0}), 0, 1},
      {"two lines, both ends", Line({0, 0, 0}, {5, 0, 0}), Line({15, 4, 0}, {10, 4, 0}), 1, 1},
      {"two lines, both starts", Line({5, 0, 0}, {0, 0, 0}), Line({10, 4, 0}, {15, 4, 0}), 0, 0},
      {"an arc and a spline", Arc({0, 0, 0}, 3, 0, 90), Through({{8, 0, 0}, {10, 2, 0}, {12, 1, 0}, {14, 3, 0}}), 1,
       0},
      {"two splines in space", Through({{0, 0, 0}, {2, 1, 1}, {4, 0, 2}, {6, 1, 2}}),
       Through({{9, 5, 0}, {11, 4, 1}, {13, 6, 0}}), 1, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The end numbers double as parameters: 0 evaluates the start of a curve and 1 its end.
    const Local a = BridgeCurvesAt(c.a.get(), c.endA), b = BridgeCurvesAt(c.b.get(), c.endB);
    // Away from a, and into b: outward at an end, inward at a start.
    const Pt3D leave = (c.endA == 1 ? a.derivative : -1.0 * a.derivative).Normalized();
    // At b's end the derivative points out of the curve, so it is negated. In the second case b
    // runs along +X and is met at its end, so the bridge must arrive along -X.
    const Pt3D arrive = (c.endB == 1 ? -1.0 * b.derivative : b.derivative).Normalized();

    std::unique_ptr<BSplClass> bridge(MakeBridgeCurve(c.a.get(), c.endA, c.b.get(), c.endB));
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->Header.SubType, BSplSubType::kControlPoints);
    const Local s = BridgeCurvesAt(bridge.get(), 0), e = BridgeCurvesAt(bridge.get(), 1);
    EXPECT_LT(Pt3DDistance(s.point, a.point), 1e-7) << "G0 at a";
    EXPECT_LT(Pt3DDistance(e.point, b.point), 1e-7) << "G0 at b";
    // The dot product of unit vectors compares direction alone and also rejects a reversed
    // tangent, which would give -1.
    EXPECT_GT(Pt3DDot(s.derivative.Normalized(), leave), 1 - 1e-7) << "G1 at a";
    EXPECT_GT(Pt3DDot(e.derivative.Normalized(), arrive), 1 - 1e-7) << "G1 at b";

    EntData* made = nullptr;
    ASSERT_EQ(DeformBridgeCurve(c.a.get(), c.endA, c.b.get(), c.endB, bridge.get(), &made), 1);
    // The reshaped curve is a separate entity that the caller must free; it is owned before the
    // next ASSERT can leave the test.
    std::unique_ptr<EntData> reshaped(made);
    auto* kernelCurve = dynamic_cast<ACurveClass*>(made);
    ASSERT_TRUE(kernelCurve);
    ASSERT_TRUE(kernelCurve->nurbData);
    EXPECT_EQ(kernelCurve->nurbData->degree, 5) << "two degrees above the bridge";
    const Local rs = BridgeCurvesAt(made, 0), re = BridgeCurvesAt(made, 1);
    EXPECT_LT(Pt3DDistance(rs.point, a.point), 1e-7) << "G0 at a";
    EXPECT_LT(Pt3DDistance(re.point, b.point), 1e-7) << "G0 at b";
    EXPECT_GT(Pt3DDot(rs.derivative.Normalized(), leave), 1 - 1e-7) << "G1 at a";
    EXPECT_GT(Pt3DDot(re.derivative.Normalized(), arrive), 1 - 1e-7) << "G1 at b";
    // Curvature vectors need no change of sign, unlike the tangents, because they point to the
    // centre of bending whichever way the curve is travelled.
    EXPECT_LT(Pt3DDistance(rs.curvature, a.curvature), 1e-5) << "G2 at a";
    EXPECT_LT(Pt3DDistance(re.curvature, b.curvature), 1e-5) << "G2 at b";
  }
}

TEST_F(BridgeCurvesTest, TheNearerEndIsChosenAndMeetingEndsAreRefused) {
  Owned a = Line({0, 0, 0}, {10, 0, 0});
  // The point is about 3.2 from the end at x = 10 and 7.1 from the start, so the answer is 1. A
  // null curve gives -1, which is neither end.
  EXPECT_EQ(BridgeEndNear(a.get(), {7, 1, 0}), 1);
  EXPECT_EQ(BridgeEndNear(a.get(), {2, -1, 0}), 0);
  EXPECT_EQ(BridgeEndNear(nullptr, {2, -1, 0}), -1);

  // Starts exactly where a ends, so end 1 of a and end 0 of b leave no gap.
  Owned b = Line({10, 0, 0}, {10, 5, 0});
  EXPECT_EQ(MakeBridgeCurve(a.get(), 1, b.get(), 0), nullptr) << "the ends meet: nothing to bridge";
  EntData* made = nullptr;
  // A valid bridge between the two far ends, so that the refusal below is down to the meeting ends
  // and not to a missing bridge.
  std::unique_ptr<BSplClass> bridge(MakeBridgeCurve(a.get(), 0, b.get(), 1));
  ASSERT_TRUE(bridge);
  EXPECT_EQ(DeformBridgeCurve(a.get(), 1, b.get(), 0, bridge.get(), &made), 0);
  EXPECT_EQ(made, nullptr);
}

}  // namespace

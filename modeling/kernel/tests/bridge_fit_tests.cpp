// The fair bridge between two curve ends: it meets both ends in position,
// tangent and curvature, bends no more than it must, and refuses ends it
// cannot honour.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "kernel/BridgeFit.h"
#include "kernel/CurveEval.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"

namespace {

kern::Pt BridgeFitSub(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double BridgeFitNorm(const kern::Pt& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// The vector must not be zero: the division would give NaN, and a comparison with NaN fails the
// check that uses it.
kern::Pt BridgeFitUnit(const kern::Pt& a) {
  const double n = BridgeFitNorm(a);
  return {a.x / n, a.y / n, a.z / n};
}

struct Sample {
  kern::Pt point, derivative, curvature;
};

Sample BridgeFitAt(const kern::Ref& edge, double t) {
  Sample s;
  EXPECT_TRUE(kern::EdgeDerivatives(edge, t, s.point, s.derivative, s.curvature).ok()) << t;
  return s;
}

TEST(KernelBridgeFit, MeetsBothEndsInPositionTangentAndCurvature) {
  struct Case {
    const char* what;
    // The curvature vector of a curve is normal to its tangent, so in each row it is square to the
    // derivative: (1, 0, 2) with (0.2, 0, -0.1) gives 0.2 - 0.2 = 0. A new row has to keep to
    // this.
    kern::BridgeEnd start, end;
  } const cases[] = {
      {"straight ends, in line", {{0, 0, 0}, {3, 0, 0}, {}}, {{10, 0, 0}, {3, 0, 0}, {}}},
      {"straight ends, turning", {{0, 0, 0}, {4, 0, 0}, {}}, {{6, 6, 0}, {0, 4, 0}, {}}},
      {"curved ends", {{0, 0, 0}, {5, 0, 0}, {0, 0.5, 0}}, {{8, 3, 0}, {0, 5, 0}, {-0.25, 0, 0}}},
      {"ends out of a plane", {{0, 0, 0}, {2, 1, 0}, {0, 0, 0.2}}, {{5, 2, 3}, {1, 0, 2}, {0.2, 0, -0.1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::NurbsCurve form;
    ASSERT_TRUE(kern::FitBridgeNurbs(c.start, c.end, 5, form).ok());
    EXPECT_EQ(form.degree, 5);
    // On a clamped curve three poles at either end settle position, tangent and curvature there;
    // eight leave two in between free for fairness.
    EXPECT_EQ(form.poles.size(), 8u);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::EdgeFromNurbs(form, body).ok());
    const kern::Ref edge = kern::Edges(*body).front();
    for (const auto& [t, end] : {std::pair{0.0, &c.start}, std::pair{1.0, &c.end}}) {
      SCOPED_TRACE(t);
      const Sample s = BridgeFitAt(edge, t);
      EXPECT_LT(BridgeFitNorm(BridgeFitSub(s.point, end->point)), 1e-9) << "G0";
      // Only directions are compared, so the fit may choose its own speed at the ends.
      EXPECT_LT(BridgeFitNorm(BridgeFitSub(BridgeFitUnit(s.derivative), BridgeFitUnit(end->derivative))), 1e-9) << "G1";
      EXPECT_LT(BridgeFitNorm(BridgeFitSub(s.curvature, end->curvature)), 1e-7) << "G2";
    }
  }
}

TEST(KernelBridgeFit, AStraightGapIsBridgedByAStraightCurve) {
  // Nothing asks it to bend: the least bending energy is none.
  kern::NurbsCurve form;
  // Both derivatives are as long as the gap and point along it, so a straight line meets every
  // condition. The poles are checked only for leaving the x axis, not for their spacing along it.
  ASSERT_TRUE(kern::FitBridgeNurbs({{0, 0, 0}, {10, 0, 0}, {}}, {{10, 0, 0}, {10, 0, 0}, {}}, 5, form).ok());
  for (const kern::Pt& p : form.poles) {
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-9);
  }
}

TEST(KernelBridgeFit, RefusesWhatItCannotHonour) {
  // Two ends that are sound by themselves, so that each row has just one thing wrong. The kernel's
  // B-spline curves go up to degree 25, which makes 26 the first one too high.
  const kern::BridgeEnd good{{0, 0, 0}, {1, 0, 0}, {}};
  const kern::BridgeEnd far{{5, 0, 0}, {1, 0, 0}, {}};
  struct Case {
    const char* what;
    kern::BridgeEnd start, end;
    int degree;
  } const cases[] = {
      {"degree too low", good, far, 2},
      {"degree too high", good, far, 26},
      {"no derivative at the start", {{0, 0, 0}, {}, {}}, far, 5},
      {"no derivative at the end", good, {{5, 0, 0}, {}, {}}, 5},
      {"a point not finite", good, {{NAN, 0, 0}, {1, 0, 0}, {}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::NurbsCurve form;
    // A degree no row asks for: any write to the output before the refusal would replace it.
    form.degree = 99;
    const kern::Outcome made = kern::FitBridgeNurbs(c.start, c.end, c.degree, form);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(form.degree, 99) << "the output stays as it was";
  }
}

}  // namespace

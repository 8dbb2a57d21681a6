// Curves run on to a body by probes from their ends, and arc-length copies.
#include "cad_entities/curves/CurveToSurfaceExtension.h"

#include <gtest/gtest.h>

#include <memory>

#include "acis/AcisBinding.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CurveArcLength.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"

namespace {

using namespace curvetest;

class CurveExtension : public KernelContextTest {};

TEST_F(CurveExtension, EndsRunOnToTheNearestMeetingWithinReach) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
  SolidClass block;
  // release gives the body up to the block entity, so the BodyPtr does not free it too.
  ReplaceAcisEntity(&block, body.release(), 1);
  struct Case {
    const char* name;
    Pt3D a, b;
    short result;
    Pt3D start, end;  // of the extended curve
  };
  // The end at x = -20 runs on 20 units to the wall at 0, not 30 to the one at 10. A start already
  // on the wall stays there, while the other end still runs on, from 4 to 10.
  const Case cases[] = {
      {"both ends inside run to the walls", {3, 5, 5}, {7, 5, 5}, 1, {0, 5, 5}, {10, 5, 5}},
      {"a start beyond reach stays", {-150, 5, 5}, {5, 5, 5}, 1, {-150, 5, 5}, {10, 5, 5}},
      {"the nearer of two walls, behind the probe's far end", {-50, 5, 5}, {-20, 5, 5}, 1, {-50, 5, 5}, {0, 5, 5}},
      {"an end on the wall stays", {0, 5, 5}, {4, 5, 5}, 1, {0, 5, 5}, {10, 5, 5}},
      {"a curve that never meets the body", {0, 50, 5}, {10, 50, 5}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned line = Line(c.a, c.b);
    EntData* raw = nullptr;
    EXPECT_EQ(ExtendCurveToSurface(line.get(), &block, &raw), c.result);
    // Owned before any check, so an early exit cannot leak it; for result 0 it holds null.
    Owned longer(raw);
    if (!c.result) {
      EXPECT_EQ(raw, nullptr);
      continue;
    }
    ASSERT_NE(raw, nullptr);
    Pt3D start, end, tangent;
    ASSERT_TRUE(CurveClass::Evaluate(raw, 0.0, 2, &start, &tangent));
    ASSERT_TRUE(CurveClass::Evaluate(raw, 1.0, 2, &end, &tangent));
    EXPECT_NEAR(Pt3DDistance(start, c.start), 0, 1e-4);
    EXPECT_NEAR(Pt3DDistance(end, c.end), 0, 1e-4);
    Pt3D a;
    ASSERT_TRUE(CurveClass::Evaluate(line.get(), 0.0, 2, &a, &tangent));
    EXPECT_NEAR(Pt3DDistance(a, c.a), 0, 1e-9) << "the curve itself is not changed";
  }
  const Pt3D points[] = {{0, 0, 0}, {3, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(NearestPointIndex({1, 1, 0}, points, 3), 2);
  // (0,0,0) and (3,0,0) are both 2.5 away and (1,1,0) about 3.04, so the lower index wins.
  EXPECT_EQ(NearestPointIndex({1.5, -2, 0}, points, 3), 0) << "the first of equals";
  EXPECT_EQ(NearestPointIndex({1, 1, 0}, points, 0), -1);
}

TEST_F(CurveExtension, ArcLengthCopiesRunEvenlyAlongTheCurve) {
  // The gaps between the points run from about 0.5 to 12, so equal parameter steps cover unequal
  // lengths.
  Owned uneven = Through({{0, 0, 0}, {1, 0.2, 0}, {1.5, 0.3, 0}, {8, 3, 0}, {20, 0, 0}});
  EntData* raw = nullptr;
  ASSERT_EQ(ArcLengthCurveEntity(uneven.get(), 1e-6, &raw), 1);
  Owned even(raw);
  double length = 0, evenLength = 0;
  ASSERT_EQ(CurveEntityLength(uneven.get(), 1e-6, &length, 0, 1), 1);
  ASSERT_EQ(CurveEntityLength(even.get(), 1e-6, &evenLength, 0, 1), 1);
  EXPECT_NEAR(evenLength, length, 1e-4);
  for (double f : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(f);
    Pt3D atDistance, atParameter, tangent;
    double t = 0;
    // The copy's parameter f must give the point that lies f * length along the source.
    ASSERT_EQ(CurvePointAtDistance(uneven.get(), 1e-6, f * length, &t, &atDistance, &tangent), 1);
    ASSERT_TRUE(CurveClass::Evaluate(even.get(), f, 2, &atParameter, &tangent));
    EXPECT_NEAR(Pt3DDistance(atDistance, atParameter), 0, 1e-3);
    Pt3D unevenAt;
    ASSERT_TRUE(CurveClass::Evaluate(uneven.get(), f, 2, &unevenAt, &tangent));
    // Guards the test itself: were the source even already, a plain copy would pass.
    EXPECT_GT(Pt3DDistance(atDistance, unevenAt), 0.05) << "the source itself does not run evenly";
  }
  // raw still holds the address that even owns, so the null check shows that a failed call clears
  // the output.
  EXPECT_EQ(ArcLengthCurveEntity(nullptr, 1e-6, &raw), 0);
  EXPECT_EQ(raw, nullptr);
}

}  // namespace

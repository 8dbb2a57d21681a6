/*
 * Checks FindAttachCode and AttachPoint as a pair: the first names the special point of a curve
 * that lies near a given point, the second turns that code back into the exact point.
 */
#include "dimensions/DimenAttach.h"

#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"

namespace {

TEST(DimenAttach, CodesNameTheCurvePointsAndGiveThemBack) {
  const Pt3D ends[2] = {{0, 0, 0}, {4, 0, 0}};
  std::unique_ptr<EntData> line(new LineClass(ends, 2));
  std::unique_ptr<EntData> circle(CircleClass::ConstructCenterRadiusXY({10, 0, 0}, 2));
  ASSERT_NE(circle, nullptr);
  struct Case {
    const char* name;
    EntData* curve;
    Pt3D at;
    int code;
    Pt3D back;  // the point the code gives back
  };
  // The rows bracket the tolerance: 0.0005 and 0.0009 away still count, 0.01 does not. The point
  // given back is the curve's own, without the small offset.
  const Case cases[] = {
      {"start", line.get(), {0, 0.0005, 0}, AttachCode::kStart, {0, 0, 0}},
      {"middle", line.get(), {2, 0, 0}, AttachCode::kMiddle, {2, 0, 0}},
      {"end", line.get(), {4, 0, 0}, AttachCode::kEnd, {4, 0, 0}},
      {"elsewhere on the line", line.get(), {1, 0, 0}, AttachCode::kNone, {0, 0, 0}},
      {"off the line", line.get(), {2, 0.01, 0}, AttachCode::kNone, {0, 0, 0}},
      {"centre", circle.get(), {10, 0.0009, 0}, AttachCode::kCentre, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindAttachCode(c.curve, c.at), c.code);
    // With kNone there is no point to return and the result is the origin, as the last column of
    // those rows expects.
    const Pt3D back = AttachPoint(c.curve, c.code);
    EXPECT_NEAR(Pt3DDistance(back, c.back), 0, 1e-9);
  }
  // A null curve is allowed and has no code.
  EXPECT_EQ(FindAttachCode(nullptr, {0, 0, 0}), AttachCode::kNone);
  EXPECT_NEAR(Pt3DDistance(AttachPoint(line.get(), 1), ends[1]), 0, 1e-12) << "a code of 0 or more is a defining point";
  EXPECT_NEAR(Pt3DDistance(AttachPoint(line.get(), 7), {}), 0, 1e-12) << "one the curve has not";
}

}  // namespace

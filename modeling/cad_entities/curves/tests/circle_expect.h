#pragma once
// What the circle tests share: points compared within a tolerance and
// circles made from points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/curves/CircleClass.h"

#include "math/pt3d.h"

// Two points equal within a tolerance in every coordinate.
inline ::testing::AssertionResult PtNear(const char* gotText, const char* wantText, const char*, const Pt3D& got,
                                         const Pt3D& want, double tol) {
  if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << gotText << " is (" << got.x << ", " << got.y << ", " << got.z << "), "
                                       << wantText << " is (" << want.x << ", " << want.y << ", " << want.z << ")";
}
#define EXPECT_PT(got, want, tol) EXPECT_PRED_FORMAT3(PtNear, got, want, tol)

// A circle of the subtype through the points, regenerated.
inline std::unique_ptr<CircleClass> MakeTestCircle(std::uint8_t subType, std::vector<Pt3D> points, double angle = 360) {
  auto c = std::make_unique<CircleClass>();
  c->Header.SetSubType(subType);
  c->SetAngle(angle);
  c->AssignPoints(points.data(), static_cast<int>(points.size()));
  c->Regenerate();
  return c;
}

#pragma once
#include <gtest/gtest.h>

#include <cmath>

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

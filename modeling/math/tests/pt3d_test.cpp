/*
 * Checks the double and float point types: lengths and directions near zero, null sources, linear
 * combinations, mixed-precision comparison and packed polylines. Much of it pins down what happens
 * where a result is undefined, such as the direction of a zero vector, because callers receive a
 * fixed value there instead of NaN.
 */
#include "math/pt3d.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "math/dpt3d.h"
#include "testing/log_capture.h"

namespace {

void ExpectPoint(const Pt3D& p, double x, double y, double z) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.z, z);
}

TEST(Pt3D, VectorsBelowTheZeroLengthHaveNoDirection) {
  EXPECT_EQ(Pt3D(1e-8, 0, 0).Length(), 0);
  // The cut-off lies between 5e-8 and 2e-7; below it a length is exactly 0, above it the true
  // value.
  EXPECT_EQ(Pt3D(5e-8, 0, 0).Length(), 0);
  EXPECT_EQ(Pt3D(2e-7, 0, 0).Length(), 2e-7);
  EXPECT_EQ(Pt3DDistance({0, 0, 0}, {5e-8, 0, 0}), 0);

  Pt3D tiny(0, 3e-8, 0);
  // A failed Normalize also clears the vector, so the tiny input is lost.
  EXPECT_EQ(tiny.Normalize(), 0);
  ExpectPoint(tiny, 0, 0, 0);
  Pt3D down(0, 0, -5);
  EXPECT_EQ(down.Normalize(), 1);
  ExpectPoint(down, 0, 0, -1);
}

TEST(Pt3D, WithLengthRescalesInPlaceAndTurnsZeroIntoUnitZ) {
  Pt3D zero;
  // A zero vector becomes unit z whatever length was asked for: the 2 is ignored.
  ExpectPoint(zero.WithLength(2), 0, 0, 1);
  ExpectPoint(zero, 0, 0, 1);
  Pt3D v(3, 0, 4);
  v.WithLength(2);
  EXPECT_DOUBLE_EQ(v.x, 1.2);
  EXPECT_DOUBLE_EQ(v.z, 1.6);

  Pt3D out(9, 9, 9);
  // Unlike WithLength, this leaves a zero source at zero. A negative length, as in the next call,
  // reverses the direction.
  Pt3DScaleTo(&out, {0, 0, 0}, 5);
  ExpectPoint(out, 0, 0, 0);
  Pt3DScaleToLength(&out, -3, {0, 2, 0});
  ExpectPoint(out, 0, -3, 0);

  DPt3D fzero;
  fzero.WithLength(1);
  EXPECT_EQ(fzero.z, 1.0f);
  DPt3D ftiny(0, 1e-8f, 0);
  EXPECT_EQ(ftiny.Normalize(), 0);
  EXPECT_EQ(ftiny.y, 0.0f);
}

TEST(Pt3D, NullSourcesAreReportedAndGiveNeutralValues) {
  zoltest::LogCapture log;
  const Pt3D fromNull(static_cast<const Pt3D*>(nullptr));
  ExpectPoint(fromNull, 0, 0, 0);
  ASSERT_EQ(log.Bodies().size(), 1u);
  // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
  EXPECT_EQ(log.Bodies()[0].rfind("Error:pt3d\\line ", 0), 0u) << log.Bodies()[0];
  EXPECT_NE(log.Bodies()[0].find(":\tp"), std::string::npos);

  Pt3D kept(1, 2, 3);
  kept.CopyFrom(nullptr);
  ExpectPoint(kept, 1, 2, 3);
  DPt3D f(4, 5, 6);
  f.CopyFrom(nullptr);
  EXPECT_EQ(f.x, 4.0f);
  // The log runs through the whole test: one entry from the constructor and one from each
  // CopyFrom.
  EXPECT_EQ(log.Bodies().size(), 3u);
  EXPECT_NE(log.Bodies()[2].find("dpt3d"), std::string::npos);
}

TEST(Pt3D, CombinationsFollowTheirArgumentOrder) {
  Pt3D out;
  Pt3DLerp(0.25, {0, 0, 0}, {4, 8, -4}, &out);
  ExpectPoint(out, 1, 2, -1);
  // Factors beyond 1 extrapolate: 1 + 2 * (2 - 1) = 3.
  Pt3DInterpolate(&out, 2, {1, 1, 1}, {2, 2, 2});
  ExpectPoint(out, 3, 3, 3);
  Pt3DCombine(2, {1, 0, 0}, 3, {0, 1, 0}, &out);
  ExpectPoint(out, 2, 3, 0);
  // The factor applies to the first vector alone: 2 * (1, 2, 3) + (1, 1, 1).
  Pt3DScaleAdd(2, {1, 2, 3}, {1, 1, 1}, &out);
  ExpectPoint(out, 3, 5, 7);
  Pt3DScaleComponents(2, {1, 2, 3}, {4, 5, 6}, &out);
  ExpectPoint(out, 8, 20, 36);
  Pt3DCrossComponents(&out, 1, 0, 0, 0, 1, 0);
  ExpectPoint(out, 0, 0, 1);
  const double dx = 1, dz = -1;
  // A null offset leaves its coordinate unchanged, here y.
  ExpectPoint(Pt3D(1, 1, 1).Offset(&dx, nullptr, &dz), 2, 1, 0);
}

TEST(Pt3D, MixedPrecisionMatchIsPerCoordinate) {
  const Pt3D p(1, 2, 3);
  const DPt3D close(1.00009f, 2, 3), far(1.0002f, 2, 3);
  EXPECT_EQ(Pt3DMatchesDPt3D(&p, &close), 1);
  EXPECT_EQ(DPt3DMatchesPt3D(&far, &p), 0);
  EXPECT_EQ(Pt3DDiffersFromDPt3D(&p, &far), 1);
}

TEST(Pt3D, FloatFootAndCollinearity) {
  DPt3D foot;
  // The point is 0.00005 from the start, and the fraction snaps to 0 instead of giving 0.000025.
  EXPECT_EQ(DPt3DFootOnLine({0.00005f, 0, 0}, {0, 0, 0}, {2, 0, 0}, &foot), 0.0f);
  EXPECT_EQ(foot.x, 0.0f);
  EXPECT_EQ(DPt3DFootOnLine({1, 1, 0}, {0, 0, 0}, {2, 0, 0}, &foot), 0.5f);
  EXPECT_EQ(DPt3DCollinear({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), 1);
  EXPECT_EQ(DPt3DCollinear({0, 0, 0}, {1, 0.01f, 0}, {2, 0, 0}), 0);
  DPt3D n;
  DPt3DPlaneNormal(&n, {0, 0, 0}, {2, 0, 0}, {0, 3, 0});
  EXPECT_EQ(n.z, 1.0f);
}

TEST(Pt3D, PackedPolylineBoundsSkipEmptyPolylines) {
  // The x of the first entry is the number of polylines, and each polyline opens with an entry
  // whose x is its point count: here 0, then 2. These count entries stay out of the box, or max.x
  // would be 2.
  const DPt3D list[] = {{2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {1, -2, 3}, {-1, 5, 0}};
  Pt3D min(0, 0, 0), max(0, 0, 0);
  DPt3DPolylineListBounds(list, 0, &min, &max);
  ExpectPoint(min, -1, -2, 0);
  ExpectPoint(max, 1, 5, 3);
  const DPt3D empty[] = {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  Pt3D a(7, 7, 7), b(8, 8, 8);
  DPt3DPolylineListBounds(empty, 0, &a, &b);
  ExpectPoint(a, 7, 7, 7);
  ExpectPoint(b, 8, 8, 8);
}

TEST(Pt3D, AddsAndSubtractsInPlace) {
  Pt3D p{1, -2, 3.5};
  p += Pt3D{0.5, 2, -1};
  ExpectPoint(p, 1.5, 0, 2.5);
  (p -= Pt3D{1, 1, 1}) -= Pt3D{0.5, 0, 0};
  ExpectPoint(p, 0, -1, 1.5);
  // The right-hand side is the object being changed, so each coordinate must be read before it is
  // overwritten.
  p += p;
  ExpectPoint(p, 0, -2, 3);
  p -= p;
  ExpectPoint(p, 0, 0, 0);
}

}  // namespace

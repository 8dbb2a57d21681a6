/*
 * Checks transforms in two respects: where they send points, and the description they carry along
 * (type, angle, scale, origin, axes), which is stored beside the matrix and can differ from it.
 * Most checks go through Map and compare the result either exactly or within 1e-12. Exact
 * comparison is kept for results that must be free of rounding, such as quarter turns.
 */
#include "math/Xform3D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/XformBuilders.h"

namespace {

Pt3D Map(const Xform3D& xf, const Pt3D& p) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xf);
  return out;
}

void XformExpectExact(const Pt3D& p, double x, double y, double z) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.z, z);
}

void XformExpectNear(const Pt3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

// Translate changes the matrix but leaves the type at identity, so the type and origin are set by
// hand to give a fully described move.
Xform3D Translation(double x, double y, double z) {
  Xform3D t;
  t.Translate(x, y, z);
  t.SetType(XformType::kTranslation);
  t.SetOrigin({x, y, z});
  return t;
}

TEST(Xform3D, TranslateAndScaleComposeAfterThePresentMapping) {
  Xform3D t;
  t.Translate(1, 2, 3);
  XformExpectExact(Map(t, {1, 1, 1}), 2, 3, 4);
  EXPECT_EQ(t.GetType(), XformType::kIdentity);

  Xform3D s;
  s.Translate(-1, 0, 0);
  s.Scale(2, 2, 2);
  s.Translate(1, 0, 0);
  // Each call acts on the result of the ones before: 2 - 1 = 1, doubled is 2, plus 1 is 3.
  XformExpectExact(Map(s, {2, 0, 0}), 3, 0, 0);
  EXPECT_EQ(s.GetScale(), 2);
}

TEST(Xform3D, ProductKeepsTheDescriptionOfTheDescribedFactor) {
  Xform3D rotation;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 30, &rotation);
  const Xform3D move = Translation(1, 0, 0);
  Xform3D scale;
  // Only the type is set; the matrix stays the identity. The check below is thus about the
  // description alone.
  scale.SetType(XformType::kScale);

  const Xform3D rotateThenMove = Xform3D::Multiply(rotation, move);
  EXPECT_EQ(rotateThenMove.GetType(), XformType::kRotation);
  EXPECT_EQ(rotateThenMove.GetAngle(), 30);
  const Xform3D moveThenRotate = Xform3D::Multiply(move, rotation);
  EXPECT_EQ(moveThenRotate.GetType(), XformType::kRotation);
  EXPECT_EQ(moveThenRotate.GetAngle(), 30);
  EXPECT_EQ(Xform3D::Multiply(Xform3D(), scale).GetType(), XformType::kScale);
  // a first, then b
  XformExpectNear(Map(moveThenRotate, {0, 0, 0}), std::sqrt(3) / 2, 0.5, 0);
}

TEST(Xform3D, InversesRoundTripAndReportSingularity) {
  Xform3D general;
  Xform3DRotation({1, -2, 0.5}, {1, 2, 3}, 47, &general);
  // Uneven scaling makes the matrix more than a rigid motion, so a transpose could not pass as its
  // inverse.
  general.Scale(2, 3, 0.5);
  general.Translate(4, 5, 6);

  Xform3D byGauss, byCofactors;
  ASSERT_EQ(Xform3DInverse(general, &byGauss), 1);
  ASSERT_EQ(general.InverseByCofactors(&byCofactors), 1);
  for (const Xform3D* inverse : {&byGauss, &byCofactors}) {
    const Xform3D product = Xform3D::Multiply(general, *inverse);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1 : 0, 1e-12) << i << j;
    XformExpectNear(Map(*inverse, Map(general, {7, -8, 9})), 7, -8, 9);
  }

  Xform3D moved = Translation(1, 2, 3);
  short ok = 0;
  // Invert also turns the description round: the type stays a translation and the stored origin
  // changes sign with the matrix.
  const Xform3D back = moved.Invert(&ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(back.GetType(), XformType::kTranslation);
  XformExpectExact(back.GetOrigin(), -1, -2, -3);
  XformExpectExact(Map(back, {0, 0, 0}), -1, -2, -3);

  Xform3D singular;
  // A row of zeros makes the determinant zero. InverseByCofactors must then return 0 and leave its
  // output as it was, which the mapping to (9, 9, 9) shows; for Xform3DInverse just the return
  // value is checked.
  singular.m[1][0] = singular.m[1][1] = singular.m[1][2] = singular.m[1][3] = 0;
  Xform3D untouched = Translation(9, 9, 9);
  EXPECT_EQ(singular.InverseByCofactors(&untouched), 0);
  XformExpectExact(Map(untouched, {0, 0, 0}), 9, 9, 9);
  EXPECT_EQ(Xform3DInverse(singular, &untouched), 0);
}

TEST(Xform3D, DirectionsAndPerspective) {
  Pt3D v[] = {{0, 0, 2}, {0, 0, 0}};
  EXPECT_EQ(Xform3D::TransformDirections(2, v, Translation(5, 5, 5)), 2);
  // Directions ignore the translation and come back with unit length; a zero vector stays zero and
  // still counts in the returned 2.
  XformExpectExact(v[0], 0, 0, 1);
  XformExpectExact(v[1], 0, 0, 0);
  EXPECT_EQ(Xform3D::TransformPoints(3, nullptr, Xform3D()), 0);

  struct Case {
    double w;
    Pt3D expected;
  };
  // With the rest of the matrix the identity, w is m[3][3]. A w of 2 halves the point, while one
  // as near zero as 5e-8 is not divided by.
  for (const Case& c : {Case{1, {2, 4, 6}}, Case{2, {1, 2, 3}}, Case{5e-8, {2, 4, 6}}}) {
    Xform3D xf;
    xf.m[3][3] = c.w;
    Pt3D out;
    Xform3D::TransformPointPerspective(&out, {2, 4, 6}, xf);
    XformExpectExact(out, c.expected.x, c.expected.y, c.expected.z);
  }
  DPt3D f[] = {{1, 2, 3}};
  Xform3D::TransformPointsF(1, f, Translation(1, 1, 1));
  EXPECT_EQ(f[0].z, 4.0f);
}

// The comparisons in the table are exact. A plain cos of 90 degrees in radians gives about 6e-17
// instead of 0, so the builders must produce true zeros and ones here.
TEST(XformBuilders, QuarterTurnsAndMirrorsAreExact) {
  struct Case {
    const char* name;
    Xform3D xf;
    Pt3D in, out;
  };
  auto rotation = [](Pt3D pivot, Pt3D axis, double degrees) {
    Xform3D r;
    Xform3DRotation(pivot, axis, degrees, &r);
    return r;
  };
  auto axisRotation = [](short code, double degrees) { return Xform3D().SetAxisRotation(code, degrees); };
  auto mirror = [](Pt3D n) {
    Xform3D m;
    Xform3DMirror(n, &m);
    return m;
  };
  // Opposite directions give a mirror, not a half turn: just the component along the direction
  // changes sign. The {0, 2, 0} case shows that the lengths of the directions do not matter.
  const Case cases[] = {
      {"ccw about +z", rotation({0, 0, 0}, {0, 0, 1}, 90), {1, 0, 0}, {0, 1, 0}},
      {"ccw about -z", rotation({0, 0, 0}, {0, 0, -1}, 90), {1, 0, 0}, {0, -1, 0}},
      {"about x through pivot", rotation({1, 0, 0}, {1, 0, 0}, 90), {0, 1, 0}, {0, 0, 1}},
      {"unknown code", axisRotation(7, 90), {1, 2, 3}, {1, 2, 3}},
      {"turn x onto y", Xform3D::FromAxes({1, 0, 0}, {0, 1, 0}), {0, 1, 0}, {-1, 0, 0}},
      {"same direction", Xform3D::FromAxes({0, 2, 0}, {0, 1, 0}), {1, 2, 3}, {1, 2, 3}},
      {"opposite z", Xform3D::FromAxes({0, 0, 1}, {0, 0, -1}), {1, 2, 3}, {1, 2, -3}},
      {"opposite x", Xform3D::FromAxes({1, 0, 0}, {-1, 0, 0}), {1, 2, 3}, {-1, 2, 3}},
      {"mirror y", mirror({0, 1, 0}), {1, 2, 3}, {1, -2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XformExpectExact(Map(c.xf, c.in), c.out.x, c.out.y, c.out.z);
  }
  // The normal's components are rounded values of 1/√2, hence the tolerance. The point loses twice
  // its part along the normal: (1, 0, 0) - (1, 1, 0) = (0, -1, 0).
  XformExpectNear(Map(mirror(Pt3D(1, 1, 0).Normalized()), {1, 0, 0}), 0, -1, 0);
  // SetAxisRotation turns clockwise seen from the axis tip, opposite to Xform3DRotation: about z,
  // x goes to -y here but to +y in the table.
  XformExpectNear(Map(axisRotation(3, 90), {1, 0, 0}), 0, -1, 0);
  XformExpectNear(Map(axisRotation(1, 90), {0, 1, 0}), 0, 0, -1);
  // An unknown code leaves the points in place, yet the type still becomes a rotation.
  EXPECT_EQ(axisRotation(7, 90).GetType(), XformType::kRotation);
  const Xform3D flip = Xform3D::FromAxes({0, 0, 1}, {0, 0, -1});
  EXPECT_EQ(flip.GetType(), XformType::kMirror);
  // The X axis slot holds the mirror's normal here and the rotation's axis below.
  XformExpectExact(flip.GetXAxis(), 0, 0, 1);
  const Xform3D r = rotation({0, 0, 0}, {0, 0, 1}, 90);
  EXPECT_EQ(r.GetType(), XformType::kRotation);
  EXPECT_EQ(r.GetAngle(), 90);
  XformExpectExact(r.GetXAxis(), 0, 0, 1);
}

TEST(XformBuilders, ClockwiseRotationUndoesTheRotation) {
  const Pt3D axes[] = {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 2, -3}, {0.3, -0.1, 0.2}};
  for (const Pt3D& axis : axes) {
    Xform3D ccw, cw;
    Xform3DRotation({1, 2, 3}, axis, 37, &ccw);
    Xform3DRotationClockwise(&cw, {1, 2, 3}, axis, 37);
    XformExpectNear(Map(Xform3D::Multiply(ccw, cw), {-4, 5, 0.5}), -4, 5, 0.5);
    // the right-hand rule: a point off the axis turns counterclockwise
    const Pt3D n = axis.Normalized();
    // The cross product with n is perpendicular to the axis, so the point really moves when
    // turned. None of the axes is parallel to the helper vector, which would give a zero vector.
    const Pt3D off = Pt3DCross(n, Pt3D(0.3, 0.7, -0.2)).Normalized();
    const Pt3D turned = Map(ccw, Pt3D(1, 2, 3) + off) - Pt3D(1, 2, 3);
    EXPECT_GT(Pt3DDot(Pt3DCross(off, turned), n), 0);
  }
}

TEST(XformBuilders, FramesAndAxes) {
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Two axes are reversed, so the frame stays right-handed and the alignment is a rotation plus
  // the move by 5.
  const Pt3D flipped[3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  Xform3D align;
  EXPECT_EQ(Xform3DAlignFrames({0, 0, 0}, world, {5, 0, 0}, flipped, &align), 1);
  XformExpectNear(Map(align, {0, 1, 0}), 5, -1, 0);

  Pt3D u, v;
  Pt3DArbitraryAxes({0, 0, 1}, &u, &v, nullptr, 0);
  XformExpectExact(u, 1, 0, 0);
  XformExpectExact(v, 0, 1, 0);
  Pt3DArbitraryAxes(Pt3D(0.01, 0, 0.99995), &u, &v, nullptr, 0);
  // The cross product of y with this direction is nearly x. With z as the auxiliary axis, u would
  // be y and u.x would be 0.
  EXPECT_NEAR(u.x, 1, 1e-3);  // auxiliary axis still y

  struct Case {
    Pt3D direction, a1, a2;
  };
  // In both cases a1 x a2 gives the direction back, so the three form a right-handed frame.
  for (const Case& c : {Case{{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, Case{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}) {
    Pt3D a1, a2;
    EXPECT_EQ(Pt3DAxesFromDirection(c.direction, &a1, &a2), 1);
    XformExpectExact(a1, c.a1.x, c.a1.y, c.a1.z);
    XformExpectExact(a2, c.a2.x, c.a2.y, c.a2.z);
  }
  Xform3D toWorld;
  Pt3D a1, a2;
  Xform3DFromDirection({1, 1, 1}, &a1, &a2, &toWorld, 0);
  // The transform takes the direction to +z and a1 to +x. The direction is passed in unnormalized,
  // so the point to map is normalized here.
  XformExpectNear(Map(toWorld, Pt3D(1, 1, 1).Normalized()), 0, 0, 1);
  XformExpectNear(Map(toWorld, a1), 1, 0, 0);

  Xform3D frame;
  Xform3DFromNormal({0, 0, 2}, &frame);
  XformExpectExact(Map(frame, {3, 4, 5}), 3, 4, 5);

  Xform3D line;
  Xform3DMirrorAboutLine(&line, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  // The line runs along x at y = 1 and the z normal fixes the plane: y = 3 lies 2 above the line
  // and lands 2 below, at -1.
  XformExpectNear(Map(line, {2, 3, 0}), 2, -1, 0);
  const Pt3D from[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Pt3D to[3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  Xform3D axes;
  Xform3DAlignAxes({3, 3, 3}, from, {}, to, &axes);
  // The axes change places in a cycle, x to y and y to z, and the (3, 3, 3) passed in adds no
  // shift to the mapped points.
  XformExpectNear(Map(axes, {1, 0, 0}), 0, 1, 0);
  XformExpectNear(Map(axes, {0, 1, 0}), 0, 0, 1);
}

}  // namespace

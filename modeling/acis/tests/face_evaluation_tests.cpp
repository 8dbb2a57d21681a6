// Faces addressed by id: points, normals and parameter ranges; distances
// between entities; reversal.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/FaceEvaluation.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Transform.h"

namespace {

// Evaluates faces found by persistent id and compares points, normals and parameter ranges with
// values that follow from the size and place of simple bodies. Bodies are built and moved first,
// then bound to an entity, and the ids are read from the bound body. A parameter pair above 1000
// is taken as fractions of the face's range, so 1000.5, 1000.5 asks for the middle. The remaining
// tests cover the distance between two entities, the turning of normals by a reversal, and outputs
// that stay as they were when a call gives 0.
class FaceEvaluation : public acistest::AcisTest {
 protected:
  // Radius 2, with the axis running from z = 0 to z = 3. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value. The raw pointer hands ownership to the
  // caller.
  static kern::Body* Cylinder() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, body).ok());
    return body.release();
  }
};

TEST_F(FaceEvaluation, MiddlesOfBoxAndCylinderFacesById) {
  // A 4 x 2 x 2 box centred at (5, 0, 0): every face middle lies on the
  // centre line of the face and its normal points away from the centre.
  kern::Body* box = Box(4, 2, 2);
  kern::Xform move;
  move.t = {5, 0, 0};
  ASSERT_TRUE(kern::Transform(*box, move).ok());
  SolidClass* solid = Bound(box);
  int faces = 0;
  for (int id : FaceIds(solid->data.body)) {
    Pt3D p, n;
    ASSERT_EQ(EvaluateEntityFace(solid, id, 1000.5, 1000.5, &p, &n), 1) << id;
    // At a face middle the offset from the centre is parallel to the normal, so its dot product
    // with the unit normal equals its length. The face at x = 7 has offset (2, 0, 0) and normal
    // (1, 0, 0), which gives 2; an inward normal would give -2.
    const Pt3D fromCentre = p - Pt3D{5, 0, 0};
    EXPECT_NEAR(n.Length(), 1, 1e-9);
    EXPECT_NEAR(Pt3DDot(n, fromCentre), fromCentre.Length(), 1e-9)
        << "face " << id << " middle (" << p.x << ", " << p.y << ", " << p.z << ")";
    ++faces;
  }
  EXPECT_EQ(faces, 6);

  SolidClass* cylinder = Bound(Cylinder());
  int sides = 0;
  for (int id : FaceIds(cylinder->data.body)) {
    Pt3D p, n;
    ASSERT_EQ(EvaluateEntityFace(cylinder, id, 1000.5, 1000.5, &p, &n), 1) << id;
    // A cap has a normal along z. Facing up it must lie at z = 3 and facing down at z = 0.
    if (std::abs(n.z) > 0.99) {
      EXPECT_NEAR(p.z, n.z > 0 ? 3 : 0, 1e-9) << "caps face out";
      continue;
    }
    ++sides;
    EXPECT_NEAR(p.z, 1.5, 1e-9);
    // The axis passes through the origin and the radius is 2, so a point on the side has x and y
    // equal to twice the outward normal's.
    EXPECT_NEAR(n.x * 2, p.x, 1e-9);
    EXPECT_NEAR(n.y * 2, p.y, 1e-9);
    double u0, u1, v0, v1;
    ASSERT_EQ(GetFaceParamRange(cylinder, id, &u0, &u1, &v0, &v1), 1);
    // On the side u covers a full turn and v the height of 3.
    EXPECT_NEAR(u1 - u0, 2 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(v1 - v0, 3, 1e-9);
    // A null output pointer makes the range query give 0.
    EXPECT_EQ(GetFaceParamRange(cylinder, id, &u0, nullptr, &v0, &v1), 0);
  }
  EXPECT_EQ(sides, 1);
}

TEST_F(FaceEvaluation, FractionsApplyOnlyWhenBothParametersAreAboveTheOffset) {
  SolidClass* cylinder = Bound(Cylinder());
  int side = -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  for (int id : FaceIds(cylinder->data.body)) {
    Pt3D p, n;
    // The side is told from the caps by its horizontal normal. The call's result is tested first,
    // so n is read only after a successful evaluation.
    if (EvaluateEntityFace(cylinder, id, 1000.5, 1000.5, &p, &n) && std::abs(n.z) < 0.5) side = id;
  }
  ASSERT_NE(side, -1);
  ASSERT_EQ(GetFaceParamRange(cylinder, side, &u0, &u1, &v0, &v1), 1);
  struct Case {
    double u, v, expectU, expectV;
  };
  // In the second row 1001 is the fraction 1, the end of u, and 1000.25 is a quarter of the way
  // through v. In the last row u is exactly 1000, which is not above the offset, so v = 1000.5 is
  // not read as a fraction either.
  const Case cases[] = {
      {1000.5, 1000.5, (u0 + u1) / 2, (v0 + v1) / 2},
      {1001, 1000.25, u1, v0 + (v1 - v0) / 4},
      {1000.5, 0.3, 1000.5, 0.3},  // raw parameters
      {1000, 1000.5, 1000, 1000.5},
  };
  for (const Case& c : cases) {
    Pt3D p, n, expected, unused;
    ASSERT_EQ(EvaluateEntityFace(cylinder, side, c.u, c.v, &p, &n), 1);
    ASSERT_EQ(EvaluateEntityFace(cylinder, side, c.expectU, c.expectV, &expected, &unused), 1);
    EXPECT_NEAR(Pt3DDistance(p, expected), 0, 1e-9) << c.u << ", " << c.v;
  }
}

TEST_F(FaceEvaluation, MissingBodiesAndFacesGiveNothing) {
  SolidClass empty;
  // The sevens reveal a write: after the failed calls p.x must still be 7.
  Pt3D p{7, 7, 7}, n;
  EXPECT_EQ(EvaluateEntityFace(&empty, 1, 1000.5, 1000.5, &p, &n), 0);
  EXPECT_EQ(EvaluateEntityFace(nullptr, 1, 1000.5, 1000.5, &p, &n), 0);
  SolidClass* solid = Bound(Box());
  const int first = FaceIds(solid->data.body).front();
  EXPECT_EQ(EvaluateEntityFace(solid, 999999, 1000.5, 1000.5, &p, &n), 0);
  EXPECT_EQ(EvaluateEntityFace(solid, first + 100000, 1000.5, 1000.5, &p, &n), 0) << "derived ids do not match";
  EXPECT_DOUBLE_EQ(p.x, 7);
  Pt3D a, b;
  double d = -1;
  EXPECT_EQ(AcisEntityDistance(solid, &empty, &a, &b, &d), 0);
  // The distance also keeps its starting value when one of the entities has no body.
  EXPECT_DOUBLE_EQ(d, -1);
}

TEST_F(FaceEvaluation, DistanceBetweenSolidsAndReversal) {
  kern::Body* far = Box(2, 2, 2);
  kern::Xform move;
  // The boxes span -1 to 1 and 9 to 11 in x, so the gap is 9 - 1 = 8 and the closest points have x
  // = 1 and x = 9.
  move.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*far, move).ok());
  SolidClass* a = Bound(Box(2, 2, 2));
  SolidClass* b = Bound(far);
  Pt3D onA, onB;
  double d = 0;
  ASSERT_EQ(AcisEntityDistance(a, b, &onA, &onB, &d), 1);
  EXPECT_NEAR(d, 8, 1e-9);
  EXPECT_NEAR(onA.x, 1, 1e-9);
  EXPECT_NEAR(onB.x, 9, 1e-9);

  const int face = FaceIds(a->data.body).front();
  Pt3D p, before, after;
  ASSERT_EQ(EvaluateEntityFace(a, face, 1000.5, 1000.5, &p, &before), 1);
  // Applied to a solid, this turns the normals of its faces. The same id and the same middle
  // parameters then give the opposite normal, so the dot product of the two unit vectors is -1.
  ReverseAcisCurve(a);
  ASSERT_EQ(EvaluateEntityFace(a, face, 1000.5, 1000.5, &p, &after), 1) << "ids survive the reversal";
  EXPECT_NEAR(Pt3DDot(before, after), -1, 1e-9);
  EXPECT_EQ(ReverseAcisBody(nullptr), 0);
}

}  // namespace

// Assembly solids placing a copy of one part against another in each mode,
// following the parts at every rebuild, and keeping the old body whenever a
// placement cannot be made.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisTransforms.h"
#include "acis/EdgeReferencePoints.h"
#include "acis/FaceEvaluation.h"
#include "acis/FeatureQueries.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Primitives.h"

namespace {

using namespace assembly_modes;

// Face positions are given as a fraction plus kFaceFractionOffset, here one half in each
// direction. The edge references further down use plain fractions such as 0.5.
constexpr double kMiddle = kFaceFractionOffset + 0.5;

// The first face of the entity of the surface kind whose direction is the
// given one (any direction when none is given).
int FaceOf(EntData* e, int kind, const Pt3D* direction = nullptr) {
  std::vector<int> ids;
  GetEntityFaceIds(e, ids);
  for (int id : ids) {
    FaceFrameInfo frame;
    if (DescribeEntityFace(e, id, &frame, nullptr) != kind) continue;
    // Directions come out of floating-point work, so they match within 1e-6 and not exactly. The
    // sign counts: the top and bottom of a block are told apart by it.
    if (!direction || (frame.direction - *direction).Length() < 1e-6) return id;
  }
  return -1;
}

// The kinds asked for in these tests are 1 for a plane, 2 for a cylinder and 3 for a sphere.
int PlaneFace(EntData* e, Pt3D normal) { return FaceOf(e, 1, &normal); }

// Builds parts and assemblies in a kernel document. The solid operations are installed after the
// base set-up, and the helpers append what they create to the document's list.
class AssemblyPositionTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallSolidOperations(SolidRebuildGroupsTable());
  }
  SolidClass* Bound(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    // The release gives up the pointer's ownership, so from here the body belongs to the solid it
    // is bound to.
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  SolidClass* Cylinder(const kern::Pt& base, const kern::Pt& top, double radius) {
    kern::BodyPtr body;
    // The same radius at both ends turns the cone call into a plain cylinder.
    EXPECT_TRUE(kern::CylinderCone(base, top, radius, 1, radius, nullptr, body).ok());
    return Bound(std::move(body));
  }
  SolidClass* Sphere(const kern::Pt& centre, double radius) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Sphere(centre, radius, body).ok());
    return Bound(std::move(body));
  }
  // The moving part is linked before the fixed one, and with a different last argument (4 against
  // 1), which is how the two roles differ here. A null part simply gets no link.
  AssemblyClass* Assembly(std::int16_t mode, EntData* moving, EntData* fixed) {
    auto* a = new AssemblyClass;
    a->SetAssemblyType(mode);
    if (moving) LINK_AddLink(moving, a, LINK_ASSEMBLY, 0, 4);
    if (fixed) LINK_AddLink(fixed, a, LINK_ASSEMBLY, 0, 1);
    list_.Append(a);
    return a;
  }
  static Pt3D Centroid(EntData* e) { return AssemblyCentroid(e); }
  static void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6) << what;
  }
};

// Two blocks: the moving one from (0,0,0) to (2,2,1), the fixed one from
// (10,0,0) to (14,4,4); the moving face is named by its normal, the fixed
// face is the fixed block's top.
struct FaceCase {
  const char* name;
  std::int16_t mode;
  Pt3D movingNormal;
  double offset;
  Pt3D centroid;     // of the placed copy
  Pt3D movedNormal;  // of the moving face on the copy
};

// The fixed top lies at z 4 and only the height of the copy changes, x and y staying at 1 although
// the fixed block starts at x 10. In the second case the turned block's face sits 1 above the top,
// at z 5, and half its height of 1 puts the centroid at 5.5. In the fifth the side face is level
// with z 4 and the block, now 2 high, hangs below it, so its centroid is at 3.
TEST_F(AssemblyPositionTest, FaceModesPlaceTheCopyOfTheMovingBlock) {
  const FaceCase cases[] = {
      {"mate, normals already opposite", kMate, {0, 0, -1}, 0, {1, 1, 4.5}, {0, 0, -1}},
      {"mate, normals equal: half turn", kMate, {0, 0, 1}, 1, {1, 1, 5.5}, {0, 0, -1}},
      {"mate, side face: quarter turn", kMate, {1, 0, 0}, 0, {1, 1, 5}, {0, 0, -1}},
      {"align, normals equal, offset 2", kAlignFaces, {0, 0, 1}, 2, {1, 1, 5.5}, {0, 0, 1}},
      {"align, side face", kAlignFaces, {1, 0, 0}, 0, {1, 1, 3}, {0, 0, 1}},
      {"align, opposite normals: half turn", kAlignFaces, {0, 0, -1}, -1, {1, 1, 2.5}, {0, 0, 1}},
  };
  for (const FaceCase& c : cases) {
    SolidClass* moving = BlockSolid({0, 0, 0}, {2, 2, 1});
    SolidClass* fixed = BlockSolid({10, 0, 0}, {14, 4, 4});
    AssemblyClass* a = Assembly(c.mode, moving, fixed);
    // The id is looked up on the moving part but used again on the assembly below, which works
    // because the placed copy keeps the face ids of its source.
    const int faceA = PlaneFace(moving, c.movingNormal);
    a->SetFirstReference(faceA, kMiddle, kMiddle);
    a->SetSecondReference(PlaneFace(fixed, {0, 0, 1}), kMiddle, kMiddle);
    a->SetOffset(c.offset);
    ASSERT_EQ(a->Rebuild(), 1) << c.name;
    ExpectNear(Centroid(a), c.centroid, c.name);
    Pt3D point, normal;
    ASSERT_EQ(EvaluateEntityFace(a, faceA, kMiddle, kMiddle, &point, &normal), 1) << c.name;
    ExpectNear(normal, c.movedNormal, c.name);
    ExpectNear(Centroid(moving), {1, 1, 0.5}, "the moving part itself stays");
  }
}

TEST_F(AssemblyPositionTest, AxisCentreConnectAndInsertModes) {
  // Align axes: a peg along x onto the fixed cylinder's z axis; reversed
  // axes are not turned over.
  {
    SolidClass* peg = Cylinder({0, 5, 0}, {3, 5, 0}, 0.5);
    SolidClass* post = Cylinder({10, 0, 0}, {10, 0, 5}, 1);
    AssemblyClass* a = Assembly(kAlignAxes, peg, post);
    a->SetFirstReference(FaceOf(peg, 2), 0, 0);
    a->SetSecondReference(FaceOf(post, 2), 0, 0);
    ASSERT_EQ(a->Rebuild(), 1);
    // The peg's centroid starts at (1.5, 5, 0). Turning about it and sliding square to the post's
    // axis leaves z at 0, so nothing centres the peg along the post.
    ExpectNear(Centroid(a), {10, 0, 0}, "axes aligned about the peg's own centroid");
    SolidClass* down = Cylinder({3, 3, 3}, {3, 3, 0}, 0.5);
    AssemblyClass* b = Assembly(kAlignAxes, down, post);
    b->SetFirstReference(FaceOf(down, 2), 0, 0);
    b->SetSecondReference(FaceOf(post, 2), 0, 0);
    ASSERT_EQ(b->Rebuild(), 1);
    // The centroid was at (3, 3, 1.5); its height of 1.5 is kept and only x and y move to the
    // post's axis.
    ExpectNear(Centroid(b), {10, 0, 1.5}, "an opposite axis only slides");
  }
  // Align centres of two spheres.
  {
    SolidClass* ball = Sphere({0, 0, 0}, 1);
    SolidClass* socket = Sphere({10, 2, 3}, 2);
    AssemblyClass* a = Assembly(kAlignCenters, ball, socket);
    a->SetFirstReference(FaceOf(ball, 3), 0, 0);
    a->SetSecondReference(FaceOf(socket, 3), 0, 0);
    ASSERT_EQ(a->Rebuild(), 1);
    ExpectNear(Centroid(a), {10, 2, 3}, "concentric");
  }
  // Connect: the centre of the cylinder's base circle onto the middle of an
  // edge of the block, references found from points as the tool does.
  {
    SolidClass* peg = Cylinder({0, 0, 0}, {0, 0, 2}, 1);
    SolidClass* block = BlockSolid({10, 0, 0}, {14, 4, 4});
    AssemblyClass* a = Assembly(kConnect, peg, block);
    int edgeA = 0, edgeB = 0;
    double tA = 0, tB = 0;
    // The flags start as the opposite of what is expected, so the checks below prove that the
    // search writes both of them.
    bool centreA = false, centreB = true;
    // The point given is the circle's centre, which is not on the edge itself; the search still
    // finds the edge and says so through the centre flag.
    ASSERT_EQ(FindEdgeAtPoint(peg, {0, 0, 0}, 1e-4, &edgeA, &tA, &centreA), 1);
    ASSERT_EQ(FindEdgeAtPoint(block, {12, 0, 4}, 1e-4, &edgeB, &tB, &centreB), 1);
    EXPECT_TRUE(centreA);
    EXPECT_FALSE(centreB);
    EXPECT_NEAR(tB, 0.5, 1e-9);
    // The last value tells the two kinds of edge point apart: 0.5 with 0.5 asks for the circle's
    // centre, while 0.0 asks for the point at the given fraction of the edge.
    a->SetFirstReference(edgeA, 0.5, 0.5);
    a->SetSecondReference(edgeB, tB, 0.0);
    a->SetReferencesValid(1);
    ASSERT_EQ(a->Rebuild(), 1);
    // The base centre moves from the origin to (12, 0, 4), and the peg's centroid lies 1 above its
    // base, giving z 5.
    ExpectNear(Centroid(a), {12, 0, 5}, "circle centre on the edge's middle");
  }
  // Insert: the peg's axis onto the post's, then its end cap mated on the
  // post's top; the axis face ids are held as doubles and truncated.
  {
    SolidClass* peg = Cylinder({0, 5, 0}, {3, 5, 0}, 0.5);
    SolidClass* post = Cylinder({10, 0, 0}, {10, 0, 5}, 1);
    AssemblyClass* a = Assembly(kInsert, peg, post);
    a->SetFirstReference(PlaneFace(peg, {-1, 0, 0}), kMiddle, kMiddle);
    a->SetSecondReference(PlaneFace(post, {0, 0, 1}), kMiddle, kMiddle);
    // Adding 0.9 separates truncation from rounding: truncated, the value is still the face's id,
    // while rounded it would name the next one.
    a->data.params[5] = FaceOf(peg, 2) + 0.9;
    a->data.params[6] = FaceOf(post, 2) + 0.9;
    ASSERT_EQ(a->Rebuild(), 1);
    // The cap rests on the post's top at z 5 and the peg is 3 long, so its centroid stands 1.5
    // higher.
    ExpectNear(Centroid(a), {10, 0, 6.5}, "peg standing on the post");
    int id = 0;
    a->GetReference1(&id, nullptr, nullptr);
    // The insert works with axis faces as well as stop faces. Its first reference must still name
    // the cap afterwards, or the next rebuild would start from the wrong face.
    EXPECT_EQ(id, PlaneFace(peg, {-1, 0, 0})) << "the stop references come back";
  }
}

TEST_F(AssemblyPositionTest, TheAssemblyFollowsTheFixedPart) {
  SolidClass* moving = BlockSolid({0, 0, 0}, {2, 2, 1});
  SolidClass* fixed = BlockSolid({10, 0, 0}, {14, 4, 4});
  AssemblyClass* a = Assembly(kMate, moving, fixed);
  a->SetFirstReference(PlaneFace(moving, {0, 0, -1}), kMiddle, kMiddle);
  a->SetSecondReference(PlaneFace(fixed, {0, 0, 1}), kMiddle, kMiddle);
  ASSERT_EQ(a->Rebuild(), 1);
  ASSERT_EQ(MoveAcisEntity(fixed, {0, 0, 3}), 1);
  // The part's body was moved directly, so the test marks the assembly out of date itself. The
  // fixed top is then at z 7 and the block's centroid half a unit above it.
  a->Header.OutOfDate = 1;
  ASSERT_EQ(a->Rebuild(), 1);
  ExpectNear(Centroid(a), {1, 1, 7.5}, "placed on the moved top");
}

// Each case spoils one input of a good mate or of another mode; the rebuild
// fails and the body placed before stays as it was.
TEST_F(AssemblyPositionTest, FailedPlacementsKeepTheOldBody) {
  // The parts and the good first placement are made anew for each case, so one spoilt input cannot
  // carry over into the next.
  enum class Spoil { MissingFace, NoFixedLink, PlaneForCentres, ConnectNotValid, InsertBadAxisId, PlaneForAxes };
  const Spoil cases[] = {Spoil::MissingFace,     Spoil::NoFixedLink,     Spoil::PlaneForCentres,
                         Spoil::ConnectNotValid, Spoil::InsertBadAxisId, Spoil::PlaneForAxes};
  for (Spoil spoil : cases) {
    SolidClass* moving = BlockSolid({0, 0, 0}, {2, 2, 1});
    SolidClass* fixed = BlockSolid({10, 0, 0}, {14, 4, 4});
    AssemblyClass* a = Assembly(kMate, moving, fixed);
    const int bottom = PlaneFace(moving, {0, 0, -1}), top = PlaneFace(fixed, {0, 0, 1});
    a->SetFirstReference(bottom, kMiddle, kMiddle);
    a->SetSecondReference(top, kMiddle, kMiddle);
    ASSERT_EQ(a->Rebuild(), 1);
    // The address is compared later, not just the shape: rebinding an equal body would also count
    // as a failure.
    const kern::Body* before = GetAcisEntity(a);
    switch (spoil) {
      case Spoil::MissingFace: a->SetFirstReference(987654, kMiddle, kMiddle); break;
      case Spoil::NoFixedLink: LINK_Unlink(fixed, a); break;
      // Both references still name planes, which have no centre to align.
      case Spoil::PlaneForCentres: a->SetAssemblyType(kAlignCenters); break;
      case Spoil::ConnectNotValid: a->SetAssemblyType(kConnect); break;
      case Spoil::InsertBadAxisId:
        a->SetAssemblyType(kInsert);
        // NaN names no face, and converting it to int is undefined in C++, so it cannot be left to
        // the truncation that handles ordinary values.
        a->data.params[5] = std::nan("");
        break;
      case Spoil::PlaneForAxes: a->SetAssemblyType(kAlignAxes); break;
    }
    a->Header.OutOfDate = 1;
    EXPECT_EQ(a->Rebuild(), 0) << static_cast<int>(spoil);
    EXPECT_EQ(GetAcisEntity(a), before) << "the old body stays bound";
    ExpectNear(Centroid(a), {1, 1, 4.5}, "unmoved");
    int id = 0;
    a->GetReference1(&id, nullptr, nullptr);
    // In the missing face case the test itself overwrote the first reference, so only the other
    // cases can expect the bottom face's id.
    if (spoil != Spoil::MissingFace) {
      EXPECT_EQ(id, bottom);
    }
  }
}

// The insert copies and aligns the peg before its mate fails: the body
// placed before stays bound, not the half-placed copy.
TEST_F(AssemblyPositionTest, AnInsertFailingAfterItsAlignmentKeepsTheOldBody) {
  SolidClass* peg = Cylinder({0, 5, 0}, {3, 5, 0}, 0.5);
  SolidClass* post = Cylinder({10, 0, 0}, {10, 0, 5}, 1);
  AssemblyClass* a = Assembly(kInsert, peg, post);
  a->SetFirstReference(PlaneFace(peg, {-1, 0, 0}), kMiddle, kMiddle);
  a->SetSecondReference(PlaneFace(post, {0, 0, 1}), kMiddle, kMiddle);
  a->data.params[5] = FaceOf(peg, 2);
  a->data.params[6] = FaceOf(post, 2);
  ASSERT_EQ(a->Rebuild(), 1);
  const kern::Body* before = GetAcisEntity(a);
  // Only the stop face is spoilt. The axis ids in values 5 and 6 stay good, so the alignment can
  // succeed and the failure falls in the mate that follows.
  a->SetSecondReference(987654, kMiddle, kMiddle);
  a->Header.OutOfDate = 1;
  EXPECT_EQ(a->Rebuild(), 0);
  EXPECT_EQ(GetAcisEntity(a), before);
  ExpectNear(Centroid(a), {10, 0, 6.5}, "where the last good placement put it");
}

// An unknown mode is not an error for the placement, which answers 1 without doing anything. The
// rebuild's answer then depends on whether a body is held: 0 for the new assembly, 1 once a mate
// has placed one.
TEST_F(AssemblyPositionTest, ModesOutsideTheRangePlaceNothing) {
  SolidClass* moving = BlockSolid({0, 0, 0}, {2, 2, 1});
  SolidClass* fixed = BlockSolid({10, 0, 0}, {14, 4, 4});
  AssemblyClass* a = Assembly(0, moving, fixed);
  EXPECT_EQ(AssemblyClass::Position(a), 1);
  EXPECT_EQ(a->Rebuild(), 0) << "nothing placed and no body: the rebuild fails";
  a->SetAssemblyType(kMate);
  a->SetFirstReference(PlaneFace(moving, {0, 0, -1}), kMiddle, kMiddle);
  a->SetSecondReference(PlaneFace(fixed, {0, 0, 1}), kMiddle, kMiddle);
  ASSERT_EQ(a->Rebuild(), 1);
  a->SetAssemblyType(7);
  a->Header.OutOfDate = 1;
  EXPECT_EQ(a->Rebuild(), 1) << "the body it holds stays";
  ExpectNear(Centroid(a), {1, 1, 4.5}, "unmoved");
}

TEST_F(AssemblyPositionTest, ConnectReferencePoints) {
  SolidClass* peg = Cylinder({0, 0, 0}, {0, 0, 2}, 1);
  SolidClass* ball = Sphere({5, 5, 5}, 1);
  int edge = 0;
  double t = 0;
  bool centre = false;
  ASSERT_EQ(FindEdgeAtPoint(peg, {0, 0, 2}, 1e-4, &edge, &t, &centre), 1);
  Pt3D p;
  ASSERT_EQ(AssemblyGetReferencePoint(peg, edge, &p, 0.5, 0.5), 1);
  ExpectNear(p, {0, 0, 2}, "circle centre");
  ASSERT_EQ(AssemblyGetReferencePoint(peg, edge, &p, 0.25, 0.0), 1);
  // Which point of the circle lies at a quarter is left open; only its distance from the centre,
  // the radius of 1, and its height are fixed.
  EXPECT_NEAR((p - Pt3D{0, 0, 2}).Length(), 1, 1e-9) << "a point of the circle";
  EXPECT_NEAR(p.z, 2, 1e-9);
  ASSERT_EQ(AssemblyGetReferencePoint(ball, FaceOf(ball, 3), &p, 0.0, 1.0), 1);
  ExpectNear(p, {5, 5, 5}, "sphere centre");
  EXPECT_EQ(AssemblyGetReferencePoint(peg, FaceOf(peg, 2), &p, 0.0, 1.0), 0) << "a cylinder has no centre point";
  EXPECT_EQ(AssemblyGetReferencePoint(peg, 987654, &p, 0.3, 0.0), 0);
  // The point lies in the base disc, half a unit from both the centre and the rim, so neither way
  // of matching comes within 1e-4.
  EXPECT_EQ(FindEdgeAtPoint(peg, {0.5, 0, 0}, 1e-4, &edge, &t, &centre), 0) << "off every edge";
}

}  // namespace

// Face frames by surface kind on moved bodies, the face across a face's
// first edge, trimmed surfaces and face counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/SurfaceOps.h"
#include "acis_fixture.h"
#include "kernel/Discs.h"
#include "kernel/FacetBodies.h"
#include "kernel/Transform.h"

namespace {

// Reads the surface kind, reference point and direction of faces on bodies moved by this shift. An
// answer left in the coordinates the body was built in would miss by (10, 20, 30) and show at
// once. Moved applies the shift before binding the body, and the tests then ask by face id or with
// -1 for no particular face. The result code is 1 for a plane, 2 for a cylinder, 3 for a sphere, 4
// for a torus, 5 for the ellipsoid and 0 when there is no such face or body. Edge neighbours,
// trimming and face counts are checked on bodies left where they were built.
const Pt3D kShift{10, 20, 30};

class FaceFrames : public acistest::AcisTest {
 protected:
  // Takes over the body and passes it on to the entity that Bound returns, so the caller's pointer
  // is empty afterwards. The move has to come first, as release gives up the pointer used for it.
  SolidClass* Moved(kern::BodyPtr body) {
    EXPECT_TRUE(body);
    kern::Xform move;
    move.t = {kShift.x, kShift.y, kShift.z};
    EXPECT_TRUE(kern::Transform(*body, move).ok());
    return Bound(body.release());
  }
  static void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
    EXPECT_LT(Pt3DDistance(got, want), 1e-9) << what << " got " << got.x << " " << got.y << " " << got.z;
  }
};

TEST_F(FaceFrames, CodePointAndDirectionPerSurfaceKindInModelSpace) {
  kern::BodyPtr cylinder, sphere, torus, ellipsoid;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::Sphere({1, 2, 3}, 4, sphere).ok());
  ASSERT_TRUE(kern::Torus({0, 0, 0}, 5, 1, torus).ok());
  ASSERT_TRUE(kern::Ellipsoid(3, 2, 1, ellipsoid).ok());
  struct Case {
    const char* name;
    SolidClass* solid;
    short code;
    Pt3D point, direction;
  };
  // The sphere built at (1, 2, 3) must report (11, 22, 33). The ellipsoid has a code of its own
  // but no reference point, so zeros are expected even though it was moved.
  const Case cases[] = {
      {"sphere", Moved(std::move(sphere)), 3, Pt3D{1, 2, 3} + kShift, Pt3D{}},
      {"torus", Moved(std::move(torus)), 4, kShift, Pt3D{}},
      {"ellipsoid", Moved(std::move(ellipsoid)), 5, Pt3D{}, Pt3D{}},
  };
  for (const Case& c : cases) {
    // Nines and sevens in the outputs prove that the call overwrites them, also where the surface
    // has no direction or real values to give.
    Pt3D point{9, 9, 9}, direction{9, 9, 9};
    double real1 = 7, real2 = 7;
    EXPECT_EQ(GetFaceReferenceFrame(c.solid, -1, &point, &direction, &real1, &real2, nullptr), c.code) << c.name;
    ExpectNear(point, c.point, c.name);
    ExpectNear(direction, c.direction, c.name);
    EXPECT_EQ(real1, 0) << c.name;
    EXPECT_EQ(real2, 0) << c.name;
  }
  // The cylinder's side: its base centre and axis, carried by the move.
  SolidClass* moved = Moved(std::move(cylinder));
  int faces = 0, sides = 0;
  for (int id : FaceIds(moved->data.body)) {
    Pt3D point, direction;
    // The two caps give another code and are skipped, but the call still fills in the face count
    // for them.
    if (GetFaceReferenceFrame(moved, id, &point, &direction, nullptr, nullptr, &faces) != 2) continue;
    ++sides;
    ExpectNear(point, kShift, "cylinder");
    // The axis may be reported pointing either way, so the sign is ignored.
    EXPECT_NEAR(std::fabs(direction.z), 1, 1e-12);
  }
  EXPECT_EQ(sides, 1);
  EXPECT_EQ(faces, 3);
}

TEST_F(FaceFrames, PlanePointIsAFaceCornerOfTheMovedBody) {
  SolidClass* block = Moved(kern::BodyPtr(Box(4, 2, 1)));
  // The block is centred on the origin before the move.
  const auto onCorner = [](double value, double centre, double size) {
    // A corner lies half the size from the centre in x, y and z alike. For x, with centre 10 and
    // size 4, that allows 8 and 12; an edge middle or face middle fails in at least one
    // coordinate.
    return std::fabs(std::fabs(value - centre) - size / 2) < 1e-9;
  };
  int faces = 0;
  for (int id : FaceIds(block->data.body)) {
    Pt3D point, normal;
    ASSERT_EQ(GetFaceReferenceFrame(block, id, &point, &normal, nullptr, nullptr, &faces), 1);
    EXPECT_TRUE(onCorner(point.x, kShift.x, 4) && onCorner(point.y, kShift.y, 2) && onCorner(point.z, kShift.z, 1))
        << "face " << id << " frame point " << point.x << " " << point.y << " " << point.z;
    EXPECT_NEAR(normal.Length(), 1, 1e-12);
  }
  EXPECT_EQ(faces, 6);
}

TEST_F(FaceFrames, UnknownFaceOrBodyGivesZero) {
  SolidClass* block = Bound(Box());
  SolidClass empty;
  // The count is filled in even when the id is unknown, so -5 must become 6.
  int faces = -5;
  Pt3D point{1, 1, 1};
  EXPECT_EQ(GetFaceReferenceFrame(block, 987654, &point, nullptr, nullptr, nullptr, &faces), 0);
  EXPECT_EQ(faces, 6);
  // The point is reset to the origin on failure, unlike EvaluateEntityFace, which leaves its
  // outputs alone.
  ExpectNear(point, Pt3D{}, "unknown face");
  // The output pointers may all be null; the 0 here comes from the missing body.
  EXPECT_EQ(GetFaceReferenceFrame(&empty, -1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  int count = 0;
  EXPECT_EQ(CountBodyFaces(block, &count), 1);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(CountBodyFaces(&empty, &count), 0);
}

TEST_F(FaceFrames, FirstEdgeAndTheFaceAcrossIt) {
  SolidClass* block = Bound(Box());
  const std::vector<int> ids = FaceIds(block->data.body);
  std::int32_t edge = 0, neighbour = 0;
  ASSERT_EQ(FaceEdgeNeighbour(block, ids.front(), &edge, &neighbour), 1);
  EXPECT_NE(edge, 0);
  EXPECT_NE(neighbour, 0);
  EXPECT_NE(neighbour, ids.front());

  // A sheet has a single face, so nothing lies across its edges. The call then gives 0 but still
  // names the edge.
  kern::BodyPtr square;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, square).ok());
  SolidClass* sheet = Bound(square.release());
  // Clearing both keeps the block's ids from passing for the sheet's answer.
  edge = neighbour = 0;
  EXPECT_EQ(FaceEdgeNeighbour(sheet, FaceIds(sheet->data.body).front(), &edge, &neighbour), 0);
  EXPECT_NE(edge, 0) << "a free edge still names itself";
  EXPECT_EQ(neighbour, 0);
}

TEST_F(FaceFrames, TrimmedSurfaces) {
  kern::BodyPtr square, disc;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, square).ok());
  ASSERT_TRUE(kern::Disc({0, 0, 0}, {0, 0, 1}, 3, disc).ok());
  struct Case {
    const char* name;
    SolidClass* entity;
    short trimmed;
    int loops;
  };
  // Loops are summed over the body, so the box has six, one per face. It counts as trimmed
  // although its faces are four-sided, while the single four-sided sheet does not.
  const Case cases[] = {
      {"four-sided patch", Bound(square.release()), 0, 1},
      {"disc", Bound(disc.release()), 1, 1},
      {"box", Bound(Box()), 1, 6},
  };
  for (const Case& c : cases) {
    int loops = 0;
    EXPECT_EQ(IsSurfaceTrimmed(c.entity, &loops), c.trimmed) << c.name;
    EXPECT_EQ(loops, c.loops) << c.name;
  }
}

}  // namespace

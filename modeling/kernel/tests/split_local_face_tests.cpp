// Plane and sheet splits, and the local face operations: pieces and volumes,
// attributes carried, and the source left alone on every failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/ElementMoves.h"
#include "kernel/FacetBodies.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/LocalFaces.h"
#include "kernel/Picks.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

// Drives splits by plane and sheet, trims, local face operations and moves of edges and vertices,
// and compares the results with volumes, piece counts and ids worked out by hand. Many cases start
// from the block helper, which numbers the faces 1 to 6 so that kept faces can be told from new
// ones. Faces, edges and vertices are then picked by geometry, not by their place in a list, and
// the operation's result is measured again. Helpers that return a value record a failure and carry
// on, so a caller may still receive an empty result.
kern::BodyPtr SplitLocalFaceBlock(kern::Pt low, kern::Pt high) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  kerntest::NumberItems(*body, 1, 101);
  return body;
}

// The start value of -1 cannot be taken for a real volume if measuring fails. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
double SplitLocalFaceVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

// An empty list sums to 0, which the rows with no piece on one side rely on.
double SplitLocalFaceSum(const std::vector<kern::BodyPtr>& bodies) {
  double total = 0;
  for (const kern::BodyPtr& b : bodies) total += SplitLocalFaceVolumeOf(*b);
  return total;
}

// The face of the block whose outward normal is the given axis direction.
kern::Ref FaceFacing(kern::Body& body, kern::Pt direction) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::ParamBox box;
    kern::Pt point, normal;
    if (!kern::FaceParamBox(face, box).ok()) continue;
    // The normal is taken at the middle of the parameter range. On a flat face one point speaks
    // for the whole face; on a curved one it would tell about that point alone.
    if (!kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, point, normal).ok()) continue;
    // The three differences are summed against 1e-9, so the direction has to be of unit length:
    // {0, 0, 2} would match no face.
    if (std::fabs(normal.x - direction.x) + std::fabs(normal.y - direction.y) + std::fabs(normal.z - direction.z) < 1e-9)
      return face;
  }
  // This marks the test as failed but does not stop it; the caller goes on with a default
  // reference.
  ADD_FAILURE() << "no face faces that way";
  return {};
}

class KernelSplits : public ::testing::Test {
 protected:
  // This runs before each test of the fixture, so starting the kernel again in the same process
  // has to succeed.
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// Behind is the side the normal points away from. The counts are pieces on each side, and the
// volume is the share of the block's 1000 that lies behind.
struct PlaneRow {
  const char* name;
  kern::Pt point, normal;
  std::size_t behind, front;
  double behindVolume;
  bool cut;
};

TEST_F(KernelSplits, PlaneCutsSortPiecesBySideAndKeepTheVolume) {
  // With the plane at x = 3 and the normal turned to -x, behind is the part above x = 3: 7 x 10 x
  // 10 = 700. The far point also has x = 5, so it describes the same plane as the middle row, and
  // the normal's length of 7 changes nothing. A body wholly on one side comes back as one piece
  // with cut false.
  const PlaneRow rows[] = {
      {"middle", {5, 0, 0}, {1, 0, 0}, 1, 1, 500, true},
      {"middle, normal turned", {3, 0, 0}, {-1, 0, 0}, 1, 1, 700, true},
      {"slanted", {5, 5, 5}, {1, 1, 0}, 1, 1, 500, true},
      {"normal exactly down", {0, 0, 2}, {0, 0, -1}, 1, 1, 800, true},
      {"body wholly behind", {20, 0, 0}, {1, 0, 0}, 1, 0, 1000, false},
      {"body wholly in front", {-20, 0, 0}, {1, 0, 0}, 0, 1, 0, false},
      {"far point, unit-less normal", {5, 900, -900}, {7, 0, 0}, 1, 1, 500, true},
  };
  for (const PlaneRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr block = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
    kern::SplitPieces pieces;
    ASSERT_TRUE(kern::SplitByPlane(*block, row.point, row.normal, pieces).ok());
    EXPECT_EQ(pieces.behind.size(), row.behind);
    EXPECT_EQ(pieces.front.size(), row.front);
    EXPECT_EQ(pieces.cut, row.cut);
    EXPECT_NEAR(SplitLocalFaceSum(pieces.behind), row.behindVolume, 1e-6);
    // The two sides together must give the whole block, so material lost or counted twice shows
    // even where the behind volume is right.
    EXPECT_NEAR(SplitLocalFaceSum(pieces.behind) + SplitLocalFaceSum(pieces.front), 1000, 1e-6);
    // The split leaves its input alone: the block still measures 1000 after the pieces are made.
    EXPECT_NEAR(SplitLocalFaceVolumeOf(*block), 1000, 1e-6);
    // Faces that were there before keep their ids; the cut faces are new.
    for (const kern::BodyPtr& piece : pieces.behind)
      for (int id : kerntest::FaceIds(*piece)) EXPECT_TRUE(id == -1 || (id >= 1 && id <= 6));
  }
}

// Pieces are counted by connection, not one for each side. The plane at z = 7 lies above the
// notch's floor at z = 5, so the arms come off as two bodies while the base below stays in one.
TEST_F(KernelSplits, APlaneThroughBothArmsOfAUListsEachArmApart) {
  kern::BodyPtr u = SplitLocalFaceBlock({0, 0, 0}, {30, 10, 10});
  // The notch tool reaches past the block in y and above it in z, so it opens a channel from x =
  // 10 to 20 without sharing those outer faces. Subtract takes the tool first and changes its
  // second argument in place.
  kern::BodyPtr notch = SplitLocalFaceBlock({10, -1, 5}, {20, 11, 11});
  // A U whose arms rise above z = 5.
  ASSERT_TRUE(kern::Subtract(*notch, *u).ok());
  kern::SplitPieces pieces;
  ASSERT_TRUE(kern::SplitByPlane(*u, {0, 0, 7}, {0, 0, 1}, pieces).ok());
  EXPECT_EQ(pieces.behind.size(), 1u);
  EXPECT_EQ(pieces.front.size(), 2u);
  // Each arm is 10 by 10 and runs from z = 7 to 10, so the two hold 600.
  EXPECT_NEAR(SplitLocalFaceSum(pieces.front), 2 * 10 * 10 * 3, 1e-6);
}

TEST_F(KernelSplits, BadPlanesAndSheetsAreRefused) {
  kern::BodyPtr block = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
  kern::SplitPieces pieces;
  // A normal of zero length gives no direction, and one with a NAN part is refused the same way.
  // The third call hands a solid over where a sheet is expected.
  EXPECT_EQ(kern::SplitByPlane(*block, {5, 5, 5}, {0, 0, 0}, pieces).error, kern::err::BadArgument);
  EXPECT_EQ(kern::SplitByPlane(*block, {5, 5, 5}, {NAN, 0, 1}, pieces).error, kern::err::BadArgument);
  EXPECT_EQ(kern::SplitBySheet(*block, *block, pieces).error, kern::err::BadArgument);
  // The three calls share one result, so this shows that none of the refusals left pieces in it.
  EXPECT_TRUE(pieces.behind.empty() && pieces.front.empty());
}

TEST_F(KernelSplits, ASheetSplitsBySideOfItsNormal) {
  kern::BodyPtr block = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
  // The sheet is the top of this larger block: at z = 4, reaching 5 past the target on every side,
  // so it cuts right through. It faces up, which puts the 400 below it behind and the 600 above it
  // in front.
  kern::BodyPtr big = SplitLocalFaceBlock({-5, -5, -5}, {15, 15, 4});
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::PieceBody(FaceFacing(*big, {0, 0, 1}), sheet).ok());
  kern::SplitPieces pieces;
  ASSERT_TRUE(kern::SplitBySheet(*block, *sheet, pieces).ok());
  ASSERT_EQ(pieces.behind.size(), 1u);
  ASSERT_EQ(pieces.front.size(), 1u);
  EXPECT_TRUE(pieces.cut);
  EXPECT_NEAR(SplitLocalFaceVolumeOf(*pieces.behind[0]), 400, 1e-6);
  EXPECT_NEAR(SplitLocalFaceVolumeOf(*pieces.front[0]), 600, 1e-6);

  // A sheet that misses the body leaves it whole, counted as behind.
  kern::BodyPtr high = SplitLocalFaceBlock({-5, -5, -5}, {15, 15, 20});
  kern::BodyPtr away;
  ASSERT_TRUE(kern::PieceBody(FaceFacing(*high, {0, 0, 1}), away).ok());
  kern::SplitPieces missed;
  // Missing the body is no error for a split: the call succeeds and reports cut as false. A trim
  // by such a sheet fails instead.
  const kern::Outcome outcome = kern::SplitBySheet(*block, *away, missed);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  EXPECT_FALSE(missed.cut);
  ASSERT_EQ(missed.behind.size(), 1u);
  EXPECT_TRUE(missed.front.empty());
  EXPECT_NEAR(SplitLocalFaceVolumeOf(*missed.behind[0]), 1000, 1e-6);
}

// A trim keeps what lies behind the sheet; one that would remove nothing
// fails and leaves the blank as it was, whichever way the sheet faces.
TEST_F(KernelSplits, ATrimThatRemovesNothingFails) {
  // The volume column is what is left of the blank. In the last row the sheet at z = -2 faces up,
  // so the whole block lies in front of it; the trim still reports that nothing was cut and does
  // not empty the body.
  const struct {
    const char* name;
    double sheetTop;  // the sheet faces +z at this height, across x and y
    bool turned;
    int error;
    double volume;
  } rows[] = {
      {"through the middle", 4, false, kern::err::Success, 400},
      {"through the middle, turned", 4, true, kern::err::Success, 600},
      {"above the body", 20, false, kern::err::NothingCut, 1000},
      {"below the body, turned", -2, true, kern::err::NothingCut, 1000},
      {"below the body", -2, false, kern::err::NothingCut, 1000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr blank = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
    // The height must stay above -5, the floor of this block; -2 still leaves a block 3 high whose
    // top can serve as the sheet.
    kern::BodyPtr big = SplitLocalFaceBlock({-5, -5, -5}, {15, 15, row.sheetTop});
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::PieceBody(FaceFacing(*big, {0, 0, 1}), sheet).ok());
    if (row.turned) {
      // Turning the sheet swaps behind and front: at z = 4 the part above is kept, 600 instead of
      // 400.
      ASSERT_TRUE(kern::Reverse(*sheet).ok());
    }
    EXPECT_EQ(kern::TrimBySheet(*blank, *sheet).error, row.error);
    // TrimBySheet works in place, so the blank itself is measured, both after a cut and after a
    // refusal.
    EXPECT_NEAR(SplitLocalFaceVolumeOf(*blank), row.volume, 1e-6);
  }
}

// The value is the angle in radians for a taper, the distance for an offset and the z part of the
// vector for a move; a removal does not read it. Volume and face count are read just for rows
// expected to succeed, so the refused ones hold 0.
struct LocalRow {
  const char* name;
  int operation;  // 0 taper, 1 offset, 2 move, 3 remove
  kern::Pt facing;
  double value;
  bool ok;
  double volume;
  std::size_t faces;
};

TEST_F(KernelSplits, LocalFaceOperationsOnABlock) {
  // The side leans in about its bottom edge by 10 tan 0.1, about 1.003, at the top. The wedge lost
  // is 10 x 10 x 1.003 / 2, about 50.17, which leaves about 949.83.
  const double taperVolume = 1000 - 10 * 10 * 10 * std::tan(0.1) / 2;
  // Zero is treated differently by two operations: an offset by 0 is refused, while a move by 0
  // along the normal gives an unchanged body. With the top removed, the four upright sides run
  // parallel in pairs and cannot close the gap however far they grow, so that row must fail.
  const LocalRow rows[] = {
      {"taper a side", 0, {1, 0, 0}, 0.1, true, taperVolume, 6},
      {"taper below the least angle copies", 0, {1, 0, 0}, 1e-9, true, 1000, 6},
      {"taper at 90 degrees", 0, {1, 0, 0}, M_PI / 2, false, 0, 0},
      {"offset the top out", 1, {0, 0, 1}, 2, true, 1200, 6},
      {"offset the top in", 1, {0, 0, 1}, -3, true, 700, 6},
      {"offset by 0", 1, {0, 0, 1}, 0, false, 0, 0},
      {"move the top, sideways part dropped", 2, {0, 0, 1}, 5, true, 1500, 6},
      {"move the top within its plane", 2, {0, 0, 1}, 0, true, 1000, 6},
      {"remove the top leaves it open", 3, {0, 0, 1}, 0, false, 0, 0},
  };
  for (const LocalRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr block = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
    const kern::Ref face = FaceFacing(*block, row.facing);
    const int faceId = kern::GetId(face);
    kern::BodyPtr out;
    kern::Outcome outcome;
    switch (row.operation) {
      case 0:
        outcome = kern::Taper(*block, {face}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, row.value, out);
        break;
      case 1:
        outcome = kern::OffsetFaces(*block, {{face, row.value}}, out);
        break;
      case 2:
        // The 3 and -2 lie in the plane of the top, and a plane slid within itself stays the same.
        // Just the z part counts: 5 gives 1500.
        outcome = kern::MoveFaces(*block, {face}, {3, -2, row.value}, out);
        break;
      default:
        outcome = kern::RemoveFaces(*block, {face}, out);
    }
    EXPECT_EQ(outcome.ok(), row.ok) << outcome.text;
    EXPECT_NEAR(SplitLocalFaceVolumeOf(*block), 1000, 1e-6);
    if (!row.ok) {
      // A refusal must carry a text and leave the result null, besides leaving the block at its
      // 1000.
      EXPECT_FALSE(outcome.text.empty());
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(SplitLocalFaceVolumeOf(*out), row.volume, 1e-3);
    EXPECT_EQ(kern::Faces(*out).size(), row.faces);
    const std::vector<int> ids = kerntest::FaceIds(*out);
    EXPECT_NE(std::find(ids.begin(), ids.end(), faceId), ids.end()) << "the worked face keeps its id";
    const std::vector<int> edgeIds = kerntest::EdgeIds(*out);
    // An item without an id reads as -1, so a rebuilt edge that lost its number would be counted
    // here.
    EXPECT_EQ(std::count(edgeIds.begin(), edgeIds.end(), -1), 0) << "every edge keeps its id";
  }
}

// A cylinder's side offset inwards by its radius or more would pass through
// the axis: refused, in a solid and as a sheet of its own.
TEST_F(KernelSplits, CurvedFacesAreNotOffsetThroughTheirCentreOfCurvature) {
  // The radius is 2, so -1.999 still leaves a cylinder of radius 0.001 and passes, while -2
  // shrinks it to a line and -3 would bring it out on the other side.
  const struct {
    double distance;
    bool ok;
  } rows[] = {{1, true}, {-1, true}, {-1.999, true}, {-2, false}, {-3, false}};
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  kern::Ref side;
  // The two flat ends are of another surface kind, so the loop is left holding the curved side.
  for (const kern::Ref& face : kern::Faces(*cylinder))
    if (kern::FaceSurfaceKind(face) == 2) side = face;
  ASSERT_FALSE(side.IsNull());
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::PieceBody(side, sheet).ok());
  // The sheet's face may face the axis: its offsets then run the other way.
  kern::ParamBox box;
  kern::Pt point, normal;
  const kern::Ref sheetFace = kern::Faces(*sheet).front();
  ASSERT_TRUE(kern::FaceParamBox(sheetFace, box).ok());
  ASSERT_TRUE(kern::FacePointAndNormal(sheetFace, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, point, normal).ok());
  // The axis runs through the origin along z, so the x and y of the point form the radial
  // direction. A positive product with the normal means the face looks away from the axis.
  const double outwards = point.x * normal.x + point.y * normal.y > 0 ? 1 : -1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.distance);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::OffsetFaces(*cylinder, {{side, row.distance}}, out);
    EXPECT_EQ(outcome.ok(), row.ok) << outcome.text;
    if (row.ok) {
      // The height stays 5 while the radius becomes 2 plus the distance: for 1 this is 45 pi, for
      // -1 it is 5 pi.
      EXPECT_NEAR(SplitLocalFaceVolumeOf(*out), M_PI * (2 + row.distance) * (2 + row.distance) * 5, 1e-3);
    }
    kern::BodyPtr moved;
    // Multiplying by the sign makes a positive row widen the cylinder whichever way the sheet
    // faces, so both forms share one table.
    EXPECT_EQ(kern::OffsetFaces(*sheet, {{sheetFace, outwards * row.distance}}, moved).ok(), row.ok);
  }
}

TEST_F(KernelSplits, RemovingABossLetsTheTopGrowOver) {
  kern::BodyPtr block = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10});
  kern::BodyPtr boss = SplitLocalFaceBlock({4, 4, 10}, {6, 6, 12});
  ASSERT_TRUE(kern::Unite(*boss, *block).ok());
  std::vector<kern::Ref> bossFaces;
  for (const kern::Ref& face : kern::Faces(*block)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    // Boss faces reach z = 12, while the block's own faces end at 10. The margin keeps rounding
    // from letting the top in.
    if (box.high.z > 10 + 1e-6) bossFaces.push_back(face);
  }
  // Four sides and the top: the boss's bottom vanished when the two bodies were united.
  ASSERT_EQ(bossFaces.size(), 5u);
  kern::BodyPtr out;
  ASSERT_TRUE(kern::RemoveFaces(*block, bossFaces, out).ok());
  EXPECT_NEAR(SplitLocalFaceVolumeOf(*out), 1000, 1e-6);
  EXPECT_EQ(kern::Faces(*out).size(), 6u);
  EXPECT_TRUE(kern::IsClosed(*out));
}

// The side stays on its cylinder, the ends move along it: the whole
// cylinder rises.
TEST_F(KernelSplits, EveryFaceOfACylinderMovedAlongItsAxis) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 3, 1, 3, nullptr, cylinder).ok());
  kern::BodyPtr out;
  const kern::Outcome moved = kern::MoveFaces(*cylinder, kern::Faces(*cylinder), {0, 0, 1}, out);
  ASSERT_TRUE(moved.ok()) << moved.text;
  // The volume is the same before and after the move, so it cannot show the shift; the heights
  // measured below do that.
  EXPECT_NEAR(SplitLocalFaceVolumeOf(*out), M_PI * 90, 1e-6);
  // The limits start far outside the body, so the first face replaces both.
  double low = 1e300, high = -1e300;
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    low = std::min(low, box.low.z);
    high = std::max(high, box.high.z);
  }
  EXPECT_NEAR(low, 1, 1e-6);
  EXPECT_NEAR(high, 11, 1e-6);
}

}  // namespace

namespace {

// The edge of the block where the faces facing the two directions meet.
kern::Ref EdgeBetween(kern::Body& body, kern::Pt a, kern::Pt b) {
  const kern::Ref fa = FaceFacing(body, a), fb = FaceFacing(body, b);
  for (const kern::Ref& edge : kern::Edges(body)) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    // The two faces are accepted in either order. Asking for exactly two also leaves out a seam,
    // which has one.
    if (faces.size() == 2 && ((faces[0] == fa && faces[1] == fb) || (faces[0] == fb && faces[1] == fa))) return edge;
  }
  ADD_FAILURE() << "no such edge";
  return {};
}

// The vertex of the body at the point.
kern::Ref VertexAt(kern::Body& body, kern::Pt at) {
  for (const kern::Ref& vertex : kern::Vertices(body)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok() && std::hypot(p.x - at.x, p.y - at.y, p.z - at.z) < 1e-9) return vertex;
  }
  ADD_FAILURE() << "no vertex there";
  return {};
}

// The seam of a cylinder: the edge with one face.
kern::Ref Seam(kern::Body& cylinder) {
  for (const kern::Ref& edge : kern::Edges(cylinder))
    if (kern::EdgeFaces(edge).size() == 1) return edge;
  ADD_FAILURE() << "no seam";
  return {};
}

// The list borrows plain pointers, so the sheets have to outlive the sewing. If sewing yields no
// body the result is -1, which matches none of the expected volumes.
double SewnVolume(std::vector<kern::BodyPtr>& sheets) {
  std::vector<const kern::Body*> all;
  for (const kern::BodyPtr& sheet : sheets) all.push_back(sheet.get());
  kern::BodyPtr sewn;
  EXPECT_TRUE(kern::SewSheets(all, 1e-6, sewn).ok());
  return sewn ? SplitLocalFaceVolumeOf(*sewn) : -1;
}

TEST_F(KernelSplits, MovingAnEdgeOrVertexRemakesTheFacesAroundIt) {
  // The body and the element are functions because a reference belongs to one body: each case
  // builds its body first and then looks the element up in it.
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> body;
    std::function<kern::Ref(kern::Body&)> element;
    kern::Pt vector;
    std::size_t sheets;
    double volume;
    double tolerance;
  };
  const auto cube = [] { return SplitLocalFaceBlock({0, 0, 0}, {10, 10, 10}); };
  const auto cylinder = [] {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 3, 1, 3, nullptr, body).ok());
    return body;
  };
  // The raised edge adds a wedge of 10 x 10 x 5 / 2 = 250. The raised corner adds the integral of
  // 5 x y / 100 over the square, 5 / 100 x 50 x 50 = 125. Shifting the cylinder adds nothing, so
  // it keeps 90 pi.
  const Case cases[] = {
      // The top and the front lean out; the ends stay in their planes.
      {"edge up", cube, [](kern::Body& b) { return EdgeBetween(b, {0, 0, 1}, {0, -1, 0}); }, {0, 0, 5}, 6, 1250, 1e-6},
      // The top bends into the patch z = 10 + 5 x y / 100.
      {"corner up", cube, [](kern::Body& b) { return VertexAt(b, {10, 10, 10}); }, {0, 0, 5}, 6, 1125, 1e-6},
      // The arcs at its ends follow the seam: the whole cylinder shifts.
      {"seam aside", cylinder, Seam, {1, 0, 0}, 3, 90 * M_PI, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.body();
    const std::vector<int> faces = kerntest::FaceIds(*body);
    std::vector<kern::BodyPtr> sheets;
    const kern::Outcome outcome = kern::MovedElementFaces(*body, c.element(*body), c.vector, sheets);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_EQ(sheets.size(), c.sheets);
    std::vector<int> ids;
    for (const kern::BodyPtr& sheet : sheets)
      for (int id : kerntest::FaceIds(*sheet)) ids.push_back(id);
    // The lists are compared in order, so the sheets must come in the order of the body's faces,
    // not just hold the same ids.
    EXPECT_EQ(ids, faces) << "every face keeps its id";
    EXPECT_NEAR(SewnVolume(sheets), c.volume, c.tolerance);
  }
}

// Faces no patch between four sides can take, bent by the move: the
// six-sided end of a hexagonal prism (radius 5, height 10) whose corner
// rises by 3, and the top of a plate with a round hole whose edge rises by
// 2. The sheets sew into one closed solid that keeps every edge that did
// not move and reaches the moved corner; the volume grows by less than the
// moved corner's whole rise over the face.
TEST_F(KernelSplits, FacesOfManySidesOrWithHolesBendBetweenTheirEdges) {
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> body;
    std::function<kern::Ref(kern::Body&)> element;
    kern::Pt vector;
    std::vector<kern::Pt> kept, reached;  // points of edges that stay, and of moved ones
    double grows;                         // the rise of the moved corner times the face's area
  };
  // The hexagon's area is 1.5 x sqrt 3 x 25, about 64.95, so a rise of 3 bounds the growth at
  // about 194.9. For the plate it is 2 x (100 - 7.07), about 185.9. The second kept point of the
  // prism is the middle of the edge from (-5, 0) to (-2.5, 4.33), and (6.5, 5, 2) lies on the rim
  // of the hole.
  const Case cases[] = {
      {"corner of a hexagonal end",
       [] {
         kern::BodyPtr prism;
         EXPECT_TRUE(kern::Prism(6, 5, 1, 10, prism).ok());
         return prism;
       },
       [](kern::Body& b) { return VertexAt(b, {5, 0, 5}); }, {0, 0, 3}, {{-5, 0, 5}, {-3.75, 2.5 * std::sqrt(3.0) / 2, 5}}, {{5, 0, 8}},
       3 * 1.5 * std::sqrt(3.0) * 25},
      {"edge of a plate with a hole",
       [] {
         kern::BodyPtr plate = SplitLocalFaceBlock({0, 0, 0}, {10, 10, 2}), pin;
         // The pin runs from z = -1 to 3 and so sticks out on both sides of the plate, which makes
         // the hole go right through.
         EXPECT_TRUE(kern::CylinderCone({5, 5, -1}, {5, 5, 3}, 1.5, 1, 1.5, nullptr, pin).ok());
         EXPECT_TRUE(kern::Subtract(*pin, *plate).ok());
         return plate;
       },
       [](kern::Body& b) { return EdgeBetween(b, {0, 0, 1}, {1, 0, 0}); }, {0, 0, 2}, {{6.5, 5, 2}, {0, 5, 2}},
       {{10, 5, 4}}, 2 * (100 - M_PI * 1.5 * 1.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.body();
    const double before = SplitLocalFaceVolumeOf(*body);
    std::vector<kern::BodyPtr> sheets;
    const kern::Outcome outcome = kern::MovedElementFaces(*body, c.element(*body), c.vector, sheets);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    std::vector<const kern::Body*> all;
    for (const kern::BodyPtr& sheet : sheets) all.push_back(sheet.get());
    kern::BodyPtr sewn;
    // This tolerance is looser than the 1e-6 used for the simpler moves, and the distances below
    // are held to the same 1e-4.
    ASSERT_TRUE(kern::SewSheets(all, 1e-4, sewn).ok());
    ASSERT_EQ(kern::Lumps(*sewn).size(), 1u) << "closed into a solid";
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*sewn, problems).ok());
    EXPECT_TRUE(problems.empty());
    const double after = SplitLocalFaceVolumeOf(*sewn);
    // The exact volume depends on how the patch bends inside its edges, so it is held between two
    // bounds instead of compared with one value.
    EXPECT_GT(after, before);
    EXPECT_LT(after, before + c.grows);
    std::vector<kern::Pt> onEdges = c.kept;
    onEdges.insert(onEdges.end(), c.reached.begin(), c.reached.end());
    for (const kern::Pt& p : onEdges) {
      kern::Pt on;
      // Starting at 1 makes the check fail if the distance is left unset.
      double d = 1;
      ASSERT_TRUE(kern::PointDistance(*sewn, p, on, d).ok());
      EXPECT_LT(d, 1e-4) << p.x << " " << p.y << " " << p.z;
    }
    // The bent body is also taken through a reload and must measure the same afterwards.
    const kern::BodyPtr reloaded = kerntest::Reloaded(*sewn);
    ASSERT_TRUE(reloaded);
    EXPECT_NEAR(SplitLocalFaceVolumeOf(*reloaded), after, 1e-9);
  }
}

}  // namespace

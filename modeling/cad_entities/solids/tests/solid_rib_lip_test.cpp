// Ribs and lips rebuilt on a 10-unit block: the rib kinds with and without
// the flip by volume and by the side the wall grows on, the draft field of
// each kind, the failures that keep the old body; a lip and a groove along
// one edge of the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLips.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidRibs.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Sweeps.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

constexpr std::uint8_t kSolidRibLipStateLink = 4;
constexpr std::uint8_t kSolidRibLipInputLink = 1;

double SolidRibLipVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

int SolidRibLipReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

kern::Box SolidRibLipBoxOf(EntData* e) {
  kern::Box box;
  EXPECT_TRUE(kern::BodyBox(*GetAcisEntity(e), true, box).ok());
  return box;
}

class RibLipTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    block = BlockSolid({0, 0, 0}, {10, 10, 10});
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    list_.Append(line);
    return line;
  }
  SolidClass* Rib(std::int16_t kind, std::int16_t flip, double p0, double p1, double p2,
                  const std::vector<EntData*>& curves) {
    auto* rib = new SolidClass;
    rib->Header.SubType = kRibSubtype;
    rib->data.S1 = kind;
    rib->data.S2 = flip;
    rib->data.params[0] = p0;
    rib->data.params[1] = p1;
    rib->data.params[2] = p2;
    rib->data.xDir = {0, 0, -1};
    list_.Append(rib);
    LINK_AddLink(block, rib, LINK_SOLID_RIB, 0, kSolidRibLipStateLink);
    for (EntData* curve : curves) LINK_AddLink(curve, rib, LINK_SOLID_RIB, 0, kSolidRibLipInputLink);
    return rib;
  }
  // The id of the block's edge through the point.
  int EdgeIdThrough(const kern::Pt& middle) {
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(block))) {
      kern::Pt p, t;
      if (!kern::EdgePointAndTangent(edge, 0.5, p, t).ok()) continue;
      if (std::abs(p.x - middle.x) + std::abs(p.y - middle.y) + std::abs(p.z - middle.z) < 1e-9)
        return GetTopologyId(edge);
    }
    ADD_FAILURE() << "no such edge";
    return -1;
  }
  // A square section in the plane x = 0, from (0, y0, z0) to (0, y1, z1).
  std::vector<EntData*> Square(double y0, double z0, double y1, double z1) {
    const Pt3D c[] = {{0, y0, z0}, {0, y1, z0}, {0, y1, z1}, {0, y0, z1}};
    std::vector<EntData*> out;
    for (int i = 0; i < 4; ++i) out.push_back(Line(c[i], c[(i + 1) % 4]));
    return out;
  }
  SolidClass* Lip(std::int16_t mode, const std::vector<EntData*>& curves, int edgeId) {
    auto* lip = new SolidClass;
    lip->Header.SubType = kLipSubtype;
    lip->data.S1 = mode;
    lip->data.xDir = {1, 0, 0};
    const Pt3D reference{0, 0, 10};
    lip->AssignPoints(&reference, 1);
    lip->SetBlendParams(edgeId, -1, -1, 0.0, 0);
    list_.Append(lip);
    LINK_AddLink(block, lip, LINK_SOLID_LIP, 0, kSolidRibLipStateLink);
    for (EntData* curve : curves) LINK_AddLink(curve, lip, LINK_SOLID_LIP, 0, kSolidRibLipInputLink);
    return lip;
  }

  // The volume of the entity's body where y >= 5.
  double VolumeBeyondMiddle(EntData* e) {
    SolidClass* probe = BlockSolid({-50, 5, -50}, {50, 50, 50});
    kern::BodyPtr copy, half;
    EXPECT_TRUE(CopyAcisBody(e, copy) && CopyAcisBody(probe, half));
    EXPECT_TRUE(kern::Intersect(*half, *copy).ok());
    double v = -1;
    EXPECT_TRUE(GetAcisBodyVolume(copy.get(), &v));
    return v;
  }

  SolidClass* block = nullptr;
  SolidRebuildGroups saved_;
};

// A wall 5 high between the block's top and a line across its middle
// 5 above it; the flip moves a one- or two-sided wall to the other side,
// which the part of the result beyond the middle plane y = 5 shows.
TEST_F(RibLipTest, RibKindsAndFlipByVolumeAndSide) {
  struct Row {
    const char* name;
    std::int16_t kind;
    double p0, p1;
    double volume;
    double beyondA, beyondB;  // beyond the middle, unflipped and flipped in either order
  };
  for (const Row& row : {Row{"one-sided", kRibOneSided, 1, 0, 1050, 550, 500},
                         Row{"two-sided", kRibTwoSided, 2, 5, 1350, 750, 600},
                         Row{"symmetric", kRibSymmetric, 1, 0, 1100, 550, 550}}) {
    SCOPED_TRACE(row.name);
    LineClass* line = Line({0, 5, 15}, {10, 5, 15});
    double beyond[2] = {0, 0};
    for (std::int16_t flip : {0, 1}) {
      SolidClass* rib = Rib(row.kind, flip, row.p0, row.p1, 0, {line});
      zoltest::LogCapture log;
      ASSERT_EQ(rib->Rebuild(), 1) << flip;
      EXPECT_NEAR(SolidRibLipVolume(rib), row.volume, 1e-6 * row.volume) << flip;
      EXPECT_NEAR(SolidRibLipBoxOf(rib).high.z, 15, 1e-6);
      EXPECT_NEAR(SolidRibLipBoxOf(rib).low.z, 0, 1e-6);
      beyond[flip] = VolumeBeyondMiddle(rib);
    }
    EXPECT_NEAR(std::max(beyond[0], beyond[1]), std::max(row.beyondA, row.beyondB), 1e-6);
    EXPECT_NEAR(std::min(beyond[0], beyond[1]), std::min(row.beyondA, row.beyondB), 1e-6);
  }
}

TEST_F(RibLipTest, DraftNearRightAngleIsRefusedForTheKindsDraftField) {
  LineClass* line = Line({0, 5, 15}, {10, 5, 15});
  struct Row {
    std::int16_t kind;
    double p1, p2;
    short built;
  };
  for (const Row& row : {Row{kRibOneSided, 90, 0, 0}, Row{kRibSymmetric, 89.95, 0, 0},
                         Row{kRibTwoSided, 1, 90, 0}, Row{kRibTwoSided, 90, 0, 1},
                         Row{kRibOneSided, 90.2, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << row.kind << " " << row.p1 << " " << row.p2);
    SolidClass* rib = Rib(row.kind, 0, 1, row.p1, row.p2, {line});
    zoltest::LogCapture log;
    EXPECT_EQ(rib->Rebuild() > 0 && GetAcisEntity(rib) != nullptr, row.built == 1);
  }
}

// The drafted wall leans by its angle: cut level it is 1 / cos(draft) wide,
// and it no longer lies evenly about the profile's plane.
TEST_F(RibLipTest, DraftedWallLeansByItsAngle) {
  LineClass* line = Line({0, 5, 15}, {10, 5, 15});
  SolidClass* rib = Rib(kRibSymmetric, 0, 0.5, 10, 0, {line});
  zoltest::LogCapture log;
  ASSERT_EQ(rib->Rebuild(), 1);
  const double draft = 10 * std::numbers::pi / 180;
  const double width = 1 / std::cos(draft);
  EXPECT_NEAR(SolidRibLipVolume(rib), 1000 + 10 * width * 5, 1e-3);
  // The slab's top corner stands above the tilted profile by half its thickness.
  EXPECT_NEAR(SolidRibLipBoxOf(rib).high.z, 15 + 0.5 * std::sin(draft), 1e-6);
  EXPECT_GT(std::abs(VolumeBeyondMiddle(rib) - (500 + 10 * width * 5 / 2)), 5);
}

TEST_F(RibLipTest, SlabPiecesTheProfileDoesNotTouchAreLeftOut) {
  // The wall runs through the block and out below it; only the piece
  // between the line and the block's top joins it.
  LineClass* line = Line({0, 5, 15}, {10, 5, 15});
  SolidClass* rib = Rib(kRibSymmetric, 0, 0.5, 0, 0, {line});
  ASSERT_EQ(rib->Rebuild(), 1);
  EXPECT_NEAR(SolidRibLipVolume(rib), 1000 + 10 * 1 * 5, 1e-6);
  EXPECT_NEAR(SolidRibLipBoxOf(rib).low.z, 0, 1e-6);
}

// A wall from a line beside the block reaches it only once the line is
// lengthened to the block's face; a line that meets nothing is used as drawn
// after one message.
TEST_F(RibLipTest, ExtendedCurvesReachTheParent) {
  struct Row {
    const char* name;
    Pt3D a, b;
    std::int16_t extend;
    double volume;
    int lumps, messages;
  };
  for (const Row& row : {Row{"beside, as drawn", {12, 5, 5}, {15, 5, 5}, 0, 1000 + 3 * 30, 2, 0},
                         Row{"beside, extended", {12, 5, 5}, {15, 5, 5}, 1, 1000 + 5 * 30, 1, 0},
                         Row{"above, nothing to meet", {2, 5, 15}, {8, 5, 15}, 1, 1000 + 6 * 5, 1, 1}}) {
    SCOPED_TRACE(row.name);
    SolidClass* rib = Rib(kRibSymmetric, 0, 0.5, 0, 0, {Line(row.a, row.b)});
    rib->data.S3 = row.extend;
    zoltest::LogCapture log;
    ASSERT_EQ(rib->Rebuild(), 1);
    EXPECT_NEAR(SolidRibLipVolume(rib), row.volume, 1e-6 * row.volume);
    EXPECT_EQ(static_cast<int>(kern::Lumps(*GetAcisEntity(rib)).size()), row.lumps);
    EXPECT_EQ(SolidRibLipReports(log), row.messages);
  }
}

// Profiles give one sheet per chain, of every edge (more than 200 too); a
// flat profile whose plane holds the sweep leans out of it.
TEST_F(RibLipTest, ProfileSheetsPerChain) {
  constexpr int kPieces = 201;
  std::vector<std::vector<EntData*>> profiles(3);
  for (int i = 0; i < kPieces; ++i)
    profiles[0].push_back(Line({10.0 * i / kPieces, 5, 15}, {10.0 * (i + 1) / kPieces, 5, 15}));
  profiles[1] = {Line({0, 2, 15}, {10, 2, 15}), Line({0, 8, 15}, {10, 8, 15})};
  profiles[2] = {Line({0, 5, 15}, {10, 5, 15}), Line({10, 5, 15}, {10, 5, 20})};
  struct Row {
    std::size_t sheets;
    std::size_t faces;  // of the first sheet
    bool leans;         // out of the plane y = const
  };
  const Row rows[] = {{1, kPieces, false}, {2, 1, false}, {1, 2, true}};
  for (std::size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    std::vector<kern::BodyPtr> owned;
    std::vector<const kern::Body*> pieces;
    for (EntData* curve : profiles[r]) {
      owned.push_back(MakeEntityWireBody(curve));
      pieces.push_back(owned.back().get());
    }
    std::vector<kern::BodyPtr> sheets;
    ASSERT_TRUE(RibProfileSheets(pieces, {0, 0, -30}, 0, sheets).ok());
    ASSERT_EQ(sheets.size(), rows[r].sheets);
    EXPECT_EQ(kern::Faces(*sheets[0]).size(), rows[r].faces);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*sheets[0], true, box).ok());
    EXPECT_EQ(box.high.y - box.low.y > 1e-4, rows[r].leans) << box.high.y - box.low.y;
  }
}

TEST_F(RibLipTest, FailuresKeepTheOldBodyAndSaySo) {
  LineClass* line = Line({0, 5, 15}, {10, 5, 15});
  SolidClass* rib = Rib(kRibOneSided, 0, 1, 0, 0, {line});
  ASSERT_EQ(rib->Rebuild(), 1);
  kern::Body* old = GetAcisEntity(rib);
  struct Row {
    const char* name;
    std::int16_t kind;
    double thickness;
  };
  for (const Row& row : {Row{"unknown kind", 7, 1}, Row{"zero thickness", kRibOneSided, 0}}) {
    SCOPED_TRACE(row.name);
    rib->data.S1 = row.kind;
    rib->data.params[0] = row.thickness;
    rib->Header.OutOfDate = 1;
    zoltest::LogCapture log;
    EXPECT_EQ(RebuildFeatureOperation(rib), 0);
    EXPECT_EQ(GetAcisEntity(rib), old);
    EXPECT_EQ(SolidRibLipReports(log), 1);
  }
  // A profile on the block's top pointing into it: the wall outside the
  // block hangs below it, away from the profile.
  {
    SolidClass* inside = Rib(kRibOneSided, 0, 1, 0, 0, {Line({0, 5, 10}, {10, 5, 10})});
    zoltest::LogCapture log;
    EXPECT_EQ(RebuildFeatureOperation(inside), 0);
    EXPECT_EQ(GetAcisEntity(inside), nullptr);
    EXPECT_EQ(SolidRibLipReports(log), 1);
  }
  // No profile: no sheet, a clear failure rather than a quiet success.
  auto* bare = new SolidClass;
  bare->Header.SubType = kRibSubtype;
  bare->data.S1 = kRibOneSided;
  bare->data.params[0] = 1;
  list_.Append(bare);
  zoltest::LogCapture log;
  EXPECT_EQ(BuildRibFeature(block, bare, {}, {0, 0, -1}), 0);
  EXPECT_EQ(GetAcisEntity(bare), nullptr);
  EXPECT_EQ(SolidRibLipReports(log), 1);
}

TEST_F(RibLipTest, LipAddsAndGrooveCutsAlongTheEdge) {
  const int edge = EdgeIdThrough({5, 0, 10});
  struct Row {
    const char* name;
    std::int16_t mode;
    double y0, y1;
    double volume;
  };
  for (const Row& row : {Row{"lip outside the front", kLipAdded, -1, 0, 1010},
                         Row{"groove inside the front", kLipGroove, 0, 1, 990}}) {
    SCOPED_TRACE(row.name);
    SolidClass* lip = Lip(row.mode, Square(row.y0, 9, row.y1, 10), edge);
    zoltest::LogCapture log;
    ASSERT_EQ(lip->Rebuild(), 1);
    EXPECT_NEAR(SolidRibLipVolume(lip), row.volume, 1e-6);
    EXPECT_NEAR(SolidRibLipVolume(block), 1000, 1e-9);
  }
}

// Round the whole top face the section slides along the closed path,
// turning at every corner and keeping its side of the rim: a groove inside
// it, a lip outside.
TEST_F(RibLipTest, GrooveAndLipRoundAFace) {
  int top = -1;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(block))) {
    kern::Pt n;
    if (kern::PlanarFaceNormal(face, n).ok() && n.z > 0.5) top = GetTopologyId(face);
  }
  struct Row {
    std::int16_t mode;
    double y0, y1;
    double volume;
  };
  for (const Row& row : {Row{kLipGroove, 0, 1, 1000 - (100 - 64)}, Row{kLipAdded, -1, 0, 1000 + (144 - 100)}}) {
    SCOPED_TRACE(row.mode);
    SolidClass* lip = Lip(row.mode, Square(row.y0, 9, row.y1, 10), top);
    lip->data.S3 = 1;
    zoltest::LogCapture log;
    ASSERT_EQ(lip->Rebuild(), 1);
    EXPECT_NEAR(SolidRibLipVolume(lip), row.volume, 1e-6);
    EXPECT_EQ(SolidRibLipReports(log), 0);
  }
}

// With the block's front right upright rounded, the front top edge brings
// its smooth chain (the edge, the round, the right top edge): the groove
// runs round the corner and stops at the sharp one behind.
TEST_F(RibLipTest, GrooveAlongASmoothChain) {
  kern::BodyPtr rounded;
  {
    kern::Body* body = GetAcisEntity(block);
    kern::Ref upright;
    for (const kern::Ref& edge : kern::Edges(*body)) {
      kern::Pt p, t;
      if (kern::EdgePointAndTangent(edge, 0.5, p, t).ok() && std::abs(p.x - 10) + std::abs(p.y) + std::abs(p.z - 5) < 1e-9)
        upright = edge;
    }
    ASSERT_FALSE(upright.IsNull());
    ASSERT_TRUE(kern::Fillet(*body, {{upright, 2, 2}}, rounded).ok());
  }
  ReplaceAcisEntity(block, rounded.release(), 1);
  const double blockVolume = SolidRibLipVolume(block);
  SolidClass* lip = Lip(kLipGroove, Square(0, 9, 1, 10), EdgeIdThrough({4, 0, 10}));
  lip->data.S2 = 1;
  zoltest::LogCapture log;
  ASSERT_EQ(lip->Rebuild(), 1);
  const double quarterRing = std::numbers::pi * (2 * 2 - 1 * 1) / 4;
  EXPECT_NEAR(SolidRibLipVolume(lip), blockVolume - (8 + 8 + quarterRing), 1e-4);
}

TEST_F(RibLipTest, LipWithoutItsEdgeFailsAndKeepsNothing) {
  SolidClass* lip = Lip(kLipAdded, Square(-1, 9, 0, 10), 999999);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFeatureOperation(lip), 0);
  EXPECT_EQ(GetAcisEntity(lip), nullptr);
  EXPECT_EQ(SolidRibLipReports(log), 1);
}

// Sliding along the path the section turns with it: drawn against an edge
// run the other way, at a start running across it, it keeps its side.
TEST(LipPlacement, SlidingSectionKeepsItsSideOfThePath) {
  struct Row {
    kern::Pt along, tangent, point, expected;
  };
  for (const Row& row : {Row{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}},
                         Row{{-1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {6, 0, 0}},
                         Row{{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {4, 0, 0}},
                         Row{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {5, -1, 0}}}) {
    const kern::Xform map = LipSlidePlacement(row.along, {0, 0, 0}, {5, 0, 0}, row.tangent);
    const double p[3] = {row.point.x, row.point.y, row.point.z};
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = map.m[i][0] * p[0] + map.m[i][1] * p[1] + map.m[i][2] * p[2];
    EXPECT_NEAR(q[0] + map.t.x, row.expected.x, 1e-12);
    EXPECT_NEAR(q[1] + map.t.y, row.expected.y, 1e-12);
    EXPECT_NEAR(q[2] + map.t.z, row.expected.z, 1e-12);
    // A turn, never a mirror.
    const auto& m = map.m;
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    EXPECT_NEAR(det, 1, 1e-12);
  }
}

TEST(LipPlacement, SectionTurnsTheShortWayOntoThePath) {
  struct Row {
    kern::Pt normal, tangent, point, expected;
  };
  for (const Row& row : {Row{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}},
                         Row{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {5, 1, 0}},
                         Row{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 1}},
                         Row{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}}}) {
    const kern::Xform map = LipSectionPlacement(row.normal, row.normal, {0, 0, 0}, {5, 0, 0}, row.tangent);
    const double p[3] = {row.point.x, row.point.y, row.point.z};
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = map.m[i][0] * p[0] + map.m[i][1] * p[1] + map.m[i][2] * p[2];
    EXPECT_NEAR(q[0] + map.t.x, row.expected.x, 1e-12);
    EXPECT_NEAR(q[1] + map.t.y, row.expected.y, 1e-12);
    EXPECT_NEAR(q[2] + map.t.z, row.expected.z, 1e-12);
  }
}

}  // namespace

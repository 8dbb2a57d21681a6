// The fillets of subtypes 236, 221, 222 and 210 rebuilt from their parent:
// radius points along a chain (with the tenth-scale run), the face-edge,
// corner and single-edge fillets, and the refusals that keep the old body.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidEdgeFillets.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidTwoBodyFillet.h"
#include "kernel/Check.h"
#include "cad_entities/solids/SolidVariableFillet.h"
#include "kernel/Blends.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/Booleans.h"
#include "testing/log_capture.h"

namespace {

constexpr std::uint8_t kSolidVariableFilletFilletLink = 53;
constexpr std::uint8_t kSolidVariableFilletStateLink = 4;
const double kSolidVariableFilletQuarter = 1 - std::numbers::pi / 4;

double SolidVariableFilletVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

double SolidVariableFilletVolume(kern::Body* body) {
  double v = -1;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

int SolidVariableFilletReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

bool gSolidVariableFilletStop = false;
bool SolidVariableFilletStopPeek() { return gSolidVariableFilletStop; }

int SolidVariableFilletEdgeIdAt(EntData* e, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return GetTopologyId(edge);
  }
  ADD_FAILURE() << "no edge there";
  return -1;
}

// The id of the face of the entity's body through the point.
int FaceIdAt(EntData* e, const kern::Pt& point) {
  kern::Ref face;
  kern::Pt nearest;
  double u = 0, v = 0;
  if (kern::NearestFace(*GetAcisEntity(e), point, face, nearest, u, v).ok() &&
      std::hypot(nearest.x - point.x, nearest.y - point.y, nearest.z - point.z) < 1e-6)
    return GetTopologyId(face);
  ADD_FAILURE() << "no face there";
  return -1;
}

const kern::Pt kSolidVariableFilletVertical{10, 10, 5};
const kern::Pt kSolidVariableFilletTopX{5, 10, 10};
const kern::Pt kSolidVariableFilletTopY{10, 5, 10};
const kern::Pt kSolidVariableFilletBottomOpposite{0, 5, 0};

class EdgeFilletTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gSolidVariableFilletStop = false;
    SetAcisInterruptPeek(SolidVariableFilletStopPeek);
    parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  }
  void TearDown() override {
    SetAcisInterruptPeek(nullptr);
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  SolidClass* Feature(std::uint8_t subtype, EntData* from) {
    auto* f = new SolidClass;
    f->Header.SubType = subtype;
    list_.Append(f);
    LINK_AddLink(from, f, kSolidVariableFilletFilletLink, 0, kSolidVariableFilletStateLink);
    return f;
  }
  // A radius-point fillet (method 3) with its points.
  struct Point {
    kern::Pt edgeMiddle;
    double fraction, radius;
  };
  SolidClass* PointFillet(const std::vector<Point>& points, EntData* from = nullptr) {
    SolidClass* f = Feature(236, from ? from : parent);
    f->data.S1 = 3;
    int n = 1;
    for (const Point& p : points) f->SetFeatureParams3(n++, SolidVariableFilletEdgeIdAt(from ? from : parent, p.edgeMiddle), p.radius, p.fraction);
    return f;
  }
  // The feature already holds a body that failures must leave.
  void GiveABody(SolidClass* f) {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, f, 1);
  }
  // One report, the old body kept, the tolerances back.
  void ExpectRefusal(SolidClass* f, std::uint32_t says) {
    GiveABody(f);
    kern::Body* old = GetAcisEntity(f);
    zoltest::LogCapture log;
    EXPECT_EQ(f->Rebuild() > 0 && GetAcisEntity(f) != old, false);
    EXPECT_EQ(SolidVariableFilletReports(log), 1);
    if (says) {
      EXPECT_TRUE(log.Contains("#" + std::to_string(says)));
    }
    EXPECT_EQ(GetAcisEntity(f), old);
    EXPECT_NEAR(SolidVariableFilletVolume(f), 1, 1e-9);
    EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  }

  SolidRebuildGroups saved_;
  SolidClass* parent = nullptr;
};

TEST_F(EdgeFilletTest, RadiusPointsOnABlockEdgeTakeBetweenTheTwoConstantFillets) {
  SolidClass* f = PointFillet({{kSolidVariableFilletVertical, 0, 1}, {kSolidVariableFilletVertical, 1, 2}});
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  const double v = SolidVariableFilletVolume(f);
  EXPECT_LT(v, 1000 - kSolidVariableFilletQuarter * 10 - 1e-3);
  EXPECT_GT(v, 1000 - 4 * kSolidVariableFilletQuarter * 10 + 1e-3);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(f)).size(), 7u);
  // The same points given from the other end, and as the tenth-scale run
  // makes them, round the same volume.
  SolidClass* reversed = PointFillet({{kSolidVariableFilletVertical, 1, 2}, {kSolidVariableFilletVertical, 0, 1}});
  ASSERT_EQ(RebuildTwoBodyFillet(reversed), 1);
  EXPECT_NEAR(SolidVariableFilletVolume(reversed), v, 1e-6);
  kern::BodyPtr scaled;
  ASSERT_TRUE(PointRadiusBlend(f, scaled, kRadiusPointRetryScale).ok());
  EXPECT_NEAR(SolidVariableFilletVolume(scaled.get()), v, 1e-3);
}

// A radius law curve read as a graph: x across the chain, y the radius.
// The line from radius 1 to 2 rounds the vertical edge of length 10 with a
// radius rising straight along it, taking (1 - pi/4) r^2 of its section:
// 10 (1 - pi/4) (2^3 - 1) / 3 in all. Laws that turn back, reach radius 0
// or are missing are refused.
TEST_F(EdgeFilletTest, ALawCurveGivesTheRadiusAlongTheChain) {
  const auto lawFillet = [&](std::vector<Pt3D> points) {
    SolidClass* f = Feature(236, parent);
    f->data.S1 = 6;
    f->data.auxIndex = SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletVertical);
    if (!points.empty()) {
      auto* law = new LineClass(points.data(), static_cast<int>(points.size()));
      list_.Append(law);
      LINK_AddLink(law, f, kSolidVariableFilletFilletLink, 0, kSolidVariableFilletStateLink);
    }
    return f;
  };
  for (const bool reversedX : {false, true}) {
    SCOPED_TRACE(reversedX);
    SolidClass* f = lawFillet({{reversedX ? 7.0 : 2.0, 1, 0}, {reversedX ? 2.0 : 7.0, 2, 0}});
    zoltest::LogCapture log;
    ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
    EXPECT_EQ(SolidVariableFilletReports(log), 0);
    EXPECT_NEAR(SolidVariableFilletVolume(f), 1000 - 10 * kSolidVariableFilletQuarter * 7 / 3, 1e-3);
  }
  ExpectRefusal(lawFillet({{0, 1, 0}, {5, 0, 0}}), kRadiusLawCurveText);
  ExpectRefusal(lawFillet({{3, 1, 0}, {3, 2, 0}}), kRadiusLawCurveText);
  ExpectRefusal(lawFillet({}), kRadiusLawCurveText);
}

// A law curve drawn on a face beside the edge guides the round: at each
// place the round leaves that face on the curve and touches the other. On
// the block's vertical edge (faces at 90 degrees) a guide 1 to 2 from the
// edge rounds it with radii 1 to 2, on either face: 10 (1 - pi/4) 7 / 3, as
// the radius graph from 1 to 2 takes. On the edges of the block's corner
// cut away at 45 degrees (faces at 135 degrees) a guide d = 0.5 to 1 from
// the edge takes the radius d tan(67.5), each section losing r^2 (cot 67.5
// - pi / 8): the radius is not the guide's distance. The library's round
// follows the law to within about 5e-6 of what it takes (2e-8 of the body). A guide that no
// sample along the edge finds is refused, the old body kept.
TEST_F(EdgeFilletTest, ALawCurveOnAFaceBesideTheEdgeGuidesTheRound) {
  SetGuideCrossingsHook(CurvePlaneCrossings);
  kern::BodyPtr cut, corner;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, cut).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-5, -5, -1}, kern::Pt{5, 5, 11}, corner).ok());
  const double s = std::sqrt(0.5);
  ASSERT_TRUE(kern::Transform(*corner, kern::Xform{{{{s, -s, 0}, {s, s, 0}, {0, 0, 1}}}, {8.5 + 5 * s, 8.5 + 5 * s, 0}}).ok());
  ASSERT_TRUE(kern::Subtract(*corner, *cut).ok());
  auto* cutSolid = new SolidClass;
  ReplaceAcisEntity(cutSolid, cut.release(), 1);
  list_.Append(cutSolid);
  const double cutVolume = SolidVariableFilletVolume(cutSolid);
  const double steep = std::tan(67.5 * std::numbers::pi / 180);
  const double loss135 = 1 / steep - std::numbers::pi / 8;
  struct Guide {
    const char* name;
    SolidClass* parent;
    kern::Pt edgeMiddle;
    Pt3D from, to;
    double taken;  // below 0: refused
  };
  const double rounded90 = 10 * kSolidVariableFilletQuarter * 7 / 3;
  // (0.5 + 0.05 z)^2 steep^2 integrated over the 10 of the edge.
  const double rounded135 = loss135 * steep * steep * (1 - 0.125) / 0.15;
  const Guide guides[] = {
      {"on the face x = 10, 1 to 2 from the edge", parent, kSolidVariableFilletVertical, {10, 9, 0}, {10, 8, 10}, rounded90},
      {"on the face y = 10, 1 to 2 from the edge", parent, kSolidVariableFilletVertical, {9, 10, 0}, {8, 10, 10}, rounded90},
      {"the radius graph from 1 to 2", parent, kSolidVariableFilletVertical, {2, 1, 0}, {7, 2, 0}, rounded90},
      {"at 135 degrees, 0.5 to 1 from the edge", cutSolid, {10, 7, 5}, {10, 6.5, 0}, {10, 6, 10}, rounded135},
      {"on the face between the edge's samples only", parent, kSolidVariableFilletVertical, {10, 9, 9.6}, {10, 8, 9.9},
       -1},
  };
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.name);
    SolidClass* f = Feature(236, g.parent);
    f->data.S1 = 6;
    f->data.auxIndex = SolidVariableFilletEdgeIdAt(g.parent, g.edgeMiddle);
    LineClass* guide = LineClass::ConstructFromTwoPoints(g.from, g.to);
    list_.Append(guide);
    LINK_AddLink(guide, f, kSolidVariableFilletFilletLink, 0, kSolidVariableFilletStateLink);
    if (g.taken < 0) {
      ExpectRefusal(f, kGuideCurveText);
      continue;
    }
    zoltest::LogCapture log;
    ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
    EXPECT_EQ(SolidVariableFilletReports(log), 0);
    const double before = g.parent == parent ? 1000 : cutVolume;
    EXPECT_NEAR(before - SolidVariableFilletVolume(f), g.taken, 1e-5 * g.taken);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*GetAcisEntity(f), problems).ok());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(kern::IsClosed(*GetAcisEntity(f)));
  }
  SetGuideCrossingsHook(nullptr);
}

TEST_F(EdgeFilletTest, RadiusPointsOnTwoEdgesOfAChainRoundTheChain) {
  SolidClass* rounded = Feature(235, parent);
  const int id = SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletVertical);
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  SetBlendEdge(rounded, id, f1, f2, 2, 0);
  ASSERT_EQ(RebuildFilletFeature(rounded), 1);
  SolidClass* f = PointFillet({{{4, 10, 10}, 0.5, 0.5}, {{10, 4, 10}, 0.5, 1}}, rounded);
  ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
  EXPECT_LT(SolidVariableFilletVolume(f), SolidVariableFilletVolume(rounded));
}

TEST_F(EdgeFilletTest, AChamferByPointsRunsItsDistanceBetweenThePoints) {
  SolidClass* f = PointFillet({{kSolidVariableFilletVertical, 0, 1}, {kSolidVariableFilletVertical, 1, 2}});
  f->Header.SubType = 211;
  f->data.S1 = 0;
  f->data.S2 = 22;
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildChamferFeature(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  EXPECT_NEAR(SolidVariableFilletVolume(f), 1000 - 35.0 / 3, 1e-2);
  // Points on two edges are refused.
  SolidClass* twoEdges = PointFillet({{kSolidVariableFilletVertical, 0, 1}, {kSolidVariableFilletTopX, 1, 2}});
  twoEdges->Header.SubType = 211;
  twoEdges->data.S1 = 0;
  twoEdges->data.S2 = 22;
  ExpectRefusal(twoEdges, kChamferPointsEdgeText);
}

TEST_F(EdgeFilletTest, ARadiusPointWhoseEdgeIsGoneFails) {
  SolidClass* f = PointFillet({{kSolidVariableFilletVertical, 0, 1}});
  f->SetFeatureParams3(2, 987654, 2, 0.5);
  ExpectRefusal(f, kRadiusPointEdgeGoneText);
}

struct SolidVariableFilletRefusalRow {
  const char* name;
  std::uint8_t subtype;
  std::int16_t method;  // option 0
  std::uint32_t says;
};

class TwoBodyRefusals : public EdgeFilletTest, public testing::WithParamInterface<SolidVariableFilletRefusalRow> {};

TEST_P(TwoBodyRefusals, ReportOnceAndKeepTheOldBody) {
  const SolidVariableFilletRefusalRow& row = GetParam();
  SolidClass* f = Feature(row.subtype, parent);
  f->data.S1 = row.method;
  f->data.params[0] = 1;
  ExpectRefusal(f, row.says);
}

INSTANTIATE_TEST_SUITE_P(Methods, TwoBodyRefusals,
                         testing::Values(SolidVariableFilletRefusalRow{"no_radius_points", 236, 3, kRadiusPointsNoneText},
                                         SolidVariableFilletRefusalRow{"radius_law_without_a_curve", 236, 6, kRadiusLawCurveText},
                                         SolidVariableFilletRefusalRow{"edge_and_face_unnamed", 236, 1, kTwoParentEdgeGoneText},
                                         SolidVariableFilletRefusalRow{"two_faces_unnamed", 236, 2, kTwoParentFaceGoneText},
                                         SolidVariableFilletRefusalRow{"two_edges_unnamed", 236, 10, kTwoParentEdgeGoneText},
                                         SolidVariableFilletRefusalRow{"unknown_method", 236, 7, kFilletMethodText},
                                         SolidVariableFilletRefusalRow{"corner_without_edges", 222, 0, kFilletNoEdgesText}),
                         [](const testing::TestParamInfo<SolidVariableFilletRefusalRow>& info) { return info.param.name; });

// Two picks, one on each of two blocks standing side by side: the block
// (0..10)^3 and the step (10..20, 0..10, 0..5) beside it.
struct TwoFaceRow {
  const char* name;
  std::int16_t method;         // 2: two faces, 1: an edge and a face, 10: two edges
  kern::Pt onFirst, onSecond;  // a point inside each picked face, the middle of each picked edge
  double volume;               // < 0: refused
  std::uint32_t says;
};

class TwoFaceFillets : public EdgeFilletTest, public testing::WithParamInterface<TwoFaceRow> {};

TEST_P(TwoFaceFillets, JoinTheParentsAndRoundWhereTheFacesMeet) {
  const TwoFaceRow& row = GetParam();
  SolidClass* step = BlockSolid({10, 0, 0}, {20, 10, 5}, 120);
  auto faceAt = [](EntData* e, const kern::Pt& p) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
      kern::Pt foot;
      double u = 0, v = 0;
      if (kern::ClosestPointOnFace(face, p, foot, u, v).ok() && std::hypot(foot.x - p.x, foot.y - p.y, foot.z - p.z) < 1e-9)
        return GetTopologyId(face);
    }
    return -1;
  };
  SolidClass* f = Feature(236, parent);
  LINK_AddLink(step, f, kSolidVariableFilletFilletLink, 0, 1);
  f->data.S1 = row.method;
  f->data.params[0] = 1;
  f->data.auxIndex = row.method == 2 ? faceAt(parent, row.onFirst) : SolidVariableFilletEdgeIdAt(parent, row.onFirst);
  f->data.auxValue = row.method == 10 ? SolidVariableFilletEdgeIdAt(step, row.onSecond) : faceAt(step, row.onSecond);
  ASSERT_NE(f->data.auxIndex, -1);
  ASSERT_NE(f->data.auxValue, -1);
  if (row.volume < 0) {
    ExpectRefusal(f, row.says);
    return;
  }
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  // The volume is measured to a relative accuracy of 1e-3, about 1e-4 here
  // on the round's rational strip.
  EXPECT_NEAR(SolidVariableFilletVolume(f), row.volume, 2e-4);
  EXPECT_TRUE(SolidFormRebuildable(f));
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*GetAcisEntity(f), problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(kern::Lumps(*GetAcisEntity(f)).size(), 1u) << "one solid";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, TwoFaceFillets,
    testing::Values(TwoFaceRow{"inner_corner", 2, {10, 5, 8}, {15, 5, 5}, 1000 + 500 + kSolidVariableFilletQuarter * 10, 0},
                    TwoFaceRow{"faces_apart", 2, {0, 5, 5}, {15, 5, 5}, -1, kTwoParentFacesApartText},
                    TwoFaceRow{"edge_and_face", 1, {10, 5, 10}, {15, 5, 5}, 1000 + 500 + kSolidVariableFilletQuarter * 10, 0},
                    TwoFaceRow{"edge_and_face_apart", 1, {0, 5, 10}, {15, 5, 5}, -1, kTwoParentFacesApartText},
                    TwoFaceRow{"two_edges", 10, {10, 5, 10}, {20, 5, 5}, 1000 + 500 + kSolidVariableFilletQuarter * 10, 0},
                    TwoFaceRow{"two_edges_apart", 10, {0, 5, 10}, {20, 5, 5}, -1, kTwoParentFacesApartText}),
    [](const testing::TestParamInfo<TwoFaceRow>& info) { return info.param.name; });

// A sheet, a kernel surface, picked with the block's top face. One standing
// on the face as a fin: the corner on the help point's side is filled up to
// the round of radius 1 (a section of cot(a/2) - (pi - a)/2 between faces
// at the angle a, along the foot), the sheet loses its part in the
// block and up to the round's contact, cot(a/2) from the foot, and stands
// on beside the grown block. A shorter fin's fill ends in the air. Others get the strip put with both as lumps.
struct SheetRow {
  const char* name;
  std::int16_t method;            // 2: two faces, 1: an edge of the block and the sheet's face
  std::vector<kern::Pt> corners;  // the sheet
  kern::Pt help;
  double volume;  // < 0: refused
  double area;    // of the block with the sheet and the round
};

// The fill's section between faces at the angle, and how far its round
// reaches from the foot, for the radius 1.
double FinFillSection(double angle) { return 1 / std::tan(angle / 2) - (std::numbers::pi - angle) / 2; }
double FinReach(double angle) { return 1 / std::tan(angle / 2); }

// Block 10 cubed grown by the fill along 10, its top face losing the fill's
// foot and its sides gaining the ends; the round, the fill's side on the
// sheet, and the sheet of the given area less the part the round took.
double FinArea(double angle, double sheetArea, double length = 10) {
  const double pi = std::numbers::pi;
  return 600 + length * (pi - angle) + 2 * FinFillSection(angle) + sheetArea - length * FinReach(angle);
}

class SheetFillets : public EdgeFilletTest, public testing::WithParamInterface<SheetRow> {};

TEST_P(SheetFillets, FillTheCornerOfAFinOrJoinTheStrip) {
  const SheetRow& row = GetParam();
  kern::BodyPtr body;
  ASSERT_TRUE(kern::PolygonSheet(row.corners, body).ok());
  EntData *solid = nullptr, *sheet = nullptr, *curve = nullptr;
  ASSERT_EQ(MakeEntityFromBody(body.release(), &solid, &sheet, &curve), 1);
  ASSERT_NE(sheet, nullptr);
  list_.Append(sheet);
  SolidClass* f = Feature(236, parent);
  LINK_AddLink(sheet, f, kSolidVariableFilletFilletLink, 0, 1);
  f->data.S1 = row.method;
  f->data.params[0] = 1;
  f->AssignPoints(nullptr, 1);
  f->SetPts(0, {row.help.x, row.help.y, row.help.z});
  f->data.auxIndex = row.method == 2 ? FaceIdAt(parent, {5, 5, 10}) : SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletTopX);
  f->data.auxValue = GetTopologyId(kern::Faces(*GetAcisEntity(sheet)).front());
  if (row.volume < 0) {
    ExpectRefusal(f, row.method == 2 ? 0 : kTwoParentSurfaceEdgeText);
    return;
  }
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  // The round is exact: measured finely, both agree to 1e-6.
  double area = 0, volume = 0;
  ASSERT_TRUE(kern::Area(*GetAcisEntity(f), 1e-10, area).ok());
  ASSERT_TRUE(kern::Volume(*GetAcisEntity(f), 1e-10, volume).ok());
  EXPECT_NEAR(area, row.area, 1e-6);
  EXPECT_NEAR(volume, row.volume, 1e-6);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*GetAcisEntity(f), problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
}

const double kFinRight = 1000 + 10 * FinFillSection(std::numbers::pi / 2);

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetFillets,
    testing::Values(SheetRow{"standing_on_the_top",
                             2,
                             {{5, 0, 10}, {5, 10, 10}, {5, 10, 20}, {5, 0, 20}},
                             {7, 5, 12},
                             kFinRight,
                             FinArea(std::numbers::pi / 2, 100)},
                    SheetRow{"standing_through_the_top",
                             2,
                             {{5, 0, 5}, {5, 10, 5}, {5, 10, 20}, {5, 0, 20}},
                             {3, 5, 12},
                             kFinRight,
                             FinArea(std::numbers::pi / 2, 100)},
                    SheetRow{"shorter_than_the_top",
                             2,
                             {{5, 2, 10}, {5, 8, 10}, {5, 8, 20}, {5, 2, 20}},
                             {7, 5, 12},
                             1000 + 6 * FinFillSection(std::numbers::pi / 2),
                             FinArea(std::numbers::pi / 2, 60, 6)},
                    SheetRow{"leaning_over_the_fill",
                             2,
                             {{5, 0, 10}, {5, 10, 10}, {15, 10, 20}, {15, 0, 20}},
                             {7, 5, 10.5},
                             1000 + 10 * FinFillSection(std::numbers::pi / 4),
                             FinArea(std::numbers::pi / 4, 100 * std::numbers::sqrt2)},
                    SheetRow{"leaning_away_from_the_fill",
                             2,
                             {{5, 0, 10}, {5, 10, 10}, {15, 10, 20}, {15, 0, 20}},
                             {3, 5, 12},
                             1000 + 10 * FinFillSection(3 * std::numbers::pi / 4),
                             FinArea(3 * std::numbers::pi / 4, 100 * std::numbers::sqrt2)},
                    SheetRow{"parallel_to_the_top",
                             2,
                             {{0, 0, 15}, {10, 0, 15}, {10, 10, 15}, {0, 10, 15}},
                             {5, 5, 12},
                             -1,
                             0},
                    SheetRow{"edge_and_sheet",
                             1,
                             {{5, 0, 10}, {5, 10, 10}, {5, 10, 20}, {5, 0, 20}},
                             {7, 5, 12},
                             -1,
                             0}),
    [](const testing::TestParamInfo<SheetRow>& info) { return info.param.name; });

// Two kernel surfaces, a floor and a wall 10 square meeting at x = 0: the
// fillet cuts both back to the strip of radius 1 and sews all three into
// one sheet.
TEST_F(EdgeFilletTest, TwoSurfacesAreCutBackAndSewnToTheStrip) {
  EntData* sheets[2] = {};
  const std::vector<kern::Pt> corners[2] = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                            {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}}};
  for (int k = 0; k < 2; ++k) {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::PolygonSheet(corners[k], body).ok());
    EntData *solid = nullptr, *curve = nullptr;
    ASSERT_EQ(MakeEntityFromBody(body.release(), &solid, &sheets[k], &curve), 1);
    ASSERT_NE(sheets[k], nullptr);
    list_.Append(sheets[k]);
  }
  SolidClass* f = Feature(236, sheets[0]);
  LINK_AddLink(sheets[1], f, kSolidVariableFilletFilletLink, 0, 1);
  f->data.S1 = 2;
  f->data.params[0] = 1;
  f->AssignPoints(nullptr, 1);
  f->SetPts(0, {1, 5, 1});
  f->data.auxIndex = GetTopologyId(kern::Faces(*GetAcisEntity(sheets[0])).front());
  f->data.auxValue = GetTopologyId(kern::Faces(*GetAcisEntity(sheets[1])).front());
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildTwoBodyFillet(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  kern::Body& made = *GetAcisEntity(f);
  EXPECT_EQ(kern::Faces(made).size(), 3u);
  EXPECT_EQ(kern::Shells(made).size(), 1u) << "one sheet";
  double area = 0;
  ASSERT_EQ(GetEntityArea(f, &area), 1);
  EXPECT_NEAR(area, 2 * 9 * 10 + std::numbers::pi / 2 * 10, 1e-2);
}

TEST_F(EdgeFilletTest, TheUsersInterruptEndsTheRadiusPointFilletSilently) {
  SolidClass* f = PointFillet({{kSolidVariableFilletVertical, 0, 1}, {kSolidVariableFilletVertical, 1, 2}});
  GiveABody(f);
  kern::Body* old = GetAcisEntity(f);
  gSolidVariableFilletStop = true;
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildTwoBodyFillet(f), 0);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  EXPECT_EQ(GetAcisEntity(f), old);
  kern::BodyPtr body;
  EXPECT_TRUE(AcisInterrupted(PointRadiusBlend(f, body, 1.0)));
}

// Face-edge fillets: every sharp edge of the face, tangent edges left out.
struct FaceRow {
  const char* name;
  bool roundedParent;  // the parent's vertical edge at (10, 10) already rounded with radius 2
  kern::Pt facePoint;
  int faces;           // faces after the rounding (the top and bottom edges round on along their chains)
};

class FaceEdgeFillets : public EdgeFilletTest, public testing::WithParamInterface<FaceRow> {};

TEST_P(FaceEdgeFillets, RoundEverySharpEdgeOfTheFace) {
  const FaceRow& row = GetParam();
  EntData* from = parent;
  if (row.roundedParent) {
    SolidClass* rounded = Feature(235, parent);
    const int id = SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletVertical);
    int f1 = -1, f2 = -1;
    ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    SetBlendEdge(rounded, id, f1, f2, 2, 0);
    ASSERT_EQ(RebuildFilletFeature(rounded), 1);
    from = rounded;
  }
  SolidClass* f = Feature(221, from);
  f->data.auxIndex = FaceIdAt(from, row.facePoint);
  f->data.params[0] = 0.5;
  zoltest::LogCapture log;
  ASSERT_EQ(f->Rebuild() > 0, true);
  ASSERT_NE(GetAcisEntity(f), nullptr);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  EXPECT_EQ(static_cast<int>(kern::Faces(*GetAcisEntity(f)).size()), row.faces);
  EXPECT_LT(SolidVariableFilletVolume(f), SolidVariableFilletVolume(from));
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceEdgeFillets,
                         testing::Values(FaceRow{"block_top", false, {5, 5, 10}, 10},
                                         FaceRow{"block_side", false, {10, 5, 5}, 10},
                                         FaceRow{"side_beside_a_rounded_edge", true, {10, 4, 5}, 14}),
                         [](const testing::TestParamInfo<FaceRow>& info) { return info.param.name; });

TEST_F(EdgeFilletTest, AFaceEdgeFilletOfAGoneFaceDoesNothing) {
  SolidClass* f = Feature(221, parent);
  f->data.auxIndex = 987654;
  f->data.params[0] = 1;
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFaceEdgesFillet(f), 0);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  EXPECT_EQ(GetAcisEntity(f), nullptr);
}

// Corner fillets: the edges at a corner rounded together.
struct SolidVariableFilletCornerRow {
  const char* name;
  std::vector<kern::Pt> edges;
  double bulge;   // value 1
  bool builds;
  std::uint32_t says;
};

class CornerFillets : public EdgeFilletTest, public testing::WithParamInterface<SolidVariableFilletCornerRow> {};

TEST_P(CornerFillets, RoundTheCornerOrRefuse) {
  const SolidVariableFilletCornerRow& row = GetParam();
  SolidClass* f = Feature(222, parent);
  for (const kern::Pt& middle : row.edges) {
    const int id = SolidVariableFilletEdgeIdAt(parent, middle);
    SetBlendEdge(f, id, -1, -1, 1, 0);
  }
  f->data.params[0] = 1;
  f->data.params[1] = row.bulge;
  if (!row.builds) {
    ExpectRefusal(f, row.says);
    return;
  }
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildVertexFillet(f), 1);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  EXPECT_LT(SolidVariableFilletVolume(f), 1000 - 3 * kSolidVariableFilletQuarter * 9);
  // The corner patch stays tangent to the faces around it.
  kern::Ref patch;
  kern::Pt nearest;
  double u = 0, v = 0;
  ASSERT_TRUE(kern::NearestFace(*GetAcisEntity(f), {10, 10, 10}, patch, nearest, u, v).ok());
  EXPECT_NE(GetTopologyId(patch), -1);
  for (const kern::Ref& edge : kern::FaceEdges(patch)) {
    if (kern::EdgeFaces(edge).size() < 2) continue;  // where the patch closes to a point
    kern::Pt a, b;
    ASSERT_TRUE(kern::EdgeFaceNormals(edge, 0.5, a, b).ok());
    EXPECT_GT(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z), 1 - 1e-4);
  }
  if (!(row.bulge > 0 && row.bulge < 1)) return;
  // A flatter corner holds less than the round one and more than the
  // corner cube of the radius left out.
  SolidClass* round = Feature(222, parent);
  for (const kern::Pt& middle : row.edges) SetBlendEdge(round, SolidVariableFilletEdgeIdAt(parent, middle), -1, -1, 1, 0);
  round->data.params[0] = 1;
  ASSERT_EQ(RebuildVertexFillet(round), 1);
  EXPECT_LT(SolidVariableFilletVolume(f), SolidVariableFilletVolume(round) - 1e-3);
  EXPECT_GT(SolidVariableFilletVolume(f), SolidVariableFilletVolume(round) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, CornerFillets,
    testing::Values(SolidVariableFilletCornerRow{"bulge_zero_means_one", {kSolidVariableFilletVertical, kSolidVariableFilletTopX, kSolidVariableFilletTopY}, 0, true, 0},
                    SolidVariableFilletCornerRow{"bulge_two_means_one", {kSolidVariableFilletVertical, kSolidVariableFilletTopX, kSolidVariableFilletTopY}, 2, true, 0},
                    SolidVariableFilletCornerRow{"bulge_half", {kSolidVariableFilletVertical, kSolidVariableFilletTopX, kSolidVariableFilletTopY}, 0.5, true, 0},
                    SolidVariableFilletCornerRow{"bulge_quarter", {kSolidVariableFilletVertical, kSolidVariableFilletTopX, kSolidVariableFilletTopY}, 0.25, true, 0},
                    SolidVariableFilletCornerRow{"no_shared_corner", {kSolidVariableFilletVertical, kSolidVariableFilletBottomOpposite}, 1, false, kVertexFilletNoCornerText}),
    [](const testing::TestParamInfo<SolidVariableFilletCornerRow>& info) { return info.param.name; });

TEST_F(EdgeFilletTest, ACornerFilletWithAGoneEdgeFails) {
  SolidClass* f = Feature(222, parent);
  SetBlendEdge(f, SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletVertical), -1, -1, 1, 0);
  SetBlendEdge(f, 987654, -1, -1, 1, 0);
  f->data.params[0] = 1;
  ExpectRefusal(f, kVertexFilletEdgeGoneText);
}

// Single-edge fillets of older files: the edge by its id, else the only
// edge between its two faces in their stored order.
struct SingleRow {
  const char* name;
  bool idKept;
  bool facesSwapped;
  bool builds;
};

class SingleEdgeFillets : public EdgeFilletTest, public testing::WithParamInterface<SingleRow> {};

TEST_P(SingleEdgeFillets, FindTheEdge) {
  const SingleRow& row = GetParam();
  SolidClass* f = Feature(210, parent);
  const int id = SolidVariableFilletEdgeIdAt(parent, kSolidVariableFilletVertical);
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  f->data.params[0] = 1;
  f->data.params[4] = row.idKept ? id : 987654;
  f->data.params[5] = row.facesSwapped ? f2 : f1;
  f->data.params[6] = row.facesSwapped ? f1 : f2;
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildSingleEdgeFillet(f), row.builds ? 1 : 0);
  EXPECT_EQ(SolidVariableFilletReports(log), 0);
  if (row.builds) {
    EXPECT_NEAR(SolidVariableFilletVolume(f), 1000 - kSolidVariableFilletQuarter * 10, 1e-6);
  } else {
    EXPECT_EQ(GetAcisEntity(f), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Lookups, SingleEdgeFillets,
                         testing::Values(SingleRow{"by_id", true, false, true},
                                         SingleRow{"by_faces", false, false, true},
                                         SingleRow{"faces_in_the_other_order", false, true, false}),
                         [](const testing::TestParamInfo<SingleRow>& info) { return info.param.name; });

}  // namespace

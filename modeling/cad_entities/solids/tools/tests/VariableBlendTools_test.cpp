// The variable blend tools on a block: start-end records by the pick's end,
// radius points found on the picked chain (refused off it), the blend they
// build, the blend a curve guides, and the snap kind the point input
// switches off and back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/FeatureQueries.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "kernel/Body.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/MassProps.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "undo/UndoManager.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"

namespace {

using zoltest::EdgeIdAt;
using zoltest::Volume;

constexpr std::uint8_t kVariableBlendToolsEdgeHit = 5;

PickRecord VariableBlendToolsPick(EntData* entity, int hit, const Pt3D& at = {}) { return zoltest::Pick(entity, kVariableBlendToolsEdgeHit, hit, at); }

class VariableToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes.push_back(text ? text : "");
      titles.push_back(title ? title : "");
      return 1;
    });
    SolidTools().chainDist = 1;
    SolidTools().chainDist2 = 2;
    SolidTools().smoothChain = 1;
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    vertical = EdgeIdAt(block, {10, 10, 5});
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // The upright prism from z = -4 to 0 on the exact 5 x 2.5 ellipse, its
  // edges starting a quarter turn round it (as one read from a file may).
  SolidClass* Oval() {
    kern::BodyPtr edge, face, oval;
    EXPECT_TRUE(
        kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {5, 0, 0}, 0.5, std::numbers::pi / 2, 2.5 * std::numbers::pi, edge).ok());
    EXPECT_TRUE(kern::CoverWireFacing(*edge, {0, 0, 0}, face).ok());
    EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*face).front(), {0, 0, -4}, 0, oval).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, oval.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // The upright cylinder of radius 5 from z = 0 to 3.
  SolidClass* Cylinder() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 5, 1, 5, nullptr, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  SolidClass* Last(std::uint8_t subtype) {
    SolidClass* found = nullptr;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && s != block && !s->Header.Deleted &&
                                                             s->Header.SubType == subtype)
        found = s;
    return found;
  }

  // Every point of a feature by points given the value, as Edit Object does.
  static int EditEveryPoint(SolidClass* feature, double value) {
    return ApplyFeatureChange(feature, "edit", [value](SolidClass& s) {
      for (SolidFeature& f : s.data.features) f.value1 = value;
    });
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
  int vertical = -1;
  std::vector<std::string> boxes;
  std::vector<std::string> titles;
};

TEST_F(VariableToolTest, TheStartEndRecordFollowsTheEndNearThePick) {
  // The edge runs one way or the other; picks near its two ends must give
  // opposite orders, one of them swapped.
  const Pt3D nearBottom{10, 10, 1}, nearTop{10, 10, 9};
  double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
  const short bottomSwapped = StartEndValues(block, nearBottom, vertical, a1, a2);
  const short topSwapped = StartEndValues(block, nearTop, vertical, b1, b2);
  EXPECT_NE(bottomSwapped, topSwapped);
  EXPECT_EQ(a1, bottomSwapped ? 2 : 1);
  EXPECT_EQ(a2, bottomSwapped ? 1 : 2);
  EXPECT_EQ(b1, topSwapped ? 2 : 1);

  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical, nearTop)};
  ASSERT_EQ(CreateStartEndBlend(picks), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->data.S1, 4);
  ASSERT_EQ(feature->data.features.size(), 1u);
  EXPECT_EQ(feature->data.features[0].value1, b1);
  EXPECT_EQ(feature->data.features[0].value2, b2);
  EXPECT_LT(Volume(feature), 1000);
}

// The first radius is made at the end the pick was near: the face across
// that end loses the corner of radius 1, the face across the other end the
// corner of radius 2; whichever way the edge runs.
TEST_F(VariableToolTest, TheFirstRadiusIsMadeAtTheEndNearThePick) {
  const double quarter = 1 - std::numbers::pi / 4;
  struct Row {
    const char* name;
    Pt3D pick;
    double nearZ, farZ;
  };
  // Two upright edges, one running up and one down.
  const Row rows[] = {{"near the top", {10, 10, 9}, 10, 0},
                      {"near the bottom", {10, 10, 1}, 0, 10},
                      {"near the top of the other", {0, 10, 9}, 10, 0},
                      {"near the bottom of the other", {0, 10, 1}, 0, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    const int edge = EdgeIdAt(solid, {row.pick.x, row.pick.y, 5});
    const std::vector<PickRecord> picks{VariableBlendToolsPick(solid, edge, row.pick)};
    ASSERT_EQ(CreateStartEndBlend(picks), 1);
    SolidClass* feature = Last(235);
    ASSERT_NE(feature, nullptr);
    EXPECT_NEAR(zoltest::LevelFaceArea(feature, row.nearZ), 100 - quarter * 1 * 1, 1e-6 * 100);
    EXPECT_NEAR(zoltest::LevelFaceArea(feature, row.farZ), 100 - quarter * 2 * 2, 1e-6 * 100);
  }
}

TEST_F(VariableToolTest, RadiusPointsOnTheChainBuildTheBlend) {
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  const std::vector<Pt3D> points{{10, 10, 1}, {10, 10, 5}, {10, 10, 9}};
  ASSERT_EQ(CreateVariableRadiusBlend(picks, points, {1, 1.5, 2}, 236), 1);
  SolidClass* feature = Last(236);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->data.S1, 3);
  EXPECT_EQ(feature->data.S4, 0);
  ASSERT_EQ(feature->data.features.size(), 3u);
  const double radii[] = {1, 1.5, 2};
  for (int n = 1; n <= 3; ++n) {
    std::int32_t edge = -1;
    double radius = 0, fraction = 0;
    ASSERT_EQ(feature->GetFeatureParams3(n, &edge, &radius, &fraction), 1);
    EXPECT_EQ(edge, vertical);
    EXPECT_EQ(radius, radii[n - 1]);
    const double along = n == 2 ? 0.5 : (n == 1 ? 0.1 : 0.9);
    EXPECT_TRUE(std::abs(fraction - along) < 1e-9 || std::abs(fraction - (1 - along)) < 1e-9) << fraction;
  }
  EXPECT_LT(Volume(feature), 1000 - (1 - 3.14159265 / 4) * 10 + 1e-3);
}

TEST_F(VariableToolTest, PointsOffTheChainAreRefused) {
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  struct Row {
    Pt3D point;
    short near;
  };
  for (const Row& row : {Row{{10, 10, 3}, 1}, Row{{10, 10.005, 3}, 1}, Row{{10, 10.02, 3}, 0}, Row{{0, 0, 0}, 0}}) {
    SCOPED_TRACE(row.point.y);
    EXPECT_EQ(PointNearBlendChain(picks, row.point), row.near);
  }
  EXPECT_EQ(PointNearBlendChain({}, Pt3D{10, 10, 3}), 0);
}

// A closed edge starting a quarter turn round its ellipse (as one read from
// a file may): points all round it lie on it, also where the ellipse's own
// parameter runs a whole turn off the edge's.
TEST_F(VariableToolTest, PointsAllRoundAClosedEdgeStartingAnywhereLieOnIt) {
  SolidClass* solid = Oval();
  const std::vector<PickRecord> picks{VariableBlendToolsPick(solid, EdgeIdAt(solid, {0, -2.5, 0}))};
  for (const double degrees : {0.0, 30.0, 90.0, 150.0, 200.0, 300.0, 359.0}) {
    SCOPED_TRACE(degrees);
    const double a = degrees * std::numbers::pi / 180;
    EXPECT_EQ(PointNearBlendChain(picks, Pt3D{5 * std::cos(a), 2.5 * std::sin(a), 0}), 1);
  }
}

// The oval rim's point at the turn from the end of its major axis.
Pt3D OnOval(double turn) {
  const double a = 2 * std::numbers::pi * turn;
  return Pt3D{5 * std::cos(a), 2.5 * std::sin(a), 0};
}

// A point placed within the reach along the edge of the tightest place of
// a bend (here the ends of the oval's major axis) is taken there; farther
// off, or near a place that is no tightest (the minor axis's end), as placed.
TEST_F(VariableToolTest, APointNearTheTightestPlaceOfABendIsTakenThere) {
  SolidClass* oval = Oval();
  const int rim = EdgeIdAt(oval, {0, -2.5, 0});
  const std::vector<PickRecord> picks{VariableBlendToolsPick(oval, rim)};
  kern::Ref edge = FindEdgeById(GetAcisEntity(oval), rim, false);
  struct Row {
    double turn;  // 0.0005 of a turn at the bend is 0.008 along the rim
    double taken;
  } const rows[] = {{0, 0}, {0.0005, 0}, {0.9995, 0}, {0.4995, 0.5}, {0.002, 0.002}, {0.2505, 0.2505}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.turn);
    BlendPointPlace place;
    ASSERT_TRUE(NearestBlendChainPlace(picks, OnOval(row.turn), place));
    EXPECT_EQ(place.edgeId, rim);
    kern::Pt p;
    ASSERT_TRUE(kern::EdgePointAt(edge, place.fraction, p).ok());
    const Pt3D expected = OnOval(row.taken);
    EXPECT_NEAR(p.x, expected.x, 1e-7);
    EXPECT_NEAR(p.y, expected.y, 1e-7);
  }
}

// The top rim of the cylinder, its start (the seam) and the point s along
// it from there (backwards for s below 0).
struct Rim {
  int id = -1;
  kern::Ref edge;
  double angle = 0;
  int turn = 1;
  Pt3D At(double s) const {
    const double a = angle + turn * s / 5;
    return Pt3D{5 * std::cos(a), 5 * std::sin(a), 3};
  }
};

Rim TopRim(kern::Body& cylinder) {
  Rim rim;
  for (const kern::Ref& edge : kern::Edges(cylinder)) {
    kern::Pt p, q;
    if (!kern::EdgePointAt(edge, 0, p).ok() || !kern::EdgePointAt(edge, 0.25, q).ok()) continue;
    if (std::fabs(p.z - 3) > 1e-9 || std::fabs(q.z - 3) > 1e-9 || std::hypot(p.x, p.y) < 4) continue;
    rim.id = GetTopologyId(edge);
    rim.edge = edge;
    rim.angle = std::atan2(p.y, p.x);
    // A quarter along, a quarter turn on one way or the other.
    rim.turn = std::sin(std::atan2(q.y, q.x) - rim.angle) > 0 ? 1 : -1;
  }
  return rim;
}

// A point placed a click's length off an end of an edge (off the seam of a
// closed one) is taken at that end exactly; farther off, where placed.
TEST_F(VariableToolTest, APointNearAnEndOfItsEdgeIsTakenThere) {
  SolidClass* cylinder = Cylinder();
  const Rim rim = TopRim(*GetAcisEntity(cylinder));
  ASSERT_GE(rim.id, 0);
  const double length = 2 * std::numbers::pi * 5;
  struct Row {
    const char* name;
    bool onRim;
    double along;  // from the start: along the rim, or up the block's edge
    double taken;  // the fraction, -1 for either end
  } const rows[] = {
      {"rim after the seam", true, 0.008, -1},
      {"rim before the seam", true, -0.008, -1},
      {"rim past the reach", true, 0.02, 0.02 / length},
      {"rim opposite", true, length / 2, 0.5},
      {"edge foot", false, 0.006, 0},
      {"edge head", false, 9.994, 1},
      {"edge past the reach", false, 0.02, 0.002},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<PickRecord> picks{
        VariableBlendToolsPick(row.onRim ? cylinder : block, row.onRim ? rim.id : vertical)};
    const Pt3D point = row.onRim ? rim.At(row.along) : Pt3D{10, 10, row.along};
    BlendPointPlace place;
    ASSERT_TRUE(NearestBlendChainPlace(picks, point, place));
    if (row.taken < 0) {
      EXPECT_TRUE(place.fraction == 0 || place.fraction == 1) << place.fraction;
      continue;
    }
    // The block's edge runs up or down.
    kern::Pt start;
    ASSERT_TRUE(kern::EdgePointAt(FindEdgeById(GetAcisEntity(block), vertical, false), 0, start).ok());
    const bool reversed = !row.onRim && start.z > 5;
    const double expected = reversed ? 1 - row.taken : row.taken;
    if (expected == 0 || expected == 1)
      EXPECT_EQ(place.fraction, expected);
    else
      EXPECT_NEAR(place.fraction, expected, 1e-9);
  }
}

// The chamfer by points of the cylinder's top rim with distance 1 placed a
// click off the seam on both sides of it and 2 opposite: the bevel of the
// law that changes at the seam itself, with no sliver of the distance held
// from the seam to the clicks.
TEST_F(VariableToolTest, AChamferPlacedAtTheSeamChangesThere) {
  SolidClass* cylinder = Cylinder();
  const Rim rim = TopRim(*GetAcisEntity(cylinder));
  ASSERT_GE(rim.id, 0);
  kern::BodyPtr before;
  ASSERT_TRUE(kern::Copy(*GetAcisEntity(cylinder), before).ok());
  const std::vector<PickRecord> picks{VariableBlendToolsPick(cylinder, rim.id)};
  const double half = std::numbers::pi * 5;
  ASSERT_EQ(CreateVariableRadiusBlend(picks, {rim.At(0.008), rim.At(half), rim.At(-0.008)}, {1, 2, 1}, 211), 1)
      << (boxes.empty() ? "" : boxes[0]);
  SolidClass* feature = Last(211);
  ASSERT_NE(feature, nullptr);
  kern::BodyPtr expected;
  ASSERT_TRUE(kern::VariableBevel(*before, TopRim(*before).edge, {{0, 1}, {0.5, 2}, {1, 1}}, expected).ok());
  kern::Body& made = *GetAcisEntity(feature);
  EXPECT_EQ(kern::Faces(made).size(), kern::Faces(*expected).size());
  double volume = 0, madeVolume = 0;
  ASSERT_TRUE(kern::Volume(*expected, 1e-10, volume).ok());
  ASSERT_TRUE(kern::Volume(made, 1e-10, madeVolume).ok());
  EXPECT_NEAR(madeVolume, volume, 1e-6 * volume);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Chamfer distances by points round the oval's rim, shallowest at its
// bends (tighter than the distances) and deepest between, the points at
// the bends a click off their tightest places: the bevel the kernel makes
// with them at the bends, one sound solid, no box.
TEST_F(VariableToolTest, ChamferPointsThroughTheBendsOfAnOvalRimMakeItsBevel) {
  SolidClass* oval = Oval();
  kern::BodyPtr before;
  ASSERT_TRUE(kern::Copy(*GetAcisEntity(oval), before).ok());
  const std::vector<PickRecord> picks{VariableBlendToolsPick(oval, EdgeIdAt(oval, {0, -2.5, 0}))};
  const std::vector<Pt3D> points{OnOval(0.0005), OnOval(0.25), OnOval(0.4995), OnOval(0.75)};
  ASSERT_EQ(CreateVariableRadiusBlend(picks, points, {1.4, 1.6, 1.4, 1.6}, 211), 1) << (boxes.empty() ? "" : boxes[0]);
  SolidClass* feature = Last(211);
  ASSERT_NE(feature, nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes[0];
  // The rim starts at the end of the minor axis: the bends lie a quarter
  // and three quarters along it, whichever way it runs.
  const std::vector<kern::BevelAt> law{{0, 1.6}, {0.25, 1.4}, {0.5, 1.6}, {0.75, 1.4}};
  kern::Ref rim;
  for (const kern::Ref& edge : kern::Edges(*before)) {
    kern::Pt p, q;
    if (kern::EdgePointAt(edge, 0, p).ok() && kern::EdgePointAt(edge, 0.5, q).ok() && std::fabs(p.z) < 1e-9 &&
        std::fabs(q.z) < 1e-9)
      rim = edge;
  }
  kern::BodyPtr expected;
  ASSERT_TRUE(kern::VariableBevel(*before, rim, law, expected).ok());
  double volume = 0, madeVolume = 0;
  ASSERT_TRUE(kern::Volume(*expected, 1e-10, volume).ok());
  kern::Body& made = *GetAcisEntity(feature);
  ASSERT_TRUE(kern::Volume(made, 1e-10, madeVolume).ok());
  // Within the construction's own 1e-6 (the places found are within 1e-9
  // of the bends).
  EXPECT_NEAR(madeVolume, volume, 1e-6 * volume);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(made, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_EQ(kern::Lumps(made).size(), 1u);
  EXPECT_TRUE(kern::IsClosed(made));
}

// A chamfer by points on the oval's rim (whose edge id is no point's
// number) edited to one distance rebuilds on the same edge: the band of
// 45 degree triangles of legs d round the rim of length L takes
// L d^2 / 2 - 2 pi d^3 / 6.
TEST_F(VariableToolTest, AnEditedChamferByPointsRebuildsOnItsEdge) {
  SolidClass* oval = Oval();
  const int rim = EdgeIdAt(oval, {0, -2.5, 0});
  const std::vector<PickRecord> picks{VariableBlendToolsPick(oval, rim)};
  ASSERT_EQ(CreateVariableRadiusBlend(picks, {OnOval(0.25), OnOval(0.75)}, {0.3, 0.5}, 211), 1);
  SolidClass* feature = Last(211);
  ASSERT_NE(feature, nullptr);
  // The references the document keeps to find the edge again; those an
  // earlier build stored (of the edges numbered as the points) leave the
  // records' edge as it is.
  ASSERT_TRUE(feature->EnsureFeatureRefs());
  EXPECT_TRUE(feature->RestoreFeatureRefs());
  const std::vector<FeatureRef> kept = feature->data.featureRefs.Refs;
  EdgeShapeInfo bottom;
  int edges = 0;
  ASSERT_TRUE(DescribeEntityEdge(oval, EdgeIdAt(oval, {0, -2.5, -4}), &bottom, &edges));
  for (int n = 1; n <= 2; ++n) {
    FeatureRef& ref = feature->data.featureRefs.Refs[n - 1];
    ref.P0 = bottom.start, ref.P1 = bottom.end, ref.P2 = bottom.startTangent, ref.P3 = bottom.endTangent;
    ref.Size = bottom.length, ref.Type = bottom.curveType, ref.TopoId = n;
  }
  EXPECT_TRUE(feature->RestoreFeatureRefs());
  feature->data.featureRefs.Refs.pop_back();
  EXPECT_TRUE(feature->RestoreFeatureRefs());
  feature->data.featureRefs.Refs = kept;
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(feature->data.features[n - 1].featureId, n);
    EXPECT_EQ(feature->data.features[n - 1].int1, rim);
  }
  ASSERT_EQ(EditEveryPoint(feature, 0.4), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  for (const SolidFeature& f : feature->data.features) EXPECT_EQ(f.int1, rim);
  const double d = 0.4, length = 4 * 5 * std::comp_ellint_2(std::sqrt(0.75));
  double volume = 0;
  ASSERT_TRUE(kern::Volume(*GetAcisEntity(feature), 1e-10, volume).ok());
  EXPECT_NEAR(volume, std::numbers::pi * 5 * 2.5 * 4 - (length * d * d / 2 - 2 * std::numbers::pi * d * d * d / 6),
              1e-6 * volume);
}

// A blend by radius points keeps references to its points' edge: a record
// whose edge id went stale (as after the source was rebuilt) finds the rim
// again, and an edit of its radii rebuilds on it.
TEST_F(VariableToolTest, AnEditedBlendByPointsFindsItsEdgeAgain) {
  SolidClass* oval = Oval();
  const int rim = EdgeIdAt(oval, {0, -2.5, 0});
  const int bottom = EdgeIdAt(oval, {0, -2.5, -4});
  const std::vector<PickRecord> picks{VariableBlendToolsPick(oval, rim)};
  ASSERT_EQ(CreateVariableRadiusBlend(picks, {OnOval(0.25), OnOval(0.75)}, {0.3, 0.3}, 236), 1);
  SolidClass* feature = Last(236);
  ASSERT_NE(feature, nullptr);
  ASSERT_TRUE(feature->EnsureFeatureRefs());
  ASSERT_TRUE(feature->data.featureRefs.Present);
  ASSERT_EQ(feature->data.featureRefs.Refs.size(), feature->data.features.size());
  for (SolidFeature& f : feature->data.features) f.int1 = bottom;
  EXPECT_TRUE(feature->RestoreFeatureRefs());
  for (const SolidFeature& f : feature->data.features) EXPECT_EQ(f.int1, rim);
  ASSERT_EQ(EditEveryPoint(feature, 0.4), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  for (const SolidFeature& f : feature->data.features) EXPECT_EQ(f.int1, rim);
  kern::Body& made = *GetAcisEntity(feature);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(made, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_TRUE(kern::IsClosed(made));
  EXPECT_LT(Volume(feature), std::numbers::pi * 5 * 2.5 * 4);
}

TEST_F(VariableToolTest, TheInputTakesBackAPointOffTheChainAndKeepsEachPointsRadius) {
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  // As the chamfer tool runs it: its box carries the chamfer's title.
  SetBlendPointChain(picks, kChamferTitleText);
  InputEvent event;
  event.Init(1, 100);
  event.callbackData = 0;
  BlendPointRadii().clear();
  struct Step {
    Pt3D point;
    double radius;
  };
  const Step steps[] = {{{10, 10, 2}, 1}, {{3, 3, 3}, 5}, {{10, 10, 8}, 4}};
  for (const Step& s : steps) {
    SolidTools().chainDist = s.radius;
    event.EnsureIndex(event.count);
    event.SetPt(event.count, s.point);
    ++event.count;
    BlendPointAdded(&event, s.point, kPreviewMovedHeld);
  }
  SetBlendPointChain({}, kBlendTitleText);
  EXPECT_EQ(event.count, 2);
  EXPECT_EQ(boxes.size(), 1u);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], LanguageText(kChamferTitleText));
  EXPECT_NE(titles[0], LanguageText(kBlendTitleText));
  ASSERT_EQ(BlendPointRadii().size(), 2u);
  EXPECT_EQ(BlendPointRadii()[0], 1);
  EXPECT_EQ(BlendPointRadii()[1], 4);
  event.Destroy();
}

TEST_F(VariableToolTest, TheFixedWidthToolRoundsWithTheRadiusOfItsWidth) {
  SolidTools().chainDist = std::sqrt(2.0);  // radius 1 across a right angle
  SolidTools().smoothChain = 0;
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  ASSERT_EQ(CreateEdgeBlend(picks, 0, kVariableWidthForm), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->data.S2, 1);
  EXPECT_NEAR(Volume(feature), 1000 - (1 - std::numbers::pi / 4) * 10, 1e-2);
}

TEST_F(VariableToolTest, ThePathToolHoldsTheBlendToTheCurve) {
  SetGuideCrossingsHook(CurvePlaneCrossings);
  LineClass* guide = LineClass::ConstructFromTwoPoints(Pt3D{10, 7, -1}, Pt3D{10, 7, 11});
  list_.Append(guide);
  SolidTools().smoothChain = 0;
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  EXPECT_EQ(CreatePathBlend(picks, nullptr), 0);
  ASSERT_EQ(CreatePathBlend(picks, guide), 1);
  SetGuideCrossingsHook(nullptr);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->data.S4, 21);
  EXPECT_NEAR(Volume(feature), 1000 - (1 - std::numbers::pi / 4) * 90, 1e-2);
}

// The curve tool's blend of the picked edge: subtype 236 of method 6, the
// edge's id its first reference, the block its first parent and the curve
// its second, rebuilt by the radius-law fillet: a guide on the face x = 10
// from 1 to 2 away from the edge, or the graph of the radius from 1 to 2,
// rounds it with radii from 1 to 2 (10 (1 - pi/4) 7 / 3 taken). One undo
// group; undone, the block shows again and the blend is gone. Without a
// curve, or with an edge that names nothing, nothing is built.
TEST_F(VariableToolTest, TheCurveToolBlendsTheEdgeAsItsCurveGuides) {
  SetGuideCrossingsHook(CurvePlaneCrossings);
  const std::vector<PickRecord> picks{VariableBlendToolsPick(block, vertical)};
  EXPECT_EQ(CreateCurveBlend(picks, nullptr), 0);
  LineClass* onFace = LineClass::ConstructFromTwoPoints(Pt3D{10, 9, 0}, Pt3D{10, 8, 10});
  list_.Append(onFace);
  const std::vector<PickRecord> noEdge{VariableBlendToolsPick(block, -1)};
  EXPECT_EQ(CreateCurveBlend(noEdge, onFace), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  LineClass* graph = LineClass::ConstructFromTwoPoints(Pt3D{2, 1, 0}, Pt3D{7, 2, 0});
  list_.Append(graph);
  for (LineClass* guide : {onFace, graph}) {
    SCOPED_TRACE(guide == onFace ? "a guide on a face" : "a radius graph");
    ASSERT_EQ(CreateCurveBlend(picks, guide), 1);
    SolidClass* feature = Last(236);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->data.S1, 6);
    EXPECT_EQ(feature->data.auxIndex, vertical);
    EntData* first = nullptr;
    EntData* second = nullptr;
    EXPECT_EQ(LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &first), 1);
    EXPECT_EQ(LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 2, &second), 1);
    EXPECT_EQ(first, block);
    EXPECT_EQ(second, guide);
    EXPECT_NEAR(1000 - Volume(feature), 10 * (1 - std::numbers::pi / 4) * 7 / 3, 1e-4);
    EXPECT_EQ(block->Header.Member, 1);
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    gUndo->PerformUndo(0);
    EXPECT_EQ(block->Header.Member, 0);
    EXPECT_TRUE(feature->Header.Deleted);
    undo_.ClearAll();
  }
  EXPECT_TRUE(boxes.empty());
  SetGuideCrossingsHook(nullptr);
}

TEST(FixedWidthTool, StartsFromAWidthThatFitsTheUnit) {
  struct Row {
    double stored;
    LengthUnit unit;
    double width;
  };
  for (const Row& row : {Row{2, kUnitMillimetre, 2}, Row{0, kUnitMillimetre, 10 / 25.4}, Row{-1, kUnitCentimetre, 1 / 2.54},
                         Row{0, kUnitInch, 0.5}, Row{0, kUnitFoot, 0.5}}) {
    SCOPED_TRACE(row.unit);
    EXPECT_NEAR(StartingWidth(row.stored, row.unit), row.width, 1e-12);
  }
}

TEST(SnapKindOff, PutsTheKindBackHoweverTheInputEnds) {
  SCData assistant;
  SCData* saved = gSCData;
  gSCData = &assistant;
  for (short was : {0, 1}) {
    SCOPED_TRACE(was);
    assistant.SetFlag(-kBlendPointSnapKind, was, 0);
    {
      SnapKindOff off(kBlendPointSnapKind);
      EXPECT_EQ(assistant.IsFlagSet(-kBlendPointSnapKind), 0);
    }
    EXPECT_EQ(assistant.IsFlagSet(-kBlendPointSnapKind), was);
  }
  gSCData = saved;
}

}  // namespace

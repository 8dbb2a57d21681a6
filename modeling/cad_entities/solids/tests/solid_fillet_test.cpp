// The rounded-edge feature rebuilt from its parent: the attempts it makes,
// the ids it carries, its failures (one report, the old body kept), the
// user's interrupt; and the arrays of a feature's tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidArrays.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// These numbers must match what the rebuild code looks for: 53 is the link kind that ties a
// rounding feature to its parent. The other two are the role codes this file passes for the solid
// being altered (4) and for a further input such as a tool (1).
constexpr std::uint8_t kSolidFilletFilletLink = 53;
constexpr std::uint8_t kSolidFilletStateLink = 4;
constexpr std::uint8_t kSolidFilletInputLink = 1;
const double kSolidFilletQuarter = 1 - std::numbers::pi / 4;  // what rounding a unit corner takes per unit length

// Answers -1 when the entity has no body or the measuring fails. A missing body then shows up as a
// wrong volume in the calling check, not as a null access.
double SolidFilletVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// The ids come back sorted because the callers hand them to std::includes, which needs both ranges
// in order. An entity without a body gives an empty list.
std::vector<int> SolidFilletIds(EntData* e, std::int16_t kind) {
  std::vector<int> ids;
  if (kern::Body* body = GetAcisEntity(e)) CollectTopologyIds(body, kind, ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Counts the captured lines that mention a message box, at most one per line. The tests create
// their LogCapture just before the call they examine, so boxes from the setup do not add to the
// count.
int SolidFilletReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// Stands in for the user's key press: the kernel polls the function below, and a test raises the
// flag to stop the work. SetUp lowers it again, so one test's interrupt cannot reach the next.
bool gSolidFilletStop = false;
bool SolidFilletStopPeek() { return gSolidFilletStop; }

// The id of the edge of the entity's body whose middle is at the point.
int SolidFilletEdgeIdAt(EntData* e, const kern::Pt& middle) {
  // The entity must already have a body, since it is dereferenced without a test. Edges are told
  // apart by the point at half their parameter range, which on a straight block edge is its
  // geometric middle.
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return GetTopologyId(edge);
  }
  // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with the id
  // -1 and later checks may fail as well. The first message is the one to read.
  ADD_FAILURE() << "no edge there";
  return -1;
}

// Middles of edges of the 10 x 10 x 10 parent block. The vertical edge runs from z 0 to 10 at x =
// y = 10, and the two top edges meet it at (10,10,10), so rounding all three makes a corner patch
// there.
const kern::Pt kSolidFilletVertical{10, 10, 5};
const kern::Pt kTopX{5, 10, 10};
const kern::Pt kTopY{10, 5, 10};
const kern::Pt kSolidFilletBottomOpposite{0, 5, 0};  // shares no vertex with kSolidFilletVertical

// Gives each test a block with sides of 10 as parent and an empty rounding feature linked to it. A
// test adds records with Round, sets options on the feature's data and then calls the rebuild.
class FilletTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The operations table is shared by the whole program, so it is copied before the rounding
    // operations are installed, and TearDown puts the copy back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gSolidFilletStop = false;
    SetAcisInterruptPeek(SolidFilletStopPeek);
    parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    feature = new SolidClass;
    feature->Header.SubType = 235;
    list_.Append(feature);
    LINK_AddLink(parent, feature, kSolidFilletFilletLink, 0, kSolidFilletStateLink);
  }
  void TearDown() override {
    // The peek is cleared before the base class takes its document down, so that work can no
    // longer be stopped by a flag a test left raised.
    SetAcisInterruptPeek(nullptr);
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  // A record for the parent's edge at the point, with its faces' ids.
  void Round(const kern::Pt& middle, double radius, double endRadius = 0, std::int16_t chain = 0) {
    // The record holds the edge id and the ids of both adjoining faces, so the edge can still be
    // found by its faces when its own id is gone. The edge must therefore lie between two faces.
    // The end radius is stored even when it is 0.
    const int id = SolidFilletEdgeIdAt(parent, middle);
    int f1 = -1, f2 = -1;
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    SetBlendEdge(feature, id, f1, f2, radius, chain);
    feature->SetFeatureParam(2, id, 0, endRadius);
  }
  // The feature already holds a body that failures must leave.
  void GiveFeatureABody() {
    // A unit cube far from the parent. Its volume of 1 cannot be mistaken for the parent's 1000 or
    // for a rounded block, so a check for 1 proves that the old body is still there.
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, feature, 1);
  }

  SolidRebuildGroups saved_;
  SolidClass* parent = nullptr;
  SolidClass* feature = nullptr;
};

TEST_F(FilletTest, OneEdgeCarriesTheParentsFaceIdsAndUntouchedEdgeIds) {
  Round(kSolidFilletVertical, 1);
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  EXPECT_NEAR(SolidFilletVolume(feature), 1000 - kSolidFilletQuarter * 10, 1e-6);
  // A block has six faces. All six ids must come back in the result, and the new cylindrical face
  // adds a seventh, which must not reuse one of the six.
  const std::vector<int> before = SolidFilletIds(parent, kIdFaces);
  const std::vector<int> after = SolidFilletIds(feature, kIdFaces);
  EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
  EXPECT_EQ(after.size(), 7u) << "the rounding face gets an id of its own";
  std::vector<int> edgesBefore = SolidFilletIds(parent, kIdEdges);
  const int rounded = SolidFilletEdgeIdAt(parent, kSolidFilletVertical);
  // The rounded edge vanishes from the body, so its id is taken out of the expected list first.
  // The other eleven ids must survive, although the edges next to the rounding are cut shorter.
  edgesBefore.erase(std::find(edgesBefore.begin(), edgesBefore.end(), rounded));
  const std::vector<int> edgesAfter = SolidFilletIds(feature, kIdEdges);
  EXPECT_TRUE(std::includes(edgesAfter.begin(), edgesAfter.end(), edgesBefore.begin(), edgesBefore.end()));
  EXPECT_EQ(std::count(edgesAfter.begin(), edgesAfter.end(), rounded), 0);
}

// Rows of features that rebuild: the attempt each takes shows in the volume.
struct SuccessRow {
  const char* name;
  std::vector<std::pair<kern::Pt, double>> records;
  std::int16_t form = 0;   // option 0
  std::int16_t option3 = 0;
  double setback = 0;      // value 1
  // One end radius serves all the records of a row, since the test passes it to each call of
  // Round. It matters to the two-end form, which runs from the record's radius to this one.
  double endRadius = 0;
  int faces;
  double volume;           // < 0 not checked
};

class FilletRows : public FilletTest, public testing::WithParamInterface<SuccessRow> {};

// Each row must rebuild without a message box. The face count tells which shape was made, and the
// volume tells which radii were used.
TEST_P(FilletRows, Rebuilds) {
  const SuccessRow& row = GetParam();
  for (const auto& [middle, radius] : row.records) Round(middle, radius, row.endRadius);
  feature->data.S1 = row.form;
  feature->data.S4 = row.option3;
  feature->data.params[1] = row.setback;
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  EXPECT_EQ(SolidFilletReports(log), 0);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), static_cast<size_t>(row.faces));
  if (row.volume >= 0) {
    EXPECT_NEAR(SolidFilletVolume(feature), row.volume, 1e-5);
  }
  // The modeller's tolerances are global. An attempt that loosens them has to put them back, or
  // later operations on other solids would run with the wrong precision.
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  EXPECT_EQ(kern::ResFit(), kern::DefaultResFit);
}

// Each rounding of radius r along 10 units takes r * r * 0.2146 * 10. Radii 1 and 2 take 2.146 and
// 8.584, which leaves about 989.27. Each rounded edge adds one face, so two give 8. The plain
// corner has 6 + 3 + 1 = 10 faces, and the set-back one 6 + 3 + 3 = 12. In the help-edge row the
// last radius, 1, goes to both edges.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FilletRows,
    testing::Values(
        SuccessRow{"same_radius", {{kSolidFilletVertical, 1}, {kSolidFilletBottomOpposite, 1}}, 0, 0, 0, 0, 8, 1000 - 2 * kSolidFilletQuarter * 10},
        SuccessRow{"per_record_radii", {{kSolidFilletVertical, 1}, {kSolidFilletBottomOpposite, 2}}, 0, 0, 0, 0, 8,
                   1000 - kSolidFilletQuarter * 10 - 4 * kSolidFilletQuarter * 10},
        SuccessRow{"by_record_form", {{kSolidFilletVertical, 1}, {kSolidFilletBottomOpposite, 1}}, 0, 22, 0, 0, 8, 1000 - 20 * kSolidFilletQuarter},
        SuccessRow{"corner", {{kSolidFilletVertical, 1}, {kTopX, 1}, {kTopY, 1}}, 0, 0, 0, 0, 10, -1},
        // The corner set back: the three sectors of its patch stand for the
        // kernel's own corner.
        SuccessRow{"setback_corner", {{kSolidFilletVertical, 1}, {kTopX, 1}, {kTopY, 1}}, 0, 0, 2.5, 0, 12, -1},
        SuccessRow{"two_end", {{kSolidFilletVertical, 1}}, 4, 0, 0, 2, 7, -1},
        // The help-edge form rounds with the last record's radius.
        SuccessRow{"help_edge", {{kSolidFilletVertical, 2}, {kSolidFilletBottomOpposite, 1}}, 0, 20, 0, 0, 8, 1000 - 2 * kSolidFilletQuarter * 10}),
    [](const testing::TestParamInfo<SuccessRow>& info) { return info.param.name; });

TEST_F(FilletTest, ARecordWhoseEdgeIdIsGoneFindsTheEdgeByItsFaces) {
  // The record gets an edge id the parent does not have but the correct two face ids. Two
  // adjoining faces of a block share exactly one edge, so the pair is enough to find it, and the
  // volume shows that the right size was rounded.
  const int id = SolidFilletEdgeIdAt(parent, kSolidFilletVertical);
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  SetBlendEdge(feature, 987654, f1, f2, 1, 0);
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  EXPECT_NEAR(SolidFilletVolume(feature), 1000 - kSolidFilletQuarter * 10, 1e-6);
}

// Rows that fail: one report, the feature's old body kept.
struct SolidFilletFailureRow {
  const char* name;
  std::vector<std::pair<kern::Pt, double>> records;  // empty: a record naming nothing
  std::int16_t form = 0, option1 = 0, option3 = 0;
  double value2 = 0, endRadius = 0;
  // Tells two kinds of empty row apart: true leaves the feature without a record, false gives it
  // one record whose edge and face ids are all unknown.
  bool noRecords = false;
  std::uint32_t says = 0;  // the text the report shows (by its id while no language table is loaded)
  double setback = 0;      // value 1
};

class FilletFailures : public FilletTest, public testing::WithParamInterface<SolidFilletFailureRow> {};

// Whatever the cause, a failed rebuild must answer 0, show one box and leave the feature as it
// was.
TEST_P(FilletFailures, ReportOnceAndKeepTheOldBody) {
  const SolidFilletFailureRow& row = GetParam();
  for (const auto& [middle, radius] : row.records) Round(middle, radius, row.endRadius);
  if (row.records.empty() && !row.noRecords) SetBlendEdge(feature, 987654, 987655, 987656, 1, 0);
  feature->data.S1 = row.form;
  feature->data.S2 = row.option1;
  feature->data.S4 = row.option3;
  feature->data.params[2] = row.value2;
  feature->data.params[1] = row.setback;
  // The old body is given before the rebuild and its address kept. Comparing the pointer
  // afterwards proves that the very same body stayed bound, which a check of the volume alone
  // could not.
  GiveFeatureABody();
  kern::Body* old = GetAcisEntity(feature);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFilletFeature(feature), 0);
  EXPECT_EQ(SolidFilletReports(log), 1);
  if (row.says) {
    // With no language table loaded, a text appears in the log as its number after a '#', so the
    // test looks for that form. Rows with 0 in says only ask for one box, whatever its text.
    EXPECT_TRUE(log.Contains("#" + std::to_string(row.says)));
  }
  EXPECT_EQ(GetAcisEntity(feature), old);
  EXPECT_NEAR(SolidFilletVolume(feature), 1, 1e-9);
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  EXPECT_EQ(kern::ResFit(), kern::DefaultResFit);
}

// A radius or width of 40 cannot fit on a block with sides of 10. In per_record_too_large the
// first edge alone would succeed, so the row also shows that a partly rounded body is not kept.
// The last row's two edges share no vertex and so cannot form one chain.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FilletFailures,
    testing::Values(SolidFilletFailureRow{"no_records", {}, 0, 0, 0, 0, 0, true, kFilletNoEdgesText},
                    SolidFilletFailureRow{"edge_and_faces_gone", {}, 0, 0, 0, 0, 0, false, kFilletNoEdgesText},
                    SolidFilletFailureRow{"radius_too_large", {{kSolidFilletVertical, 40}}},
                    SolidFilletFailureRow{"per_record_too_large", {{kSolidFilletVertical, 1}, {kSolidFilletBottomOpposite, 40}}},
                    SolidFilletFailureRow{"hold_line_without_guide", {{kSolidFilletVertical, 1}}, 0, 0, 21, 0, 0, false, kHoldLineNoGuideText},
                    SolidFilletFailureRow{"help_edge_too_large", {{kSolidFilletVertical, 40}}, 0, 0, 20, 0, 0, false, 0},
                    SolidFilletFailureRow{"fixed_width_too_wide", {{kSolidFilletVertical, 40}}, 0, 1, 0, 0, 0, false, 0},
                    SolidFilletFailureRow{"elliptical_edge_gone", {}, 0, 0, 0, 0.5, 0, false, kFilletNoEdgesText},
                    SolidFilletFailureRow{"two_end_without_end_radius", {{kSolidFilletVertical, 1}}, 4, 0, 0, 0, 0, false,
                               kFilletRadiusText},
                    SolidFilletFailureRow{"two_end_not_one_chain", {{kSolidFilletVertical, 1}, {kSolidFilletBottomOpposite, 1}}, 4, 0, 0, 0, 2, false,
                               kFilletChainText}),
    [](const testing::TestParamInfo<SolidFilletFailureRow>& info) { return info.param.name; });

// The corner set back takes more than the kernel's own corner and less than
// the corner rounded as far as the setback.
TEST_F(FilletTest, ASetBackCornerLiesBetweenTheKernelsCornerAndOneRoundedAsFar) {
  const auto rounded = [&](double radius, double setback) {
    // The same feature is rebuilt several times, so the old records are dropped first and the
    // setback is written on each run, even when it is 0. Otherwise a run could inherit the sizes
    // of the one before.
    feature->data.features.clear();
    for (const kern::Pt& middle : {kSolidFilletVertical, kTopX, kTopY}) Round(middle, radius, 0);
    feature->data.params[1] = setback;
    EXPECT_EQ(RebuildFilletFeature(feature), 1);
    return SolidFilletVolume(feature);
  };
  // Less volume means more material taken. The order checked is far < setBack < own, with a margin
  // of 0.001 on both sides so that measuring noise cannot satisfy it.
  const double own = rounded(1, 0), setBack = rounded(1, 2.5), far = rounded(2.5, 0);
  EXPECT_LT(setBack, own - 1e-3);
  EXPECT_GT(setBack, far + 1e-3);

  // A setback shorter than the rounding's own corner: the edges are rounded
  // with the kernel's corner, and one box names the corner kept so.
  zoltest::LogCapture log;
  // The volume is a little under 1000, so the relative tolerance comes to about 0.001. The helper
  // still expects the answer 1 here: a box may accompany a rebuild that succeeds.
  EXPECT_NEAR(rounded(1, 0.5), own, 1e-6 * own);
  EXPECT_EQ(SolidFilletReports(log), 1);
  EXPECT_TRUE(log.Contains("#" + std::to_string(kSetbackKeptText))) << "the box names the corners kept";
  EXPECT_TRUE(log.Contains("too short"));
}

TEST_F(FilletTest, WithoutAParentNothingHappensAndNothingIsSaid) {
  // The record is made while the link still exists, because Round reads the edge from the parent.
  // The missing link is then the only thing that can stop the rebuild.
  Round(kSolidFilletVertical, 1);
  LINK_RemoveLinks(feature, false, false);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFilletFeature(feature), 0);
  EXPECT_EQ(SolidFilletReports(log), 0);
  EXPECT_EQ(GetAcisEntity(feature), nullptr);
}

TEST_F(FilletTest, TheUsersInterruptEndsTheRebuildSilently) {
  Round(kSolidFilletVertical, 1);
  Round(kSolidFilletBottomOpposite, 2);
  GiveFeatureABody();
  kern::Body* old = GetAcisEntity(feature);
  // Raised only after the records and the old body are in place, so the interrupt falls in the
  // rebuild and not in the setup.
  gSolidFilletStop = true;
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFilletFeature(feature), 0);
  EXPECT_EQ(SolidFilletReports(log), 0);
  EXPECT_EQ(GetAcisEntity(feature), old);
  // The answer 0 is the same as for a failure, so this code is what tells a caller that the user
  // stopped the work.
  EXPECT_EQ(globals->KernelInterrupt, kErrorInterrupted);
}

TEST_F(FilletTest, TheFeatureRebuildsThroughItsSolid) {
  Round(kSolidFilletVertical, 1);
  // Goes through the solid's general Rebuild, not the rounding function directly. The feature's
  // subtype has to lead to the operations that SetUp installed, and the volume proves that the
  // rounding ran.
  ASSERT_GT(feature->Rebuild(), 0);
  EXPECT_NEAR(SolidFilletVolume(feature), 1000 - kSolidFilletQuarter * 10, 1e-6);
}

TEST_F(FilletTest, EdgeQueriesOnABlockAndARoundedBlock) {
  // On a sharp block no edge continues smoothly into another, so a chain started at the vertical
  // edge holds that edge alone.
  const int vertical = SolidFilletEdgeIdAt(parent, kSolidFilletVertical);
  EXPECT_EQ(CanBlendEdge(parent, vertical), 1);
  EXPECT_EQ(CanBlendEdge(parent, 987654), 0);
  std::vector<int> chain;
  ASSERT_EQ(CollectSmoothChainIds(parent, 0, vertical, &chain), 1);
  EXPECT_EQ(chain, std::vector<int>{vertical});

  Round(kSolidFilletVertical, 1);
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  // The straight edge where the rounding leaves the face y = 10 is tangent.
  const int tangent = SolidFilletEdgeIdAt(feature, {9, 10, 5});
  EXPECT_EQ(CanBlendEdge(feature, tangent), 0);
  // The rounding of radius 1 shortens the top edge from 10 to 9, which moves its middle to x =
  // 4.5. The chain now runs from this edge over the arc to the shortened edge along y, three ids
  // in that order.
  const int topX = SolidFilletEdgeIdAt(feature, {4.5, 10, 10});
  chain.clear();
  ASSERT_EQ(CollectSmoothChainIds(feature, 0, topX, &chain), 1);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0], topX);
  EXPECT_EQ(chain[2], SolidFilletEdgeIdAt(feature, {10, 4.5, 10}));
  EXPECT_EQ(IsRightAngleEdge(GetAcisEntity(parent), {FindEdgeById(GetAcisEntity(parent), vertical, false)}), 1);
}

TEST_F(FilletTest, EdgeFaceIdsOfAnEdgeWithOneFaceAndWithoutIds) {
  // Each edge of a lone triangle borders one face. The answer is then 0, the first id is filled in
  // and the second keeps the value it had before the call.
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, sheet).ok());
  AssignEntityIds(sheet.get(), 1);
  int id1 = 7, id2 = 8;
  EXPECT_EQ(GetEdgeFaceIds(kern::Edges(*sheet)[0], &id1, &id2), 0);
  EXPECT_EQ(id1, GetTopologyId(kern::Faces(*sheet)[0]));
  EXPECT_EQ(id2, 8);
  // Set back to 7 because the call above overwrote it; a null edge must leave both values alone.
  id1 = 7;
  EXPECT_EQ(GetEdgeFaceIds(kern::Ref{}, &id1, &id2), 0);
  EXPECT_EQ(id1, 7);

  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{1, 1, 1}, block).ok());
  // No ids were assigned to this block. The answer 1 says only that the edge has two faces, while
  // both ids come back as -1, so a caller has to check the ids as well.
  EXPECT_EQ(GetEdgeFaceIds(kern::Edges(*block)[0], &id1, &id2), 1);
  EXPECT_EQ(id1, -1);
  EXPECT_EQ(id2, -1);
}

// Arrays of a feature's tool around the parent block.
class ArrayTest : public FilletTest {
 protected:
  // A union or subtraction feature of the parent with the tool, and the
  // array solid over it.
  SolidClass* Array(std::uint8_t arraySubtype, std::uint8_t featureSubtype, EntData* tool) {
    // Builds two levels of links. The combining feature gets the parent as state and the tool as
    // input; the array gets the parent as state and that feature as input. Subtype 200 means union
    // and any other value subtraction; 209 means polar and any other value rectangular.
    auto* combined = new SolidClass;
    combined->Header.SubType = featureSubtype;
    list_.Append(combined);
    const std::uint8_t kind = featureSubtype == 200 ? LINK_SOLID_UNION : LINK_SOLID_SUBTRACT;
    LINK_AddLink(parent, combined, kind, 0, kSolidFilletStateLink);
    LINK_AddLink(tool, combined, kind, 0, kSolidFilletInputLink);
    auto* array = new SolidClass;
    array->Header.SubType = arraySubtype;
    list_.Append(array);
    const std::uint8_t arrayKind = arraySubtype == 209 ? LINK_SOLID_POLAR_ARRAY : LINK_SOLID_RECT_ARRAY;
    LINK_AddLink(parent, array, arrayKind, 0, kSolidFilletStateLink);
    LINK_AddLink(combined, array, arrayKind, 0, kSolidFilletInputLink);
    return array;
  }
};

TEST_F(ArrayTest, PolarArrayAddsTheTurnedCopies) {
  // The tool spans x 8 to 12, so a piece of 2 x 2 x 2 = 8 sticks out of the block. Four instances
  // over 360 degrees about (5,5) stand 90 degrees apart. The three turned ones are added to the
  // parent, which gives 1024; the unturned one is not.
  SolidClass* array = Array(209, 200, BlockSolid({8, 4, 0}, {12, 6, 2}, 120));
  array->data.S1 = 4;
  array->data.params[0] = 360;
  array->data.xDir = {0, 0, 1};
  array->data.point1 = {5, 5, 0};
  ASSERT_EQ(PolarFeatureArray(array), 1);
  EXPECT_NEAR(SolidFilletVolume(array), 1000 + 3 * 8, 1e-6);
}

TEST_F(ArrayTest, RectangularArrayCutsEveryCopy) {
  // The tool reaches from z 8 past the top at 10, so each 1 x 1 copy cuts 2. With steps of 3 from
  // 1, two or three copies end at 5 or 8, inside the block and apart from each other. All six
  // places are cut, the first included, which leaves 988.
  SolidClass* array = Array(208, 201, BlockSolid({1, 1, 8}, {2, 2, 11}, 120));
  array->data.S1 = 2;
  array->data.S2 = 3;
  array->data.params[0] = 3;
  array->data.params[1] = 3;
  // Asked first on purpose: the polar function must refuse these links and leave the array fit for
  // the rectangular call that follows.
  ASSERT_EQ(PolarFeatureArray(array), 0) << "not a polar array's links";
  ASSERT_EQ(RectFeatureArray(array), 1);
  EXPECT_NEAR(SolidFilletVolume(array), 1000 - 6 * 2, 1e-6);
}

struct ArrayFailureRow {
  const char* name;
  std::int16_t count;
  bool wireTool;
};

class ArrayFailures : public ArrayTest, public testing::WithParamInterface<ArrayFailureRow> {};

TEST_P(ArrayFailures, ReportOnceAnswerZeroAndKeepTheOldBody) {
  EntData* tool = BlockSolid({8, 4, 0}, {12, 6, 2}, 120);
  if (GetParam().wireTool) {
    // The wire runs from inside the block to outside it and encloses no volume, so it cannot be
    // subtracted as a solid. release() hands the body over to the tool entity, so the local
    // pointer no longer frees it.
    kern::BodyPtr wire;
    ASSERT_TRUE(kern::PolylineWire({{2, 2, 2}, {20, 20, 20}}, wire).ok());
    ReplaceAcisEntity(tool, wire.release(), 1);
  }
  SolidClass* array = Array(209, 201, tool);
  array->data.S1 = GetParam().count;
  array->data.params[0] = 360;
  array->data.xDir = {0, 0, 1};
  SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
  CopyAcisEntity(old, array, 1);
  zoltest::LogCapture log;
  EXPECT_EQ(PolarFeatureArray(array), 0);
  EXPECT_EQ(SolidFilletReports(log), 1);
  EXPECT_NEAR(SolidFilletVolume(array), 1, 1e-9);
}

// The first three rows use a good tool, so the count alone is at fault. The last uses the count 4,
// which works in the polar test above, so there the wire is the only cause.
INSTANTIATE_TEST_SUITE_P(Rows, ArrayFailures,
                         testing::Values(ArrayFailureRow{"no_instances", 0, false},
                                         ArrayFailureRow{"negative_count", -3, false},
                                         ArrayFailureRow{"too_many", 20000, false},
                                         ArrayFailureRow{"copies_fail_to_combine", 4, true}),
                         [](const testing::TestParamInfo<ArrayFailureRow>& info) { return info.param.name; });

}  // namespace

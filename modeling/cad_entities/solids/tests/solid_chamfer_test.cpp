// The bevelled-edge features rebuilt from their parent: the widths each
// kind takes from its records, reversal, the forms that cannot be made, and
// failures (one report, the old body kept).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "cad_entities/solids/SolidCornerChamfer.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidVariableFillet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

// Put on the link from the parent to the feature, through which the rebuild finds the solid to
// bevel.
constexpr std::uint8_t kSolidChamferStateLink = 4;

// Gives -1 for a missing body or a failed measurement, so neither can match an expected volume.
double SolidChamferVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

int SolidChamferReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// Finds an edge by the point at half its length, within 1e-6. The entity must have a body, since
// it is used without a check.
bool HasEdgeAt(EntData* e, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return true;
  }
  return false;
}

// Tests name edges by their middles because the ids are not known beforehand. When no edge
// matches, the test is marked as failed and goes on with -1.
int EdgeIdAt(EntData* e, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return GetTopologyId(edge);
  }
  ADD_FAILURE() << "no edge there";
  return -1;
}

// The middles of the edge at x = 10, y = 10 and of the bottom edge at x = 0. These two share no
// vertex, so their bevels do not meet.
const kern::Pt kVertical{10, 10, 5};
const kern::Pt kBottomOpposite{0, 5, 0};

// Links a parent cube of volume 1000 to a feature that has no body yet. A test sets the feature's
// subtype and mode, adds records that name edges or faces of the parent, and rebuilds; the
// bevelled copy lands in the feature.
class ChamferTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The table is shared by the whole program, so it is copied before the operations are
    // installed and put back in TearDown.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    feature = new SolidClass;
    list_.Append(feature);
    LINK_AddLink(parent, feature, LINK_SOLID_FILLET, 0, kSolidChamferStateLink);
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  // A record for the parent's edge at the point with the four values.
  int Record(const kern::Pt& middle, double a, double b = 0, double c = 0, double d = 0, bool reversed = false) {
    // The record holds the edge's id and the ids of the two faces beside it, all read from the
    // parent's body. The first value goes in twice, as the width of the blend edge and as the
    // first of the four parameters.
    const int id = EdgeIdAt(parent, middle);
    int f1 = -1, f2 = -1;
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    // Adds the record that the two calls below then address by the edge's id.
    SetBlendEdge(feature, id, f1, f2, a, 0);
    feature->SetFeatureParams4(id, a, b, c, d);
    if (reversed) feature->SetFeatureFlag(id, 1);
    return id;
  }
  // The id of the face z = 10, the face two of its edges share.
  int TopFaceId() {
    int f1 = -1, f2 = -1, g1 = -1, g2 = -1;
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, EdgeIdAt(parent, {5, 10, 10}), &f1, &f2), 1);
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, EdgeIdAt(parent, {10, 5, 10}), &g1, &g2), 1);
    // The edges at y = 10 and x = 10 on top have the top face in common and differ in the other
    // one. If f1 is not beside the second edge, the shared face must be f2.
    return (f1 == g1 || f1 == g2) ? f1 : f2;
  }
  // A unit cube far from the parent, whose volume of 1 shows at once that the old body is still
  // there.
  void GiveFeatureABody() {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, feature, 1);
  }

  SolidRebuildGroups saved_;
  SolidClass* parent = nullptr;
  SolidClass* feature = nullptr;
};

struct Row {
  const char* name;
  std::uint8_t subtype;
  std::int16_t mode;
  // Their meaning depends on subtype and mode: widths on the two sides, a width and an angle, or
  // such values for the start and then the end.
  double a, b, c, d;
  double volume;
};

class ChamferRows : public ChamferTest, public testing::WithParamInterface<Row> {};

TEST_P(ChamferRows, BevelTheEdgeByItsWidths) {
  const Row& row = GetParam();
  feature->Header.SubType = row.subtype;
  feature->data.S2 = row.mode;
  feature->data.S3 = 1;  // remote intersections asked, and switched off after
  Record(kVertical, row.a, row.b, row.c, row.d);
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildChamferFeature(feature), 1);
  EXPECT_EQ(SolidChamferReports(log), 0);
  // The cube has six faces and one bevel adds the seventh.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 7u);
  EXPECT_NEAR(SolidChamferVolume(feature), row.volume, 1e-6);
  // Starts at -1, so the check for 0 cannot pass on the starting value.
  double remote = -1;
  ASSERT_TRUE(kern::GetOption("bl_remote_ints", remote).ok());
  EXPECT_EQ(remote, 0);
}

const double kTan60 = std::sqrt(3.0);

// One edge is 10 long, so equal widths of 1 take 1 x 1 / 2 x 10 = 5 and leave 995. Widths 1 and 2
// take 10, and width 2 at 45 degrees has a second leg of 2 and takes 20. At 60 degrees that leg is
// 2 x 1.732 and about 34.64 goes. For start_to_end the mean of (1 + t)^2 is 7 / 3, so 5 x 7 / 3 is
// taken and about 988.33 stays.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChamferRows,
    testing::Values(Row{"equal", 211, 0, 1, 0, 0, 0, 995}, Row{"two_distances", 211, 20, 1, 2, 0, 0, 990},
                    Row{"distance_angle_45", 175, 0, 2, 45, 0, 0, 980},
                    Row{"distance_angle_60", 175, 0, 2, 60, 0, 0, 1000 - 2 * 2 * kTan60 * 5},
                    Row{"distance_angle_120", 175, 0, 2, 120, 0, 0, 1000 - 2 * 2 / kTan60 * 5},
                    Row{"start_end_equal", 176, 0, 1, 1, 0, 0, 995},
                    Row{"variable_equal_ends", 176, 30, 1, 2, 1, 2, 990},
                    Row{"variable_angle_equal_ends", 175, 40, 2, 45, 2, 45, 980},
                    // Widths running straight from start to end on each side
                    // of the edge (10 long, faces at right angles): the
                    // ruled bevel takes 10 / 2 times the mean of a(t) b(t).
                    Row{"start_to_end", 176, 0, 1, 2, 0, 0, 1000 - 5 * (1 + 1 + 1.0 / 3)},
                    Row{"variable_two_distances", 176, 30, 1, 2, 3, 0.5, 1000 - 5 * (2 + 1.25 - 1)},
                    Row{"variable_distance_angle", 175, 40, 2, 45, 1, 60,
                        1000 - 5 * (4 + (2 * (kTan60 - 2) - 2) / 2 - (kTan60 - 2) / 3)}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// Which face takes the first width: reversal swaps the sides, value 6 turns
// the flag's sense round.
TEST_F(ChamferTest, ReversalSwapsTheSides) {
  feature->Header.SubType = 211;
  // This mode takes two different widths. With equal ones a swap of the sides could not be seen.
  feature->data.S2 = 20;
  struct Case {
    bool reversed;
    double value6;
    bool swapped;
  };
  // The test does not assume which face gets the first width. The plain case sets this, so it has
  // to come first in the list for the others to be compared with it.
  bool plainOnX = false;
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.reversed << " " << c.value6);
    // Each round works with one record; without this the records of earlier rounds would still be
    // there.
    feature->data.features.clear();
    feature->data.params[6] = c.value6;
    Record(kVertical, 1, 2, 0, 0, c.reversed);
    ASSERT_EQ(RebuildChamferFeature(feature), 1);
    EXPECT_NEAR(SolidChamferVolume(feature), 990, 1e-6);
    const bool onX = HasEdgeAt(feature, {10, 9, 5});  // the width 1 lies on the face x = 10
    // On the face x = 10 the bevel ends at y = 9 if the width there is 1 and at y = 8 if it is 2,
    // so exactly one of the two edges must exist.
    EXPECT_EQ(onX, !HasEdgeAt(feature, {10, 8, 5}));
    if (!c.reversed && c.value6 == 0) plainOnX = onX;
    EXPECT_EQ(onX, c.swapped ? !plainOnX : plainOnX);
  }
}

TEST_F(ChamferTest, AFaceRecordStandsForTheFacesEdges) {
  feature->Header.SubType = 211;
  // With option 0 set to 1, the id in a record names a face and not an edge.
  feature->data.S1 = 1;
  // A face has no pair of faces beside it, so both places hold -1.
  SetBlendEdge(feature, TopFaceId(), -1, -1, 1, 0);
  ASSERT_EQ(RebuildChamferFeature(feature), 1);
  // Six faces and a bevel on each of the four top edges.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 10u);
  // Four bevels of 5 take 20, but at each top corner two of them overlap in a volume of 1 / 3,
  // counted twice. Giving back 4 / 3 leaves about 981.33.
  EXPECT_NEAR(SolidChamferVolume(feature), 1000 - 20 + 4.0 / 3, 1e-6);
}

struct FailureRow {
  const char* name;
  std::uint8_t subtype;
  // The mode goes into S2 and option0 into S1, where 1 makes the records name faces.
  std::int16_t mode, option0;
  double a, b, c, d;
  int records;  // 0 none, 1 the vertical edge, 2 a record naming nothing, 3 the top face and one naming nothing
  // The number of the text the box must show, or 0 when that number is not checked.
  std::uint32_t says;
  const char* reason = nullptr;  // the kernel's, kept in the box
};

class ChamferFailures : public ChamferTest, public testing::WithParamInterface<FailureRow> {};

// The feature has an old body before the rebuild. Each row must answer 0, show exactly one box and
// leave that body in place.
TEST_P(ChamferFailures, ReportOnceAndKeepTheOldBody) {
  const FailureRow& row = GetParam();
  feature->Header.SubType = row.subtype;
  feature->data.S1 = row.option0;
  feature->data.S2 = row.mode;
  if (row.records == 1) Record(kVertical, row.a, row.b, row.c, row.d);
  // The good face is recorded before the one that names nothing, so the rebuild has valid work at
  // hand when it meets the bad record and must still give up as a whole.
  if (row.records == 3) SetBlendEdge(feature, TopFaceId(), -1, -1, 1, 0);
  if (row.records >= 2) SetBlendEdge(feature, 987654, 987655, 987656, 1, 0);
  GiveFeatureABody();
  // The pointer is kept, so the check below also notices an old body replaced by an equal copy.
  kern::Body* old = GetAcisEntity(feature);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildChamferFeature(feature), 0);
  EXPECT_EQ(SolidChamferReports(log), 1);
  if (row.says) {
    EXPECT_TRUE(log.Contains("#" + std::to_string(row.says)));
  }
  if (row.reason) {
    EXPECT_TRUE(log.Contains(row.reason)) << testing::PrintToString(log.Lines());
  }
  EXPECT_EQ(GetAcisEntity(feature), old);
  EXPECT_NEAR(SolidChamferVolume(feature), 1, 1e-9);
}

// A width of 40 is far beyond the cube's 10. The variable row starts at 1, which fits, and ends at
// 12, which does not, so one end that is too wide is enough to fail.
INSTANTIATE_TEST_SUITE_P(
    Attempts, ChamferFailures,
    testing::Values(FailureRow{"no_records", 211, 20, 0, 0, 0, 0, 0, 0, kChamferNoEdgesText},
                    FailureRow{"edge_gone", 211, 0, 0, 0, 0, 0, 0, 2, kChamferEdgeGoneText},
                    FailureRow{"face_gone", 211, 0, 1, 0, 0, 0, 0, 2, kChamferFaceGoneText},
                    FailureRow{"face_gone_after_a_good_face", 211, 20, 1, 1, 1, 0, 0, 3, kChamferFaceGoneText},
                    FailureRow{"equal_face_gone_after_a_good_face", 211, 0, 1, 1, 0, 0, 0, 3, kChamferFaceGoneText},
                    FailureRow{"too_wide", 211, 0, 0, 40, 0, 0, 0, 1, 0,
                               "(A bevel distance reaches past the face beside the edge"},
                    FailureRow{"variable_past_the_faces", 176, 0, 0, 1, 12, 0, 0, 1, 0},
                    FailureRow{"corner_of_one_edge", 211, 21, 0, 1, 0, 0, 0, 1, kCornerNoCornerText},
                    FailureRow{"by_points_without_points", 211, 22, 0, 1, 0, 0, 0, 1, kRadiusPointsNoneText},
                    FailureRow{"constant_width_edge_gone", 211, 51, 0, 1, 0, 0, 0, 2, kFilletNoEdgesText}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

// Unlike the failures above, these two cases answer 0 without a box: a subtype this rebuild does
// not handle, and a feature that has lost its parent.
TEST_F(ChamferTest, KindsThatNeverChangeAndMissingParents) {
  feature->Header.SubType = 177;
  Record(kVertical, 1);
  GiveFeatureABody();
  kern::Body* old = GetAcisEntity(feature);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildChamferFeature(feature), 0);
  EXPECT_EQ(GetAcisEntity(feature), old);
  feature->Header.SubType = 211;
  // Removes the link to the parent, so a subtype that can be bevelled has no solid to start from.
  LINK_RemoveLinks(feature, false, false);
  EXPECT_EQ(RebuildChamferFeature(feature), 0);
  EXPECT_EQ(GetAcisEntity(feature), old);
  EXPECT_EQ(SolidChamferReports(log), 0);
}

TEST_F(ChamferTest, RecordsSharingNoVertexWithDifferentWidthsAndThroughTheSolid) {
  feature->Header.SubType = 211;
  Record(kVertical, 1);
  Record(kBottomOpposite, 2);
  // Goes through the general Rebuild, so the installed table has to lead subtype 211 to the bevel.
  ASSERT_GT(feature->Rebuild(), 0);
  // Width 1 takes 1 x 1 / 2 x 10 = 5 and width 2 takes 2 x 2 / 2 x 10 = 20. The edges do not meet,
  // so nothing is counted twice.
  EXPECT_NEAR(SolidChamferVolume(feature), 1000 - 5 - 20, 1e-6);
}

TEST_F(ChamferTest, TheUsersInterruptEndsTheRebuildSilently) {
  feature->Header.SubType = 211;
  Record(kVertical, 1);
  Record(kBottomOpposite, 2);
  GiveFeatureABody();
  kern::Body* old = GetAcisEntity(feature);
  // Set after the records and the old body are in place, because it says stop at every question.
  SetAcisInterruptPeek([] { return true; });
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildChamferFeature(feature), 0);
  // Removed here because this fixture's TearDown does not do it, and later tests would be
  // interrupted too.
  SetAcisInterruptPeek(nullptr);
  EXPECT_EQ(SolidChamferReports(log), 0);
  EXPECT_EQ(GetAcisEntity(feature), old);
}

// Bevels meeting at the corner (10, 10, 10) set back by value 5: the patch
// takes more than the kernel's own corner and less than the bevels as wide
// as the setback; a setback shorter than the bevels' own corner keeps the
// kernel's corner and says so in a box.
TEST_F(ChamferTest, ASetBackCornerLiesBetweenTheKernelsCornerAndOneBevelledAsFar) {
  feature->Header.SubType = 211;
  // Starts each time from empty records, bevels the three edges that meet at (10, 10, 10) with one
  // width, and returns the volume left.
  const auto bevelled = [&](double width, double setback) {
    feature->data.features.clear();
    for (const kern::Pt& middle : {kVertical, kern::Pt{5, 10, 10}, kern::Pt{10, 5, 10}}) Record(middle, width);
    feature->data.params[5] = setback;
    EXPECT_EQ(RebuildChamferFeature(feature), 1);
    return SolidChamferVolume(feature);
  };
  // The three are worked out from left to right, so the body counted below is that of the set back
  // corner. Its 12 faces are the cube's six, three bevels and three sectors.
  const double own = bevelled(1, 0), far = bevelled(2, 0), setBack = bevelled(1, 2);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 12u) << "three bevels and the patch's three sectors";
  EXPECT_LT(setBack, own - 1e-3);
  EXPECT_GT(setBack, far + 1e-3);

  zoltest::LogCapture log;
  // A setback of 0.5 is shorter than the width of 1, so the volume must equal the one without a
  // setback. The rebuild still answers 1 although a box appears.
  EXPECT_NEAR(bevelled(1, 0.5), own, 1e-6 * own);
  EXPECT_EQ(SolidChamferReports(log), 1);
  EXPECT_TRUE(log.Contains("#" + std::to_string(kSetbackKeptText))) << "the box names the corners kept";
}

// The leg is the distance times the tangent, so 2 at 45 degrees gives 2 and at 30 degrees about
// 1.155. An angle of 1e-13 must give exactly 0, not a tiny leg.
TEST(LegFromAngle, TangentOfDegreesAndTinyAngles) {
  EXPECT_NEAR(LegFromAngle(2, 45), 2, 1e-12);
  EXPECT_NEAR(LegFromAngle(2, 30), 2 / std::sqrt(3.0), 1e-12);
  EXPECT_EQ(LegFromAngle(2, 1e-13), 0);
}

}  // namespace

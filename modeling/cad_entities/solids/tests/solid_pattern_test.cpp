// Feature patterns rebuilt on a plate with one hole or one boss: each kind by
// its number of places and the volume it leaves; bad counts, missing faces,
// failed and stopped places keep the pattern solid's old body.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "testing/log_capture.h"

namespace {

constexpr double kSolidPatternPi = std::numbers::pi;
// The plate holds 16000. The volume checks below allow a thousandth of that, 16, so one hole too
// many or too few, about 31.4, falls outside the tolerance.
constexpr double kPlate = 40 * 40 * 10;
constexpr double kHole = kSolidPatternPi * 1 * 1 * 10;   // radius 1 through the plate
constexpr double kBoss = kSolidPatternPi * 1 * 1 * 2;    // radius 1, 2 high on the top
// The feature sits 5 from the plate's centre (20, 20). The turned places are worked out from this:
// half a turn about the centre lands at (25, 20).
const Pt3D kFeatureAt{15, 20, 0};

// Gives -1 both when the solid has no body and when the measuring fails, a value no real volume
// can match, so a missing body fails the comparison instead of passing as zero.
double SolidPatternVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Counts log lines, not occurrences: the comparison adds 0 or 1 per line, so a line that mentions
// the message box twice still counts as one report.
int SolidPatternReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

enum class Feature { kHole, kBoss };

class PatternTest : public zoltest::KernelDocumentTest {
 protected:
  // The copy of the global rebuild table is taken before the solid operations are installed, so
  // that TearDown puts back the table as it was before this test and not the filled one.
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
  }
  // The interrupt peek is cleared here because the test that installs one does not take it back
  // itself. Left in place, it would stop rebuilds in whatever test runs next.
  void TearDown() override {
    SetAcisInterruptPeek(nullptr);
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }

  // The plate with the feature at kFeatureAt, and a pattern solid of the
  // subtype naming the feature's faces.
  SolidClass* Source(Feature feature) {
    // Builds the plate and cuts or adds the feature in the plate's own body: the tool is the first
    // argument and the plate the second, and it is the plate that is measured and returned
    // afterwards.
    SolidClass* plate = BlockSolid({0, 0, 0}, {40, 40, 10});
    kern::BodyPtr tool;
    const kern::Pt c{kFeatureAt.x, kFeatureAt.y, 0};
    if (feature == Feature::kHole) {
      // The cutter runs from z -1 to 11, past both faces of the 10 thick plate, so its end caps
      // never coincide with the plate's top or bottom and the hole goes right through.
      EXPECT_TRUE(kern::CylinderCone({c.x, c.y, -1}, {c.x, c.y, 11}, 1, 1, 1, nullptr, tool).ok());
      EXPECT_TRUE(kern::Subtract(*tool, *GetAcisEntity(plate)).ok());
    } else {
      // The boss starts exactly on the plate's top at z 10 and ends at 12, so the union adds the
      // full 2 high cylinder and nothing is lost in an overlap.
      EXPECT_TRUE(kern::CylinderCone({c.x, c.y, 10}, {c.x, c.y, 12}, 1, 1, 1, nullptr, tool).ok());
      EXPECT_TRUE(kern::Unite(*tool, *GetAcisEntity(plate)).ok());
    }
    // Ids are given after the boolean so that the faces it made carry one too. Pattern stores
    // these ids as the feature's faces, so it must be called on a solid that already has them.
    AssignEntityIds(GetAcisEntity(plate), 1);
    return plate;
  }
  // Makes an empty solid of the given subtype, links the source to it as the solid whose feature
  // is repeated, and records the feature's faces by id. It sets no counts, directions or spacings;
  // each test fills those in before rebuilding.
  SolidClass* Pattern(std::uint8_t subtype, SolidClass* source) {
    auto* array = new SolidClass;
    array->Header.SubType = subtype;
    list_.Append(array);
    LINK_AddLink(source, array, LINK_SOLID_FEATURE_ARRAY, 0, 1);
    // The feature's faces: those whose middle lies on or within the
    // feature's radius.
    kern::Body* body = GetAcisEntity(source);
    for (const kern::Ref& face : kern::Faces(*body)) {
      const int id = GetTopologyId(face);
      Pt3D p;
      // A face that cannot be evaluated is passed over and simply does not become part of the
      // feature.
      if (!EvaluateFaceAtParam(body, id, 1000.5, 1000.5, &p, nullptr)) continue;
      // The distance is taken in plan, ignoring z. The wall of a hole or boss lies at 1 and the
      // boss's top at 0, both under 1.01, while the plate's own top has its middle at (20, 20), a
      // distance of 5, and stays out.
      if (std::hypot(p.x - kFeatureAt.x, p.y - kFeatureAt.y) < 1.01) array->SetFeatureParam(9, id, id, 0);
    }
    return array;
  }
  // The old body is a unit cube beside the plate, at x 50 to 51. Its volume of 1 cannot be
  // mistaken for any pattern result, so it shows whether a refused rebuild left the body alone.
  void GiveOldBody(SolidClass* array) {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1});
    CopyAcisEntity(old, array, 1);
  }

  SolidRebuildGroups saved_;
};

// One pattern and its expected outcome. The options go to S1 to S4, the values to the first five
// params and the points to point1 to point4; what each slot means depends on the subtype. The
// number of places includes the one where the source's feature already stands.
struct PatternRow {
  const char* name;
  std::uint8_t subtype;
  Feature feature;
  std::int16_t options[4];
  double values[5];
  Pt3D points[4];
  int places;
};

const Pt3D kZ{0, 0, 1}, kX{1, 0, 0}, kY{0, 1, 0};
const Pt3D kCentre{20, 20, 0};

class PatternRows : public PatternTest, public testing::WithParamInterface<PatternRow> {};

// Asks for the places first and then runs the whole rebuild on the same input, so a wrong count is
// told apart from a failure in the body work.
TEST_P(PatternRows, LeavesEveryPlaceWithTheFeature) {
  const PatternRow& row = GetParam();
  SolidClass* source = Source(row.feature);
  SolidClass* array = Pattern(row.subtype, source);
  // The solid keeps these as separately named fields. The two pointer tables let a row's arrays be
  // copied into them by index.
  std::int16_t* options[] = {&array->data.S1, &array->data.S2, &array->data.S3, &array->data.S4};
  Pt3D* points[] = {&array->data.point1, &array->data.point2, &array->data.point3, &array->data.point4};
  for (int i = 0; i < 4; ++i) {
    *options[i] = row.options[i];
    *points[i] = row.points[i];
  }
  for (int i = 0; i < 5; ++i) array->data.params[static_cast<std::size_t>(i)] = row.values[i];

  std::vector<Xform3D> places;
  ASSERT_EQ(PatternPlaces(array, source, places), 1);
  EXPECT_EQ(static_cast<int>(places.size()), row.places);
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildFeatureOperation(array), 1);
  EXPECT_EQ(SolidPatternReports(log), 0);
  // A hole takes volume away and a boss adds it. For six holes the expected volume is 16000 - 6 *
  // 31.4, about 15811.5; the source's own hole is one of the six and is not counted again.
  const double each = row.feature == Feature::kHole ? -kHole : kBoss;
  EXPECT_NEAR(SolidPatternVolume(array), kPlate + row.places * each, 1e-3 * kPlate);
  // The source must still hold exactly one feature, so the rebuild has to work on a copy of its
  // body.
  EXPECT_NEAR(SolidPatternVolume(source), kPlate + each, 1e-3 * kPlate) << "the source is not changed";
}

// In the plain kinds the places are the product of the two counts, as 3 x 2 = 6 or 4 x 2 = 8. The
// filled polar rows add up their rings instead: two full rings give 1 + 6 = 7, three rings over a
// quarter give 1 + 2 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PatternRows,
    testing::Values(
        PatternRow{"axial_six", 251, Feature::kHole, {6, 1, 0, 0}, {60, 360, 0, 0, 0}, {kZ, kCentre, {}, {}}, 6},
        PatternRow{"axial_two_rows_staggered", 251, Feature::kBoss, {3, 2, 0, 1}, {120, 360, 10, 0, 0},
                   {kZ, kCentre, {}, {}}, 6},
        PatternRow{"two_axis", 252, Feature::kHole, {4, 1, 0, 0}, {90, 0, 0, 0, 0},
                   {{}, {20, 21, 5}, {20, 20, 5}, {21, 20, 5}}, 4},
        PatternRow{"rectangular_holes", 253, Feature::kHole, {3, 2, 0, 0}, {5, 5, 0, 0, 0}, {kX, kY, {}, {}}, 6},
        PatternRow{"rectangular_bosses", 253, Feature::kBoss, {2, 1, 0, 0}, {-8, 0, 0, 0, 0}, {kX, kY, {}, {}}, 2},
        PatternRow{"polar_rings", 254, Feature::kHole, {4, 2, 1, 0}, {90, 360, 4, 0, 0},
                   {kZ, kX, kCentre, kFeatureAt}, 8},
        PatternRow{"polar_translated", 254, Feature::kHole, {3, 1, 0, 0}, {90, 360, 4, 0, 0},
                   {kZ, kX, kCentre, kFeatureAt}, 3},
        PatternRow{"polar_filled", 254, Feature::kHole, {1, 2, 1, 1}, {0, 360, 6, 0, 0},
                   {kZ, kX, kCentre, kFeatureAt}, 7},
        PatternRow{"polar_filled_quarter", 254, Feature::kBoss, {1, 3, 0, 1}, {0, 90, 6, 0, 0},
                   {kZ, kX, kCentre, kFeatureAt}, 7}),
    [](const testing::TestParamInfo<PatternRow>& info) { return info.param.name; });

// Ring 0 is a single place with no step. A full circle has 6 places per ring number, with the step
// dividing 360 by the count: 360 / 12 = 30. A part arc has a place at both ends, so the step
// divides by one less: 4 places over 90 degrees stand 90 / 3 = 30 apart.
TEST(PatternPlaces, FilledRingsCountByTheirArc) {
  struct {
    int ring;
    double total;
    int count;
    double step;
  } rows[] = {{0, 360, 1, 0}, {1, 360, 6, 60}, {2, 360, 12, 30}, {0, 90, 1, 0}, {1, 90, 2, 90}, {2, 90, 4, 30}};
  for (const auto& r : rows) {
    const RingCount c = PolarRingCount(r.ring, r.total);
    EXPECT_EQ(c.count, r.count) << r.ring << " " << r.total;
    EXPECT_NEAR(c.step, r.step, 1e-12) << r.ring << " " << r.total;
  }
}

// The first index picks the row along rowDirection and the second the turn about the axis. Turn 3
// at 60 degrees is half a circle, taking (15, 20) to (25, 20). Row 1 with a start of 30 degrees
// rises by the spacing of 3 and lands at about (15.67, 17.5, 3).
TEST(PatternPlaces, AxialPlacesTurnAboutTheAxisAndStaggerRows) {
  PatternPlaceInput in;
  in.axis = kZ;
  in.centre = kCentre;
  in.rowDirection = kZ;
  in.rotate = true;
  in.stepAngle = 60;
  in.spacing = 3;
  struct {
    int i, j;
    double start;
    Pt3D at;
  } rows[] = {{0, 0, 0, {15, 20, 0}}, {0, 3, 0, {25, 20, 0}}, {1, 0, 30, {20 - 5 * std::cos(kSolidPatternPi / 6), 20 - 2.5, 3}}};
  for (const auto& r : rows) {
    // The stagger comes in as a start angle set for each row; the transform adds it to the turn
    // and does not work it out from the row number.
    in.startAngle = r.start;
    Xform3D xf;
    PatternInstanceTransform(in, r.i, r.j, xf);
    Pt3D p;
    Xform3D::ApplyToPoint(&p, xf, kFeatureAt);
    EXPECT_NEAR(p.x, r.at.x, 1e-9) << r.i << r.j;
    EXPECT_NEAR(p.y, r.at.y, 1e-9) << r.i << r.j;
    EXPECT_NEAR(p.z, r.at.z, 1e-9) << r.i << r.j;
  }
}

// A rectangular pattern following a face is turned from the plane of its
// directions onto the face's plane; a face of the same normal turns nothing.
TEST_F(PatternTest, RectangularPlacesFollowTheFace) {
  SolidClass* source = Source(Feature::kHole);
  // With two places each way and a spacing of 5, the last place moves by (5, 5, 0) in the plane of
  // X and Y. On a face whose normal is X the same move must lie in the plane of Y and Z: (0, 5,
  // 5).
  struct {
    kern::Pt normal;
    Pt3D last;  // the move of the last place
  } rows[] = {{{0, 0, 1}, {5, 5, 0}}, {{1, 0, 0}, {0, 5, 5}}};
  for (const auto& row : rows) {
    SolidClass* array = Pattern(253, source);
    array->data.S1 = array->data.S2 = 2;
    array->data.point1 = kX;
    array->data.point2 = kY;
    array->data.params[0] = array->data.params[1] = 5;
    array->data.params[3] = array->data.params[4] = 1000.5;
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(source))) {
      Pt3D p, n;
      const int id = GetTopologyId(face);
      // The face is found by its normal at the evaluated point, all three components together
      // being within 1e-9, because the ids given to the faces are not known beforehand.
      if (EvaluateFaceAtParam(GetAcisEntity(source), id, 1000.5, 1000.5, &p, &n) &&
          std::fabs(n.x - row.normal.x) + std::fabs(n.y - row.normal.y) + std::fabs(n.z - row.normal.z) < 1e-9)
        array->data.L1 = id;
    }
    // Stops here if no face was chosen, since the places would then say nothing about following
    // one.
    ASSERT_GE(array->data.L1, 1);
    std::vector<Xform3D> places;
    ASSERT_EQ(PatternPlaces(array, source, places), 1);
    ASSERT_EQ(places.size(), 4u);
    // Row 3 of the matrix holds the move. Index 3 is the last of the four places, one step along
    // both directions.
    EXPECT_NEAR(places[3].m[3][0], row.last.x, 1e-9);
    EXPECT_NEAR(places[3].m[3][1], row.last.y, 1e-9);
    EXPECT_NEAR(places[3].m[3][2], row.last.z, 1e-9);
  }
}

// Refusals: the pattern solid keeps the body it had, with one report.
struct RefusalRow {
  const char* name;
  std::uint8_t subtype;
  std::int16_t count1, count2;
  bool noFaces;
  int reports;
};

class PatternRefusals : public PatternTest, public testing::WithParamInterface<RefusalRow> {};

// All rows share the same directions and spacing, so the counts, the points or the missing faces
// are what make each one fail. The rebuild must return 0 and leave the solid as it was.
TEST_P(PatternRefusals, KeepTheOldBody) {
  const RefusalRow& row = GetParam();
  SolidClass* source = Source(Feature::kHole);
  SolidClass* array = Pattern(row.subtype, source);
  // Pattern has already recorded the hole's face, so the list is emptied here to stand for a
  // feature whose faces are no longer there.
  if (row.noFaces) array->data.features.clear();
  array->data.S1 = row.count1;
  array->data.S2 = row.count2;
  array->data.point1 = kX;
  array->data.point2 = kY;
  array->data.params[0] = array->data.params[1] = 5;
  // The two-axis pattern's centre, D and Q on one line.
  array->data.point3 = {0, 0, 0};
  // Together with point2 at (0, 1, 0) and point3 at the origin this puts all three points on the Y
  // axis, so they span no plane and give no pair of axes.
  array->data.point4 = {0, 2, 0};
  GiveOldBody(array);
  kern::Body* old = GetAcisEntity(array);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFeatureOperation(array), 0);
  // Compares the pointer and not just the volume: the very same body must stay, not an equal one
  // put in its place.
  EXPECT_EQ(GetAcisEntity(array), old);
  EXPECT_NEAR(SolidPatternVolume(array), 1, 1e-9);
  EXPECT_EQ(SolidPatternReports(log), row.reports);
}

// The too_many row asks for 200 x 200 = 40000 places and has to be refused like the zero and
// negative counts.
INSTANTIATE_TEST_SUITE_P(Inputs, PatternRefusals,
                         testing::Values(RefusalRow{"no_columns", 253, 0, 2, false, 1},
                                         RefusalRow{"negative_rows", 251, 2, -1, false, 1},
                                         RefusalRow{"no_ring", 254, 3, 0, false, 1},
                                         RefusalRow{"too_many", 253, 200, 200, false, 1},
                                         RefusalRow{"collinear", 252, 2, 2, false, 1},
                                         RefusalRow{"faces_gone", 253, 2, 2, true, 1}),
                         [](const testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

// The peek below is a lambda without captures, so its counter and limit have to live outside the
// test.
int gPeeks = 0;
int gStopAt = 0;

TEST_F(PatternTest, AStopBetweenPlacesKeepsTheOldBodySilently) {
  SolidClass* source = Source(Feature::kHole);
  SolidClass* array = Pattern(253, source);
  array->data.S1 = 4;
  array->data.S2 = 1;
  array->data.point1 = kX;
  array->data.point2 = kY;
  array->data.params[0] = 5;
  GiveOldBody(array);
  kern::Body* old = GetAcisEntity(array);
  gPeeks = 0;
  gStopAt = 3;
  // Lets the first two peeks pass and asks for a stop from the third on. It goes on answering yes,
  // so the stop holds however often the rebuild asks again while it backs out.
  SetAcisInterruptPeek([] { return ++gPeeks >= gStopAt; });
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFeatureOperation(array), 0);
  // Shows that the rebuild really peeked up to the stop. Without this, a failure for some other
  // reason would look the same.
  EXPECT_GE(gPeeks, gStopAt);
  EXPECT_EQ(GetAcisEntity(array), old);
  // A stop is the user's own choice and not an error, so unlike the refusals above it leaves no
  // report.
  EXPECT_EQ(SolidPatternReports(log), 0);
}

// Here the places come from the instance solids, not from counts and spacings. Moves of -10, 10
// and 20 in x and 5 in y put the bosses at x 5, 25 and 35, y 25, all on the plate.
TEST_F(PatternTest, InstancesPlaceTheFeatureByTheirOwnBodies) {
  SolidClass* source = Source(Feature::kBoss);
  SolidClass* array = Pattern(247, source);
  std::vector<SolidClass*> instances;
  for (double dx : {-10.0, 10.0, 20.0}) {
    SolidClass* instance = BlockSolid({0, 0, 0}, {1, 1, 1});
    kern::Xform move;
    move.t = {dx, 5, 0};
    // Moves the instance's body itself, as the place is read from where that body stands.
    ASSERT_TRUE(kern::Transform(*GetAcisEntity(instance), move).ok());
    LINK_AddLink(instance, array, LINK_SOLID_FEATURE_INSTANCE, 0, 1);
    instances.push_back(instance);
  }
  ASSERT_EQ(RebuildFeatureOperation(array), 1);
  // One boss per instance: the source's own place is not an extra fourth.
  EXPECT_NEAR(SolidPatternVolume(array), kPlate + 3 * kBoss, 1e-3 * kPlate);
  for (std::size_t n = 0; n < instances.size(); ++n) {
    EXPECT_EQ(instances[n]->Header.SubType, PatternSubtype::kInstanceMember);
    char name[64];
    // The numbers run against the order of linking: the first instance is 3 of 3 and the last is 1
    // of 3.
    const std::string expected = "#5476 " + std::to_string(3 - n) + " of 3";
    EXPECT_EQ(std::string(instances[n]->GetName(name, sizeof name)), expected);
    EXPECT_FALSE(instances[n]->data.features.empty()) << "the edges its copies made";
  }
}

// A sound instance is linked before the one without a body, so there is a place that could be
// made. The pattern is still all or nothing and keeps the old body.
TEST_F(PatternTest, AnInstanceWithoutABodyFailsTheWholePattern) {
  SolidClass* source = Source(Feature::kBoss);
  SolidClass* array = Pattern(247, source);
  LINK_AddLink(BlockSolid({0, 0, 0}, {1, 1, 1}), array, LINK_SOLID_FEATURE_INSTANCE, 0, 1);
  auto* empty = new SolidClass;
  list_.Append(empty);
  LINK_AddLink(empty, array, LINK_SOLID_FEATURE_INSTANCE, 0, 1);
  GiveOldBody(array);
  kern::Body* old = GetAcisEntity(array);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFeatureOperation(array), 0);
  EXPECT_EQ(GetAcisEntity(array), old);
  EXPECT_EQ(SolidPatternReports(log), 1);
}

// A whole face of a plain block is no feature: its removal fails, and the
// failure must not point into the copy that was made for the removal and is
// gone once the call returns (its report read freed memory).
TEST_F(PatternTest, AFailedFaceRemovalNamesNoFaceOfItsDiscardedCopy) {
  SolidClass* plate = BlockSolid({0, 0, 0}, {40, 40, 10});
  AssignEntityIds(GetAcisEntity(plate), 1);
  // None of the plain plate's faces has its middle near kFeatureAt, so Pattern records nothing
  // here and the loop below names the face by hand.
  SolidClass* array = Pattern(254, plate);
  kern::Body* body = GetAcisEntity(plate);
  for (const kern::Ref& face : kern::Faces(*body)) {
    const int id = GetTopologyId(face);
    array->SetFeatureParam(9, id, id, 0);
    break;
  }
  ASSERT_FALSE(array->data.features.empty());
  kern::BodyPtr reduced;
  kern::Outcome failure;
  // Whether the face can be removed is up to the kernel. If it manages to, there is no failure to
  // look at and the test is skipped, not failed.
  if (RemoveFeatureFacesInBody(*body, array, reduced, &failure)) GTEST_SKIP() << "the kernel removed the face";
  EXPECT_FALSE(failure.ok());
  // A culprit may be missing, or it must belong to the source's body, which outlives the call.
  EXPECT_TRUE(failure.culprit.IsNull() || failure.culprit.owner == body);
  zoltest::LogCapture log;
  // The same failure through the full rebuild, where the report is written after the removal has
  // returned.
  EXPECT_EQ(RebuildFeatureOperation(array), 0);
  EXPECT_EQ(SolidPatternReports(log), 1);
}

}  // namespace

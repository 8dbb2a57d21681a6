// The Verify menu's measurements and reports in inch and millimetre
// documents: distances, lengths, areas, volumes and the interference of
// solids with its undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acis/AcisKernel.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/commands/VerifyCommands.h"
#include "cad_entities/core/commands/VerifyFormat.h"
#include "cad_entities/core/commands/VerifyReports.h"
#include "cad_entities/core/commands/tests/selection_command_fixture.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/zolDistanceDeltasDlgC.h"
#include "dialogs/zolInterferenceDlgDlgC.h"
#include "dialogs/zolMassProp2DDlgC.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "dialogs/zolVerifyAreaDlgC.h"
#include "acis/AcisBinding.h"
#include "kernel/Primitives.h"

namespace {

using zoltest::SelectionCommandTest;

// Geometry is built in inches throughout; switching the published unit changes only what the
// reports say, which lets one case table cover both kinds of document.
class VerifyTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    SetUnit(kUnitInch);
  }
  void TearDown() override {
    // The published preferences point into this fixture, so the earlier ones must be back before
    // it is destroyed.
    PublishFoundationPrefs(savedPrefs_);
    SelectionCommandTest::TearDown();
  }
  // Can be called repeatedly in a test. Only the first call keeps what was published before; a
  // later call gets back this fixture's own preferences, and saving those would lose the real
  // ones.
  void SetUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    const FoundationPrefs old = PublishFoundationPrefs(prefs);
    if (!published_) savedPrefs_ = old;
    published_ = true;
  }
  // Takes two opposite corners. The solid gets the released body, and the list gets the solid.
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    gEntList->Append(solid);
    return solid;
  }
  LineClass* NewLine(Pt3D a, Pt3D b) {
    const Pt3D pts[2] = {a, b};
    auto* line = new LineClass(pts, 2);
    gEntList->Append(line);
    return line;
  }

  // A member and not a local, because the preferences hold its address for as long as they are
  // published.
  zolUnitPrefsGroup units_;
  FoundationPrefs savedPrefs_;
  bool published_ = false;
};

TEST(VerifyFormatTest, FixedNumbersIgnoreTheLocaleAndPad) {
  // Padded on the left to the width: six characters become eight.
  EXPECT_EQ(FixedNumber(1, 4, 8), "  1.0000");
  // Negative zero must not show its sign, and a value that is not a number prints as zero.
  EXPECT_EQ(FixedNumber(-0.0, 2), "0.00");
  EXPECT_EQ(FixedNumber(1234.5678, 2), "1234.57");
  EXPECT_EQ(FixedNumber(std::nan(""), 1), "0.0");
}

TEST_F(VerifyTest, AreaColumnsFollowTheDocumentUnit) {
  // The input is one square inch: 1/144 of a square foot, 1/1296 (36 x 36) of a square yard, and
  // 25.4 x 25.4 = 645.16 square millimetres.
  struct Case {
    LengthUnit unit;
    const char* words[3];
    double values[3];
  } cases[] = {
      {kUnitInch, {"in2", "ft2", "yd2"}, {1, 1.0 / 144, 1.0 / 1296}},
      {kUnitMillimetre, {"mm2", "cm2", "m2"}, {645.16, 6.4516, 0.00064516}},
  };
  for (const Case& c : cases) {
    SetUnit(c.unit);
    const AreaColumns columns = AreaInReportUnits(1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(columns.words[i], c.words[i]);
      // The tolerance is relative, since the values run from hundreds down to less than a
      // thousandth.
      EXPECT_NEAR(columns.values[i], c.values[i], c.values[i] * 1e-12);
    }
  }
}

TEST_F(VerifyTest, MeasuresLinesArcsAndDistancesInTheDocumentUnit) {
  // The 3-4-5 line is 5 inches or 127 mm long, and its dx of 3 inches is 76.2 mm. A quarter circle
  // of radius 2 has length 2 x pi / 2 = pi.
  struct Case {
    LengthUnit unit;
    double lineLength, arcLength;
    const char* distanceLine;
  } cases[] = {
      {kUnitInch, 5, M_PI, "dx = 3.0000"},
      {kUnitMillimetre, 127, M_PI * 25.4, "dx = 76.2000"},
  };
  for (const Case& c : cases) {
    SetUnit(c.unit);
    LineClass* line = NewLine({0, 0, 0}, {3, 4, 0});
    CircleArcSpec spec;
    spec.Radius = 2;
    spec.EndAngle = 90;
    CircleClass* arc = CircleClass::ConstructFromArcSpec(spec);
    gEntList->Append(arc);
    // The curve length comes in inches whatever the document unit is, so the conversion belongs to
    // the caller.
    EXPECT_NEAR(InchesToUnit(CurveLength(line), kDocumentUnit), c.lineLength, 1e-9);
    EXPECT_NEAR(InchesToUnit(CurveLength(arc), kDocumentUnit), c.arcLength, 1e-6);

    // The point first, in either order.
    EntData* point = Entity(EntKind::kPoint);
    // The foot of the perpendicular from (3, 8) falls beyond the line, 8.2 along a length of 5, so
    // the nearest place is the end (3, 4), at distance 4.
    const Pt3D at{3, 8, 0};
    point->AssignPoints(&at, 1);
    for (auto [a, b] : {std::pair<EntData*, EntData*>{point, line}, {line, point}}) {
      Pt3D p1, p2;
      ASSERT_TRUE(MinDistancePoints(a, b, &p1, &p2));
      // The first result lies on the point entity even when the line is passed first; a caller
      // cannot assume that the results follow the argument order.
      EXPECT_NEAR(p1.y, 8, 1e-12);
      EXPECT_NEAR(std::hypot(p2.x - p1.x, p2.y - p1.y), 4, 1e-9);
    }
    const std::string report = DistanceReportText({0, 0, 0}, {3, 4, 0});
    EXPECT_NE(report.find(c.distanceLine), std::string::npos) << report;
    // The total length must be in the report too, as 5.0000 or 127.0000.
    EXPECT_NE(report.find(FixedNumber(InchesToUnit(5, kDocumentUnit), 4)), std::string::npos) << report;
  }
}

TEST_F(VerifyTest, MinDistanceOfSeparateBlocksAndOfAPointToACurve) {
  SolidClass* a = Block({0, 0, 0}, {1, 1, 1});
  SolidClass* b = Block({3, 0, 0}, {4, 1, 1});
  Pt3D p1, p2;
  ASSERT_TRUE(MinDistancePoints(a, b, &p1, &p2));
  // The blocks face each other across the gap from x = 1 to x = 3, so the difference is +2 with
  // the first result on the first block.
  EXPECT_NEAR(p2.x - p1.x, 2, 1e-7);

  Select({a, b});
  struct Case {
    LengthUnit unit;
    double distance;
  } cases[] = {{kUnitInch, 2}, {kUnitMillimetre, 50.8}};
  for (const Case& c : cases) {
    SetUnit(c.unit);
    std::vector<DistanceDeltas> shown;
    SetDistanceDeltasAnswerer([&](const DistanceDeltas& d) {
      shown.push_back(d);
      return std::int16_t{1};
    });
    VerifyMinDistance();
    // The answerer refers to a vector that lives for one pass only, so it is removed before the
    // pass ends.
    SetDistanceDeltasAnswerer({});
    ASSERT_EQ(shown.size(), 1u);
    // Element 0 is the distance and 1 to 3 are its x, y and z parts. The gap runs along x, so the
    // first two agree and the others are zero.
    EXPECT_NEAR(shown[0][0], c.distance, 1e-6);
    EXPECT_NEAR(shown[0][1], c.distance, 1e-6);
    EXPECT_NEAR(shown[0][2], 0, 1e-6);
    EXPECT_NEAR(shown[0][3], 0, 1e-6);
  }
  EXPECT_TRUE(asked.empty()) << "no message box";
}

TEST_F(VerifyTest, LengthReportOfALineAndCancelStops) {
  LineClass* first = NewLine({0, 0, 0}, {3, 4, 0});
  LineClass* second = NewLine({0, 0, 0}, {1, 0, 0});
  Select({first, second});
  // The fixture's message box answers 0, which is a cancel: the second line must not be reported,
  // so exactly one message is expected.
  answer = 0;
  VerifyLength();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("=  5.0000"), std::string::npos) << asked[0].text;
  // Cancelling leaves the selection as it was.
  EXPECT_EQ(first->Header.Selected, 1);
}

TEST_F(VerifyTest, AreaAndVolumeOfABlockAndAFullCircle) {
  SolidClass* block = Block({0, 0, 0}, {1, 2, 3});
  // The surface of the block is 2 x (1 x 2 + 2 x 3 + 1 x 3) = 22.
  EXPECT_NEAR(EntityArea(block), 22, 1e-3);
  CircleClass* circle = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 1);
  gEntList->Append(circle);
  EXPECT_DOUBLE_EQ(EntityArea(circle), M_PI);
  const Pt3D square[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // The area is signed by the direction of travel, so the reversed square gives the opposite sign.
  // The braced list is a temporary that lasts to the end of this full expression, long enough for
  // the call.
  EXPECT_DOUBLE_EQ(PolygonPointsArea(square, 4), -PolygonPointsArea(std::data({square[3], square[2], square[1],
                                                                               square[0]}), 4));
  EXPECT_DOUBLE_EQ(std::fabs(PolygonPointsArea(square, 4)), 1);

  // 6 cubic inches are 6 x 16387.064 = 98322.384 cubic millimetres. The first value is padded to
  // eight places, the second is already longer.
  struct Case {
    LengthUnit unit;
    const char* value;
  } cases[] = {{kUnitInch, "  6.0000"}, {kUnitMillimetre, "98322.3840"}};
  for (const Case& c : cases) {
    SetUnit(c.unit);
    asked.clear();
    Select({block});
    VerifyVolume();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(c.value), std::string::npos) << asked[0].text;
    gSelect->DeselectAll(0);
  }
}

TEST_F(VerifyTest, AreaReportsClosedCurvesAndSolidsOnlyAndPropertiesGiveTheCentroid) {
  CircleClass* circle = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 1);
  gEntList->Append(circle);
  CircleArcSpec half;
  half.EndAngle = 180;
  CircleClass* arc = CircleClass::ConstructFromArcSpec(half);
  gEntList->Append(arc);
  EXPECT_FALSE(CurveIsClosed(arc));
  // The area of an open arc is taken as if its chord closed it: half a unit circle, pi / 2. The
  // sign depends on the direction and is dropped here.
  EXPECT_NEAR(std::fabs(CurveArea(arc)), M_PI / 2, 2e-3);
  LineClass* open = NewLine({0, 0, 0}, {1, 0, 0});
  SolidClass* block = Block({0, 0, 0}, {1, 2, 3});
  std::vector<VerifyAreaReport> areas;
  SetVerifyAreaAnswerer([&](const VerifyAreaReport& r) {
    areas.push_back(r);
    return std::int16_t{1};
  });
  // An open line bounds no area: the message, then the solid by itself.
  Select({open, block});
  VerifyArea();
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_NEAR(areas[0].values[0], 22, 1e-3);
  EXPECT_EQ(areas[0].units[0], "in2");

  // A closed curve among them gives the one region it bounds.
  gSelect->DeselectAll(0);
  areas.clear();
  // This time the open line raises no report of its own; only the circle's area, pi, comes back.
  Select({circle, open});
  VerifyArea();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_NEAR(areas[0].values[0], M_PI, 1e-3);

  // Four lines around a 2 x 3 rectangle give one report for the region.
  gSelect->DeselectAll(0);
  areas.clear();
  SetUnit(kUnitMillimetre);
  const Pt3D corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
  // Each call adds one line to the selection, and the modulo joins the last corner to the first,
  // without which no region would be closed.
  for (int i = 0; i < 4; ++i) Select({NewLine(corners[i], corners[(i + 1) % 4])});
  VerifyArea();
  ASSERT_EQ(areas.size(), 1u);
  // 2 x 3 = 6 square inches, times 645.16.
  EXPECT_NEAR(areas[0].values[0], 3870.96, 1e-2);
  EXPECT_EQ(areas[0].units[2], "m2");
  SetUnit(kUnitInch);
  SetVerifyAreaAnswerer({});
  asked.clear();

  // Properties: the solids go to the mass properties dialog together, the
  // region the lines bound to the planar one, in the document's unit.
  std::vector<EntData*> massSolids;
  SetMassProp3DAnswerer([&](const std::vector<EntData*>& solids) {
    massSolids = solids;
    return std::int16_t{1};
  });
  std::vector<PlanarPropertiesRecord> planar;
  SetMassProp2DAnswerer([&](EntData*, const PlanarPropertiesRecord& r, const std::string&) {
    planar.push_back(r);
    return std::int16_t{1};
  });
  // The four lines are still selected, so the block joins them and one command has both a solid
  // and a planar region to report.
  Select({block});
  SetUnit(kUnitMillimetre);
  VerifyProperties();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(massSolids, std::vector<EntData*>{block});
  ASSERT_EQ(planar.size(), 1u);
  EXPECT_NEAR(planar[0].area, 6 * 645.16, 1e-2);
  // The perimeter is 10 inches, or 254 mm, and the centroid (1, 1.5) becomes (25.4, 38.1).
  EXPECT_NEAR(planar[0].perimeter, 254, 1e-6);
  EXPECT_NEAR(planar[0].centroid[0], 25.4, 1e-6);
  EXPECT_NEAR(planar[0].centroid[1], 38.1, 1e-6);
  // 2 x 3 rectangle: principal second moments 3 * 2^3 / 12 and 2 * 3^3 / 12.
  const double mm4 = 25.4 * 25.4 * 25.4 * 25.4;
  // Second moments scale with the fourth power of the unit. The smaller and the larger are
  // compared, so the test does not depend on which principal axis comes first.
  EXPECT_NEAR(std::min(planar[0].moments[0], planar[0].moments[1]), 2 * mm4, 1e-2 * mm4);
  EXPECT_NEAR(std::max(planar[0].moments[0], planar[0].moments[1]), 4.5 * mm4, 1e-2 * mm4);
  SetUnit(kUnitInch);
  SetMassProp3DAnswerer({});
  SetMassProp2DAnswerer({});
}

TEST_F(VerifyTest, InterferenceAddsTheCommonPartAsOneUndoStep) {
  // The first pair shares the cube from 1 to 2 on each axis, with volume 1 and centre 1.5; the
  // second pair is disjoint and must give neither a line nor an entity.
  struct Case {
    kern::Pt low, high;
    std::size_t lines;
  } cases[] = {{{1, 1, 1}, {3, 3, 3}, 1}, {{5, 5, 5}, {6, 6, 6}, 0}};
  for (const Case& c : cases) {
    SolidClass* a = Block({0, 0, 0}, {2, 2, 2});
    SolidClass* b = Block(c.low, c.high);
    // Starts at -1, so the 0 expected below proves that the call wrote it.
    int failed = -1;
    std::vector<EntData*> added;
    const std::vector<std::string> lines = InterferenceOfSolids({a, b}, &failed, &added);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(added.size(), c.lines);
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("   1.0000"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("1.5000"), std::string::npos) << lines[0];
    }
  }
}

TEST_F(VerifyTest, CancelledInterferenceReportTakesTheCommonPartAway) {
  SolidClass* a = Block({0, 0, 0}, {2, 2, 2});
  SolidClass* b = Block({1, 1, 1}, {3, 3, 3});
  Select({a, b});
  const int before = LiveCount();
  // The answerer captures this by reference, so changing it between the two runs turns the same
  // answerer from cancel into keep.
  std::int16_t keep = 0;
  std::vector<std::string> shown;
  SetInterferenceAnswerer([&](const std::vector<std::string>& lines) {
    shown = lines;
    return keep;
  });
  VerifyInterference();
  EXPECT_EQ(shown.size(), 1u);
  // The dialog did show a result, so the common solid existed for a while and was taken away again
  // by the cancel.
  EXPECT_EQ(LiveCount(), before);
  keep = 1;
  VerifyInterference();
  // Kept this time: exactly one more live entity, with both source solids still there.
  EXPECT_EQ(LiveCount(), before + 1);
  EXPECT_TRUE(asked.empty());
  // Disjoint solids: no lines, a message instead of the list.
  SolidClass* far = Block({10, 10, 10}, {11, 11, 11});
  gSelect->DeselectAll(0);
  Select({a, far});
  // Emptied because the earlier lines are still in it; if the list opened after all, it would be
  // filled again.
  shown.clear();
  VerifyInterference();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(asked.size(), 1u);
  SetInterferenceAnswerer({});
}

TEST_F(VerifyTest, MenuStatesFollowTheSelection) {
  LineClass* line = NewLine({0, 0, 0}, {1, 0, 0});
  SolidClass* block = Block({0, 0, 0}, {1, 1, 1});
  EntData* point = Entity(EntKind::kPoint);
  line->Header.DisplayFlags = 0x04;
  // The table holds the rules: xyz needs a point, the smallest distance a second entity, volume
  // and analysis a solid among the picks, and the check any selection at all.
  struct Case {
    std::vector<EntData*> picked;
    bool xyz, minDistance, volume, check, analysis, arrows;
  } cases[] = {{{}, false, false, false, false, false, false},
               {{line}, false, false, false, true, false, true},
               {{line, block}, false, true, true, true, true, true},
               {{block}, false, false, true, true, true, false},
               {{point}, true, false, false, true, false, false}};
  auto state = [this](short menu, short item) { return menuStates[{menu, item}]; };
  auto check = [this](short item) { return menuChecks[{137, item}]; };
  for (const Case& c : cases) {
    gSelect->DeselectAll(0);
    for (EntData* e : c.picked) gSelect->Select(e, 0, 1, 0);
    VerifyUpdateMenu();
    SCOPED_TRACE(c.picked.size());
    EXPECT_EQ(state(137, 1), c.xyz);
    EXPECT_EQ(state(137, 4), c.minDistance);
    EXPECT_EQ(state(137, 8), c.volume);
    EXPECT_EQ(state(137, 17), c.check);
    // This item stays enabled even when nothing is selected.
    EXPECT_TRUE(state(137, 19));
    EXPECT_EQ(state(204, 4), c.analysis);
    EXPECT_EQ(state(204, 5), c.analysis);
    // The check mark follows flag 0x04, set on the line alone, so it shows in both cases that pick
    // the line. Item 13 stays unchecked throughout.
    EXPECT_EQ(check(12), c.arrows);
    EXPECT_FALSE(check(13));
  }
}

TEST_F(VerifyTest, XyzMovesThePointItShowsAndSkipsBadIndexes) {
  auto* mesh = new MeshClass;
  gEntList->Append(mesh);
  const Pt3D corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->SetVertices(corners, 3);
  ASSERT_EQ(mesh->Data.NumVertices, 3);
  EntData* point = Entity(EntKind::kPoint);
  const Pt3D at{1, 2, 3};
  point->AssignPoints(&at, 1);

  PickRecord record;
  record.Kind = 1;
  // With three vertices, 3 is the first index past the end and -1 lies before the start; both are
  // refused. A point entity has one position, so its index 7 is ignored.
  struct Case {
    EntData* entity;
    int hit;
    bool shown;
    Pt3D expected;
  } cases[] = {{mesh, 1, true, {1, 0, 0}}, {mesh, 3, false, {}}, {mesh, -1, false, {}},
               {point, 7, true, {1, 2, 3}}};
  for (const Case& c : cases) {
    record.Entity = c.entity;
    record.Hits[0] = c.hit;
    Pt3D shown;
    bool editable = false;
    ASSERT_EQ(VerifyShownPoint(record, &shown, &editable), c.shown) << c.hit;
    // Showing and moving must accept the same records, or a point could be moved that was never
    // shown.
    EXPECT_EQ(VerifyMovePoint(record, {9, 9, 9}), c.shown) << c.hit;
    if (!c.shown) continue;
    EXPECT_TRUE(editable);
    EXPECT_EQ(shown.x, c.expected.x);
    EXPECT_EQ(shown.y, c.expected.y);
    // Read again through the same record, to prove that the move reached the very vertex that was
    // shown and not a neighbour.
    ASSERT_TRUE(VerifyShownPoint(record, &shown, &editable));
    EXPECT_EQ(shown.x, 9) << "the point shown is the point moved";
  }
}

TEST_F(VerifyTest, DirectionFollowsTheFirstEntityAndUndoes) {
  LineClass* first = NewLine({0, 0, 0}, {1, 0, 0});
  LineClass* second = NewLine({0, 0, 0}, {0, 1, 0});
  // Only the second line has the flag, so the selection is mixed. The command takes its new state
  // from the first line and gives it to both; toggling each line by itself would have cleared the
  // second.
  second->Header.DisplayFlags = 0x04;
  Select({first, second});
  VerifyDirection();
  EXPECT_EQ(first->Header.DisplayFlags & 0x04, 0x04);
  EXPECT_EQ(second->Header.DisplayFlags & 0x04, 0x04);
  VerifyCurvature();
  EXPECT_EQ(first->Header.DisplayFlags & 0x02, 0x02);
  // Undo takes back the curvature command, the last one run, so flag 0x02 goes.
  gUndo->PerformUndo(0);
  EXPECT_EQ(first->Header.DisplayFlags & 0x02, 0);
}

}  // namespace

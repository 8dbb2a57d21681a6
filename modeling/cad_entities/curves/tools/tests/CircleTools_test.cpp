// The circle and arc tools driven by scripted clicks in a drawing window of
// 10 pixels per unit (client (0, 300) is the model origin): each commits its
// circle as one undo step, refuses points that make none, and typed values
// make or change circles.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

class CircleToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    ShowCircleBarForEntity(nullptr);
  }
  void TearDown() override {
    FinishTangentSolutions();
    SetMessageBoxDlgAnswerer({});
    ToolInputTest::TearDown();
  }
  // Clicks at model points, far apart in time so that none is a double-click.
  void Clicks(std::vector<Pt3D> points) {
    std::vector<JournalRecord> records;
    for (const Pt3D& p : points) {
      time_ += 5000;
      const int x = static_cast<int>(p.x * 10), y = static_cast<int>(300 - p.y * 10);
      records.push_back(Record(plat::WM_MOUSEMOVE, x, y, time_));
      records.push_back(Record(plat::WM_LBUTTONDOWN, x, y, time_ + 10, plat::MK_LBUTTON));
      records.push_back(Record(plat::WM_LBUTTONUP, x, y, time_ + 60));
    }
    JournalPlayRecords(records);
  }
  std::vector<CircleClass*> Circles() const {
    std::vector<CircleClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<CircleClass*>(e->GetEnt()); c && !c->Header.Deleted) out.push_back(c);
    return out;
  }
  // A line along y = 10 and a circle of radius 2 about (10, 13), clicked
  // on in turn by the tangent circle tool with radius 1.
  void OfferTangentCircles() {
    gEntList->Append(LineClass::ConstructFromTwoPoints({0, 10, 0}, {20, 10, 0}));
    gEntList->Append(CircleClass::ConstructCenterRadiusXY({10, 13, 0}, 2));
    gCircleRadius = 1;
    Clicks({{14, 10, 0}, {10, 11, 0}});
    ASSERT_EQ(CircleTangentToolPair(), 1);
    JournalStopPlayback();
  }
  std::vector<std::string> boxes;
  int time_ = 200000;
};

TEST_F(CircleToolTest, EachToolCommitsItsCircleAsOneUndoStep) {
  struct Case {
    const char* what;
    short (*tool)();
    std::vector<Pt3D> clicks;
    std::uint8_t subType;
    Pt3D centre;
    double radius, angle;
  } const cases[] = {
      {"centre point", CircleCenterToolOnce, {{10, 10, 0}, {13, 14, 0}}, 2, {10, 10, 0}, 5, 360},
      {"opposite point", CircleOppositeToolOnce, {{10, 10, 0}, {16, 10, 0}}, 7, {13, 10, 0}, 3, 360},
      {"three-point circle", [] { return Circle3PointToolOnce(1); }, {{12, 10, 0}, {10, 12, 0}, {8, 10, 0}}, 3,
       {10, 10, 0}, 2, 360},
      {"three-point arc", [] { return Circle3PointToolOnce(0); }, {{12, 10, 0}, {10, 12, 0}, {8, 10, 0}}, 8,
       {10, 10, 0}, 2, 180},
      {"tangent-point arc", ArcTangentToolOnce, {{12, 10, 0}, {12, 12, 0}, {8, 10, 0}}, 10, {10, 10, 0}, 2, 180},
      {"centre-point arc", ArcCenterToolOnce, {{10, 10, 0}, {13, 10, 0}, {10, 20, 0}}, 9, {10, 10, 0}, 3, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    Clicks(c.clicks);
    ASSERT_EQ(c.tool(), 1);
    JournalStopPlayback();
    const std::vector<CircleClass*> made = Circles();
    ASSERT_EQ(made.size(), 1u);
    CircleClass* circle = made[0];
    EXPECT_EQ(circle->Header.SubType, c.subType);
    EXPECT_NEAR(circle->GetRadius(), c.radius, 1e-9);
    EXPECT_NEAR(circle->GetCircleData().Center.x, c.centre.x, 1e-9);
    EXPECT_NEAR(circle->GetCircleData().Center.y, c.centre.y, 1e-9);
    EXPECT_NEAR(circle->GetAngle(), c.angle, 1e-7);
    EXPECT_EQ(LastCircle(), circle);
    EXPECT_EQ(CircleBarEntity(), circle) << "typed values act on the new circle";
    ASSERT_FALSE(gUndo->IsUndoEmpty());
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Circles().empty()) << "one undo takes the circle away";
    EXPECT_EQ(LastCircle(), nullptr);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(CircleToolTest, PointsThatMakeNoCircleAreRefusedWithTheToolsMessage) {
  struct Case {
    const char* what;
    short (*tool)();
    std::vector<Pt3D> clicks;
  } const cases[] = {
      {"centre on the point", CircleCenterToolOnce, {{10, 10, 0}, {10, 10, 0}}},
      {"collinear points", [] { return Circle3PointToolOnce(1); }, {{8, 10, 0}, {10, 10, 0}, {12, 10, 0}}},
      {"tangent along the chord", ArcTangentToolOnce, {{8, 10, 0}, {10, 10, 0}, {12, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    gEntList->DeleteAll();
    Clicks(c.clicks);
    EXPECT_EQ(c.tool(), 0);
    JournalStopPlayback();
    EXPECT_TRUE(Circles().empty());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(LastCircle(), nullptr);
  }
}

TEST_F(CircleToolTest, TypedValuesMakeOrChangeCirclesAsUndoSteps) {
  char texts[6][255] = {"1", "2", "0", "8", "", ""};
  const short kinds[6] = {};
  ASSERT_EQ(OnCircleCenterBarValues(texts, kinds, 4, 0), 1);
  std::vector<CircleClass*> made = Circles();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->GetRadius(), 4, 1e-12);
  EXPECT_NEAR(gCircleRadius, 4, 1e-12);

  // Values that are no numbers, or a diameter of 0, change nothing.
  for (const char* bad : {"abc", "0", "1e-9", ""}) {
    SCOPED_TRACE(bad);
    std::snprintf(texts[3], sizeof texts[3], "%s", bad);
    EXPECT_EQ(OnCircleCenterBarValues(texts, kinds, 4, 0), 0);
    EXPECT_EQ(Circles().size(), 1u);
  }
  // A value handed over before a drawing input only sets the radius.
  std::snprintf(texts[3], sizeof texts[3], "6");
  EXPECT_EQ(OnCircleCenterBarValues(texts, kinds, 4, 1), 1);
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_NEAR(gCircleRadius, 3, 1e-12);

  // A circle bound to the bar is resized in place, and the change undoes.
  ShowCircleBarForEntity(made[0]);
  EXPECT_EQ(OnCircleCenterBarValues(texts, kinds, 4, 0), 1);
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_NEAR(made[0]->GetRadius(), 3, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(made[0]->GetRadius(), 4, 1e-12);

  // A bound circle that was deleted is not touched: a new one is made.
  ShowCircleBarForEntity(made[0]);
  made[0]->Header.SetDeleted(1);
  EXPECT_EQ(CircleBarEntity(), nullptr);

  char flat[6][255] = {"0", "0", "0", "0", "90", "90"};
  ShowCircleBarForEntity(nullptr);
  EXPECT_EQ(OnArcCenterBarValues(flat, kinds, 6, 0), 0) << "an arc of radius 0";
  char arc[6][255] = {"0", "0", "0", "2", "90", "90"};
  ASSERT_EQ(OnArcCenterBarValues(arc, kinds, 6, 0), 1);
  char opposite[6][255] = {"0", "0", "0", "0", "0", "0"};
  EXPECT_EQ(OnCircleOppositeBarValues(opposite, kinds, 6, 0), 0) << "the ends of a diameter coincide";
  std::snprintf(opposite[3], sizeof opposite[3], "4");
  EXPECT_EQ(OnCircleOppositeBarValues(opposite, kinds, 6, 0), 1);
  made = Circles();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(made[0]->GetAngle(), 90, 1e-9);
  EXPECT_NEAR(made[1]->GetRadius(), 2, 1e-12);
}

TEST_F(CircleToolTest, PalettesHangOffTheMainPaletteItems) {
  RegisterCircleToolPopups();
  RegisterArcToolPopup();
  ASSERT_NE(gCirclePalette, nullptr);
  ASSERT_NE(gArcPalette, nullptr);
  EXPECT_EQ(gCirclePalette->GetNumItems(), 4);
  EXPECT_EQ(gArcPalette->GetNumItems(), 3);
  EXPECT_EQ(gCirclePalette->GetIcon(0), 7000);
  EXPECT_EQ(gArcPalette->GetIcon(2), 7006);
}

// The radius the tools offer starts at 10 mm or 1 cm in metric documents.
TEST_F(CircleToolTest, OfferedRadiusFollowsTheDocumentUnit) {
  struct Case {
    LengthUnit unit;
    double radius;
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 1 / 2.54}, {kUnitInch, 1}, {kUnitFoot, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    gCircleRadius = 1;
    RegisterArcToolPopup();
    EXPECT_NEAR(gCircleRadius, c.radius, 1e-12);
    PublishFoundationPrefs(before);
  }
}

}  // namespace

namespace {

// A line along y = 10 and a circle of radius 2 about (10, 13): clicks on
// each give the two circles of radius 1 between them; releasing Ctrl shows
// the other and the next pair of clicks (here leaving the tool) commits the
// one shown.
TEST_F(CircleToolTest, TangentCirclesAreOfferedInTurnAndTheShownOneKept) {
  OfferTangentCircles();
  EXPECT_EQ(TangentSolutionCount(), 2);
  std::vector<CircleClass*> shown = Circles();
  ASSERT_EQ(shown.size(), 2u) << "the curve picked and one solution at a time";
  const Pt3D first = shown[1]->GetCircleData().Center;
  EXPECT_NEAR(first.y, 11, 1e-9);
  EXPECT_NEAR(std::fabs(first.x - 10), std::sqrt(5.0), 1e-9);
  globals->CtrlDownTime = -1;
  OnCircleTangentCtrlKey(0);
  shown = Circles();
  ASSERT_EQ(shown.size(), 2u);
  const Pt3D second = shown[1]->GetCircleData().Center;
  EXPECT_NEAR(Pt3DDistance(first, second), 2 * std::sqrt(5.0), 1e-9);
  EXPECT_TRUE(gUndo->IsUndoEmpty()) << "cycling records nothing";
  // A typed diameter remakes the shown circle; one too small is refused.
  char tiny[1][255] = {"1e-9"};
  EXPECT_EQ(OnCircleTangentBarValue(tiny, nullptr, 1, 0), 0);
  char two[1][255] = {"1"};
  ASSERT_EQ(OnCircleTangentBarValue(two, nullptr, 1, 0), 1);
  shown = Circles();
  ASSERT_EQ(shown.size(), 2u) << "the shown circle is replaced, not added to";
  EXPECT_NEAR(shown[1]->GetRadius(), 0.5, 1e-12);
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_EQ(Circles().size(), 1u);
  gUndo->PerformRedo(0);
  EXPECT_EQ(Circles().size(), 2u);
  // The remade circle is committed already: leaving the tool adds nothing.
  FinishTangentSolutions();
  EXPECT_EQ(Circles().size(), 2u);
  gCircleRadius = 1;
}

TEST_F(CircleToolTest, TheShownTangentCircleIsKeptWhenTheToolMovesOn) {
  OfferTangentCircles();
  globals->CtrlDownTime = -1;
  OnCircleTangentCtrlKey(0);
  std::vector<CircleClass*> shown = Circles();
  const Pt3D second = shown[1]->GetCircleData().Center;
  FinishTangentSolutions();
  shown = Circles();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(Pt3DDistance(shown[1]->GetCircleData().Center, second), 0, 1e-12);
  EXPECT_EQ(LastCircle(), shown[1]);
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_EQ(Circles().size(), 1u) << "one undo takes the kept circle away";
}

}  // namespace

namespace {

// A copy lands with its first point on the click, takes the current line
// weight and layer but keeps its colour, is one undo step, and never becomes
// the source of further copies.
TEST_F(CircleToolTest, CopiesOfTheLastCircle) {
  EXPECT_EQ(PlaceCircleCopyAt({1, 1, 0}), nullptr) << "nothing committed yet";
  Clicks({{10, 10, 0}, {12, 10, 0}});
  ASSERT_EQ(CircleCenterToolOnce(), 1);
  JournalStopPlayback();
  CircleClass* source = LastCircle();
  ASSERT_NE(source, nullptr);
  source->SetColor(RGBColor{200, 10, 10});
  globals->DefaultPen.SetWeight(3);
  CircleClass* copy = PlaceCircleCopyAt({20, 5, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetCircleData().Center.x, 20, 1e-12);
  EXPECT_NEAR(copy->GetCircleData().Center.y, 5, 1e-12);
  EXPECT_NEAR(copy->GetRadius(), 2, 1e-12);
  EXPECT_EQ(copy->Header.Pen.GetWeight(), 3);
  EXPECT_EQ(copy->GetColor(), (RGBColor{200, 10, 10}));
  EXPECT_EQ(LastCircle(), source);
  EXPECT_EQ(CircleBarEntity(), copy);
  EXPECT_EQ(Circles().size(), 2u);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Circles().size(), 1u);

  // A circle made from typed values is copied next, as a clicked one is.
  char texts[4][255] = {"30", "20", "0", "6"};
  const short kinds[4] = {};
  ShowCircleBarForEntity(nullptr);
  ASSERT_EQ(OnCircleCenterBarValues(texts, kinds, 4, 0), 1);
  ASSERT_EQ(Circles().size(), 2u);
  EXPECT_EQ(LastCircle(), Circles().back());
  copy = PlaceCircleCopyAt({5, 5, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetRadius(), 3, 1e-12);
}

}  // namespace

namespace {

// Values typed into the bar's fields, in the C and the German number
// locale: each confirmed row makes a circle or changes the bound one as one
// undo step; a row that does not read changes nothing.
TEST_F(CircleToolTest, TypedFieldsOfTheBarMakeOrChangeTheBoundCircle) {
  CreateDataEntryBar();
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string restore = saved ? saved : "C";
  struct Row {
    bool opposite;   // the opposite-point bar, else the centre bar
    bool bindLast;   // bind the circle made last before typing
    const char* fields[6];
    std::size_t circles;
    Pt3D centre;
    double radius;
  };
  const Row rows[] = {
      {false, false, {"1", "2", "0", "8"}, 1, {1, 2, 0}, 4},
      {false, true, {"0.5", "0.25", "0", "0.6"}, 1, {0.5, 0.25, 0}, 0.3},
      {false, true, {"0.5", "0.25", "0", "0"}, 1, {0.5, 0.25, 0}, 0.3},
      {false, true, {"0.5", "0.25", "0", "x"}, 1, {0.5, 0.25, 0}, 0.3},
      {true, false, {"1", "1", "0", "0.6", "0", "0"}, 2, {1.3, 1, 0}, 0.3},
      {true, true, {"2", "1", "0", "0", "1.5", "0"}, 2, {2, 1.75, 0}, 0.75},
      {true, true, {"2", "1", "0", "0", "0", "0"}, 2, {2, 1.75, 0}, 0.75},
  };
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    gEntList->DeleteAll();
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(locale) + " " + row.fields[0] + " " + row.fields[3]);
      CircleClass* last = Circles().empty() ? nullptr : Circles().back();
      ShowCircleBarForEntity(nullptr);
      if (row.bindLast) ShowCircleBarForEntity(last);
      if (row.opposite) {
        if (!row.bindLast) ShowCircleOppositeBar(nullptr), DataEntryBar_SetHandler(OnCircleOppositeBar, 1);
        ASSERT_EQ(GetDataEntryBar()->Handler, OnCircleOppositeBar);
      } else {
        if (!row.bindLast) ShowCircleCenterBar(nullptr), DataEntryBar_SetHandler(OnCircleCenterBar, 1);
        ASSERT_EQ(GetDataEntryBar()->Handler, OnCircleCenterBar);
      }
      EXPECT_EQ(DataEntryBar_GetEntity(0), row.bindLast ? last : nullptr);
      const int fields = row.opposite ? 6 : 4;
      for (int i = 0; i < fields; ++i) DataEntryBar_SetFieldText(i, row.fields[i]);
      const std::int16_t groups = gUndo->CountUndoGroups();
      const double before = last ? last->GetRadius() : 0;
      DataEntryBar_Commit(0);
      ASSERT_EQ(Circles().size(), row.circles);
      CircleClass* circle = Circles().back();
      EXPECT_NEAR(Pt3DDistance(circle->GetCircleData().Center, row.centre), 0, 1e-9);
      EXPECT_NEAR(circle->GetRadius(), row.radius, 1e-9);
      const bool changed = !row.bindLast || std::fabs(before - row.radius) > 1e-12;
      EXPECT_EQ(gUndo->CountUndoGroups(), groups + (changed ? 1 : 0));
      if (row.bindLast) {
        EXPECT_EQ(CircleBarEntity(), last) << "stays bound after Enter";
      }
    }
    // The last change undoes as one step.
    gUndo->PerformUndo(0);
    EXPECT_NEAR(Circles().back()->GetRadius(), 0.3, 1e-9);
  }
  std::setlocale(LC_NUMERIC, restore.c_str());
  DestroyDataEntryBar();
}

// The bar shows a bound circle's values by its subtype: centre and
// diameter, first point and the vector to the opposite one, centre, radius,
// start angle and sweep, three points, or start, direction and the vector
// to the end; other subtypes leave it as it is.
TEST_F(CircleToolTest, TheBarShowsTheBoundCircle) {
  CreateDataEntryBar();
  CircleArcSpec spec;
  spec.Center = {1, 2, 0};
  spec.Radius = 3;
  spec.StartAngle = 30;
  spec.EndAngle = 120;
  CircleClass* arc = CircleClass::ConstructFromArcSpec(spec);
  auto* opposite = new CircleClass;
  opposite->Header.SetSubType(CircleSubType::kDiameter);
  const Pt3D ends[2] = {{1, 1, 0}, {1, 4, 0}};
  opposite->AssignPoints(ends, 2);
  opposite->SetAngle(360);
  opposite->SetNormalWithAxis({0, 0, 1});
  struct Row {
    CircleClass* circle;
    DataEntryBarHandler handler;
    std::vector<double> values;
  };
  auto* threePoint = new CircleClass;
  threePoint->Header.SetSubType(CircleSubType::kThreePoint);
  const Pt3D onCircle[3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  threePoint->AssignPoints(onCircle, 3);
  auto* tangentArc = new CircleClass;
  tangentArc->Header.SetSubType(CircleSubType::kStartTangentEnd);
  const Pt3D startTangentEnd[3] = {{0, 0, 0}, {0, 1, 0}, {-2, 0, 0}};
  tangentArc->AssignPoints(startTangentEnd, 3);
  const Row rows[] = {
      {CircleClass::ConstructCenterRadiusXY({3, 4, 0}, 1.25), OnCircleCenterBar, {3, 4, 0, 2.5}},
      {opposite, OnCircleOppositeBar, {1, 1, 0, 0, 3, 0}},
      {arc, OnArcCenterBar, {1, 2, 0, 3, 30, 90}},
      {threePoint, OnCircle3PointBar, {1, 0, 0, 0, 1, 0, -1, 0, 0}},
      {tangentArc, OnArcTangentBar, {0, 0, 0, 90, -2, 0, 0}},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.circle, nullptr);
    ASSERT_TRUE(row.circle->Regenerate());
    gEntList->Append(row.circle);
    SCOPED_TRACE(static_cast<int>(row.circle->Header.SubType));
    ShowCircleBarForEntity(row.circle);
    const DataEntryBar* bar = GetDataEntryBar();
    EXPECT_EQ(bar->Handler, row.handler);
    EXPECT_EQ(DataEntryBar_GetEntity(0), row.circle);
    ASSERT_EQ(bar->Count, row.values.size());
    for (std::size_t i = 0; i < row.values.size(); ++i) EXPECT_NEAR(bar->Values[i], row.values[i], 1e-9) << i;
  }
  EXPECT_NEAR(gCircleDiameter, 2.5, 1e-12);
  // A typed sweep reshapes the bound arc.
  ShowCircleBarForEntity(arc);
  DataEntryBar_SetFieldText(5, "45");
  DataEntryBar_Commit(0);
  EXPECT_NEAR(arc->GetAngle(), 45, 1e-9);
  EXPECT_NEAR(arc->GetRadius(), 3, 1e-9);
  // An arc of centre, start and sweep has no bar of its own.
  CircleClass* sweep = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 1);
  sweep->Header.SetSubType(CircleSubType::kCentreStartSweep);
  gEntList->Append(sweep);
  ShowCircleBarForEntity(sweep);
  EXPECT_EQ(GetDataEntryBar()->Handler, OnArcCenterBar);
  ShowCircleBarForEntity(nullptr);
  EXPECT_EQ(CircleBarEntity(), nullptr);
  DestroyDataEntryBar();
}

}  // namespace

namespace {

// With Ctrl held, points placed on curves make the three-point circle touch
// them: two lines along y = 5 and x = 5 and a free point (7, 8).
TEST_F(CircleToolTest, TangentModeMakesTheCircleTouchTheCurvesUnderItsPoints) {
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 5, 0}, {30, 5, 0}));
  gEntList->Append(LineClass::ConstructFromTwoPoints({5, 0, 0}, {5, 30, 0}));
  globals->CtrlDownTime = 1234;
  EXPECT_EQ(OnCircle3PointCtrlKey(0), 2);
  EXPECT_EQ(CircleTangentModeOn(), 1);
  Clicks({{8, 5, 0}, {7, 8, 0}, {5, 9, 0}});
  ASSERT_EQ(Circle3PointToolOnce(1), 1);
  JournalStopPlayback();
  globals->CtrlDownTime = -1;
  OnCircle3PointCtrlKey(0);
  EXPECT_EQ(CircleTangentModeOn(), 0);
  const std::vector<CircleClass*> made = Circles();
  ASSERT_EQ(made.size(), 1u);
  const CircleData& d = made[0]->GetCircleData();
  EXPECT_NEAR(std::fabs(d.Center.y - 5), d.Radius, 1e-5) << "touches y = 5";
  EXPECT_NEAR(std::fabs(d.Center.x - 5), d.Radius, 1e-5) << "touches x = 5";
  EXPECT_NEAR(Pt3DDistance(d.Center, {7, 8, 0}), d.Radius, 1e-6) << "passes through the free point";

  // Without tangent mode the same clicks give the plain three-point circle.
  gEntList->DeleteAll();
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 5, 0}, {30, 5, 0}));
  Clicks({{8, 5, 0}, {7, 8, 0}, {5, 9, 0}});
  ASSERT_EQ(Circle3PointToolOnce(1), 1);
  JournalStopPlayback();
  const std::vector<CircleClass*> plain = Circles();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_NEAR(Pt3DDistance(plain[0]->Pts[0], {8, 5, 0}), 0, 1e-12);
}

}  // namespace

namespace {

// Typed points of the three-point bar and start, direction and end of the
// tangent-arc bar: a row makes a circle, reshapes the bound one as one undo
// step, or (points on a line, a direction along the chord, a text that is
// not a number) changes nothing.
TEST_F(CircleToolTest, TypedThreePointAndTangentArcValues) {
  using Handler = short (*)(char[][255], const short*, short, short);
  struct Row {
    const char* what;
    Handler handler;
    short count;
    bool bindLast;
    std::vector<const char*> fields;
    short answer;
    std::size_t circles;
    Pt3D centre;
    double radius;
  };
  const Row rows[] = {
      {"three points", OnCircle3PointBarValues, 9, false, {"1", "0", "0", "0", "1", "0", "-1", "0", "0"}, 1, 1,
       {0, 0, 0}, 1},
      {"points on a line", OnCircle3PointBarValues, 9, false, {"0", "0", "0", "1", "0", "0", "2", "0", "0"}, 0, 1,
       {0, 0, 0}, 1},
      {"not a number", OnCircle3PointBarValues, 9, false, {"4", "0", "0", "zz", "1", "0", "2", "0", "0"}, 0, 1,
       {0, 0, 0}, 1},
      {"bound circle reshaped", OnCircle3PointBarValues, 9, true, {"3", "0", "0", "0", "3", "0", "-3", "0", "0"}, 1,
       1, {0, 0, 0}, 3},
      {"tangent arc", OnArcTangentBarValues, 7, false, {"0", "0", "0", "90", "-2", "0", "0"}, 1, 2, {-1, 0, 0}, 1},
      {"direction along the chord", OnArcTangentBarValues, 7, false, {"0", "0", "0", "0", "2", "0", "0"}, 0, 2,
       {-1, 0, 0}, 1},
      {"bound arc reshaped", OnArcTangentBarValues, 7, true, {"0", "0", "0", "90", "-4", "0", "0"}, 1, 2, {-2, 0, 0},
       2},
  };
  gCircleRadius = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<CircleClass*> before = Circles();
    ShowCircleBarForEntity(row.bindLast && !before.empty() ? before.back() : nullptr);
    char texts[9][255] = {};
    for (std::size_t i = 0; i < row.fields.size(); ++i) std::snprintf(texts[i], sizeof texts[i], "%s", row.fields[i]);
    const std::int16_t groups = gUndo->CountUndoGroups();
    EXPECT_EQ(row.handler(texts, nullptr, row.count, 0), row.answer);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + (row.answer ? 1 : 0)) << "one undo step, or none";
    const std::vector<CircleClass*> after = Circles();
    ASSERT_EQ(after.size(), row.circles);
    EXPECT_LT(Pt3DDistance(after.back()->GetCircleData().Center, row.centre), 1e-9);
    EXPECT_NEAR(after.back()->GetRadius(), row.radius, 1e-9);
  }
  EXPECT_EQ(Circles().back()->Header.SubType, CircleSubType::kStartTangentEnd);
  EXPECT_NEAR(Pt3DDistance(Circles().back()->Pts[0], Circles().back()->Pts[1]), 1, 1e-9) << "the handle keeps its length";
  gUndo->PerformUndo(0);
  EXPECT_NEAR(Circles().back()->GetRadius(), 1, 1e-9) << "the reshape undoes";
  // Handed over before a drawing input, values change nothing.
  char texts[9][255] = {"1", "0", "0", "0", "1", "0", "-1", "0", "0"};
  ShowCircleBarForEntity(nullptr);
  EXPECT_EQ(OnCircle3PointBarValues(texts, nullptr, 9, 1), 0);
  EXPECT_EQ(Circles().size(), 2u);
}

// With Ctrl held on all three points, the circle touches the three lines
// under them: the inscribed circle of the triangle (5, 5), (20, 5), (5, 20).
TEST_F(CircleToolTest, TangentModeOnThreeCurvesGivesTheCircleTouchingThemAll) {
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 5, 0}, {30, 5, 0}));
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 25, 0}, {25, 0, 0}));
  gEntList->Append(LineClass::ConstructFromTwoPoints({5, 0, 0}, {5, 30, 0}));
  globals->CtrlDownTime = 4321;
  ASSERT_EQ(OnCircle3PointCtrlKey(0), 2);
  Clicks({{9, 5, 0}, {12.5, 12.5, 0}, {5, 10, 0}});
  ASSERT_EQ(Circle3PointToolOnce(1), 1);
  JournalStopPlayback();
  globals->CtrlDownTime = -1;
  OnCircle3PointCtrlKey(0);
  const std::vector<CircleClass*> made = Circles();
  ASSERT_EQ(made.size(), 1u);
  const double r = 15 * (2 - std::sqrt(2.0)) / 2;
  EXPECT_NEAR(made[0]->GetRadius(), r, 1e-6);
  EXPECT_LT(Pt3DDistance(made[0]->GetCircleData().Center, {5 + r, 5 + r, 0}), 1e-6);
}

}  // namespace

// The ellipse and conic tools driven by scripted clicks in a drawing window
// of 10 pixels per unit (client (0, 300) is the model origin): each commits
// its entity as one undo step, refuses points that make none with its
// message, and typed values make, move or reshape entities as undo steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// Each test queues its clicks as journal records before it calls the tool, so the tool finds its
// whole input waiting. EllipseToolOnce then runs to its end on those records, and
// JournalStopPlayback follows so that no leftover record reaches the next call.
class EllipseToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    // Every message box is answered with 1 and its text kept, so a test can count the refusals
    // without a dialog waiting for input. The lambda captures this fixture, which is why TearDown
    // has to replace it before the fixture goes away.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    // The preset rho and the last tool entity are globals that outlive a test. The typed rho test
    // changes the preset, while the conic cases by two and three points expect exactly 0.707.
    gConicRho = 0.707;
    ForgetLastToolEntity();
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    ToolInputTest::TearDown();
  }
  // Clicks at model points, far apart in time so that none is a double-click.
  void Clicks(std::vector<Pt3D> points) {
    std::vector<JournalRecord> records;
    for (const Pt3D& p : points) {
      // The time keeps growing over all calls in a test, so clicks queued by separate calls are
      // also far apart.
      time_ += 5000;
      // Ten pixels make one unit and client y runs downwards, so (12.5, 12) becomes pixel (125,
      // 180). Points given to a tenth of a unit land on whole pixels, which lets the tests compare
      // results to 1e-9.
      const int x = static_cast<int>(std::lround(p.x * 10)), y = static_cast<int>(std::lround(300 - p.y * 10));
      // The move comes first so that the cursor is already at the point when the button goes down.
      records.push_back(Record(plat::WM_MOUSEMOVE, x, y, time_));
      records.push_back(Record(plat::WM_LBUTTONDOWN, x, y, time_ + 10, plat::MK_LBUTTON));
      records.push_back(Record(plat::WM_LBUTTONUP, x, y, time_ + 60));
    }
    JournalPlayRecords(records);
  }
  std::vector<CurveClass*> Made() const {
    std::vector<CurveClass*> out;
    // Entities flagged as deleted are skipped, so an undone entity does not count even if its
    // element is still in the list.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<CurveClass*>(e->GetEnt()); c && !c->Header.Deleted) out.push_back(c);
    return out;
  }
  std::vector<std::string> boxes;
  int time_ = 200000;
};

TEST_F(EllipseToolTest, EachToolCommitsItsEntityAsOneUndoStep) {
  // The expected values follow from the clicks. By centre, the radii are 13 - 10 = 3 and 12 - 10 =
  // 2. By diagonal, they are half the spans 6 and 4, with the centre midway at (13, 12). The three
  // corners meet at (10, 10) and span the same 6 by 4 box. The conic by two points takes its apex
  // at the end's x and the start's y, (14, 10).
  struct Case {
    const char* what;
    EllipseTool tool;
    std::vector<Pt3D> clicks;
    int kind;
    std::uint8_t subType;
    Pt3D centre;  // ellipses: centre; conics: the apex
    double a, b;  // ellipses: radii; conics: rho, unused
  } const cases[] = {
      {"centre", EllipseTool::kCenter, {{10, 10, 0}, {13, 12, 0}}, EntKind::kEllipse, 6, {10, 10, 0}, 3, 2},
      {"diagonal", EllipseTool::kDiagonal, {{10, 10, 0}, {16, 14, 0}}, EntKind::kEllipse, 1, {13, 12, 0}, 3, 2},
      {"centre, midpoint, corner", EllipseTool::kThreePoints, {{10, 10, 0}, {13, 10, 0}, {13, 12, 0}},
       EntKind::kEllipse, 2, {10, 10, 0}, 3, 2},
      {"three corners", EllipseTool::kMajor, {{10, 14, 0}, {10, 10, 0}, {16, 10, 0}}, EntKind::kEllipse, 4,
       {13, 12, 0}, 3, 2},
      {"conic by two points", EllipseTool::kConic2, {{10, 10, 0}, {14, 12, 0}}, EntKind::kConic, 1, {14, 10, 0},
       0.707, 0},
      {"conic by three points", EllipseTool::kConic3, {{10, 10, 0}, {16, 10, 0}, {12, 14, 0}}, EntKind::kConic, 2,
       {12, 14, 0}, 0.707, 0},
      {"conic by four points", EllipseTool::kConic4, {{10, 10, 0}, {16, 10, 0}, {12, 14, 0}, {12.5, 12, 0}},
       EntKind::kConic, 3, {12, 14, 0}, 0.75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty list, so the size check below counts this case's entity
    // alone.
    gEntList->DeleteAll();
    boxes.clear();
    Clicks(c.clicks);
    ASSERT_EQ(EllipseToolOnce(c.tool), 1);
    JournalStopPlayback();
    const std::vector<CurveClass*> made = Made();
    ASSERT_EQ(made.size(), 1u);
    CurveClass* entity = made[0];
    EXPECT_EQ(entity->Header.Kind, c.kind);
    EXPECT_EQ(entity->Header.SubType, c.subType);
    EXPECT_EQ(entity->Header.DisplayFlags, 0) << "the preview's shown points are not kept";
    // The entity's own class picks the checks, because the table's centre, a and b mean different
    // things for ellipses and conics.
    if (auto* e = dynamic_cast<EllipseClass*>(entity)) {
      Pt3D centre;
      e->GetCenter(&centre);
      EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
      EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
      EXPECT_NEAR(e->GetMajorRadius(), c.a, 1e-9);
      EXPECT_NEAR(e->GetMinorRadius(), c.b, 1e-9);
    } else {
      auto* conic = dynamic_cast<ConicClass*>(entity);
      ASSERT_NE(conic, nullptr);
      Pt3D apex;
      conic->GetSlopeControl(&apex);
      EXPECT_NEAR(apex.x, c.centre.x, 1e-9);
      EXPECT_NEAR(apex.y, c.centre.y, 1e-9);
      EXPECT_NEAR(conic->GetRho(), c.a, 1e-9);
    }
    EXPECT_EQ(LastToolEntity(), entity);
    EXPECT_EQ(EllipseBarEntity(), entity) << "typed values act on the new entity";
    ASSERT_FALSE(gUndo->IsUndoEmpty());
    // A single undo has to be enough. Afterwards the remembered entity must read as null, so that
    // neither typed values nor copies reach an entity that is gone.
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Made().empty()) << "one undo takes the entity away";
    EXPECT_EQ(LastToolEntity(), nullptr);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(EllipseToolTest, PointsThatMakeNothingAreRefusedWithTheToolsMessage) {
  // Each row leaves a size at zero or a shape undefined. The corner (14, 10) has the centre's y,
  // so one radius would be 10 - 10 = 0, and the shoulder row repeats its second click (16, 10) as
  // the fourth.
  struct Case {
    const char* what;
    EllipseTool tool;
    std::vector<Pt3D> clicks;
  } const cases[] = {
      {"centre clicked twice", EllipseTool::kCenter, {{10, 10, 0}, {10, 10, 0}}},
      {"corner on the centre's X axis", EllipseTool::kCenter, {{10, 10, 0}, {14, 10, 0}}},
      {"collinear points", EllipseTool::kThreePoints, {{8, 10, 0}, {10, 10, 0}, {12, 10, 0}}},
      {"collinear corners", EllipseTool::kMajor, {{8, 10, 0}, {10, 10, 0}, {12, 10, 0}}},
      {"conic end along its X axis", EllipseTool::kConic2, {{10, 10, 0}, {14, 10, 0}}},
      {"shoulder on the end", EllipseTool::kConic4, {{10, 10, 0}, {16, 10, 0}, {12, 14, 0}, {16, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    gEntList->DeleteAll();
    Clicks(c.clicks);
    EXPECT_EQ(EllipseToolOnce(c.tool), 0);
    JournalStopPlayback();
    EXPECT_TRUE(Made().empty());
    // Exactly one message is expected for each refusal; its wording is not compared.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(LastToolEntity(), nullptr);
  }
}

TEST_F(EllipseToolTest, TypedValuesMakeAndMoveEllipsesAsUndoSteps) {
  // Fields 0 to 2 hold the position, field 3 the major radius and field 5 the minor one, as the
  // checks for 3 and 1.5 below show.
  DataEntryTexts texts = {"1", "2", "0", "3", "0", "1.5", "90"};
  // A last argument of 1 only hands the values over to the globals; 0 confirms them and makes or
  // changes an entity.
  OnEllipseBarValues(texts, nullptr, 0, 1);
  EXPECT_TRUE(Made().empty()) << "handed-over values are only kept";
  EXPECT_EQ(gEllipseMajor, 3);
  OnEllipseBarValues(texts, nullptr, 0, 0);
  OnEllipseBarValues(texts, nullptr, 0, 0);
  std::vector<CurveClass*> made = Made();
  ASSERT_EQ(made.size(), 2u) << "nothing bound: each confirmation makes an ellipse";
  auto* e = dynamic_cast<EllipseClass*>(made[0]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Header.SubType, EllipseSubType::kCentreCorner);
  EXPECT_NEAR(e->GetMajorRadius(), 3, 1e-12);
  EXPECT_NEAR(e->GetMinorRadius(), 1.5, 1e-12);
  // The two ellipses are separate undo steps, so one undo leaves one of them.
  gUndo->PerformUndo(0);
  EXPECT_EQ(Made().size(), 1u);

  // A bound diagonal ellipse moves with its first corner and keeps its size;
  // a radius that does not read keeps the stored one.
  gEntList->DeleteAll();
  // These corners give centre x = (10 + 16) / 2 = 13 and a major radius of 3. With the first
  // corner typed as (0, 0) the centre comes to x = 3, and undo brings back 13.
  Clicks({{10, 10, 0}, {16, 14, 0}});
  ASSERT_EQ(EllipseToolOnce(EllipseTool::kDiagonal), 1);
  JournalStopPlayback();
  auto* diag = dynamic_cast<EllipseClass*>(EllipseBarEntity());
  ASSERT_NE(diag, nullptr);
  DataEntryTexts move = {"0", "0", "0", "x", "0", "9", "90"};
  OnEllipseBarValues(move, nullptr, 0, 0);
  EXPECT_EQ(gEllipseMajor, 3) << "kept from the committed ellipse";
  Pt3D centre;
  EXPECT_NEAR(diag->GetCenter(&centre)->x, 3, 1e-9);
  EXPECT_NEAR(diag->GetMajorRadius(), 3, 1e-9);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(diag->GetCenter(&centre)->x, 13, 1e-9) << "the move is one undo step";
}

TEST_F(EllipseToolTest, TypedRhoIsClampedAndReshapesTheBoundConic) {
  // Rho is held to 0.501 through 0.999. The row order matters: "abc" does not read and keeps the
  // value before it, which the fourth row left at 0.999.
  struct Case {
    const char* text;
    double rho;
  } const cases[] = {{"0.3", 0.501}, {"1.2", 0.999}, {"0.501", 0.501}, {"0.999", 0.999}, {"abc", 0.999}};
  for (const Case& c : cases) {
    DataEntryTexts texts = {};
    std::snprintf(texts[0], sizeof texts[0], "%s", c.text);
    OnConicBarValue(texts, nullptr, 0, 1);
    EXPECT_EQ(gConicRho, c.rho) << c.text;
  }
  // The loop leaves the preset at 0.999, yet this conic gets 0.75, because the fourth click
  // settles its rho.
  Clicks({{10, 10, 0}, {16, 10, 0}, {12, 14, 0}, {12.5, 12, 0}});
  ASSERT_EQ(EllipseToolOnce(EllipseTool::kConic4), 1);
  JournalStopPlayback();
  auto* conic = dynamic_cast<ConicClass*>(EllipseBarEntity());
  ASSERT_NE(conic, nullptr);
  // This is a copy of the point, taken before the reshaping, to measure the move against and to
  // compare with after undo.
  const Pt3D shoulder = conic->Pts[3];
  DataEntryTexts texts = {"0.6"};
  OnConicBarValue(texts, nullptr, 0, 0);
  EXPECT_NEAR(conic->GetRho(), 0.6, 1e-12);
  EXPECT_GT(Pt3DDistance(conic->Pts[3], shoulder), 0.1) << "the shoulder moved";
  // Undo has to restore both rho and the stored shoulder, since the typed value changed the two
  // together.
  gUndo->PerformUndo(0);
  EXPECT_NEAR(conic->GetRho(), 0.75, 1e-9);
  EXPECT_LT(Pt3DDistance(conic->Pts[3], shoulder), 1e-12);
}

TEST_F(EllipseToolTest, CopiesOfTheLastEntityAndThePalette) {
  // This holds because SetUp forgets the last tool entity; one left from an earlier test would be
  // copied here.
  EXPECT_EQ(PlaceToolCopyAt({1, 1, 0}), nullptr) << "nothing committed yet";
  Clicks({{10, 10, 0}, {13, 12, 0}});
  ASSERT_EQ(EllipseToolOnce(EllipseTool::kCenter), 1);
  JournalStopPlayback();
  // The copy's first point, here the centre, goes to the given place, so it moves from (10, 10) to
  // (20, 5).
  EntData* copy = PlaceToolCopyAt({20, 5, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->Pts[0].x, 20, 1e-12);
  EXPECT_NEAR(copy->Pts[0].y, 5, 1e-12);
  EXPECT_EQ(Made().size(), 2u);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Made().size(), 1u) << "each copy is one undo step";
  gEntList->DeleteAll();
  EXPECT_EQ(PlaceToolCopyAt({1, 1, 0}), nullptr) << "the source left the list";

  RegisterEllipseToolPopup();
  ASSERT_NE(gEllipsePalette, nullptr);
  // Seven items match the seven tools in the table of the first test.
  EXPECT_EQ(gEllipsePalette->GetNumItems(), 7);
  EXPECT_EQ(gEllipsePalette->GetIcon(0), 8000);
  EXPECT_EQ(gEllipsePalette->GetIcon(6), 605);
}

// The radii the bar offers start at 20 mm and 10 mm or 2 cm and 1 cm in
// metric documents.
TEST_F(EllipseToolTest, OfferedRadiiFollowTheDocumentUnit) {
  // The expected radii are in inches, so 20 mm is 20 / 25.4, about 0.787. The centimetre row gives
  // the same lengths, and the inch row stays at the 0.5 set before registering.
  struct Case {
    LengthUnit unit;
    double major, minor;
  } const cases[] = {{kUnitMillimetre, 20 / 25.4, 10 / 25.4}, {kUnitCentimetre, 2 / 2.54, 1 / 2.54}, {kUnitInch, 0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    // The published preferences point at the local unit group, so the earlier ones must be
    // published again before this pass ends.
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    // Registering changes these globals, so each row sets them back to 0.5 first.
    gEllipseMajor = gEllipseMinor = 0.5;
    RegisterEllipseToolPopup();
    EXPECT_NEAR(gEllipseMajor, c.major, 1e-12);
    EXPECT_NEAR(gEllipseMinor, c.minor, 1e-12);
    PublishFoundationPrefs(before);
  }
}

}  // namespace

// The point-driven spline tools on scripted clicks and typed points: when
// the curve first exists, how its defining points are laid out, one undo
// group per point, closing on the first point, and points refused.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/Journal.h"

namespace {

class PointSplineTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }
  void TearDown() override {
    gPointSplineCurve = nullptr;
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolInputTest::TearDown();
  }
  static std::vector<BSplClass*> Curves() {
    std::vector<BSplClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<BSplClass*>(e->GetEnt()); c && !c->Header.Deleted) out.push_back(c);
    return out;
  }
  static int UndoSteps() {
    int steps = 0;
    while (!gUndo->IsUndoEmpty() && steps < 1000) {
      gUndo->PerformUndo(0);
      ++steps;
    }
    return steps;
  }
};

const std::vector<Pt3D> kZigZag = {{0, 0, 0}, {4, 3, 0}, {8, 0, 0}, {12, 3, 0}};

TEST_F(PointSplineTest, EachToolBuildsItsCurvePointByPoint) {
  struct Case {
    const char* what;
    short tool;
    std::size_t clicks;
    std::uint8_t subType;
    int definingPoints;  // 0: no curve yet
  } const cases[] = {
      {"through points, one click", kBSplineTool, 1, 0, 0},
      {"through points, two clicks", kBSplineTool, 2, BSplSubType::kThrough, 4},
      {"through points, four clicks", kBSplineTool, 4, BSplSubType::kThrough, 6},
      {"vector, two clicks", kVectorSplineTool, 2, 0, 0},
      {"vector, three clicks: the middle doubled", kVectorSplineTool, 3, BSplSubType::kControlPoints, 4},
      {"vector, four clicks", kVectorSplineTool, 4, BSplSubType::kControlPoints, 4},
      {"bezier, three anchors", kBezierSplineTool, 3, BSplSubType::kThroughWithSlopes, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    BeginSplinePass(c.tool);
    for (std::size_t i = 0; i < c.clicks; ++i) SplinePointClicked(kZigZag[i], 1);
    EndSplinePass();
    const std::vector<BSplClass*> curves = Curves();
    if (c.definingPoints == 0) {
      EXPECT_TRUE(curves.empty());
      EXPECT_TRUE(gUndo->IsUndoEmpty());
      continue;
    }
    ASSERT_EQ(curves.size(), 1u);
    BSplClass* curve = curves[0];
    EXPECT_EQ(curve->Header.SubType, c.subType);
    ASSERT_EQ(curve->NumDefPts, c.definingPoints);
    if (c.tool == kVectorSplineTool && c.clicks == 3) {
      EXPECT_EQ(curve->Pts[1].x, curve->Pts[2].x);
      EXPECT_EQ(curve->Pts[1].y, curve->Pts[2].y);
    }
    if (c.tool == kBezierSplineTool) {
      for (std::size_t i = 0; i < c.clicks; ++i) {
        EXPECT_EQ(curve->Pts[i].x, kZigZag[i].x) << "anchors first";
        EXPECT_GT(Pt3DDistance(curve->Pts[c.clicks + i], kZigZag[i]), 0.1) << "then a handle per anchor";
      }
    }
    EXPECT_TRUE(curve->Header.Selected);
    // One group for the curve's first appearance, one per point after it.
    const int first = c.tool == kVectorSplineTool ? 3 : 2;
    if (c.tool == kBSplineTool && c.clicks == 4) {
      gUndo->PerformUndo(0);
      EXPECT_EQ(curve->NumDefPts, 5) << "one undo takes one point away";
      gUndo->PerformRedo(0);
    }
    EXPECT_EQ(UndoSteps(), static_cast<int>(c.clicks) - first + 1);
    EXPECT_TRUE(Curves().empty());
  }
}

TEST_F(PointSplineTest, ALastPointOnTheFirstClosesTheCurve) {
  struct Case {
    double gap;
    bool closed;
  } const cases[] = {{0, true}, {1e-5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    BeginSplinePass(kBSplineTool);
    for (const Pt3D& p : {Pt3D{0, 0, 0}, Pt3D{5, 0, 0}, Pt3D{5, 5, 0}, Pt3D{c.gap, 0, 0}}) SplinePointClicked(p, 1);
    EndSplinePass();
    BSplClass* curve = gPointSplineCurve;
    ASSERT_NE(curve, nullptr);
    const int n = curve->NumDefPts;
    ASSERT_EQ(n, 6);
    ASSERT_EQ(curve->slopeStatus.size(), 2u);
    EXPECT_EQ(curve->slopeStatus[0] == 1 && curve->slopeStatus[1] == 1, c.closed);
    if (c.closed) {
      EXPECT_LT(Pt3DDistance(curve->Pts[n - 1], curve->Pts[n - 2]), 1e-9) << "equal slopes at the seam";
    }
  }
}

// The curve follows the points drawn inverting; when the pass ends that
// drawing is taken away (drawn once more), so nothing of it stays over the
// pictures drawn later, and the next pass leaves it as it is.
TEST_F(PointSplineTest, NoInvertingDrawingOutlivesThePass) {
  static std::map<const EntData*, int> inverted;
  inverted.clear();
  const EntityDrawing saved = GetEntityDrawing();
  EntityDrawing recording = saved;
  recording.draw = [](EntData* e, short mode) {
    if (mode == 2 || mode == -2) ++inverted[e];
  };
  SetEntityDrawing(recording);
  struct Case {
    const char* what;
    short tool;
    std::vector<Pt3D> points;
  } const cases[] = {
      {"through points", kBSplineTool, kZigZag},
      {"through points, closed", kBSplineTool, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 0}}},
      {"vector", kVectorSplineTool, kZigZag},
      {"bezier", kBezierSplineTool, kZigZag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inverted.clear();
    BeginSplinePass(c.tool);
    for (const Pt3D& p : c.points) SplinePointClicked(p, 1);
    SplinePointClicked(c.points.back() + Pt3D{1, 1, 0}, 2);
    EndSplinePass();
    BSplClass* curve = gPointSplineCurve;
    ASSERT_NE(curve, nullptr);
    EXPECT_GT(inverted[curve], 0);
    EXPECT_EQ(inverted[curve] % 2, 0) << "drawn inverting " << inverted[curve] << " times";
    BeginSplinePass(c.tool);
    SplinePointClicked({20, 20, 0}, 1);
    EXPECT_EQ(inverted[curve] % 2, 0) << "the next pass leaves it";
  }
  SetEntityDrawing(saved);
}

// Typed right after a click, a point moves that click; typed again it adds
// one. Repeats of the last point are refused and change nothing.
TEST_F(PointSplineTest, TypedPointsMoveTheClickOrAddPoints) {
  BeginSplinePass(kBSplineTool);
  SplinePointClicked({0, 0, 0}, 1);
  SplinePointClicked({5, 5, 0}, 1);
  ASSERT_EQ(SplinePointTyped({5, 1, 0}), 1);
  ASSERT_EQ(SplinePassPoints().size(), 2u);
  EXPECT_EQ(SplinePassPoints().back().y, 1);
  ASSERT_EQ(SplinePointTyped({9, 1, 0}), 1);
  EXPECT_EQ(SplinePassPoints().size(), 3u);
  EXPECT_EQ(SplinePointTyped({9, 1.00001, 0}), 0) << "the last point again";
  EXPECT_EQ(SplinePassPoints().size(), 3u);
  ASSERT_NE(gPointSplineCurve, nullptr);
  EXPECT_EQ(gPointSplineCurve->NumDefPts, 5);

  BeginSplinePass(kVectorSplineTool);
  SplinePointClicked({0, 0, 0}, 1);
  for (const Pt3D& p : {Pt3D{2, 2, 0}, Pt3D{4, 0, 0}}) EXPECT_EQ(SplinePointTyped(p), 1);
  EXPECT_EQ(SplinePassPoints().size(), 3u) << "every typed point adds one";
  ASSERT_NE(gPointSplineCurve, nullptr);
  EXPECT_EQ(gPointSplineCurve->NumDefPts, 4);
}

TEST_F(PointSplineTest, RepeatsAndPointsPastTheLastAreIgnored) {
  BeginSplinePass(kVectorSplineTool);
  SplinePointClicked({0, 0, 0}, 1);
  SplinePointClicked({0, 0, 0}, 1);
  EXPECT_EQ(SplinePassPoints().size(), 1u);
  for (int i = 1; i < kMaxSplinePoints + 5; ++i) SplinePointClicked({double(i), double(i % 2), 0}, 1);
  EXPECT_EQ(SplinePassPoints().size(), static_cast<std::size_t>(kMaxSplinePoints));
  ASSERT_NE(gPointSplineCurve, nullptr);
  EXPECT_EQ(gPointSplineCurve->NumDefPts, kMaxSplinePoints);
}

// The helix lengths start at 2, 10 and 20 mm in metric documents; other
// units keep the inch values that the first build left.
TEST_F(PointSplineTest, ThePaletteAndTheHelixLengthsOfTheDocumentUnit) {
  zolUnitPrefsGroup unit;
  struct Case {
    LengthUnit unit;
    double pitch, diameter, height;
  } const cases[] = {
      {kUnitFoot, 0.1, 0.25, 1.0},
      {kUnitMillimetre, 2 / 25.4, 10 / 25.4, 20 / 25.4},
      {kUnitCentimetre, 2 / 25.4, 10 / 25.4, 20 / 25.4},
  };
  FoundationPrefs saved;
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    if (first) saved = before;
    first = false;
    RegisterSplineToolPopup();
    EXPECT_NEAR(gHelixPitch, c.pitch, 1e-12);
    EXPECT_NEAR(gHelixDiameter, c.diameter, 1e-12);
    EXPECT_NEAR(gHelixHeight, c.height, 1e-12);
  }
  PublishFoundationPrefs(saved);
  ASSERT_NE(gSplinePalette, nullptr);
  EXPECT_EQ(gSplinePalette->GetNumItems(), 10);
  EXPECT_EQ(gSplinePalette->GetIcon(2), 221);
}

// The tool's loop on posted clicks: three clicks make a curve through
// them, Esc ends the tool and keeps it.
TEST_F(PointSplineTest, TheToolBuildsItsCurveFromClicks) {
  Post(plat::WM_MOUSEMOVE, 10, 10);
  for (const auto& [x, y] : {std::pair{50, 250}, std::pair{100, 150}, std::pair{150, 250}}) {
    Click(x, y);
    Post(plat::WM_MOUSEMOVE, x + 20, y + 20);
  }
  // The first Esc ends the curve, the second the tool.
  Char(27);
  Char(27);
  BSplineTool();
  EXPECT_EQ(ToolChanged, 1);
  ToolChanged = 0;
  const std::vector<BSplClass*> curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->NumDefPts, 5);
  EXPECT_NEAR(curves[0]->Pts[0].x, 5, 1e-9);
  EXPECT_NEAR(curves[0]->Pts[1].x, 10, 1e-9);
  EXPECT_NEAR(curves[0]->Pts[1].y, 15, 1e-9);
}

// Played presses: a pressed point dragged follows the cursor and is put
// down where the button comes up (no point where it went down); Enter ends
// the curve, so the next presses start another, and a curve of one point is
// none. Esc then ends the tool.
TEST_F(PointSplineTest, ADraggedPointFollowsTheCursorAndEnterEndsTheCurve) {
  int t = 100000;
  const auto at = [](double x, double y) { return std::pair{static_cast<int>(x * 10), static_cast<int>(300 - y * 10)}; };
  std::vector<JournalRecord> records;
  const auto press = [&](std::pair<int, int> p, std::pair<int, int> release) {
    t += 5000;
    records.push_back(Record(plat::WM_MOUSEMOVE, p.first, p.second, t));
    records.push_back(Record(plat::WM_LBUTTONDOWN, p.first, p.second, t + 10, plat::MK_LBUTTON));
    if (release != p) {
      const std::pair<int, int> half{(p.first + release.first) / 2, (p.second + release.second) / 2};
      records.push_back(Record(plat::WM_MOUSEMOVE, half.first, half.second, t + 400, plat::MK_LBUTTON));
      records.push_back(Record(plat::WM_MOUSEMOVE, release.first, release.second, t + 600, plat::MK_LBUTTON));
    }
    records.push_back(Record(plat::WM_LBUTTONUP, release.first, release.second, t + 700));
  };
  const auto key = [&](std::uint8_t ch) {
    t += 5000;
    JournalRecord r = Record(plat::WM_CHAR, 0, 0, t);
    r.wParam = ch;
    r.lParam = 0;
    records.push_back(r);
    // Moves that the end of one input and the start of the next wait
    // through for the button to be up.
    for (int i = 1; i <= 2; ++i) records.push_back(Record(plat::WM_MOUSEMOVE, 390, 290, t + 10 * i));
  };
  press(at(5, 5), at(5, 5));
  press(at(10, 20), at(15, 10));  // dragged from (10, 20) to (15, 10)
  press(at(20, 5), at(20, 5));
  key(13);
  press(at(30, 5), at(30, 5));
  key(13);
  key(27);
  JournalPlayRecords(records);
  BSplineTool();
  ToolChanged = 0;
  const std::vector<BSplClass*> curves = Curves();
  ASSERT_EQ(curves.size(), 1u) << "Enter ended the first curve; one point made no second";
  ASSERT_EQ(curves[0]->NumDefPts, 5) << "three through points and two slopes";
  EXPECT_NEAR(curves[0]->Pts[1].x, 15, 1e-9) << "the dragged point lies where it was let go";
  EXPECT_NEAR(curves[0]->Pts[1].y, 10, 1e-9);
  EXPECT_NEAR(curves[0]->Pts[2].x, 20, 1e-9);
}

}  // namespace

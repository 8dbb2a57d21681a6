// The sketch and bridge tools in an open document: a stroke dragged in the
// drawing window becomes one faired curve near it, as one undo step; still
// moves add no points and a stroke leaving the window ends there; Ctrl
// closes it; and a bridge with its reshaped form is one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchCurves.h"
#include "cad_entities/curves/tools/SketchTool.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/commands/DraftingAssistant.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

using namespace plat;

// The fixture's view: 10 pixels per unit, client (0, 300) at the origin.
Pt3D ModelOf(int x, int y) { return {x / 10.0, (300 - y) / 10.0, 0}; }

// Starts and ends each test with an empty entity list, an empty undo list and closing switched
// off, so the curves and undo steps a test counts are its own. Snapping settings are global, so
// their old values are saved before they are cleared.
class SketchBridgeToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    gSketchClose = 0;
    // The stroke's points are then the cursor's own.
    assistantWasOn = gSCData->IsOn(0);
    gridWasOn = gSCData->IsFlagSet(SnapKind::kGrid);
    gSCData->SetOn(0, 0);
    gSCData->SetFlag(SnapKind::kGrid, 0, 0);
  }
  void TearDown() override {
    gSCData->SetOn(0, assistantWasOn);
    gSCData->SetFlag(SnapKind::kGrid, gridWasOn, 0);
    gSketchClose = 0;
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolInputTest::TearDown();
  }
  static std::vector<CurveClass*> Curves() {
    std::vector<CurveClass*> out;
    // Keeps the list's order, which the bridge test relies on when it takes index 2. Entities
    // flagged Deleted can still stand in the list and are passed over, so an undone or replaced
    // curve is not counted.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<CurveClass*>(e->GetEnt()); c && !c->Header.Deleted) out.push_back(c);
    return out;
  }
  short assistantWasOn = 0, gridWasOn = 0;
  // A press at the first cursor position, moves through the others with
  // the button held, the release at the last.
  void Drag(const std::vector<std::pair<int, int>>& path) {
    // Only posts the messages, so a test calls Drag before CaptureSketch, which needs the input
    // waiting. The path must hold at least one position.
    Post(WM_LBUTTONDOWN, path.front().first, path.front().second, MK_LBUTTON);
    for (std::size_t i = 1; i < path.size(); ++i) Post(WM_MOUSEMOVE, path[i].first, path[i].second, MK_LBUTTON);
    Post(WM_LBUTTONUP, path.back().first, path.back().second);
  }
};

// Measures from the points to the curve, not the other way round, and gives 0 for an empty list.
double FarthestFrom(CurveClass* curve, const std::vector<Pt3D>& points) {
  double worst = 0;
  for (const Pt3D& p : points) {
    Pt3D foot, tangent;
    double t = 0;
    curve->ClosestPoint(0, p, &foot, &tangent, &t);
    worst = std::fmax(worst, Pt3DDistance(p, foot));
  }
  return worst;
}

// EXPECT is used because the ASSERT macros of gtest can't stand in a function that returns a
// value.
Pt3D At(CurveClass* curve, double t) {
  Pt3D p, d;
  EXPECT_EQ(curve->Evaluate(0, t, &p, &d), 1);
  return p;
}

TEST(SketchStrokeTest, OnlyMovesOfMoreThanFourPixelsAddPoints) {
  // Each move is measured from the last point taken, on each axis by itself. From (100, 100) a
  // step to x 104 is refused and 105 is taken. From (105, 105) the move to (109, 109) is refused
  // although it is about 5.7 pixels long, since neither axis changes by more than 4.
  struct Case {
    int x, y;
    bool taken;
  } const moves[] = {
      {104, 100, false}, {100, 96, false}, {96, 104, false}, {105, 100, true},
      {105, 105, true},  {109, 109, false}, {109, 105, false}, {110, 110, true},
  };
  SketchStroke stroke;
  EXPECT_FALSE(stroke.Offer(200, 200, {})) << "nothing before the start";
  stroke.Start(100, 100, {0, 0, 0});
  std::size_t count = 1;
  for (const Case& m : moves) {
    EXPECT_EQ(stroke.Offer(static_cast<short>(m.x), static_cast<short>(m.y), {}), m.taken) << m.x << "," << m.y;
    count += m.taken ? 1 : 0;
  }
  EXPECT_EQ(stroke.Points().size(), count);
  // The x position swings between 20 and 0, so each offer is far enough from the last to be taken
  // and the loop reaches the limit. The last offer at (300, 300) is also far away, which leaves
  // the full buffer as the only ground for refusing it.
  for (int i = 0; stroke.Points().size() < static_cast<std::size_t>(kMostSketchPoints); ++i)
    stroke.Offer(static_cast<short>(i % 2 ? 0 : 20), 0, {});
  EXPECT_TRUE(stroke.Full());
  EXPECT_FALSE(stroke.Offer(300, 300, {})) << "no room past the buffer";
}

TEST_F(SketchBridgeToolTest, AStrokeInTheWindowBecomesOneFairedCurve) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> path;
    // Cursor positions the curve must pass near.
    std::size_t inside;
  };
  std::vector<std::pair<int, int>> wave, leaving;
  // Steps of 6 pixels in x pass the four-pixel limit whatever y does, so all 61 positions are
  // taken.
  for (int x = 20; x <= 380; x += 6) wave.emplace_back(x, 150 + static_cast<int>(40 * std::sin(x / 40.0)));
  // The fifth position, x 390, is the last one expected in the curve. The path comes back to (360,
  // 160) at the end to show that a stroke that has left the window does not resume.
  leaving = {{300, 100}, {320, 105}, {340, 110}, {360, 120}, {390, 130}, {420, 140}, {450, 150}, {360, 160}};
  // Still moves in between add nothing.
  wave.insert(wave.begin() + 10, {wave[9].first + 2, wave[9].second + 1});
  const Case cases[] = {
      {"a wave across the window", wave, wave.size()},
      {"a stroke leaving the window ends at its edge", leaving, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    Drag(c.path);
    CaptureSketch(false);
    Drain();
    const std::vector<CurveClass*> curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    auto* curve = dynamic_cast<ACurveClass*>(curves[0]);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->Header.SubType, ACurveSubType::kControlPoints);
    std::vector<Pt3D> taken;
    // For the wave this includes the still move, which adds no point itself but lies only about
    // 0.22 units from its neighbour, inside the tolerance used below.
    for (std::size_t i = 0; i < c.inside; ++i) taken.push_back(ModelOf(c.path[i].first, c.path[i].second));
    EXPECT_LT(Pt3DDistance(At(curve, 0), taken.front()), 1e-6);
    EXPECT_LT(Pt3DDistance(At(curve, 1), taken.back()), 1e-6) << "ends at the last point taken";
    // The bound comes to 0.37 units, or 3.7 pixels in this view, which leaves the fairing room to
    // move the points between the ends.
    EXPECT_LT(FarthestFrom(curve, taken), 0.008 * 40 + 0.05);
    // A single undo has to empty both the curve list and the undo list. A separate step for the
    // fairing would leave something behind in one of them.
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Curves().empty()) << "one undo step";
    EXPECT_TRUE(gUndo->IsUndoEmpty());
  }
}

TEST_F(SketchBridgeToolTest, CtrlClosesTheCurveOncePerPressAndAShortStrokeMakesNone) {
  ASSERT_TRUE(globals);
  // A press time that was already acted on does not count again. The first 500 sets the flag, the
  // second leaves it, -1 clears it, the next 500 still leaves it at 0, and 700 sets it again.
  struct Step {
    int pressTime;
    short close;
  } const steps[] = {{500, 1}, {500, 1}, {-1, 0}, {500, 0}, {700, 1}, {-1, 0}};
  for (const Step& s : steps) {
    globals->CtrlDownTime = s.pressTime;
    OnSketchCtrlKey(1);
    EXPECT_EQ(gSketchClose, s.close) << s.pressTime;
  }
  // The press time is a global that this fixture's TearDown does not touch, so it is set to 0
  // here.
  globals->CtrlDownTime = 0;

  std::vector<Pt3D> loop;
  // The last point is at 6.24 radians, short of a full turn, so the ends of the input are about
  // 0.35 units apart. The curve can meet itself only if the commit closes it.
  for (int i = 0; i < 40; ++i) loop.push_back({20 + 8 * std::cos(i * 0.16), 15 + 8 * std::sin(i * 0.16), 0});
  ASSERT_TRUE(CommitSketch(loop, true, nullptr));
  std::vector<CurveClass*> curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_LT(Pt3DDistance(At(curves[0], 0), At(curves[0], 1)), 1e-6) << "closed";

  gUndo->ClearAll();
  // The positions are 10 pixels apart, so all four are taken and the stroke fails on their number
  // alone. The one curve counted afterwards is the loop from above.
  Drag({{100, 100}, {110, 100}, {120, 100}, {130, 100}});
  CaptureSketch(false);
  Drain();
  EXPECT_EQ(Curves().size(), 1u) << "four points make no curve";
  EXPECT_TRUE(gUndo->IsUndoEmpty()) << "and no undo step";
}

TEST_F(SketchBridgeToolTest, ABridgeAndItsReshapedFormAreOneUndoStep) {
  auto* a = LineClass::ConstructFromTwoPoints({0, 0, 0}, {5, 0, 0});
  auto* b = LineClass::ConstructFromTwoPoints({10, 4, 0}, {10, 9, 0});
  ASSERT_TRUE(gEntList->Append(a) && gEntList->Append(b));
  // Each pick names the nearer end of its line: x 4 is closer to 5 than to 0, and y 5 is closer to
  // 4 than to 9. The two new curves join the two lines in the list, which makes four.
  EXPECT_EQ(BridgeCurves(a, {4, 0, 0}, b, {10, 5, 0}), 2);
  ASSERT_EQ(Curves().size(), 4u);
  const Pt3D start = At(Curves()[2], 0), end = At(Curves()[2], 1);
  EXPECT_LT(Pt3DDistance(start, {5, 0, 0}), 1e-7) << "from the end of a";
  EXPECT_LT(Pt3DDistance(end, {10, 4, 0}), 1e-7) << "to the start of b";
  // One undo must take away both new curves. The undo list is empty after it, so appending the
  // lines left no step either.
  gUndo->PerformUndo(0);
  EXPECT_EQ(Curves().size(), 2u);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  // The same end twice: nothing made, no step left behind.
  EXPECT_EQ(BridgeCurves(a, {4, 0, 0}, a, {4.5, 0, 0}), 0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_EQ(Curves().size(), 2u);
}

}  // namespace

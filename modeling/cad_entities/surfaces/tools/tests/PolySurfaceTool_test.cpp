// The conic sweep tool run whole on scripted picks: the maker an option
// runs, what each builds from its picks with its rho line in one undo step,
// refused picks and failed builds that leave nothing behind, and the rho
// lines themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/PolySurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceSizePrompt.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"

namespace {

class PolySurfaceToolTest;
// The pick runner is a static function without an object, so it reaches the running test's script
// through this pointer, set in SetUp and cleared in TearDown.
PolySurfaceToolTest* gRun = nullptr;

// Replaces the user's picks with a script so that the tool runs whole without input. It saves the
// global option, and it destroys the status line only if it created it.
class PolySurfaceToolTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    gRun = this;
    SetSurfacePickRunner(ScriptedPick);
    saved_ = gPolySurfaceOption;
    if (!gStatusLine) {
      StatusLine_Create();
      ownsLine_ = true;
    }
  }
  void TearDown() override {
    // The runner goes before gRun is cleared, because ScriptedPick uses that pointer without a
    // check.
    SetSurfacePickRunner(nullptr);
    if (ownsLine_) StatusLine_Destroy();
    gPolySurfaceOption = saved_;
    // The script ends the tool by setting this; left set, it would carry over into the next test.
    ToolChanged = 0;
    gRun = nullptr;
    SolidToolDocumentTest::TearDown();
  }
  // Each pick takes the next scripted entity; none left ends the tool. A
  // null entity is a change of the option field to switchTo.
  static bool ScriptedPick(const SelectRequest&) {
    if (gRun->picks.empty()) {
      ToolChanged = 1;
      return false;
    }
    EntData* next = gRun->picks.front();
    gRun->picks.pop_front();
    if (!next) {
      // The field gets its new value before ToolChanged reports the change, so the tool finds
      // switchTo when it reacts.
      if (gStatusLine) gStatusLine->SetFieldValues(0, gRun->switchTo, nullptr);
      ToolChanged = kStatusFieldChanged;
      return false;
    }
    gSelect->AddRecord(zoltest::Pick(next, 3, 0), 1, 1);
    return true;
  }
  // A listed line along y at (x, z).
  EntData* AlongY(double x, double z) {
    EntData* line = LineClass::ConstructFromTwoPoints({x, 0, z}, {x, 10, z});
    gEntList->Append(line);
    return line;
  }
  std::vector<ASurfClass*> Surfaces() const {
    std::vector<ASurfClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt()); s && !s->Header.Deleted) out.push_back(s);
    return out;
  }
  // Counts every live entity and not just surfaces, so a rho line left over from a failed build
  // shows up.
  int Listed() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }
  // Keeps the order of the link chain; the tests identify rails, rho line and spine by their
  // position in it.
  static std::vector<EntData*> Parents(EntData* surface) {
    std::vector<EntData*> out;
    for (const LinkRecord* r = surface->Links; r; r = r->next)
      if (r->direction == LinkDirection::kToParent && r->kind == LINK_POLY_SURF) out.push_back(r->other);
    return out;
  }

  // Taken from the front, one per pick; an empty queue ends the tool, so a script that is too
  // short plays a user who stops halfway.
  std::deque<EntData*> picks;
  double switchTo = 0;
  double saved_ = 1;
  bool ownsLine_ = false;
};

// The fraction is cut off first: 7.9 runs maker 7, and 0.99 becomes 0. Values whose whole part
// lies outside 1 to 7, such as 0, 8 and -1, run maker 2.
TEST(PolySurfaceMaker, TheWholePartOfTheOptionChoosesTheMaker) {
  struct Case {
    double option;
    int maker;
  };
  for (const Case c : {Case{1.0, 1}, Case{7.9, 7}, Case{3.5, 3}, Case{0, 2}, Case{8, 2}, Case{-1, 2}, Case{0.99, 2}})
    EXPECT_EQ(PolySurfaceMakerOf(c.option), c.maker) << c.option;
}

TEST_F(PolySurfaceToolTest, RuledRailsBuildWithTheirRhoLineInOneUndoStep) {
  EntData* c1 = AlongY(3, 0);
  EntData* c2 = AlongY(0, 3);
  EntData* spine = AlongY(0, 0);
  // Taken after the three lines are listed, so later differences come from the tool alone.
  const int before = Listed();
  gPolySurfaceOption = 7.9;
  picks = {c1, c2, spine};
  PolySurfaceTool();
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Header.SubType, 65);
  EXPECT_EQ(made[0]->RealParams[6], 0.001);
  const std::vector<EntData*> parents = Parents(made[0]);
  // Three curves were picked, but four parents are expected: the rho line the tool made stands
  // third, between the second rail and the spine.
  ASSERT_EQ(parents.size(), 4u);
  EXPECT_EQ(parents[0], c1);
  EXPECT_EQ(parents[1], c2);
  EXPECT_EQ(parents[3], spine);
  EntData* rho = parents[2];
  EXPECT_EQ(rho->Header.Member, 1) << "not drawn by itself";
  Pt3D a, b;
  rho->GetPts(&a, 0);
  rho->GetPts(&b, 1);
  // The line's height is 100 times its rho, so 50 at both ends means a constant rho of 0.5.
  EXPECT_EQ(a.z, 50);
  EXPECT_EQ(b.z, 50);
  // The two additions are the surface and its rho line.
  EXPECT_EQ(Listed(), before + 2);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Listed(), before) << "one undo takes the surface and its line";
  EXPECT_EQ(gPolySurfaceOption, 7.9) << "the option is kept";
}

// Each case fails at a different point: a repeated rail, a script that runs out before the spine,
// an apex lying on a rail, a maker given no conics, and two rails in the same place. The outcome
// must be the same for all of them.
TEST_F(PolySurfaceToolTest, RefusedPicksAndFailedBuildsLeaveNothing) {
  struct Case {
    const char* what;
    double option;
    std::vector<int> picks;  // indices into the scene
  };
  // Scene: 0 and 1 rails, 2 a spine, 3 a line lying on rail 0.
  const std::vector<Case> cases = {
      {"the same rail twice", 1, {0, 0, 2}},
      {"no spine", 7, {0, 1}},
      {"shoulder apex on a rail", 3, {0, 1, 2, 0, 2}},
      {"a net without conics", 2, {0, 1, 2}},
      {"rails that span nothing", 7, {0, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<EntData*> scene = {AlongY(3, 0), AlongY(0, 3), AlongY(0, 0), AlongY(3, 0)};
    // Lines of earlier cases stay in the list, so the count is taken anew once this case's scene
    // stands.
    const int before = Listed();
    gPolySurfaceOption = c.option;
    picks.clear();
    for (int i : c.picks) picks.push_back(scene[static_cast<std::size_t>(i)]);
    PolySurfaceTool();
    EXPECT_TRUE(Surfaces().empty());
    EXPECT_EQ(Listed(), before) << "no rho line is left behind";
    // An empty undo list shows that the failed build was not recorded at all, which is stricter
    // than being recorded and undone.
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    // The exhausted script left this at 1, which would stop the next case's tool.
    ToolChanged = 0;
  }
}

// The first c1 goes to maker 1 and the null entry then switches to 7. The new maker starts from
// its first pick, so c1 is scripted again, and just one surface may result.
TEST_F(PolySurfaceToolTest, ChangingTheOptionStartsTheOtherMakerWithoutEndingTheTool) {
  EntData* c1 = AlongY(3, 0);
  EntData* c2 = AlongY(0, 3);
  EntData* spine = AlongY(0, 0);
  gPolySurfaceOption = 1;
  switchTo = 7;
  picks = {c1, nullptr, c1, c2, spine};
  PolySurfaceTool();
  ASSERT_EQ(Surfaces().size(), 1u);
  EXPECT_EQ(Surfaces()[0]->Header.SubType, 65);
  EXPECT_EQ(gPolySurfaceOption, 7);
}

TEST_F(PolySurfaceToolTest, CtrlAsksForTheDefaultSizeOnlyWhileItIsReported) {
  const double saved = gSurfDefaultSize;
  std::vector<std::string> prompts;
  // The answerer holds a reference to the local prompts, so it has to be removed before the test
  // returns.
  SetInputStrDlgAnswerer([&](const char* prompt, char* text, int size) {
    prompts.push_back(prompt);
    std::snprintf(text, static_cast<std::size_t>(size), "0.25");
    return std::int16_t{1};
  });
  struct Case {
    int ctrl;
    short asked;
    double size;
  };
  gSurfDefaultSize = 0.001;
  // Only -1 brings up the question; 0 and an ordinary press time such as 12345 leave the size
  // alone. The asking case stands last because it changes the size that the others expect to find.
  for (const Case c : {Case{0, 0, 0.001}, Case{12345, 0, 0.001}, Case{-1, 1, 0.25}}) {
    globals->CtrlDownTime = c.ctrl;
    EXPECT_EQ(AskDefaultSurfaceSize(0), c.asked) << c.ctrl;
    EXPECT_EQ(gSurfDefaultSize, c.size) << c.ctrl;
  }
  globals->CtrlDownTime = 0;
  // One prompt for three calls confirms that the first two did not ask.
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], LanguageText(1428));
  SetInputStrDlgAnswerer(nullptr);
  gSurfDefaultSize = saved;
}

// The line takes the curve's extent in x: from 2 to 7 in the first case. A curve along y has none,
// so the line runs from 0 to 10 instead. It lies at y = 0 whatever the curve's own y, with z at
// 100 times rho, so 0.707 gives 70.7.
TEST_F(PolySurfaceToolTest, RhoLinesSpanTheCurveAlongXOrTenUnits) {
  struct Case {
    const char* what;
    Pt3D from, to;
    double rho;
    double x0, x1, z;
  };
  const Case cases[] = {
      {"along x", {2, 4, 1}, {7, 4, 1}, 0.707, 2, 7, 70.7},
      {"along y", {2, 4, 1}, {2, 9, 1}, 0.707, 0, 10, 70.7},
      {"along x, half", {-3, 0, 0}, {-1, 0, 0}, 0.5, -3, -1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntData* curve = LineClass::ConstructFromTwoPoints(c.from, c.to);
    gEntList->Append(curve);
    EntData* line = MakeRhoLawLine(curve, c.rho);
    ASSERT_NE(line, nullptr);
    // MakeRhoLawLine lists the line itself; the caller does not append it.
    EXPECT_NE(gEntList->Find(line), nullptr);
    Pt3D a, b;
    line->GetPts(&a, 0);
    line->GetPts(&b, 1);
    EXPECT_NEAR(a.x, c.x0, 1e-12);
    EXPECT_NEAR(b.x, c.x1, 1e-12);
    EXPECT_EQ(a.y, 0);
    EXPECT_NEAR(a.z, c.z, 1e-12);
    EXPECT_NEAR(b.z, c.z, 1e-12);
  }
}

}  // namespace

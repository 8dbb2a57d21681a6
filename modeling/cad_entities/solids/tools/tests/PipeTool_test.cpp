// The pipe tool on preselected curves: one pipe per chain in one undo
// group, the chain's curves linked in chain order, and the typed diameters
// that change the bound pipe or are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/PipeTool.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kPipeToolPi = std::numbers::pi;

// Gives -1 when the entity has no body or its volume cannot be measured. Real volumes are not
// negative, so a failed measurement misses the expected value in a comparison instead of passing
// as zero.
double PipeToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Swaps the global selection for the fixture's own set and keeps the rebuild table and pipe sizes,
// so that a test can change these globals without affecting the next one.
class PipeToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    // The copy has to be taken before the install call writes into the same table; otherwise
    // TearDown would put back the changed one.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    radius_ = gPipeRadius, inner_ = gPipeInnerRadius;
    gPipeRadius = 0.5;
    gPipeInnerRadius = 0;
    // With no entity bound, typed values cannot reach a solid left in the bar by an earlier test.
    DataEntryBar_Update(nullptr);
  }
  void TearDown() override {
    // Deselecting comes first, while gSelect still points to this set and the base TearDown has
    // not yet run.
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolChanged = 0;
    gPipeRadius = radius_, gPipeInnerRadius = inner_;
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  // The first point is the centre, the other two lie on the circle a quarter turn apart: (10, 10)
  // with r = 3 gives (13, 10) and (10, 13). The new circle is also selected, ready for the tool.
  EntData* Circle(double x, double y, double r) {
    const Pt3D points[3] = {{x, y, 0}, {x + r, y, 0}, {x, y + r, 0}};
    const Pt3D normal{0, 0, 1};
    CircleClass* circle = CreateCircleThroughPoints(points, 5, nullptr, &normal);
    EXPECT_NE(circle, nullptr);
    // Appends only when the circle is not in the list yet, so it cannot be entered twice.
    if (circle && !gEntList->Find(circle)) gEntList->Append(circle);
    gSelect->Select(circle, 0, 1, 0);
    return circle;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    EXPECT_NE(line, nullptr);
    gEntList->Append(line);
    gSelect->Select(line, 0, 1, 0);
    return line;
  }
  // Esc is sent before the call, so that it is already there to end the tool once the preselected
  // curves are dealt with.
  void Run() {
    Char(27);
    PipeTool();
  }
  // Every field is blanked first because the array starts uninitialised; the outer and inner
  // diameters then go into fields 0 and 1.
  void Type(const char* outer, const char* inner) {
    DataEntryTexts texts;
    for (int i = 0; i < kDataEntryFields; ++i) texts[i][0] = 0;
    std::snprintf(texts[0], kDataEntryTextSize, "%s", outer);
    std::snprintf(texts[1], kDataEntryTextSize, "%s", inner);
    PipeTool_OnValues(texts, nullptr, 0, 0);
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  double radius_ = 0, inner_ = 0;
};

TEST_F(PipeToolTest, TwoCirclesMakeTwoPipesInOneUndoGroup) {
  Circle(10, 10, 3);
  Circle(25, 10, 2);
  Run();
  const std::vector<SolidClass*> pipes = Solids();
  ASSERT_EQ(pipes.size(), 2u);
  double total = 0;
  for (SolidClass* pipe : pipes) {
    EXPECT_EQ(pipe->Header.SubType, kPipeSubtype);
    total += PipeToolVolume(pipe);
  }
  // A ring's volume is its section area times the length of its centre line: pi * 0.5^2 * 2 * pi *
  // (3 + 2), about 24.67 for both pipes.
  EXPECT_NEAR(total, kPipeToolPi * 0.25 * 2 * kPipeToolPi * (3 + 2), 0.05);
  for (const PickRecord& record : gSelect->SelList())
    EXPECT_FALSE(record.Entity->Header.IsType(EntKind::kCircle)) << "the piped curves are used up";
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Solids().empty()) << "one undo takes both pipes away";
}

// Three connected lines picked out of order: one pipe, linked from the
// three in chain order.
TEST_F(PipeToolTest, ConnectedLinesMakeOnePipeLinkedInChainOrder) {
  // The picks are the middle, the last and the first line of the path (0,0), (5,0), (5,5), (0,5).
  // Linked in pick order, the second and third would not touch, and the check on neighbours below
  // would fail.
  Line({5, 0, 0}, {5, 5, 0});
  Line({5, 5, 0}, {0, 5, 0});
  Line({0, 0, 0}, {5, 0, 0});
  Run();
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* pipe = Solids().front();
  std::vector<EntData*> chain;
  EntData* curve = nullptr;
  // Link numbers start at 1, and the loop ends at the first number that has no link.
  for (int n = 1; LINK_GetPLink(pipe->Links, LINK_SOLID_PIPE, n, &curve); ++n) chain.push_back(curve);
  ASSERT_EQ(chain.size(), 3u);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    Pt3D a0, a1, b0, b1;
    ASSERT_TRUE(CurveEnds(chain[i], &a0, &a1));
    ASSERT_TRUE(CurveEnds(chain[i + 1], &b0, &b1));
    EXPECT_EQ(EndsTouch(a0, a1, b0, b1, 0.0001), 1) << i;
  }
  // The three lines are 15 long together, so a straight rod of that length holds about 11.78; the
  // factor 0.9 leaves a margin for the corners.
  EXPECT_GT(PipeToolVolume(pipe), kPipeToolPi * 0.25 * 15 * 0.9);
}

// Typed diameters: halves of their sizes become the radii and rebuild the
// bound pipe; an inner diameter not below the outer one is refused with
// the message, bound pipe or not, and nothing changes.
TEST_F(PipeToolTest, TypedDiametersChangeTheBoundPipeOrAreRefused) {
  Circle(10, 10, 3);
  Run();
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* pipe = Solids().front();
  const double ring = 2 * kPipeToolPi * 3;
  // The rows run in order on one pipe. The refused rows expect the radius 0.5 and bore 0 left by
  // the full rod, so moving a row means changing the expected values after it.
  struct Case {
    const char* what;
    bool bound;
    const char *outer, *inner;
    bool refused;
    double radius, bore;
  } const cases[] = {
      {"a tube", true, "2", "1", false, 1, 0.5},
      {"negative sizes", true, "-1.5", "-0.5", false, 0.75, 0.25},
      {"a full rod", true, "1", "0", false, 0.5, 0},
      {"bore as wide", true, "1", "1", true, 0.5, 0},
      {"bore wider, nothing bound", false, "1", "3", true, 0.5, 0},
      {"no wall at all", false, "0", "0", true, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    // Binding nothing sends the typed values to the remembered sizes alone; the pipe is still
    // checked below and must stay as it was.
    DataEntryBar_Update(c.bound ? pipe : nullptr);
    Type(c.outer, c.inner);
    EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u);
    if (c.refused && !boxes.empty()) {
      EXPECT_EQ(boxes.front(), LanguageText(5019));
    }
    EXPECT_DOUBLE_EQ(gPipeRadius, c.radius);
    EXPECT_DOUBLE_EQ(gPipeInnerRadius, c.bore);
    EXPECT_DOUBLE_EQ(pipe->data.params[0], c.radius);
    EXPECT_DOUBLE_EQ(pipe->data.params[1], c.bore);
    // Section area between the two radii times the centre line's length: the tube gives pi * (1 -
    // 0.25) * 18.85, about 44.4.
    EXPECT_NEAR(PipeToolVolume(pipe), kPipeToolPi * (c.radius * c.radius - c.bore * c.bore) * ring, 0.1);
  }
}

}  // namespace

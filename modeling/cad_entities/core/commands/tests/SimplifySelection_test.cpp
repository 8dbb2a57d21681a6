/*
 * Runs SimplifySelection on small selections and checks its report, the message it raises, the
 * links it moves and what one undo restores. Each test builds entities through the fixture,
 * selects them and makes the call; where something was replaced, the new entity is found as the
 * last in the document list. A body is replaced through the callback set with SetBodySimplifier,
 * curves without it. A replaced body is marked deleted while a replaced curve becomes a hidden
 * member, and a single DoUndoCommand brings back either.
 */
#include "cad_entities/core/commands/SimplifySelection.h"

#include "acis/AcisKernel.h"
#include "acis/AcisBinding.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class SimplifyTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    // The callback is set through a free function and would outlast this fixture, so it is cleared
    // for the tests that follow.
    SetBodySimplifier(nullptr);
    SelectionCommandTest::TearDown();
  }
};

TEST_F(SimplifyTest, ABoxIsLookedAtAndKeptAndCurvesAreCountedAlone) {
  ASSERT_EQ(KernelStart(), 1);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{1, 1, 1}, body).ok());
  auto* solid = Entity<SolidClass>(EntKind::kSolid);
  ReplaceAcisEntity(solid, body.release(), 1);
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  EntData* text = Entity(EntKind::kText);
  Select({solid, line, text});
  const std::int32_t id = solid->Header.EntityId;
  const SimplifyReport r = SimplifySelection();
  // A unit box has six flat faces, so all six count as analytic and none as free-form. Of the two
  // other entities only the line is a curve, which gives 1 and not 2.
  EXPECT_EQ(r.analyticBefore, 6);
  EXPECT_EQ(r.freeFormBefore, 0);
  EXPECT_EQ(r.freeFormAfter, 0);
  EXPECT_EQ(r.curvesLookedAt, 1);
  EXPECT_EQ(r.curvesSimplified, 0);
  EXPECT_EQ(solid->Header.EntityId, id);
  EXPECT_EQ(solid->Header.Deleted, 0) << "nothing dropped: the solid keeps its identity";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.find('\n') == 0, false) << "the face part comes first";

  asked.clear();
  gSelect->DeselectAll(0);
  Select({line});
  SimplifySelection();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.front(), '\n') << "the curve part begins a line of its own";

  asked.clear();
  gSelect->DeselectAll(0);
  Select({text});
  SimplifySelection();
  EXPECT_TRUE(asked.empty()) << "texts and dimensions take no part";
  // The history is not cleared between the three runs, so this covers the box and the lone line as
  // well as the text.
  EXPECT_TRUE(doc.undo.IsUndoEmpty()) << "groups that recorded nothing are dropped";
}

TEST_F(SimplifyTest, AReplacedBodyTakesItsLinksAlongAndUndoGivesThemBack) {
  SetBodySimplifier([](EntData*, int counts[4]) -> short {
    counts[0] = 2;
    counts[1] = 4;
    counts[2] = 1;
    counts[3] = 4;
    return 1;
  });
  EntData* curve = Line({0, 0, 0}, {1, 0, 0});
  auto* solid = Entity<SolidClass>(EntKind::kSolid);
  EntData* dependant = Entity(EntKind::kDimension);
  // The first argument is the parent, so the chain is curve, solid, dependant, with 10 and 11 to
  // tell the two links apart. Replacing the middle must move a link on each side.
  LINK_AddLink(curve, solid, 10, 0, LinkFlag::kDependency);
  LINK_AddLink(solid, dependant, 11, 0, LinkFlag::kDependency);
  Select({solid});
  const SimplifyReport r = SimplifySelection();
  // Slots 0 and 2 of the callback's counts give 2 - 1 = 1; slots 1 and 3 both hold 4 and would
  // give 0, so a mix-up of the pairs shows here.
  EXPECT_EQ(r.freeFormBefore - r.freeFormAfter, 1);
  EXPECT_EQ(solid->Header.Deleted, 2);
  EntData* copy = doc.list.LastEntity();
  // The dependant was listed last until now, so finding it here would mean that no new body was
  // appended.
  ASSERT_NE(copy, dependant);
  EXPECT_EQ(copy->Header.Kind, EntKind::kSolid);
  EntData* parent = nullptr;
  ASSERT_TRUE(LINK_GetPLink(dependant->Links, 11, 1, &parent));
  EXPECT_EQ(parent, copy) << "the dependant follows the new body";
  ASSERT_TRUE(LINK_GetPLink(copy->Links, 10, 1, &parent));
  EXPECT_EQ(parent, curve);

  DoUndoCommand(0);
  EXPECT_EQ(solid->Header.Deleted, 0);
  ASSERT_TRUE(LINK_GetPLink(dependant->Links, 11, 1, &parent));
  EXPECT_EQ(parent, solid) << "undo hands the links back";
  EXPECT_EQ(curve->Header.Deleted, 0);
  EXPECT_EQ(dependant->Header.Deleted, 0);
  EXPECT_EQ(LiveCount(), 3);
}

TEST_F(SimplifyTest, AStraightSplineBecomesALineAndUndoBringsItBack) {
  ASSERT_EQ(KernelStart(), 1);
  // The points lie on y = x at uneven steps, so straightness is tested without even spacing. The
  // line must reach x = 3, not stop at the middle point's x = 1.
  const Pt3D points[3] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}};
  BSplClass* spline = BSplClass::ConstructFromPoints(points, 3, BSplSubType::kThrough);
  ASSERT_TRUE(spline->Regenerate());
  gEntList->Append(spline);
  EntData* dependant = Entity(EntKind::kDimension);
  LINK_AddLink(spline, dependant, 11, 0, LinkFlag::kDependency);
  Select({spline});
  const SimplifyReport r = SimplifySelection();
  EXPECT_EQ(r.curvesLookedAt, 1);
  EXPECT_EQ(r.curvesSimplified, 1);
  EntData* line = doc.list.LastEntity();
  ASSERT_EQ(line->Header.Kind, EntKind::kLine);
  EXPECT_EQ(line->Pts[1].x, 3);
  EXPECT_EQ(spline->Header.Member, 1) << "the spline stays as a hidden member";
  EntData* parent = nullptr;
  ASSERT_TRUE(LINK_GetPLink(dependant->Links, 11, 1, &parent));
  EXPECT_EQ(parent, line) << "the dependant follows the line";

  DoUndoCommand(0);
  EXPECT_EQ(spline->Header.Member, 0);
  ASSERT_TRUE(LINK_GetPLink(dependant->Links, 11, 1, &parent));
  EXPECT_EQ(parent, spline) << "undo hands the links back";
}

TEST_F(SimplifyTest, ACollapsedCurveBecomesAPointAtItsStart) {
  LineClass* collapsed = LineClass::ConstructFromTwoPoints({1, 2, 3}, {1, 2, 3});
  ASSERT_NE(collapsed, nullptr);
  gEntList->Append(collapsed);
  collapsed->Header.LayerId = 7;
  Select({collapsed});
  const SimplifyReport r = SimplifySelection();
  EXPECT_EQ(r.curvesLookedAt, 1);
  EXPECT_EQ(r.curvesSimplified, 1);
  EntData* made = doc.list.LastEntity();
  ASSERT_EQ(made->Header.Kind, EntKind::kPoint);
  const Pt3D at = static_cast<PointClass*>(made)->Position();
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 2);
  EXPECT_EQ(at.z, 3);
  EXPECT_EQ(made->Header.LayerId, 7) << "the point keeps the curve's attributes";
  EXPECT_EQ(static_cast<PointClass*>(made)->MarkerStyle(), gDefaultPointStyle);
  EXPECT_EQ(collapsed->Header.Member, 1);

  DoUndoCommand(0);
  EXPECT_EQ(collapsed->Header.Member, 0);
  EXPECT_EQ(LiveCount(), 1) << "undo takes the point away";
}

}  // namespace

// The engine on one step each: what the step leaves, then undo gives back
// the state before it and redo the state after it.
#include "misc/transform/XformEntities.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "kernel/BodyCount.h"
#include "math/XformBuilders.h"
#include "misc/transform/LinkedCopies.h"
#include "misc/transform/tests/transform_fixture.h"

namespace {

using zoltest::EntState;
using zoltest::Move;
using zoltest::ScaleBy;

// Stands for an entity whose kernel work the user stops with Esc.
class InterruptedEntity : public EntData {
 public:
  // One point is enough to make it an entity that a step can list.
  InterruptedEntity() {
    Header.SetKind(EntKind::kUnclassed);
    const Pt3D p{0, 0, 0};
    AssignPoints(&p, 1);
  }
  // Moves nothing and only sets the error code, which is how the engine learns after the call that
  // the user pressed Esc.
  void Transform(XformRequest) override { globals->ErrorCode = kErrorInterrupted; }
};

// Adds the entities that take special routes through the engine, a solid with history and a
// circle, and helpers that find a linked copy and measure what a step left.
class XformEntitiesTest : public zoltest::TransformTest {
 protected:
  // A body solid that is not a primitive: moving it needs a linked copy.
  SolidClass* HistorySolid() {
    SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1}, 230);
    select_.Select(solid, 0, 1, 0);
    return solid;
  }
  CircleClass* Circle() {
    auto* circle = new CircleClass;
    circle->Header.SubType = 2;
    // Centre and a point on the rim give a radius of 1, on which the sizes expected after the
    // uneven scale rest.
    const Pt3D points[2] = {{0, 0, 0}, {1, 0, 0}};
    circle->AssignPoints(points, 2);
    circle->Regenerate();
    list_.Append(circle);
    select_.Select(circle, 0, 1, 0);
    return circle;
  }
  // The linked copy made of the entity, if any.
  static EntData* CopyOf(EntData* source) {
    // Asks for the first copy link on which the entity is the parent, so for a copy that was never
    // copied itself the answer is null.
    EntData* copy = nullptr;
    return LINK_GetCLink(source->Links, LINK_COPY, 1, &copy) ? copy : nullptr;
  }
  static Pt3D Low(EntData* e) { return zoltest::BodyBox(e).first; }
  static std::pair<Pt3D, Pt3D> Box(EntData* e) {
    // Computed afresh on each call, so that the box shows the entity as it is now and not as it
    // was before the step.
    e->ComputeExtents(17);
    return {e->Extents->Min, e->Extents->Max};
  }
};

// One row of the step table. The check runs right after the step and before its undo, so it sees
// the entities while the step's result is in place.
struct StepCase {
  std::string name;
  // Builds the entities and answers the list of the step.
  std::function<std::vector<EntData*>()> setup;
  Xform3D xform;
  std::int16_t copy;
  std::function<void(const std::vector<EntData*>& list, const std::vector<EntData*>& made)> check;
};

// Runs each case through the same round: build, capture, step, check, undo, redo. The states
// captured around the step are compared whole, so a side effect that undo or redo leaves behind
// fails the case even when its own check does not look for it.
TEST_F(XformEntitiesTest, EachStepUndoesAndRedoesWhole) {
  Xform3D quarter;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &quarter);
  // Shared by the setup and the check of the case that moves a linked copy, which needs the copy
  // made by an earlier step.
  EntData* linkedCopy = nullptr;
  const std::vector<StepCase> cases = {
      {"move a line", [&] { return std::vector<EntData*>{Line({0, 0, 0}, {1, 0, 0})}; }, Move(2, 3, 0), 0,
       [&](const auto& list, const auto& made) {
         EXPECT_TRUE(made.empty());
         // The end at (1, 0, 0) moved by (2, 3, 0).
         ExpectNear(list[0]->Pts[1], {3, 3, 0}, "moved end");
         EXPECT_EQ(list[0]->Header.Selected, 1);
       }},
      {"copy a line turned", [&] { return std::vector<EntData*>{Line({1, 0, 0}, {2, 0, 0})}; }, quarter, 1,
       [&](const auto& list, const auto& made) {
         ASSERT_EQ(made.size(), 1u);
         ExpectNear(list[0]->Pts[0], {1, 0, 0}, "source stays");
         // The quarter turn sends (x, y) to (-y, x), so the end at (2, 0, 0) arrives at (0, 2, 0).
         ExpectNear(made[0]->Pts[1], {0, 2, 0}, "copy turned");
         EXPECT_EQ(list[0]->Header.Selected, 0);
         EXPECT_EQ(made[0]->Header.Selected, 1);
         // The copy's record replaces its source's, once.
         ASSERT_EQ(select_.Count(), 1);
         EXPECT_EQ(select_.SelList()[0].Entity, made[0]);
         EXPECT_TRUE(select_.Contains(made[0]));
         EXPECT_FALSE(select_.Contains(list[0]));
         // Selecting the copy again shows that the selection already knows it: a record swapped in
         // without updating the lookup would let a second one through.
         select_.Select(made[0], 0, 1, 0);
         EXPECT_EQ(select_.Count(), 1) << "a second record of the copy";
       }},
      {"copy a line with its attribute",
       [&] {
         LineClass* line = Line({0, 0, 0}, {1, 0, 0});
         auto* attribute = new AttributeClass;
         attribute->SetSetName("Parts");
         attribute->AddItem("Desc", AttrType::kString);
         list_.Append(attribute);
         // The attribute set hangs on the line as a child, so a plain copy of the line's geometry
         // would lose it.
         LINK_AddLink(line, attribute, LINK_ATT_BOM, 0, LinkFlag::kDependency);
         return std::vector<EntData*>{line};
       },
       Move(0, 0, 2), 1,
       [&](const auto& list, const auto& made) {
         ASSERT_EQ(made.size(), 1u);
         EntData* own = nullptr;
         EntData* source = nullptr;
         ASSERT_TRUE(LINK_GetCLink(made[0]->Links, LINK_ATT_BOM, 1, &own));
         ASSERT_TRUE(LINK_GetCLink(list[0]->Links, LINK_ATT_BOM, 1, &source));
         // Two separate sets with equal content: sharing one would let an edit on the copy change
         // the source.
         EXPECT_NE(own, source);
         auto* set = dynamic_cast<AttributeClass*>(own);
         ASSERT_NE(set, nullptr);
         EXPECT_TRUE(set->IsEqual(*static_cast<AttributeClass*>(source))) << "the copy carries a copy of the set";
         EntData* more = nullptr;
         EXPECT_FALSE(LINK_GetCLink(source->Links, LINK_ATT_BOM, 1, &more)) << "the set itself carries none";
       }},
      {"move the picked end of a line",
       [&] {
         LineClass* line = Line({0, 0, 0}, {10, 0, 0}, false);
         // The reference limits the step to the picked point: (10, 0, 0) goes to (10, 5, 0), and
         // the other end keeps its place.
         line->AddPointRef(1, 1);
         return std::vector<EntData*>{line};
       },
       Move(0, 5, 0), 0,
       [&](const auto& list, const auto&) {
         ExpectNear(list[0]->Pts[0], {0, 0, 0}, "unpicked end");
         ExpectNear(list[0]->Pts[1], {10, 5, 0}, "picked end");
       }},
      {"copy with the picked end of a line",
       [&] {
         LineClass* line = Line({0, 0, 0}, {10, 0, 0}, false);
         line->AddPointRef(1, 1);
         return std::vector<EntData*>{line};
       },
       Move(0, 5, 0), 1,
       [&](const auto& list, const auto&) {
         ExpectNear(list[0]->Pts[1], {10, 0, 0}, "source stays");
         // The copy is found at the end of the model list, where the step appended it.
         EntData* copy = list_.Tail()->GetEnt();
         ASSERT_NE(copy, list[0]);
         ExpectNear(copy->Pts[0], {0, 0, 0}, "copy's unpicked end");
         ExpectNear(copy->Pts[1], {10, 5, 0}, "copy's picked end");
       }},
      {"turn a midpoint line by one end",
       [&] {
         // The ends come first and the middle last, and the middle must stay halfway between the
         // ends whatever the step does to them.
         const Pt3D p[3] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
         auto* line = new LineClass(p, 3);
         line->Header.SubType = LineSubType::kMidpoint;
         list_.Append(line);
         line->AddPointRef(0, 1);
         line->AddPointRef(1, 1);
         return std::vector<EntData*>{line};
       },
       quarter, 0,
       [&](const auto& list, const auto&) {
         // (-1, 0, 0) turns to (0, -1, 0), and the other end has to lie opposite it through the
         // middle, at (0, 1, 0).
         ExpectNear(list[0]->Pts[0], {0, -1, 0}, "turned end");
         ExpectNear(list[0]->Pts[1], {0, 1, 0}, "mirrored end");
         ExpectNear(list[0]->Pts[2], {0, 0, 0}, "middle");
       }},
      {"move a body solid in place", [&] { return std::vector<EntData*>{BlockSolid({0, 0, 0}, {1, 1, 1}, 16)}; },
       Move(4, 0, 0), 0,
       [&](const auto& list, const auto& made) {
         // This solid needs no linked copy, so the same entity stays shown and only its body
         // changes place.
         EXPECT_TRUE(made.empty());
         EXPECT_EQ(list[0]->Header.Deleted, 0);
         EXPECT_EQ(list[0]->Header.Shown, 1);
         ExpectNear(Low(list[0]), {4, 0, 0}, "moved body");
       }},
      {"move a solid with history: a linked copy takes its place", [&] { return std::vector<EntData*>{HistorySolid()}; },
       Move(5, 0, 0), 0,
       [&](const auto& list, const auto&) {
         // The source is hidden and deselected but keeps its body at the origin. The copy depends
         // on it: its own body is made from the source's by the transform in the link.
         EXPECT_EQ(list[0]->Header.Shown, 0);
         EXPECT_EQ(list[0]->Header.Selected, 0);
         ExpectNear(Low(list[0]), {0, 0, 0}, "source body stays");
         EntData* copy = CopyOf(list[0]);
         ASSERT_NE(copy, nullptr);
         EXPECT_EQ(copy->Header.SubType, 220);
         EXPECT_EQ(copy->Header.Selected, 1);
         EXPECT_EQ(GetCopyLinkXformValue(copy).GetType(), XformType::kTranslation);
         ExpectNear(Low(copy), {5, 0, 0}, "copy body");
       }},
      {"move a linked copy again: the copy link composes the moves",
       [&] {
         // The setup runs a full step of its own. It lies before the first capture, so the undo
         // checked later must go back to the copy at (5, 0, 0) and not to the solid it was made
         // from.
         Step({HistorySolid()}, Move(5, 0, 0), 0);
         // The source was the first entity added to the emptied list, so it is the head, and the
         // copy is reached through its link.
         linkedCopy = CopyOf(list_.Head()->GetEnt());
         return std::vector<EntData*>{linkedCopy};
       },
       Move(0, 3, 0), 0,
       [&](const auto&, const auto&) {
         EXPECT_EQ(CopyOf(linkedCopy), nullptr) << "no further copy";
         const Xform3D stored = GetCopyLinkXformValue(linkedCopy);
         EXPECT_EQ(stored.GetType(), XformType::kTranslation);
         // The second move is added to the stored (5, 0, 0), giving (5, 3, 0). A copy of the copy
         // would instead build a chain of links, one for each move.
         ExpectNear(stored.GetOrigin(), {5, 3, 0}, "summed offset");
         ExpectNear(Low(linkedCopy), {5, 3, 0}, "copy body");
       }},
      {"copy a circle scaled unevenly", [&] { return std::vector<EntData*>{Circle()}; }, ScaleBy(2, 1, 1), 1,
       [&](const auto& list, const auto& made) {
         // A circle cannot hold the ellipse that an uneven scale makes, so a kernel curve replaces
         // it first, even though the step is a copy.
         EXPECT_NE(list[0]->Header.Deleted, 0) << "the circle gave way to a kernel curve";
         ASSERT_EQ(made.size(), 1u);
         EXPECT_EQ(made[0]->Header.Kind, EntKind::kKernelCurve);
         // The extents are those of the display points, which keep within
         // the display level's chord height (0.05) of the curve.
         const auto [lo, hi] = Box(made[0]);
         // The diameter of 2 is doubled along X and kept along Y, which gives 4 by 2.
         EXPECT_NEAR(hi.x - lo.x, 4, 0.05);
         EXPECT_NEAR(hi.y - lo.y, 2, 0.05);
         int curves = 0;
         for (EntListElement* e = list_.Head(); e; e = e->Next())
           if (e->GetEnt()->Header.Kind == EntKind::kKernelCurve && !e->GetEnt()->Header.Deleted) ++curves;
         EXPECT_EQ(curves, 2) << "the source's curve and the copy";
       }},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one model, so undo history, selection and list are emptied before each
    // setup.
    undo_.ClearAll();
    select_.DeselectAll(0);
    list_.Clear(true);
    const std::vector<EntData*> list = c.setup();
    // Captured after the setup, so that what the setup built belongs to the state that undo must
    // restore.
    const std::vector<EntState> before = Capture();
    std::vector<EntData*> made;
    ASSERT_EQ(Step(list, c.xform, c.copy, &made), 1);
    c.check(list, made);
    ExpectSelectionInStep();
    const std::vector<EntState> after = Capture();
    DoUndoCommand(0);
    ExpectState(before);
    DoRedoCommand(0);
    ExpectState(after);
  }
}

// Each move of a linked copy binds a body made afresh from its source; the
// one it replaces is freed, by the move and by every undo and redo of it.
// The first round builds the display's edge curves, which hold bodies of
// their own: the rounds after it find as many bodies at each stage.
TEST_F(XformEntitiesTest, MovingALinkedCopyFreesTheBodyItReplaces) {
  // The first move turns the solid into a linked copy; the loop then moves that copy only, so each
  // round replaces a body and adds no entity.
  ASSERT_EQ(Step({HistorySolid()}, Move(5, 0, 0), 0), 1);
  EntData* copy = CopyOf(list_.Head()->GetEnt());
  ASSERT_NE(copy, nullptr);
  std::vector<std::size_t> first;
  for (int move = 1; move <= 3; ++move) {
    SCOPED_TRACE(move);
    std::vector<std::size_t> bodies;
    ASSERT_EQ(Step({copy}, Move(0, 1, 0), 0), 1);
    // In round 2 the copy stands at y = 2 after the move, at 1 after the undo and at 2 again after
    // the redo.
    ExpectNear(Low(copy), {5, static_cast<double>(move), 0}, "moved");
    bodies.push_back(kern::LiveBodyCount());
    DoUndoCommand(0);
    ExpectNear(Low(copy), {5, move - 1.0, 0}, "undone");
    bodies.push_back(kern::LiveBodyCount());
    DoRedoCommand(0);
    ExpectNear(Low(copy), {5, static_cast<double>(move), 0}, "redone");
    bodies.push_back(kern::LiveBodyCount());
    // Three counts are kept for each round, and rounds 2 and 3 must match the first at the same
    // stage. A body left behind by one move, undo or redo would make a later count larger.
    if (move == 1)
      first = bodies;
    else
      EXPECT_EQ(bodies, first) << "bodies after the move, its undo and its redo";
  }
}

TEST_F(XformEntitiesTest, EscDuringTheStepTakesBackTheWholeGroup) {
  LineClass* first = Line({0, 0, 0}, {1, 0, 0});
  auto* stopper = new InterruptedEntity;
  select_.Select(stopper, 0, 1, 0);
  list_.Append(stopper);
  LineClass* last = Line({0, 1, 0}, {1, 1, 0});
  const std::vector<EntState> before = Capture();
  // The stopper stands between two lines: the first has already moved when the interruption is
  // noticed, so its move must be taken back, and the last must not be reached with a lasting
  // effect.
  EXPECT_EQ(Step({first, stopper, last}, Move(1, 0, 0), 0), 0);
  ExpectState(before);
  EXPECT_TRUE(undo_.IsUndoEmpty());
  // The failed group leaves nothing to redo either; otherwise a redo could bring back half of a
  // step.
  EXPECT_TRUE(undo_.IsRedoEmpty());
  // The error code must be cleared and the Esc poll switched on again, or the next command would
  // start out as interrupted or could not be stopped.
  EXPECT_EQ(globals->ErrorCode, kErrorNone);
  EXPECT_EQ(globals->EscapePollEnabled, 1);
}

TEST_F(XformEntitiesTest, ATransformThatCannotBeAppliedChangesNothing) {
  LineClass* line = Line({0, 0, 0}, {1, 0, 0});
  const std::vector<EntState> before = Capture();
  Xform3D notANumber = Move(std::nan(""), 0, 0);
  // A NaN offset fails the finite test and a zero scale factor makes the transform singular. Both
  // are tried as move and as copy, since a copy refused too late would leave an extra entity in
  // the list.
  for (const Xform3D& bad : {notANumber, ScaleBy(0, 1, 1)}) {
    EXPECT_EQ(Step({line}, bad, 0), 0);
    EXPECT_EQ(Step({line}, bad, 1), 0);
  }
  ExpectState(before);
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(XformEntitiesTest, AnEmptyListChangesNothing) {
  LineClass* line = Line({0, 0, 0}, {1, 0, 0});
  const std::vector<EntState> before = Capture();
  // The answer is 1, as for a step that worked. The selected line stays where it is, because the
  // step goes by the list it is given and not by the selection.
  EXPECT_EQ(Step({}, Move(1, 0, 0), 0), 1);
  EXPECT_EQ(Step({}, Move(1, 0, 0), 1), 1);
  ExpectState(before);
  EXPECT_EQ(line->Header.Selected, 1);
}

TEST_F(XformEntitiesTest, ASolidMadeFromASelectedSolidFollowsItInsteadOfMoving) {
  SolidClass* parent = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  SolidClass* middle = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  SolidClass* child = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  LINK_AddLink(parent, middle, LINK_SPATIAL, 0, LinkFlag::kDependency);
  LINK_AddLink(middle, child, LINK_SPATIAL, 0, LinkFlag::kDependency);
  // Only the top of the chain is selected, so the child is found to be carried by looking past the
  // unselected middle solid.
  parent->Header.Selected = 1;
  EXPECT_EQ(IsCarriedByParent(child, 0), 1);
  EXPECT_EQ(IsCarriedByParent(child, 1), 0) << "a copy takes every entity";
  // The selected solid itself has no parent that would move it and so has to be transformed by the
  // step.
  EXPECT_EQ(IsCarriedByParent(parent, 0), 0);
  parent->Header.Selected = 0;
  EXPECT_EQ(IsCarriedByParent(child, 0), 0);
}

// The rule walked plainly: every path upwards, each parent on it asked
// afresh (a path stops where it comes back on itself).
bool CarriedPlainly(EntData* entity, std::vector<EntData*>& path) {
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(entity->Links, LINK_ALL, n, &parent); ++n) {
    // Without this stop a cycle of links would recurse for ever. Only parents on the current path
    // count, so a parent met on another path is asked again.
    if (std::find(path.begin(), path.end(), parent) != path.end()) continue;
    // For this kind of surface the selection of its own parents counts without a look at their
    // visibility, so a hidden selected curve still carries what hangs below the surface. A curve
    // that belongs to a group also counts when another entity linked to it by a group link is
    // selected; with ParentSubType 0 those links are passed over.
    if (parent->Header.Kind == EntKind::kKernelSurface && parent->Header.SubType == 36) {
      EntData* q = nullptr;
      for (int m = 1; LINK_GetPLink(parent->Links, LINK_ALL, m, &q); ++m) {
        if (q->Header.Selected) return true;
        EntData* child = nullptr;
        for (int c = 1; q->Header.ParentSubType && LINK_GetCLink(q->Links, LINK_GROUP, c, &child); ++c)
          if (child->Header.Selected) return true;
      }
    }
    // An ordinary parent must be both selected and visible. A hidden one does not end the search:
    // the walk goes on above it, where a shown and selected parent still decides for 1.
    if (parent->IsVisible() && parent->Header.Selected) return true;
    path.push_back(parent);
    const bool carried = CarriedPlainly(parent, path);
    // Taken off again so that other paths may pass through this parent. That makes the walk exact
    // but its cost grows with the number of paths, which is why it is used on small graphs only.
    path.pop_back();
    if (carried) return true;
  }
  return false;
}

// Small link graphs, asked for every entity in them: the walk that looks
// at each parent once answers as the plain walk over every path.
TEST_F(XformEntitiesTest, TheWalkOverParentsAnswersAsThePlainWalk) {
  struct Graph {
    // One link graph by index numbers. Entities start as visible, unselected solids, and the lists
    // name those that differ from this.
    const char* name;
    int entities;
    std::vector<std::pair<int, int>> links;  // parent, child (spatial)
    std::vector<int> selected, hidden, curveSurfaces, lines;
    std::vector<std::pair<int, int>> groupLinks;  // member, group
    std::vector<int> inGroup;                     // ParentSubType set
  };
  const Graph graphs[] = {
      {"a chain, its top selected", 3, {{0, 1}, {1, 2}}, {0}, {}, {}, {}, {}, {}},
      {"a diamond, its top selected", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {0}, {}, {}, {}, {}, {}},
      {"a diamond, one side selected", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {2}, {}, {}, {}, {}, {}},
      {"a cycle, nothing selected", 3, {{0, 1}, {1, 0}, {1, 2}}, {}, {}, {}, {}, {}, {}},
      {"a cycle, one in it selected", 3, {{0, 1}, {1, 0}, {1, 2}}, {1}, {}, {}, {}, {}, {}},
      {"a hidden selected parent below a shown one", 3, {{0, 1}, {1, 2}}, {0, 1}, {1}, {}, {}, {}, {}},
      {"a hidden selected parent alone", 3, {{0, 1}, {1, 2}}, {1}, {1}, {}, {}, {}, {}},
      {"a surface from curves, its hidden curve selected", 3, {{0, 1}, {1, 2}}, {0}, {0}, {1}, {}, {}, {}},
      {"a surface from curves, a group of its curve selected", 5, {{0, 1}, {1, 2}}, {4}, {4}, {1}, {}, {{0, 4}}, {0}},
      {"the group link of a curve outside a group", 5, {{0, 1}, {1, 2}}, {4}, {4}, {1}, {}, {{0, 4}}, {}},
      {"a line below a selected solid", 2, {{0, 1}}, {0}, {}, {}, {1}, {}, {}},
      {"two parents, the second selected", 3, {{0, 2}, {1, 2}}, {1}, {}, {}, {}, {}, {}},
  };
  for (const Graph& g : graphs) {
    std::vector<EntData*> e;
    for (int i = 0; i < g.entities; ++i) {
      auto* x = new EntData;
      x->Header.SetKind(EntKind::kSolid);
      list_.Append(x);
      e.push_back(x);
    }
    auto at = [&](int i) { return e[static_cast<std::size_t>(i)]; };
    for (const auto& [p, c] : g.links) LINK_AddLink(at(p), at(c), LINK_SPATIAL, 0, LinkFlag::kDependency);
    for (const auto& [m, grp] : g.groupLinks) LINK_AddLink(at(m), at(grp), LINK_GROUP, 0, LinkFlag::kDependency);
    for (int i : g.selected) at(i)->Header.Selected = 1;
    for (int i : g.hidden) at(i)->Header.Shown = 0;
    for (int i : g.inGroup) at(i)->Header.ParentSubType = 1;
    for (int i : g.lines) at(i)->Header.SetKind(EntKind::kUnclassed);
    // Kind and subtype are both needed to make the special surface that the walk treats
    // differently.
    for (int i : g.curveSurfaces) {
      at(i)->Header.SetKind(EntKind::kKernelSurface);
      at(i)->Header.SubType = 36;
    }
    for (int i = 0; i < g.entities; ++i) {
      std::vector<EntData*> path;
      // Only solids and kernel surfaces can be carried. A line below a selected solid is answered
      // with 0 and has to be transformed by the step itself.
      const bool body = at(i)->Header.Kind == EntKind::kSolid || at(i)->Header.Kind == EntKind::kKernelSurface;
      // The path starts empty, without the entity asked about, so in a cycle an entity can be its
      // own ancestor. With links 0 to 1 and 1 to 0 and entity 1 selected, the walk from 1 goes
      // over 0 back to 1 and answers 1.
      const std::int16_t expected = body && CarriedPlainly(at(i), path) ? 1 : 0;
      EXPECT_EQ(IsCarriedByParent(at(i), 0), expected) << g.name << ", entity " << i;
      EXPECT_EQ(IsCarriedByParent(at(i), 1), 0) << g.name << ", entity " << i;
    }
    for (EntData* x : e) {
      // The entities stay in the list while the next graph is built, so they are deselected and
      // flagged as deleted.
      x->Header.Selected = 0;
      x->Header.Deleted = 2;
    }
  }
}

// A solid that counts how often it is asked whether it is visible: the walk
// over parents asks each parent it looks at once.
class CountedSolid : public EntData {
 public:
  // The counter belongs to the test and is shared by its solids, so it gives the total number of
  // questions in one walk.
  explicit CountedSolid(int* asked) : asked_(asked) { Header.SetKind(EntKind::kSolid); }
  bool IsVisible() const override {
    // The method is const, so the count is kept behind a pointer. The answer itself is still that
    // of the base class, and counting does not change the walk.
    ++*asked_;
    return EntData::IsVisible();
  }

 private:
  int* asked_;
};

// Levels of two solids, each depending on both of the level before: 2^depth
// paths lead from the bottom to the top, but only 2 x depth parents lie on
// them, and the walk looks at each of them once.
TEST_F(XformEntitiesTest, SharedParentsOfADeepChainAreLookedAtOnce) {
  // Levels 0 to 40 hold two solids each. The bottom is on level 40, so 80 parents lie above it,
  // while the number of paths, 2 to the power of 40, is far too large to walk one by one.
  constexpr int kDepth = 40;
  int asked = 0;
  std::vector<std::vector<EntData*>> levels;
  for (int level = 0; level <= kDepth; ++level) {
    std::vector<EntData*> current;
    for (int k = 0; k < 2; ++k) {
      auto* solid = new CountedSolid(&asked);
      list_.Append(solid);
      if (level > 0)
        for (EntData* parent : levels.back()) LINK_AddLink(parent, solid, LINK_SPATIAL, 0, LinkFlag::kDependency);
      current.push_back(solid);
    }
    levels.push_back(current);
  }
  EntData* bottom = levels.back().front();
  struct Case {
    const char* name;
    int level, index;  // the selected parent; level -1 for none
    std::int16_t carried;
    int asked;         // at most: the walk may stop at the selected parent
  };
  const Case cases[] = {
      {"nothing selected", -1, 0, 0, 2 * kDepth},
      {"the top selected", 0, 1, 1, 2 * kDepth},
      {"the parent just above", kDepth - 1, 0, 1, 2},
      {"the bottom's neighbour, not a parent", kDepth, 1, 0, 2 * kDepth},
  };
  for (const Case& c : cases) {
    if (c.level >= 0) levels[static_cast<std::size_t>(c.level)][static_cast<std::size_t>(c.index)]->Header.Selected = 1;
    // Set to zero right before the call, so that only the walk itself is counted.
    asked = 0;
    EXPECT_EQ(IsCarriedByParent(bottom, 0), c.carried) << c.name;
    // A walk that finds a selected parent may stop early, so this is an upper bound: 2 when the
    // selected solid is a direct parent, 80 otherwise.
    EXPECT_LE(asked, c.asked) << c.name;
    if (c.carried == 0) {
      // A walk that answers 0 must have looked at all 80 parents. Fewer would mean that some were
      // skipped, so here the count has to match exactly.
      EXPECT_EQ(asked, c.asked) << c.name << ": every parent is looked at";
    }
    // The levels are shared by the cases, so the selection is taken back before the next one.
    if (c.level >= 0) levels[static_cast<std::size_t>(c.level)][static_cast<std::size_t>(c.index)]->Header.Selected = 0;
  }
}

}  // namespace

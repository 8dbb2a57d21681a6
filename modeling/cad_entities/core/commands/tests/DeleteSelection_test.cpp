/*
 * Drives DeleteSelection and PurgeDeletedEntities over small documents built in memory and checks
 * entity headers, links, selection and undo history. A typical test creates entities with Line and
 * Entity, links and selects them, deletes, then undoes and sometimes redoes, comparing the state
 * after each step. The reply to the command's question is taken from answer, and asked collects
 * the questions put. Header.Deleted carries most of the result: 0 is live, 2 is deleted but kept
 * for undo, 1 is marked for the purge, and kDeletedWithSketch marks a member that was already
 * deleted when its sketch went. Loops over cases share one document and selection, so what one
 * round leaves behind has to be cleared for the next.
 */
#include "cad_entities/core/commands/DeleteSelection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "selection_command_fixture.h"
#include "undo/PurgeDeleted.h"

namespace {

using zoltest::SelectionCommandTest;

// Adds nothing to the fixture beyond a suite name. GoogleTest builds a fresh object for each
// TEST_F but not for each round of a loop inside one, which is why the loops below reset state
// themselves.
class DeleteTest : public SelectionCommandTest {};

TEST_F(DeleteTest, ALineNothingDependsOnGoesWithoutAQuestionAndUndoBringsItBack) {
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  // An empty selection has to return before it leaves anything in the history, otherwise the user
  // would get an undo step that does nothing.
  EXPECT_EQ(DeleteSelection(false), 0) << "empty selection";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  Select({line});
  EXPECT_EQ(DeleteSelection(false), 1);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(line->Header.Deleted, 2) << "kept for undo";
  // Deleting marks the entity and leaves it in the list, so the count stays 1; taking it out of
  // the list is the purge's work.
  EXPECT_EQ(doc.list.Count(), 1);
  EXPECT_EQ(gSelect->Count(), 0);
  DoUndoCommand(0);
  EXPECT_EQ(line->Header.Deleted, 0);
}

TEST_F(DeleteTest, ACurveASolidDependsOnAsksAndEachAnswerIsKept) {
  // The refusal runs first, on a document without undo history, so that round also shows that a
  // refused delete leaves the history empty.
  for (const int reply : {0, 1}) {
    SCOPED_TRACE(reply);
    EntData* curve = Line({0, 0, 0}, {1, 0, 0});
    EntData* solid = Entity(EntKind::kSolid, 1);
    // The first argument is the parent and the second the child that depends on it, so it is
    // deleting the curve, not the solid, that raises the question.
    LINK_AddLink(curve, solid, 10, 0, LinkFlag::kDependency);
    Select({curve});
    answer = reply;
    asked.clear();
    // Taken before the command because a refusal must leave the history as it was: with hadUndo
    // false, IsUndoEmpty() has to be true again afterwards.
    const bool hadUndo = !doc.undo.IsUndoEmpty();
    const int deleted = DeleteSelection(false);
    ASSERT_EQ(asked.size(), 1u);
    if (reply == 0) {
      EXPECT_EQ(deleted, 0);
      EXPECT_EQ(curve->Header.Deleted, 0);
      EXPECT_EQ(solid->Header.Deleted, 0);
      EXPECT_NE(LINK_CountLinks(curve), 0) << "no: nothing detached";
      EXPECT_EQ(doc.undo.IsUndoEmpty(), !hadUndo) << "the empty group was dropped";
    } else {
      EXPECT_EQ(deleted, 1);
      EXPECT_EQ(curve->Header.Deleted, 2);
      EXPECT_EQ(LINK_CountLinks(curve), 0) << "yes: detached from its dependants first";
      DoUndoCommand(0);
      EXPECT_EQ(curve->Header.Deleted, 0);
      EXPECT_NE(LINK_CountLinks(curve), 0) << "undo links it again";
    }
    // The next reply builds a new curve and solid, and its counts hold only if nothing from this
    // round is still selected.
    gSelect->DeselectAll(0);
  }
}

// Deleting a curve takes its constraints and dimensions along, deleting a
// sketch marks its members deleted before; undo brings back both.
TEST_F(DeleteTest, SketchMembersCarryTheirDeletionToConstraintsAndTheSketchToItsMembers) {
  EntData* sketch = Entity(EntKind::kSolid, kSolidSubtypeSketchSolid);
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({1, 0, 0}, {1, 1, 0});
  EntData* constraint = Entity(EntKind::kConstraint);
  EntData* dimension = Entity(EntKind::kDimension);
  // Members are the parents of both the sketch and the constraint. The constraint hangs on a and b
  // alike, yet deleting a alone is enough to take it along.
  for (EntData* member : {a, b}) {
    LINK_AddLink(member, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    LINK_AddLink(member, constraint, LINK_CONSTRAINTS, 0, LinkFlag::kReference);
  }
  LINK_AddLink(a, dimension, LINK_DIMENSION, 0, LinkFlag::kReference);
  answer = 1;
  Select({a});
  // The result counts the selected entity and not what it carries along: three entities end up
  // deleted here, but the return value is 1.
  EXPECT_EQ(DeleteSelection(false), 1);
  EXPECT_EQ(a->Header.Deleted, 2);
  EXPECT_EQ(constraint->Header.Deleted, 2);
  EXPECT_EQ(dimension->Header.Deleted, 2);
  DoUndoCommand(0);
  EXPECT_EQ(constraint->Header.Deleted, 0);
  EXPECT_EQ(dimension->Header.Deleted, 0);

  // Stands in for a deletion of b made earlier, written straight into the header so that it has no
  // undo step. Deleting the sketch must turn this 2 into kDeletedWithSketch, while a, which is
  // live, keeps 0.
  b->Header.Deleted = 2;
  Select({sketch});
  EXPECT_EQ(DeleteSelection(false), 1);
  EXPECT_EQ(b->Header.Deleted, kDeletedWithSketch);
  EXPECT_EQ(a->Header.Deleted, 0);
  // Undo makes b live again together with the sketch; it does not go back to the 2 it held before
  // the command.
  DoUndoCommand(0);
  EXPECT_EQ(sketch->Header.Deleted, 0);
  EXPECT_EQ(b->Header.Deleted, 0);
}

// A group goes with its members, nested groups' members too, without
// asking about the group they depend on; undo brings the group back whole.
TEST_F(DeleteTest, AGroupTakesItsMembersAlongAndUndoKeepsTheMembership) {
  struct Case {
    const char* name;
    bool memberHasDependant;  // asks, and detaches the selection first
  };
  for (const Case c : {Case{"members only", false}, Case{"a member others depend on", true}}) {
    SCOPED_TRACE(c.name);
    EntData* a = Line({0, 0, 0}, {1, 0, 0});
    EntData* b = Line({1, 0, 0}, {1, 1, 0});
    // Builds two levels: group holds a and inner, and inner holds b. Only group gets selected, so
    // b is reached through inner.
    auto* inner = Entity<GroupClass>(EntKind::kGroup, GroupClass::kPlain);
    inner->AddMember(b);
    auto* group = Entity<GroupClass>(EntKind::kGroup, GroupClass::kPlain);
    group->AddMembers({a, inner});
    EntData* solid = c.memberHasDependant ? Entity(EntKind::kSolid, 1) : nullptr;
    if (solid) LINK_AddLink(a, solid, 10, 0, LinkFlag::kDependency);
    asked.clear();
    Select({group});
    // The test does not fix how members count towards the result. Since answer is not set here,
    // the fixture's initial reply has to be a yes for the case with a dependant, because a refusal
    // returns 0.
    EXPECT_NE(DeleteSelection(false), 0);
    // The solid depends on a, which is not selected itself, so the question shows that members are
    // examined too. Without the solid there is none, although a and inner have the group depending
    // on them.
    EXPECT_EQ(asked.size(), c.memberHasDependant ? 1u : 0u);
    for (EntData* x : {a, b, static_cast<EntData*>(inner), static_cast<EntData*>(group)})
      EXPECT_EQ(x->Header.Deleted, 2);
    DoUndoCommand(0);
    // Membership is kept in two places, the mark in each member's header and the group's own list,
    // and undo has to restore both. The lists below are compared in order, a before inner, as they
    // were added.
    for (EntData* x : {a, b, static_cast<EntData*>(inner)}) {
      EXPECT_EQ(x->Header.Deleted, 0);
      EXPECT_EQ(x->Header.Member, GroupClass::kMemberMark);
    }
    EXPECT_EQ(group->Header.Deleted, 0);
    EXPECT_EQ(group->LiveMembers(), (std::vector<EntData*>{a, inner}));
    EXPECT_EQ(inner->LiveMembers(), std::vector<EntData*>{b});
    gSelect->DeselectAll(0);
  }
}

// A sketch others depend on is detached before it goes; the members
// deleted with it come back with it as they do when nothing depends on it.
TEST_F(DeleteTest, ADetachedSketchBringsBackTheMembersDeletedWithIt) {
  struct Case {
    const char* name;
    bool withDependant;
    bool solid;  // the solid's own detaching, which changes its subtype
  };
  for (const Case c : {Case{"nothing depends on it", false, false}, Case{"detached first", true, false},
                       Case{"a solid detached first", true, true}}) {
    SCOPED_TRACE(c.name);
    const bool withDependant = c.withDependant;
    // The third case needs an object of class SolidClass so that the class's own detaching runs; a
    // plain entity with the same kind and subtype covers the second case.
    EntData* sketch = c.solid ? Entity<SolidClass>(EntKind::kSolid, kSolidSubtypeSketchSolid)
                              : Entity(EntKind::kSolid, kSolidSubtypeSketchSolid);
    EntData* a = Line({0, 0, 0}, {1, 0, 0});
    EntData* b = Line({1, 0, 0}, {1, 1, 0});
    for (EntData* member : {a, b}) LINK_AddLink(member, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    // Here the sketch is the parent, so the question comes from its own dependant and not from its
    // members, which are parents of the sketch.
    if (withDependant) LINK_AddLink(sketch, Entity(EntKind::kSolid, 1), 10, 0, LinkFlag::kDependency);
    b->Header.Deleted = 2;
    asked.clear();
    Select({sketch});
    EXPECT_EQ(DeleteSelection(false), 1);
    EXPECT_EQ(asked.size(), withDependant ? 1u : 0u);
    EXPECT_EQ(sketch->Header.Deleted, 2);
    EXPECT_EQ(b->Header.Deleted, kDeletedWithSketch);
    // The sketch takes no live member along; only b, deleted beforehand, changes its mark.
    EXPECT_EQ(a->Header.Deleted, 0);
    DoUndoCommand(0);
    EXPECT_EQ(sketch->Header.Deleted, 0);
    // Undoing the solid's detaching has to give back the subtype as well as the links. The member
    // link checked next matters because it is what ties b to the sketch.
    EXPECT_EQ(sketch->Header.SubType, kSolidSubtypeSketchSolid);
    EXPECT_NE(LINK_FindLink(b, sketch, LINK_SKETCH), nullptr);
    EXPECT_EQ(b->Header.Deleted, 0);
    EXPECT_EQ(a->Header.Deleted, 0);
    DoRedoCommand(0);
    EXPECT_EQ(sketch->Header.Deleted, 2);
    // Compares two truths: a detached sketch has no links after redo, while one that nothing
    // depended on keeps its member links even though it is deleted.
    EXPECT_EQ(LINK_CountLinks(sketch) == 0, withDependant);
    gSelect->DeselectAll(0);
  }
}

// Many deletions are one action of the group; undo brings every entity back
// and redo takes every one away again.
TEST_F(DeleteTest, ManyDeletionsAreUndoneAndRedoneWhole) {
  std::vector<EntData*> lines;
  for (int i = 0; i < 50; ++i) lines.push_back(Line({0, double(i), 0}, {1, double(i), 0}));
  // One dependency between two of the lines makes the command detach as well as delete, so the
  // group has to hold link changes next to the deletions, and undo and redo must replay both.
  LINK_AddLink(lines[3], lines[4], 10, 0, LinkFlag::kDependency);
  for (EntData* x : lines) gSelect->Select(x, 0, 1, 0);
  answer = 1;
  EXPECT_EQ(DeleteSelection(false), 50);
  ASSERT_NE(doc.undo.TopUndoCmd(), nullptr);
  // One action per entity would give at least 50. The limit of 10 leaves room for the other
  // actions of the group without tying the test to their exact number.
  EXPECT_LT(doc.undo.TopUndoCmd()->CountActions(), 10) << "not one action per entity";
  for (EntData* x : lines) ASSERT_EQ(x->Header.Deleted, 2);
  DoUndoCommand(0);
  for (EntData* x : lines) EXPECT_EQ(x->Header.Deleted, 0);
  EXPECT_NE(LINK_CountLinks(lines[3]), 0);
  DoRedoCommand(0);
  for (EntData* x : lines) EXPECT_EQ(x->Header.Deleted, 2);
  EXPECT_EQ(LINK_CountLinks(lines[3]), 0);
  // A second undo after the redo shows that replaying the group does not use up what it needs to
  // be replayed again.
  DoUndoCommand(0);
  EXPECT_EQ(lines[49]->Header.Deleted, 0) << "and back once more";
}

// Detaching each entity just before it goes leaves the entities, their
// links and the undo history as detaching them all first does (which a body
// after the head of the list asks for), for links of every shape.
TEST_F(DeleteTest, DetachingOnTheWayMatchesDetachingAllFirst) {
  // One link to build between two lines, given by their index in list order. For a one-way link
  // flag is not passed on, so the tables put 0 there.
  struct Link {
    int parent;
    int child;
    std::uint8_t flag;
    bool oneWay;
  };
  struct Case {
    const char* name;
    std::vector<Link> links;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {"chain", {{0, 1, LinkFlag::kDependency, false}, {1, 2, LinkFlag::kDependency, false}}, {0, 1, 2}},
      {"parent only", {{1, 3, LinkFlag::kDependency, false}}, {1}},
      {"child only", {{4, 2, LinkFlag::kDependency, false}, {2, 3, LinkFlag::kDependency, false}}, {3}},
      {"child before parent", {{4, 0, LinkFlag::kDependency, false}, {0, 2, LinkFlag::kReference, false}}, {0, 4}},
      {"references and one-way",
       {{0, 1, LinkFlag::kDependency, false}, {1, 4, LinkFlag::kReference, false}, {3, 1, 0, true}},
       {0, 1, 3}},
      // Dependants linked only among themselves: their chains go whole.
      {"closed tree with references, one-way and a double link",
       {{0, 1, LinkFlag::kDependency, false},
        {0, 1, LinkFlag::kSharedReference, false},
        {1, 2, LinkFlag::kDependency, false},
        {0, 2, LinkFlag::kReference, false},
        {3, 0, 0, true}},
       {0, 1, 2, 3}},
      {"closed cycle",
       {{0, 1, LinkFlag::kDependency, false},
        {1, 2, LinkFlag::kDependency, false},
        {2, 0, LinkFlag::kDependency, false}},
       {0, 1, 2}},
  };
  // The cases use indices 0 to 4, so a case that names a higher one needs more lines here.
  constexpr int kLines = 5;
  // Turns the state into text that can be compared between runs: a deleted, unselected line
  // without links gives "d2s0[]". The other end of a link is written as an index, since the two
  // runs have different objects at different addresses, or as -1 if it is none of the lines.
  // Records are written in chain order, so a changed order shows up as a difference too.
  const auto describe = [](const std::vector<EntData*>& lines) {
    std::string s;
    for (const EntData* e : lines) {
      s += "d" + std::to_string(e->Header.Deleted) + "s" + std::to_string(e->Header.Selected) + "[";
      for (const LinkRecord* r = e->Links; r; r = r->next) {
        int other = -1;
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (lines[i] == r->other) other = static_cast<int>(i);
        s += std::to_string(r->kind) + "/" + std::to_string(r->direction) + "/" + std::to_string(r->flag) + ">" +
             std::to_string(other) + " ";
      }
      s += "]";
    }
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run collects six texts: the state before, the returned count, then the states after
    // delete, undo, redo and undo. Element 1 is therefore the count.
    std::vector<std::string> runs[2];
    for (const bool bodyAfterHead : {false, true}) {
      // The history goes before the list because its actions hold pointers to entities in that
      // list.
      doc.undo.ClearAll();
      doc.list.Clear(true);
      std::vector<EntData*> lines;
      for (int i = 0; i < kLines; ++i) lines.push_back(Line({0, double(i), 0}, {1, double(i), 0}));
      // Created after the lines, so it is not the head. It is neither linked nor selected nor part
      // of lines, and so affects the route the command takes but not the text compared.
      if (bodyAfterHead) Entity(EntKind::kKernelSurface);
      for (const Link& l : c.links) {
        EntData* parent = lines[static_cast<std::size_t>(l.parent)];
        EntData* child = lines[static_cast<std::size_t>(l.child)];
        if (l.oneWay)
          LINK_AddOneWay(parent, child, 9, LINK_COPY);
        else
          LINK_AddLink(parent, child, LINK_COPY, 0, l.flag);
      }
      for (const int i : c.selected) gSelect->Select(lines[static_cast<std::size_t>(i)], 0, 1, 0);
      std::vector<std::string>& run = runs[bodyAfterHead ? 1 : 0];
      run.push_back(describe(lines));
      run.push_back(std::to_string(DeleteSelection(false)));
      run.push_back(describe(lines));
      DoUndoCommand(0);
      run.push_back(describe(lines));
      DoRedoCommand(0);
      run.push_back(describe(lines));
      DoUndoCommand(0);
      run.push_back(describe(lines));
      gSelect->DeselectAll(0);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Two runs that both deleted nothing would match as well, so equality alone would prove
    // little.
    EXPECT_NE(runs[0][1], "0");
  }
}

// The deletion batch holds exactly the entities the walk over the selection
// deleted, in list order, wherever one it did not delete stands among them:
// an input solid it hides instead, or a decal its surface took along. Undo,
// redo and undo again give back each state.
TEST_F(DeleteTest, TheDeletionBatchHoldsWhatTheWalkDeletedWhereverItPassedOneBy) {
  // kInput is the solid that is hidden instead of deleted, kTakenAlong the decal that goes as a
  // dependant of its surface; both must be absent from the batch.
  enum class Odd { kNone, kInput, kTakenAlong };
  // Here at is the round of the building loop that creates the odd entity; -1 matches no round.
  struct Case {
    const char* name;
    Odd odd;
    int at;
  };
  const Case cases[] = {
      {"every one deleted", Odd::kNone, -1},  {"an input first", Odd::kInput, 0},
      {"an input between", Odd::kInput, 2},   {"an input last", Odd::kInput, 4},
      {"a decal between", Odd::kTakenAlong, 2}, {"a decal last", Odd::kTakenAlong, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.undo.ClearAll();
    gSelect->DeselectAll(0);
    doc.list.Clear(true);
    std::vector<EntData*> all;
    std::vector<EntData*> batch;
    EntData* input = nullptr;
    // For "a decal between" this gives all six entities, line, line, surface, decal, line, line,
    // and a batch of five without the decal. For "an input between" all has five and the batch
    // four.
    for (int i = 0; i < 5; ++i) {
      if (i == c.at && c.odd == Odd::kInput) {
        input = Entity(EntKind::kSolid, 204);
        all.push_back(input);
      } else if (i == c.at && c.odd == Odd::kTakenAlong) {
        EntData* surface = Entity(EntKind::kKernelSurface);
        EntData* decal = Entity(EntKind::kRenderDecal);
        LINK_AddLink(surface, decal, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
        all.push_back(surface);
        all.push_back(decal);
        batch.push_back(surface);
      } else {
        all.push_back(Line({0, double(i), 0}, {1, double(i), 0}));
        batch.push_back(all.back());
      }
    }
    // The decal is left unselected, so its deletion can come only from its link to the surface.
    for (EntData* x : all)
      if (x->Header.Kind != EntKind::kRenderDecal) gSelect->Select(x, 0, 1, 0);
    // Writes Deleted, Member and Selected for each entity in turn, so a hidden, unselected input
    // reads "010". Including Selected lets the comparisons below cover the selection flag after
    // redo and the second undo.
    const auto states = [&] {
      std::string s;
      for (const EntData* x : all)
        s += std::to_string(x->Header.Deleted) + std::to_string(x->Header.Member) +
             std::to_string(x->Header.Selected) + " ";
      return s;
    };
    // Five in each case: a hidden input counts as handled, a decal taken along does not.
    EXPECT_EQ(DeleteSelection(false), 5);
    for (const EntData* x : all) {
      EXPECT_EQ(x->Header.Deleted, x == input ? 0 : 2);
      EXPECT_EQ(x->Header.Member, x == input ? 1 : 0);
    }
    // The batch is the delete action that names no entity of its own and carries a vector of them
    // as its data. The vector belongs to the action, so it is compared before undo runs.
    const std::vector<EntData*>* deleted = nullptr;
    for (const UndoActionRecord* a = doc.undo.TopUndoCmd()->FirstAction(); a; a = a->Next())
      if (a->type == UNDO_FLAG && !a->entity && a->subType == UndoFlag::kDelete)
        deleted = static_cast<const std::vector<EntData*>*>(a->data);
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(*deleted, batch);
    const std::string after = states();
    DoUndoCommand(0);
    for (const EntData* x : all) EXPECT_EQ(x->Header.Deleted + x->Header.Member, 0);
    const std::string undone = states();
    DoRedoCommand(0);
    EXPECT_EQ(states(), after);
    DoUndoCommand(0);
    EXPECT_EQ(states(), undone);
  }
}

// However the records of the selection stand against the list, deleting
// leaves none of the deleted entities in it, and the records of entities
// it did not delete stay.
TEST_F(DeleteTest, TheSelectionKeepsNoRecordOfADeletedEntity) {
  // Indices refer to the four lines in list order, so {3, 2, 1, 0} makes the selection run against
  // the list.
  struct Case {
    const char* name;
    std::vector<int> order;  // the entities selected, in this order
    bool subItems;           // a record of a face of the first one too
  };
  const Case cases[] = {
      {"list order", {0, 1, 2, 3}, false},
      {"reverse order", {3, 2, 1, 0}, false},
      {"some of them", {1, 3}, false},
      {"with a sub-item record", {0, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.undo.ClearAll();
    gSelect->DeselectAll(0);
    doc.list.Clear(true);
    std::vector<EntData*> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(Line({0, double(i), 0}, {1, double(i), 0}));
    LINK_AddLink(lines[1], lines[2], LINK_COPY, 0, LinkFlag::kDependency);
    for (const int i : c.order) gSelect->Select(lines[static_cast<std::size_t>(i)], 0, 1, 0);
    if (c.subItems) {
      // A second record for an entity that is already selected as a whole; dropping a single
      // record per deleted entity would leave this one behind.
      PickRecord face;
      face.Entity = lines[static_cast<std::size_t>(c.order[0])];
      face.Kind = 6;
      face.Hits[0] = 7;
      face.HitCount = 1;
      gSelect->AddRecord(face, 1, 1);
    }
    // An entity outside the list that stays selected keeps its record.
    EntData outside;
    outside.Header.SetKind(EntKind::kLine);
    gSelect->Select(&outside, 0, 1, 0);
    EXPECT_GT(DeleteSelection(false), 0);
    // Stops the round if the count is off, because the next check reads element 0. The one record
    // left must be the entity outside the list.
    ASSERT_EQ(gSelect->Count(), 1);
    EXPECT_EQ(gSelect->SelList()[0].Entity, &outside);
    for (const int i : c.order) EXPECT_EQ(lines[static_cast<std::size_t>(i)]->Header.Deleted, 2) << i;
    DoUndoCommand(0);
    for (const EntData* e : lines) EXPECT_EQ(e->Header.Deleted, 0);
    DoRedoCommand(0);
    for (const int i : c.order) EXPECT_EQ(lines[static_cast<std::size_t>(i)]->Header.Deleted, 2) << i;
    DoUndoCommand(0);
    EXPECT_EQ(LINK_CountLinks(lines[1]), 1) << "the link comes back with the entities";
    gSelect->DeselectAll(0);
    // The entity is a local of this round while the selection lives on, so its pointer must be
    // dropped before the object goes out of scope.
    gSelect->Forget(&outside, 0);
  }
}

TEST_F(DeleteTest, CutCopiesDeletesAndEnablesPaste) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 1, 0}, {1, 1, 0});
  Select({a, b});
  // Passing true makes it a cut: both lines land on the clipboard, and the originals are marked 2
  // just as in a plain delete.
  EXPECT_EQ(DeleteSelection(true), 2);
  EXPECT_EQ(globals->Clipboard->Count(), 2);
  EXPECT_EQ(a->Header.Deleted, 2);
  EXPECT_EQ(b->Header.Deleted, 2);
  EXPECT_TRUE((menuStates[{kEditMenuId, kPasteItem}]));
}

TEST_F(DeleteTest, HiddenInputSolidsAreHiddenAndDecalsGoWithTheirSurface) {
  // A selected solid of this subtype is not deleted: Member becomes 1 and Deleted stays 0. It
  // still counts, so the 2 below is this solid and the surface.
  EntData* input = Entity(EntKind::kSolid, 204);
  EntData* surface = Entity(EntKind::kKernelSurface);
  EntData* decal = Entity(EntKind::kRenderDecal);
  LINK_AddLink(surface, decal, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
  Select({input, surface});
  EXPECT_EQ(DeleteSelection(false), 2) << "the decal goes as a dependant of its surface";
  EXPECT_TRUE(asked.empty()) << "decals do not make a question";
  EXPECT_EQ(input->Header.Member, 1);
  EXPECT_EQ(input->Header.Deleted, 0);
  EXPECT_EQ(surface->Header.Deleted, 2);
  EXPECT_EQ(decal->Header.Deleted, 2);
  // One undo has to reverse two different changes, the hiding of the input and the deletion of the
  // surface with its decal.
  DoUndoCommand(0);
  EXPECT_EQ(input->Header.Member, 0);
  EXPECT_EQ(decal->Header.Deleted, 0);
}

TEST_F(DeleteTest, PurgeRemovesOnlyWhatIsMarkedAndAfterALoadOnlyTheLoadedPart) {
  struct Case {
    std::uint8_t deleted;
    short mode;
    bool afterMarker;
    bool removed;
  };
  // Mode 0 removes entities marked 1 and keeps those marked 2 for undo; mode 1 removes those
  // marked 2 as well. Whatever stands before the marker stays in either mode, and a live entity
  // stays even after it.
  const Case cases[] = {
      {1, 0, true, true},  {2, 0, true, false}, {2, 1, true, true},
      {2, 1, false, false}, {0, 1, true, false}, {1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.deleted) << " mode " << c.mode << " after " << c.afterMarker);
    doc.list.Clear(true);
    EntData* early = Line({0, 0, 0}, {1, 0, 0});
    EntData* marker = Line({0, 0, 0}, {1, 0, 0});
    EntData* late = Line({0, 0, 0}, {1, 0, 0});
    EntData* subject = c.afterMarker ? late : early;
    subject->Header.Deleted = c.deleted;
    Select({subject});
    // The marker stands between early and late, so the purge may touch only late. The later tests
    // pass nullptr, which opens the whole list to the purge.
    PurgeDeletedEntities(c.mode, marker);
    // The pointer may be dangling by now, so it is only looked up by address and not followed.
    const bool present = doc.list.Find(subject) != nullptr;
    EXPECT_EQ(!present, c.removed);
    if (!present) {
      // Gone: only its address can be compared.
      const auto records = gSelect->SelList();
      EXPECT_TRUE(std::none_of(records.begin(), records.end(), [&](const PickRecord& r) { return r.Entity == subject; }))
          << "the selection forgets purged entities";
    }
    gSelect->DeselectAll(0);
  }
}

TEST_F(DeleteTest, AnOrphanedInputIsPurgedWithItsLinksGoneFirst) {
  EntData* input = Entity(EntKind::kKernelSurface);
  // The same mark a hidden input carries. No link ties it to anything, so the purge takes it
  // although its Deleted is 0; with doomed that makes the 2 expected below.
  input->Header.Member = 1;
  EntData* doomed = Line({0, 0, 0}, {1, 0, 0});
  EntData* keeper = Line({0, 0, 0}, {1, 0, 0});
  LINK_AddLink(keeper, doomed, 10, 0, LinkFlag::kDependency);
  doomed->Header.Deleted = 1;
  EXPECT_EQ(PurgeDeletedEntities(0, nullptr), 2);
  EXPECT_EQ(doc.list.Count(), 1);
  EXPECT_EQ(keeper->Links, nullptr) << "no record points at a destroyed entity";
  (void)input;
}

// Whichever way a link between two purged entities runs, and wherever they
// stand, none is destroyed while a record still points to it, and a survivor
// keeps no record of either.
TEST_F(DeleteTest, PurgedEntitiesLoseTheirLinksBeforeAnyIsDestroyed) {
  struct Case {
    const char* name;
    bool oneWay;
    bool holderFirst;
  };
  const Case cases[] = {
      {"pair, parent first", false, true},
      {"pair, parent last", false, false},
      {"one way, holder first", true, true},
      {"one way, holder last", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.list.Clear(true);
    EntData* first = Line({0, 0, 0}, {1, 0, 0});
    EntData* keeper = Line({0, 1, 0}, {1, 1, 0});
    EntData* last = Line({0, 2, 0}, {1, 2, 0});
    // The holder is the entity the link is added from; swapping the two decides whether it stands
    // before or after the entity it points to.
    EntData* holder = c.holderFirst ? first : last;
    EntData* other = c.holderFirst ? last : first;
    if (c.oneWay)
      LINK_AddOneWay(holder, other, 7, LINK_COPY);
    else
      LINK_AddLink(holder, other, LINK_COPY, 0, LinkFlag::kReference);
    // The survivor is linked to an entity that is purged in each case, so its own record has to be
    // removed too, not just those between the two that go.
    LINK_AddLink(keeper, last, LINK_SPATIAL, 0, LinkFlag::kReference);
    first->Header.Deleted = 2;
    last->Header.Deleted = 2;
    // Both are marked 2, which mode 0 would keep, hence mode 1.
    EXPECT_EQ(PurgeDeletedEntities(1, nullptr), 2);
    ASSERT_EQ(doc.list.Count(), 1);
    EXPECT_EQ(doc.list.Head()->GetEnt(), keeper);
    EXPECT_EQ(keeper->Links, nullptr);
  }
}

// Entities that join the selection while the deletion prepares (the viewed
// entity of a view dimension) go with it wherever they stand in the list.
TEST_F(DeleteTest, AViewedEntitySelectedOnTheWayIsDeletedToo) {
  // With false the viewed line stands after the dimension, with true before it. A single forward
  // pass that had already gone by the line would miss it in the second arrangement.
  for (const bool viewedFirst : {true, false}) {
    SCOPED_TRACE(viewedFirst);
    doc.list.Clear(true);
    EntData* viewed = viewedFirst ? Line({0, 0, 0}, {1, 0, 0}) : nullptr;
    EntData* dimension = Entity(EntKind::kDimension);
    dimension->Header.Owner = 1;
    if (!viewedFirst) viewed = Line({0, 0, 0}, {1, 0, 0});
    LINK_AddLink(dimension, viewed, LINK_AUXVIEW_DIMENSION, 0, LinkFlag::kDependency);
    Select({dimension});
    answer = 1;
    // Only the dimension was selected; the result is 2 because the viewed line joined the
    // selection and is counted like any selected entity.
    EXPECT_EQ(DeleteSelection(false), 2);
    EXPECT_EQ(dimension->Header.Deleted, 2);
    EXPECT_EQ(viewed->Header.Deleted, 2);
    EXPECT_EQ(viewed->Header.Selected, 0);
    EXPECT_EQ(gSelect->Count(), 0);
    DoUndoCommand(0);
    EXPECT_EQ(viewed->Header.Deleted, 0);
    // Has to stay at the end of the round, since the next one starts by clearing the list these
    // undo actions point into.
    doc.undo.ClearAll();
  }
}

// Entities already marked for the purge leave the list before the deletion,
// also when they are still selected; the rest of the selection is deleted.
TEST_F(DeleteTest, EntitiesMarkedForThePurgeGoFirstEvenWhenSelected) {
  EntData* live = Line({0, 0, 0}, {1, 0, 0});
  EntData* marked = Line({0, 1, 0}, {1, 1, 0});
  EntData* unselectedMarked = Line({0, 2, 0}, {1, 2, 0});
  Select({live});
  // Set after Select, and the selection flag is written by hand, so marked looks selected in its
  // header without having been passed to Select.
  marked->Header.Deleted = 1;
  marked->Header.Selected = 1;
  unselectedMarked->Header.Deleted = 1;
  EXPECT_EQ(DeleteSelection(false), 1);
  EXPECT_EQ(doc.list.Count(), 1);
  // The purge has destroyed the entity, so its absence is checked by address; the count of 1 above
  // already accounts for the unselected one.
  EXPECT_EQ(doc.list.Find(marked), nullptr);
  EXPECT_EQ(live->Header.Deleted, 2);
}

// Detaching the selection leaves a kernel surface without its parent: it
// becomes a plain surface, unless it heads the list (the settling starts
// after the head).
TEST_F(DeleteTest, ASurfaceLeftWithoutItsParentBecomesPlainUnlessItHeadsTheList) {
  constexpr std::uint8_t kDerived = 30, kPlain = 225;
  for (const bool surfaceFirst : {true, false}) {
    SCOPED_TRACE(surfaceFirst);
    doc.list.Clear(true);
    // Creation order decides the list order: made before the curve the surface is the head, made
    // after it the surface comes second and is settled.
    EntData* surface = surfaceFirst ? Entity(EntKind::kKernelSurface, kDerived) : nullptr;
    EntData* curve = Line({0, 0, 0}, {1, 0, 0});
    if (!surfaceFirst) surface = Entity(EntKind::kKernelSurface, kDerived);
    LINK_AddLink(curve, surface, 10, 0, LinkFlag::kDependency);
    Select({curve});
    answer = 1;
    EXPECT_EQ(DeleteSelection(false), 1);
    EXPECT_EQ(surface->Header.Deleted, 0) << "detached first, so not taken along";
    // The surface loses its only parent in both rounds, so its place in the list alone decides
    // between 30 and 225.
    EXPECT_EQ(surface->Header.SubType, surfaceFirst ? kDerived : kPlain);
    doc.undo.ClearAll();
  }
}

}  // namespace

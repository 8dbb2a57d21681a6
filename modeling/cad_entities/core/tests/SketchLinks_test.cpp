// A constraint sketch held by its links: the queries that walk it, and
// deleting, restoring and undoing carried over from a member to its
// constraints and dimensions and from the sketch to its members.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/ConstraintDisplay.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/tests/link_command_fixture.h"

namespace {

// A sketch solid on its plane with members a, b and c, a coincidence of a
// and b, and a dimension that measures a and b.
class SketchLinksTest : public zoltest::LinkCommandTest {
 protected:
  // The constraint is never linked to the sketch itself, so a query can reach the sketch from it
  // only through a or b. The dimension differs: it has links from both curves and one of its own
  // to the sketch. The tests depend on this difference.
  void SetUp() override {
    LinkCommandTest::SetUp();
    sketch = Add(EntKind::kSolid, kSolidSubtypeSketchSolid);
    plane = Add(EntKind::kSurface, kSurfaceSubtypeSketchPlane);
    LINK_AddLink(plane, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    a = Member(EntKind::kLine);
    b = Member(EntKind::kCircle);
    c = Member(EntKind::kPoint);
    constraint = new DCMClass(ConstraintCode::kCoincident);
    list_.Append(constraint);
    LINK_AddLink(a, constraint, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
    LINK_AddLink(b, constraint, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
    dimension = Add(EntKind::kDimension);
    LINK_AddLink(a, dimension, LINK_DIMENSION, 0, LinkFlag::kDependency);
    LINK_AddLink(b, dimension, LINK_DIMENSION, 0, LinkFlag::kDependency);
    LINK_AddLink(dimension, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
  }
  // Call order matters: a, b and c are linked to the sketch in that order, and the tests compare
  // the collected members as ordered vectors.
  EntData* Member(int kind) {
    EntData* m = Add(kind);
    LINK_AddLink(m, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    return m;
  }
  // Deleted is compared as a number and not as a flag, since the tests tell 0, 1, 2 and
  // kDeletedWithSketch apart. The result follows the order of the argument.
  std::vector<int> States(const std::vector<EntData*>& entities) const {
    std::vector<int> states;
    for (const EntData* e : entities) states.push_back(e->Header.Deleted);
    return states;
  }

  EntData* sketch = nullptr;
  EntData* plane = nullptr;
  EntData *a = nullptr, *b = nullptr, *c = nullptr;
  DCMClass* constraint = nullptr;
  EntData* dimension = nullptr;
};

TEST_F(SketchLinksTest, EveryPartOfTheClusterFindsItsLiveSketch) {
  // This dimension has no sketch link of its own and its first link comes from a solid that is no
  // sketch. The search has to get past that solid and go on to b, whose link leads to the sketch.
  EntData* solidEdge = Add(EntKind::kSolid, 16);
  EntData* edgeDimension = Add(EntKind::kDimension);
  LINK_AddLink(solidEdge, edgeDimension, LINK_DIMENSION, 0, LinkFlag::kDependency);
  LINK_AddLink(b, edgeDimension, LINK_DIMENSION, 0, LinkFlag::kDependency);
  EntData* stray = Add(EntKind::kLine);
  const struct {
    const char* name;
    EntData* entity;
    bool found;
  } cases[] = {
      {"plane", plane, true},       {"curve", a, true},          {"point", c, true},
      {"constraint", constraint, true}, {"dimension", dimension, true},
      {"dimension on a solid edge and a member", edgeDimension, true},
      {"unlinked curve", stray, false}, {"sketch solid", sketch, false}, {"null", nullptr, false},
  };
  for (const auto& k : cases) EXPECT_EQ(FindDrivenSolid(k.entity), k.found ? sketch : nullptr) << k.name;
  // The links stay in place here, so the null result comes from the sketch's Deleted value alone.
  sketch->Header.Deleted = 2;
  EXPECT_EQ(FindDrivenSolid(a), nullptr) << "a deleted sketch is not found";
}

TEST_F(SketchLinksTest, QueriesGatherMembersConstraintsAndDimensions) {
  std::vector<EntData*> members;
  // The search may start from a dimension, which is not a member itself. The plane and the
  // dimension hang on the sketch by the same LINK_SKETCH kind as the curves, so the kind of entity
  // has to keep them out of the list.
  EXPECT_EQ(CollectSketchMembers(members, dimension), sketch);
  EXPECT_EQ(members, (std::vector<EntData*>{a, b, c})) << "curves and points only";
  // Only the header of c changes and its link remains; a nonzero Member is enough to leave it out.
  c->Header.Member = 1;
  members.clear();
  EXPECT_EQ(CollectSketchMembers(members, a), sketch);
  EXPECT_EQ(members, (std::vector<EntData*>{a, b})) << "owned entities are not members";

  std::vector<EntData*> dims;
  // No sketch is given, so the dimension is found through the curves. It is linked to both a and b
  // and still has to be listed once.
  CollectSketchDimensions(nullptr, {a, b}, dims);
  EXPECT_EQ(dims, (std::vector<EntData*>{dimension}));

  std::vector<EntData*> constraints;
  CollectConstraints(a, ConstraintCode::kTangent, constraints, true, false);
  EXPECT_TRUE(constraints.empty());
  // The vector is handed on from call to call. The query from a and the one from b match the same
  // constraint, and the final list must hold it once.
  CollectConstraints(a, kAnyConstraintType, constraints, true, false);
  CollectConstraints(b, ConstraintCode::kCoincident, constraints, true, false);
  EXPECT_EQ(constraints, (std::vector<EntData*>{constraint}));
  EXPECT_EQ(OtherConstraintEnd(constraint, a), b);
  EXPECT_EQ(OtherConstraintEnd(constraint, b), a);

  std::vector<EntData*> sketches;
  CollectSketchSolids(sketches);
  EXPECT_EQ(sketches, (std::vector<EntData*>{sketch}));
}

TEST_F(SketchLinksTest, DeletingAndRestoringACurveCarriesOverToItsConstraintsAndDimensions) {
  // The curve's own Deleted stays 0: the call changes what depends on the curve, and marking the
  // curve is left to the caller. The other curve, b, stays alive although its constraint and
  // dimension go.
  PropagateSketchChange(a, 2, false);
  EXPECT_EQ(States({a, constraint, dimension, b}), (std::vector<int>{0, 2, 2, 0}));

  // The first call ran outside an undo group, so both states are put back by hand before the
  // recorded run.
  constraint->Header.Deleted = 0;
  dimension->Header.Deleted = 0;
  // Already deleted when the curve goes, this dimension is 2 before and after the call. Undo may
  // bring back only what the call changed, so recording it as well would wrongly revive it.
  EntData* earlier = Add(EntKind::kDimension);
  LINK_AddLink(a, earlier, LINK_DIM_TEXT, 0, LinkFlag::kDependency);
  earlier->Header.Deleted = 2;
  ASSERT_TRUE(undo_.BeginGroup("Delete", 1));
  PropagateSketchChange(a, 2, true);
  undo_.CloseGroup();
  EXPECT_EQ(States({constraint, dimension, earlier}), (std::vector<int>{2, 2, 2}));
  undo_.PerformUndo(0);
  EXPECT_EQ(States({constraint, dimension}), (std::vector<int>{0, 0}));
  EXPECT_EQ(earlier->Header.Deleted, 2) << "a dimension deleted before is not brought back";
}

TEST_F(SketchLinksTest, DeletingTheSketchMarksItsDeletedMembersAndRestoringBringsBackExactlyThose) {
  // Of the three members b alone is deleted beforehand. Deleting the sketch turns its 2 into
  // kDeletedWithSketch and leaves the live members, the constraint and the dimension at 0.
  b->Header.Deleted = 2;
  PropagateSketchChange(sketch, 2, false);
  EXPECT_EQ(States({a, b, c, constraint, dimension}), (std::vector<int>{0, kDeletedWithSketch, 0, 0, 0}));
  constraint->Header.Deleted = 1;  // deleted after the sketch went
  // Restoring looks for the kDeletedWithSketch mark: b goes from the mark to 0, while the
  // constraint has a plain 1 and keeps it.
  PropagateSketchChange(sketch, 0, false);
  EXPECT_EQ(States({a, b, c, constraint}), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(SketchLinksTest, UndoReplayOfTheSketchsDeletionCarriesOverToItsMembers) {
  b->Header.Deleted = 2;
  ASSERT_TRUE(undo_.BeginGroup("Delete", 1));
  // The sketch's flag and the change to its members are recorded in one group, so a single undo
  // covers both. Afterwards b is 0 and not the 2 it had before the group, because the undone
  // deletion restores members as a restored sketch does.
  gUndoRecorder->RecordFlag(sketch, UndoFlag::kDelete);
  PropagateSketchChange(sketch, 2, true);
  undo_.CloseGroup();
  EXPECT_EQ(b->Header.Deleted, kDeletedWithSketch);
  undo_.PerformUndo(0);
  EXPECT_EQ(States({sketch, b}), (std::vector<int>{0, 0}));
}

TEST_F(SketchLinksTest, UndoingAndRedoingTheSketchsCreationCarriesOverToItsMembers) {
  b->Header.Deleted = 2;
  ASSERT_TRUE(undo_.BeginGroup("Sketch", 1));
  // No PropagateSketchChange is called here; undo and redo of the creation have to carry over by
  // themselves. Undo gives the sketch 2 and b the mark, redo sets both to 0, and the live curve a
  // stays 0 throughout.
  gUndoRecorder->RecordCreate(sketch, 0);
  undo_.CloseGroup();
  undo_.PerformUndo(0);
  EXPECT_EQ(States({sketch, b, a}), (std::vector<int>{2, kDeletedWithSketch, 0}));
  undo_.PerformRedo(0);
  EXPECT_EQ(States({sketch, b, a}), (std::vector<int>{0, 0, 0}));
}

TEST_F(SketchLinksTest, DeletingConstraintsOfAGeometry) {
  auto* tangent = new DCMClass(ConstraintCode::kTangent);
  list_.Append(tangent);
  LINK_AddLink(a, tangent, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  // Deleting by type leaves state 2, and deleting all constraints of a geometry leaves state 1, as
  // the last check shows. The coincidence is shared by a and b, so asking from b is enough to
  // delete it.
  DeleteConstraintsOfType(a, ConstraintCode::kTangent, false);
  EXPECT_EQ(States({tangent, constraint}), (std::vector<int>{2, 0}));
  DeleteConstraintsOf(b, false);
  EXPECT_EQ(constraint->Header.Deleted, 1);
}

// One row is refused: sketch mode on, entity locked, pen value 1 and mode 1. Changing any one of
// these, as the other rows do, lets the entity pass; pen value 4 is what exempts a locked entity.
TEST(SketchPickFilter, RefusesOnlyLockedEntitiesOtherThanTheSketchsOwnInSketchMode) {
  AppContext context;
  AppContext* saved = globals;
  // The context lives on the stack, so the global must be put back before the test returns. The
  // checks in between are EXPECTs, which do not leave the function early.
  globals = &context;
  const struct {
    bool sketchMode;
    bool locked;
    std::uint8_t penValue;
    short mode;
    short passes;
  } cases[] = {
      {false, true, 1, 1, 1}, {true, false, 1, 1, 1}, {true, true, 1, 1, 0},
      {true, true, 4, 1, 1},  {true, true, 1, 2, 1},
  };
  for (const auto& k : cases) {
    context.SketchMode = k.sketchMode ? 1 : 0;
    EntData e;
    e.Header.Locked = k.locked ? 1 : 0;
    e.Header.Pen.SetValue3(k.penValue);
    EXPECT_EQ(SketchPickFilter(&e, k.mode), k.passes)
        << k.sketchMode << " " << k.locked << " " << int(k.penValue) << " " << k.mode;
    if (k.mode == 1) {
      EXPECT_EQ(PassesPickFilter(&e, SelectRequest{}, 1), k.passes) << "a pick that ignores locks";
    }
  }
  globals = saved;
}

TEST(ConstraintDisplay, ColoursOfTheFourStatesAndNothingElse) {
  const RGBColor red{200, 0, 0}, blue{0, 0, 200};
  // The first result is not checked, since the colour held before is not known here. It gives the
  // second call a known previous colour to return.
  SetConstraintStateColor(2, red);
  EXPECT_EQ(SetConstraintStateColor(2, blue), red);
  EXPECT_EQ(GetConstraintStateColor(2), blue);
  // States 0 and 5 lie just outside the range 1 to 4: setting them returns a default colour and
  // stores nothing, so reading them gives the default too.
  EXPECT_EQ(SetConstraintStateColor(0, red), RGBColor{});
  EXPECT_EQ(SetConstraintStateColor(5, red), RGBColor{});
  EXPECT_EQ(GetConstraintStateColor(0), RGBColor{});
  EXPECT_EQ(GetConstraintStateColor(5), RGBColor{});
}

TEST(ConstraintDisplay, TheSwitchShowsAndHidesTheCurrentSketchsConstraintLayer) {
  LayerClass layers(true, false);
  LayerClass* saved = gLayers;
  gLayers = &layers;
  const LayerId constraints = layers.CreateLayer("Constraints", kRootLayer, false);
  EntData sketch;
  SketchState& mode = CurrentSketchState();
  // The setter returns the former value, which is kept to restore the switch at the end.
  const bool was = SetShowConstraintLayer(true);
  EXPECT_TRUE(layers.IsLayerShown(constraints)) << "no sketch: no layer changes";
  // The switch acts on the layer named by the sketch state, and only while a current sketch is
  // set, so both fields are filled before it is turned off.
  mode.CurrentSketch = &sketch;
  mode.ConstraintLayer = static_cast<std::int16_t>(constraints);
  EXPECT_TRUE(SetShowConstraintLayer(false));
  EXPECT_FALSE(layers.IsLayerShown(constraints));
  EXPECT_FALSE(GetShowConstraintLayer());
  EXPECT_FALSE(SetShowConstraintLayer(true));
  EXPECT_TRUE(layers.IsLayerShown(constraints));
  // The state is cleared before the switch is restored, so that the last call touches no layer and
  // no pointer to the local sketch stays behind.
  mode.CurrentSketch = nullptr;
  mode.ConstraintLayer = 0;
  SetShowConstraintLayer(was);
  gLayers = saved;
}

}  // namespace

#include "cad_entities/core/commands/RemoveLinks.h"

#include "cad_entities/core/tests/link_command_fixture.h"

namespace {

using RemoveLinksTest = zoltest::LinkCommandTest;

// A -> B -> C dependencies, and B's reference to R; B is selected.
struct Chain {
  EntData *a, *b, *c, *r;
};

Chain MakeChain(RemoveLinksTest& t) {
  Chain ch{t.Add(EntKind::kLine), t.Add(EntKind::kLine), t.Add(EntKind::kLine), t.Add(EntKind::kText)};
  LINK_AddLink(ch.a, ch.b, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(ch.b, ch.c, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(ch.b, ch.r, LINK_SPATIAL, 0, LinkFlag::kReference);
  ch.b->Header.Selected = 1;
  return ch;
}

TEST_F(RemoveLinksTest, ConfirmedRemovalCutsTheSelectionsLinksAndEmptiesTheHistory) {
  Chain ch = MakeChain(*this);
  ASSERT_TRUE(undo_.BeginGroup("Edit ", 1));
  undo_.RecordFlag(ch.a, UndoFlag::kHide);
  ASSERT_TRUE(undo_.CloseGroup());

  answer = false;
  RemoveLinksCommand();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, kMessageBoxQuestion) << "a Yes/No question";
  EXPECT_EQ(LINK_CountLinks(ch.b), 3) << "a negative answer changes nothing";
  EXPECT_FALSE(undo_.IsUndoEmpty());

  answer = true;
  RemoveLinksCommand();
  EXPECT_EQ(LINK_CountLinks(ch.b), 0);
  EXPECT_EQ(LINK_CountLinks(ch.a), 0) << "the parent's side of the pair goes too";
  EXPECT_EQ(LINK_CountLinks(ch.c), 0) << "the dependant tree loses its links";
  EXPECT_EQ(LINK_CountLinks(ch.r), 0);
  EXPECT_TRUE(undo_.IsUndoEmpty());
  EXPECT_TRUE(undo_.IsRedoEmpty());
}

TEST_F(RemoveLinksTest, WithoutAVisibleSelectionNothingIsAsked) {
  Chain ch = MakeChain(*this);
  ch.b->Header.Shown = 0;
  ASSERT_TRUE(undo_.BeginGroup("Edit ", 1));
  undo_.RecordFlag(ch.a, UndoFlag::kHide);
  ASSERT_TRUE(undo_.CloseGroup());

  RemoveLinksCommand();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(LINK_CountLinks(ch.b), 3);
  EXPECT_FALSE(undo_.IsUndoEmpty());
}

TEST_F(RemoveLinksTest, ASolidKeepsItsHistoryCompanion) {
  EntData* profile = Add(EntKind::kLine);
  EntData* solid = Add(EntKind::kSolid, 30);
  EntData* companion = Add(EntKind::kSolid, 237);
  LINK_AddLink(profile, solid, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(solid, companion, LINK_SOLID_HISTORY, 0, LinkFlag::kReference);
  solid->Header.Selected = 1;

  RemoveLinksCommand();
  EXPECT_EQ(LINK_CountLinks(profile), 0);
  ASSERT_EQ(LINK_CountLinks(solid), 1);
  EXPECT_EQ(solid->Links->kind, LINK_SOLID_HISTORY);
  EXPECT_EQ(solid->Links->other, companion);
  EXPECT_EQ(solid->Links->direction, LinkDirection::kToChild) << "the solid is linked first";
  EXPECT_EQ(LINK_CountLinks(companion), 1);
  EXPECT_EQ(solid->Header.SubType, 16) << "cut from its profile, the solid is a plain solid";
}

}  // namespace

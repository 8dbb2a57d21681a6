/*
 * Checks that solids and surfaces whose history has no parent left become plain ones, first by
 * calling LINK_SettleHistory inside an undo group and then through LINK_CheckLinks, as after a
 * load. Both calls take an entity that marks the start: it is not looked at itself, only those
 * appended after it are.
 */
#include "cad_entities/core/LinkSection.h"
#include "cad_entities/core/tests/link_command_fixture.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

using SettleHistoryTest = zoltest::LinkCommandTest;

TEST_F(SettleHistoryTest, OrphanedHistoryEntitiesBecomePlain) {
  EntData* keep = Add(EntKind::kSolid, 30);  // at the start: not looked at
  EntData* plainNoBody = Add<SolidClass>(EntKind::kSolid, 16);
  EntData* dependant = Add(EntKind::kLine);
  // Same subtype as the child below, but without a parent link; that link alone decides that one
  // becomes 16 and the other stays 30.
  EntData* orphan = Add<SolidClass>(EntKind::kSolid, 30);
  EntData* primitive = Add<SolidClass>(EntKind::kSolid, 100);
  EntData* marker = Add<SolidClass>(EntKind::kSolid, 248);
  EntData* parent = Add(EntKind::kLine);
  EntData* child = Add<SolidClass>(EntKind::kSolid, 30);
  EntData* surface = Add(EntKind::kKernelSurface, 36);
  LINK_AddLink(plainNoBody, dependant, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(parent, child, LINK_COPY, 0, LinkFlag::kDependency);
  orphan->Header.OutOfDate = 1;
  surface->Header.OutOfDate = 1;

  // The group must be open while history is settled, so that the subtype changes are recorded and
  // the undo below can bring back 30 and 36.
  ASSERT_TRUE(undo_.BeginGroup("Delete ", 1));
  LINK_SettleHistory(keep, true);
  ASSERT_TRUE(undo_.CloseGroup());

  EXPECT_EQ(keep->Header.SubType, 30);
  EXPECT_EQ(plainNoBody->Header.Deleted, 2) << "a plain solid without a body is gone";
  EXPECT_EQ(dependant->Header.Deleted, 2) << "and so is what was built from it";
  EXPECT_EQ(orphan->Header.SubType, 16);
  EXPECT_EQ(orphan->Header.OutOfDate, 0);
  EXPECT_EQ(primitive->Header.SubType, 100);
  EXPECT_EQ(marker->Header.SubType, 248);
  EXPECT_EQ(child->Header.SubType, 30) << "a solid with a parent keeps its history";
  EXPECT_EQ(surface->Header.SubType, 225);
  EXPECT_EQ(surface->Header.OutOfDate, 0);

  DoUndoCommand(0);
  EXPECT_EQ(orphan->Header.SubType, 30) << "the recorded subtype comes back";
  EXPECT_EQ(surface->Header.SubType, 36);
}

TEST_F(SettleHistoryTest, TheLinkCheckAfterALoadSettlesOrphans) {
  EntData* before = Add(EntKind::kLine);
  EntData* orphan = Add<SolidClass>(EntKind::kSolid, 30);
  LINK_CheckLinks(before, 8.63);
  EXPECT_EQ(orphan->Header.SubType, 16);
  EXPECT_TRUE(undo_.IsUndoEmpty()) << "the check records nothing";
}

}  // namespace

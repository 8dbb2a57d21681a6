// The Group menu on a small document: grouping, breaking up (with its two
// questions), locking and unlocking, each one undo step.
#include <deque>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/GroupCommands.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

// A line that records its changes for undo as the curve classes do.
class RecordedLine : public EntData {
 public:
  void UndoAction(int command, long data) override { RecordCommonUndo(this, command, data); }
};

// Both stand at file scope because the message box answerer below captures nothing and can reach
// only static data. SetUp empties them, so no test sees the answers of another.
std::deque<int> gAnswers;
std::vector<std::string> gQuestions;

class GroupCommandsTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    gAnswers.clear();
    gQuestions.clear();
    SetMessageBoxDlgAnswerer([](const char* text, const char*, int) {
      gQuestions.push_back(text ? text : "");
      // Answers are used up from the front; once the queue is empty each further question gets 1.
      const int a = gAnswers.empty() ? 1 : gAnswers.front();
      if (!gAnswers.empty()) gAnswers.pop_front();
      return a;
    });
    // The lines lie end to end on the x axis, from 0 to 1, 1 to 2 and 2 to 3.
    for (double x : {0.0, 1.0, 2.0}) lines_.push_back(Line<RecordedLine>({x, 0, 0}, {x + 1, 0, 0}));
  }

  // Replaces the selection by these entities and groups them. The new group is found as the last
  // entity of the list; the cast gives null if that is something else, so callers check the result
  // before using it.
  GroupClass* GroupOf(std::vector<EntData*> entities) {
    gSelect->DeselectAll(0);
    for (EntData* e : entities) gSelect->Select(e, 0, 1, 0);
    EXPECT_EQ(GroupMenuCommand(1), 0);
    return dynamic_cast<GroupClass*>(gEntList->LastEntity());
  }

  std::vector<EntData*> lines_;
};

TEST_F(GroupCommandsTest, GroupingMakesTheSelectionOneSelectedGroup) {
  // With nothing selected no group is made and the three lines stay the only live entities.
  EXPECT_EQ(GroupSelection(), 0);
  EXPECT_EQ(LiveCount(), 3);

  GroupClass* group = GroupOf(lines_);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Header.SubType, GroupClass::kPlain);
  EXPECT_EQ(group->Header.Selected, 1);
  EXPECT_EQ(group->Members(), lines_);
  for (EntData* line : lines_) {
    EXPECT_EQ(line->Header.Member, GroupClass::kMemberMark);
    EXPECT_EQ(line->Header.ParentSubType, GroupClass::kPlain);
    EXPECT_EQ(line->Header.Selected, 0);
  }
  // The members together reach from x = 0 to x = 3, so this point of the group carries the far end
  // of the last line.
  EXPECT_EQ(group->Pts[6].x, 3.0);
  EXPECT_EQ(doc.undo.UndoMenuText().find(LanguageText(914)) != std::string::npos, true);

  doc.undo.PerformUndo(0);
  EXPECT_EQ(LiveCount(), 3);
  for (EntData* line : lines_) EXPECT_EQ(line->Header.Member, 0);
}

TEST_F(GroupCommandsTest, UngroupingSelectsAndReleasesTheMembers) {
  GroupClass* group = GroupOf(lines_);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GroupMenuCommand(2), 0);
  // Members and group share a layer and nothing depends on the group, so neither question comes
  // up.
  EXPECT_TRUE(gQuestions.empty());
  EXPECT_NE(group->Header.Deleted, 0);
  for (EntData* line : lines_) {
    EXPECT_EQ(line->Header.Member, 0);
    EXPECT_EQ(line->Header.Selected, 1);
    EXPECT_EQ(LINK_FindLink(group, line, LINK_GROUP), nullptr);
  }
  doc.undo.PerformUndo(0);
  EXPECT_EQ(group->Header.Deleted, 0);
  EXPECT_EQ(group->Members(), lines_);
  for (EntData* line : lines_) EXPECT_EQ(line->Header.Member, GroupClass::kMemberMark);
}

TEST_F(GroupCommandsTest, TheLayerQuestionIsAskedUntilTheFirstYes) {
  const short other = gLayers->CreateLayer("Other", kRootLayer, false);
  std::vector<GroupClass*> groups;
  // Each line gets a group of its own and is then moved to another layer, so that all three groups
  // have a reason for the layer question.
  for (EntData* line : lines_) {
    groups.push_back(GroupOf({line}));
    line->Header.LayerId = other;
  }
  // GroupOf clears the selection on every call, so only the last group would still be selected
  // here.
  for (GroupClass* g : groups) gSelect->Select(g, 0, 1, 0);
  // No for the first group leaves its line on the other layer. Yes for the second moves that line
  // to its group's layer and also settles the third, which makes two questions for three groups.
  gAnswers = {0, 1};
  EXPECT_EQ(UngroupSelection(), 1);
  EXPECT_EQ(gQuestions.size(), 2u);
  EXPECT_EQ(lines_[0]->Header.LayerId, other);
  EXPECT_EQ(lines_[1]->Header.LayerId, groups[1]->Header.LayerId);
  EXPECT_EQ(lines_[2]->Header.LayerId, groups[2]->Header.LayerId);
  for (EntData* line : lines_) EXPECT_EQ(line->Header.Member, 0);
}

TEST_F(GroupCommandsTest, AGroupABodyDependsOnIsKeptWhenTheUserSaysNo) {
  GroupClass* group = GroupOf(lines_);
  EntData* body = Entity(EntKind::kSolid);
  // The dependency link from the group to the body is what raises the question; the single answer
  // 0 then leaves the group and its members alone.
  LINK_AddLink(group, body, LINK_SPATIAL, 0, LinkFlag::kDependency);
  gSelect->Select(group, 1, 1, 0);
  gAnswers = {0};
  EXPECT_EQ(UngroupSelection(), 0);
  EXPECT_EQ(gQuestions.size(), 1u);
  EXPECT_EQ(group->Header.Deleted, 0);
  EXPECT_EQ(group->Members(), lines_);
}

TEST_F(GroupCommandsTest, LockedEntitiesAreUnselectedUntilUnlocked) {
  Select({lines_[0], lines_[1]});
  EXPECT_EQ(GroupMenuCommand(3), 0);
  EXPECT_EQ(lines_[0]->Header.Locked, 1);
  EXPECT_EQ(lines_[1]->Header.Locked, 1);
  EXPECT_EQ(lines_[2]->Header.Locked, 0);
  EXPECT_EQ(lines_[0]->Header.Selected, 0);
  // A fresh request refuses locked entities; the same line passes once PickLocked is set.
  SelectRequest request;
  EXPECT_EQ(PassesPickFilter(lines_[0], request, request.PickLocked), 0);
  request.PickLocked = 1;
  EXPECT_EQ(PassesPickFilter(lines_[0], request, request.PickLocked), 1);

  // Only the first line is selected, so the second must stay locked. The undo after it takes back
  // the unlocking alone and leaves the earlier lock in force.
  Select({lines_[0]});
  UnlockSelected();
  EXPECT_EQ(lines_[0]->Header.Locked, 0);
  EXPECT_EQ(lines_[1]->Header.Locked, 1);
  doc.undo.PerformUndo(0);
  EXPECT_EQ(lines_[0]->Header.Locked, 1);
  // An item the Group menu does not know comes back unchanged as the result.
  EXPECT_EQ(GroupMenuCommand(9), 9);
}

}  // namespace

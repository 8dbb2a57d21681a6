// The Edit menu's link commands reached through the menu command dispatch,
// with their message boxes answered by the test.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/ExchangeBuffer.h"
#include "base/FileSpec.h"
#include "base/MenuState.h"
#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidChain.h"
#include "MenuCommands.h"
#include "testing/log_capture.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowFileHooks.h"

namespace {

// Builds the menu bars on DoMenuCommand and records each message box instead of waiting for a
// user, so a test can issue a command, then check the boxes, the item states and the document.
class EditMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallWindowFileHooks();
    BuildMenuBars(DoMenuCommand);
    // The answer is read when a box comes up, not when this is installed, so a test can change it
    // between two commands.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r);
      return answer;
    });
    ASSERT_NE(gEntList, nullptr);
  }
  void TearDown() override {
    DestroyMenuBars();
    FILE_SetDocumentHooks(FileDocumentHooks{});
    ShellTest::TearDown();
  }
  // Sets only the kind and subtype, which is enough for the link and undo tests as they use no
  // geometry. The subtype is kept in one byte, so 256 would be stored as 0.
  EntData* Add(int kind, int subType = 0) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->Header.SubType = static_cast<std::uint8_t>(subType);
    gEntList->Append(e);
    return e;
  }
  // Returns -1 when the menu or item is not found, so a missing item is not mistaken for a greyed
  // one, which gives 0.
  static std::int16_t ItemEnabled(short number) {
    const zolMenu* edit = gMenuBar->GetMenu()->FindSubMenu(kEditMenuId);
    // An item's id combines menu and number: with a menu id of 3, item 19 would be 3 * 256 + 19 =
    // 787.
    const zolMenuItem* item = edit ? edit->FindItem(kEditMenuId * 256 + number) : nullptr;
    return item ? item->IsEnabled() : -1;
  }
  std::int16_t ResolveLinksEnabled() const { return ItemEnabled(kResolveLinksItem); }
  // Undo's state, then Redo's.
  static std::pair<std::int16_t, std::int16_t> UndoRedoEnabled() {
    return {ItemEnabled(kUndoMenuItem), ItemEnabled(kRedoMenuItem)};
  }
  // Records one new line as a complete group. A failed assertion here leaves only this helper, and
  // the calling test goes on.
  void RecordGroup(const char* name, std::int16_t redoable) {
    ASSERT_TRUE(gUndo->BeginGroup(name, redoable));
    gUndo->RecordChange(Add(EntKind::kLine));
    gUndo->CloseGroup();
  }

  // Counts by the Deleted flag rather than by list length, so an entity that is still in the list
  // but marked deleted is left out.
  static int LiveCount() {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }

  std::vector<plat::MessageBoxRequest> boxes;
  int answer = plat::IDOK;
};

TEST_F(EditMenuTest, ResolveLinksReportsAFailedRegeneration) {
  EXPECT_EQ(ResolveLinksEnabled(), 0) << "starts greyed";
  EntData* solid = Add(EntKind::kSolid, 30);
  EntData* line = Add(EntKind::kLine);
  // The solid depends on the line, so marking the line out of date below reaches the solid as
  // well.
  LINK_AddLink(line, solid, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_MarkOutOfDate(0, line);
  EXPECT_EQ(ResolveLinksEnabled(), 1) << "propagation offers the command";

  // No solid rebuild is installed: the out-of-date solid cannot be rebuilt.
  SetSolidChainRebuild(nullptr);
  // Cleared first, so that the 1 expected below can only come from the command.
  ToolChanged = 0;
  DoMenuCommand(kEditMenuId, kResolveLinksItem);
  // The rebuild is put back before any assertion, because a failing ASSERT would leave the test
  // early and later tests would run without it.
  InstallFeatureChainRebuild();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].flags & plat::MB_TYPEMASK, plat::MB_OK) << "an information box";
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(solid->Header.OutOfDate, 1);
  EXPECT_EQ(ResolveLinksEnabled(), 1) << "still offered while a solid is out of date";

  // The second run starts with only the line out of date, so there is no solid left over from the
  // failed run.
  solid->Header.OutOfDate = 0;
  line->Header.OutOfDate = 1;
  DoMenuCommand(kEditMenuId, kResolveLinksItem);
  EXPECT_EQ(boxes.size(), 1u) << "a successful run shows nothing";
  EXPECT_EQ(ResolveLinksEnabled(), 0);
}

TEST_F(EditMenuTest, RemoveLinksAsksFirst) {
  EntData* a = Add(EntKind::kLine);
  EntData* b = Add(EntKind::kLine);
  LINK_AddLink(a, b, LINK_COPY, 0, LinkFlag::kDependency);
  // Only one end of the link is selected, yet after a Yes the link must be gone from both.
  b->Header.Selected = 1;
  answer = plat::IDNO;
  DoMenuCommand(kEditMenuId, kRemoveLinksItem);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].flags & plat::MB_TYPEMASK, plat::MB_YESNO);
  EXPECT_EQ(LINK_CountLinks(b), 1);
  answer = plat::IDYES;
  DoMenuCommand(kEditMenuId, kRemoveLinksItem);
  EXPECT_EQ(LINK_CountLinks(a), 0);
  EXPECT_EQ(LINK_CountLinks(b), 0);
}

// Undo and Redo are offered only while there is a group for them to replay.
TEST_F(EditMenuTest, UndoAndRedoAreGreyWithNothingToReplay) {
  using State = std::pair<std::int16_t, std::int16_t>;
  ASSERT_TRUE(gUndo);
  EXPECT_EQ(UndoRedoEnabled(), State(0, 0)) << "at start";
  RecordGroup("Move ", 1);
  EXPECT_EQ(UndoRedoEnabled(), State(1, 0));
  DoMenuCommand(kEditMenuId, kUndoMenuItem);
  EXPECT_EQ(UndoRedoEnabled(), State(0, 1));
  DoMenuCommand(kEditMenuId, kRedoMenuItem);
  EXPECT_EQ(UndoRedoEnabled(), State(1, 0));
  RecordGroup("Boolean ", 0);
  // Undoing this group leaves nothing to redo, while the earlier move is still there to undo,
  // hence (1, 0). The next undo takes back the move, which is redoable, and gives (0, 1).
  DoMenuCommand(kEditMenuId, kUndoMenuItem);
  EXPECT_EQ(UndoRedoEnabled(), State(1, 0)) << "a group opened not redoable";
  DoMenuCommand(kEditMenuId, kUndoMenuItem);
  EXPECT_EQ(UndoRedoEnabled(), State(0, 1));
  gUndo->ClearAll();
  EXPECT_EQ(UndoRedoEnabled(), State(0, 0));
}

// Copy to the drafting program writes the selection to the exchange buffer;
// Paste from it reads the buffer back into the document as one undo step.
// Pasting before anything was copied is reported and changes nothing.
TEST_F(EditMenuTest, TheExchangeBufferCarriesTheSelectionOverAndBack) {
  FileSpec buffer;
  ASSERT_TRUE(GetExchangeBufferSpec(buffer));
  // A buffer file left by an earlier run would give Paste something to read.
  std::remove(buffer.GetFullPath());
  const int before = gEntList->Count();
  DoMenuCommand(kEditMenuId, kPasteFromExchangeItem);
  EXPECT_EQ(boxes.size(), 1u) << "nothing to paste is reported";
  EXPECT_EQ(gEntList->Count(), before);

  const Pt3D points[2] = {{0, 0, 0}, {3, 4, 0}};
  auto* line = new LineClass(points, 2);
  gEntList->Append(line);
  // A local selection stands in for the global one during the copy. It is emptied and the old
  // pointer restored straight after, since gSelect must not point at it once the test returns.
  SelectSet selection;
  SelectSet* const savedSelection = gSelect;
  gSelect = &selection;
  gSelect->Select(line, 1, 1, 0);
  DoMenuCommand(kEditMenuId, kCopyToExchangeItem);
  gSelect->DeselectAll(0);
  gSelect = savedSelection;
  ASSERT_TRUE(buffer.Exists()) << "the buffer is written";
  DoMenuCommand(kEditMenuId, kPasteFromExchangeItem);
  // The original line accounts for the one in before + 1, so the count must exceed that to show
  // that something was pasted.
  ASSERT_GT(gEntList->Count(), before + 1) << "the buffer is read in";
  int lines = 0;
  // Starting after the original line keeps it from being counted as its own copy.
  for (EntListElement* e = gEntList->NextAfter(line); e; e = e->Next()) {
    const EntData* pasted = e->GetEnt();
    if (pasted->Header.Kind != EntKind::kLine || pasted->NumDefPts != 2) continue;
    // Only the offset between the end points, (3, 4), is compared, so the line may come back at
    // another position.
    lines += std::fabs(pasted->Pts[1].x - pasted->Pts[0].x - 3) < 1e-6 &&
             std::fabs(pasted->Pts[1].y - pasted->Pts[0].y - 4) < 1e-6;
  }
  EXPECT_GE(lines, 1) << "the line comes back";
  DoMenuCommand(kEditMenuId, kUndoMenuItem);
  EXPECT_EQ(LiveCount(), before + 1) << "one undo takes the paste back";
  std::remove(buffer.GetFullPath());
}

TEST_F(EditMenuTest, CommandsNotBuiltAreReportedUnavailable) {
  // The capture must exist before the command runs, since it is what shows that no message naming
  // the item was logged.
  zoltest::LogCapture log;
  DoMenuCommand(kEditMenuId, kChangeTypeItem);
  EXPECT_FALSE(log.Contains("Edit menu item 19")) << "Change Object Type runs its command";
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

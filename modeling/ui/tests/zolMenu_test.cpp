/*
 * Builds a small File menu with a nested Recent menu on a real frame window and checks what the
 * toolkit shows, finds and invokes. A chosen entry travels as WM_COMMAND through the frame
 * procedure to the global menu bar, which dispatches it to Record, and Record leaves the item's
 * user data in gInvoked. Tests can also call the bar directly, which skips the window. The
 * accelerator table is shared state as well, so tests look entries up by command or take the last
 * one. Popup menus are driven by timers because tracking blocks the test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plat/menu.h"
#include "toolkit_fixture.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/NativeMenu.h"
#include "windows/system/ProgramWindows.h"

using namespace uitest;

namespace {

// User data of the items invoked so far, in call order. It outlives a single test, so SetUp has to
// clear it.
std::vector<std::int32_t> gInvoked;

std::int16_t Record(std::intptr_t userData, std::intptr_t) {
  gInvoked.push_back(static_cast<std::int32_t>(userData));
  return 1;
}

// The low word of w holds the command id. Without a current menu bar even WM_COMMAND goes to the
// default procedure, which covers messages arriving before SetUp sets gMenuBar or after TearDown
// clears it.
std::intptr_t ZolMenuFrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  if (m == plat::WM_COMMAND && gMenuBar) {
    gMenuBar->DispatchCommand(plat::LoWord(w));
    return 0;
  }
  return plat::DefWindowProc(wnd, m, w, l);
}

class MenuTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    frame = MakeFrame(ZolMenuFrameProc);
    ASSERT_EQ(FrameWindow(), frame);
    gInvoked.clear();
    bar = std::make_unique<zolMenuBar>(1);
    gMenuBar = bar.get();
    // Ids pack a menu number into the high byte and an entry number into the low byte, so 129 *
    // 256 + 2 = 33026 is entry 2 of menu 129. The bar's methods take the two parts separately.
    file = new zolMenu("File", 129 * 256);
    bar->GetMenu()->AddSubMenu(file);
    file->AddItem(new zolMenuItem("Open", 129 * 256 + 1, 'O', kAccelControl, Record, 1, 0));
    file->AddItem(new zolMenuItem("Save", 129 * 256 + 2, 'S', kAccelControl, Record, 2, 0));
    file->AddSeparator();
    recent = new zolMenu("Recent", 140 * 256);
    file->AddSubMenu(recent);
    // User data runs from 101 to 105, apart from the 1 and 2 of the File items, so a recorded
    // value names exactly one item.
    for (int i = 1; i <= 5; ++i) recent->AddItem(new zolMenuItem("file", 140 * 256 + i, 0, 0, Record, 100 + i, 0));
    ASSERT_TRUE(bar->Install(1));
  }
  void TearDown() override {
    // Cleared before the bar dies: destroying the frame below can still send messages to
    // ZolMenuFrameProc, which would otherwise dispatch into a deleted bar.
    gMenuBar = nullptr;
    bar.reset();
    SetFrameWindows(0, 0);
    plat::DestroyWindow(frame);
    ToolkitTest::TearDown();
  }
  std::unique_ptr<zolMenuBar> bar;
  zolMenu* file = nullptr;
  zolMenu* recent = nullptr;
  plat::Wnd frame = 0;
};

TEST_F(MenuTest, ControlShortcutIsShownAndReachesTheItemThroughTheFrame) {
  char text[64];
  // Entry positions count from 1, so 2 is Save. The native text carries the shortcut after a tab,
  // while the item object keeps the bare label.
  ASSERT_TRUE(MenuGetItemText(file->GetHandle(), 2, text, sizeof text));
  EXPECT_STREQ(text, "Save\tCtrl+S");
  EXPECT_STREQ(file->GetItem(2)->GetText(), "Save");

  // The user choosing the entry posts the command to the frame.
  ASSERT_TRUE(plat::test::TriggerMenuCommand(bar->GetMenu()->GetHandle(), 129 * 256 + 2));
  // The command is only posted, so Record has not run until the queue is drained.
  Drain();
  EXPECT_EQ(gInvoked, std::vector<std::int32_t>{2});

  // Ctrl+S through the installed accelerator table.
  bool found = false;
  for (int i = 0; i < AcceleratorCount(); ++i) {
    const plat::Accel& a = AcceleratorEntries()[i];
    // S is the 19th letter, and Ctrl+S is stored as control character 19 with FCONTROL alone. If
    // several entries carried this command, the last one would decide.
    if (a.cmd == 129 * 256 + 2) found = a.fVirt == plat::FCONTROL && a.key == 19;
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(bar->DispatchCommand(129 * 256 + 1), 1);
  // No item has entry number 99, and an unknown command yields 0.
  EXPECT_EQ(bar->DispatchCommand(129 * 256 + 99), 0);
}

// With Control, a capital letter is stored as its control character: 'A' is 65 and becomes 1, 'Z'
// is 90 and becomes 26. Digits and lower-case letters keep their code. Control also hides Shift
// and Alt in both suffix and flags, so Ctrl+Shift+Z reads Ctrl+Z.
TEST_F(MenuTest, AcceleratorSuffixes) {
  struct Case {
    std::uint8_t key, modifiers;
    const char* suffix;
    std::uint8_t fVirt;
    std::uint16_t entryKey;
  } cases[] = {{'A', kAccelControl, "\tCtrl+A", plat::FCONTROL, 1},
               {'1', kAccelControl, "\tCtrl+1", plat::FCONTROL, '1'},
               {'X', 0, "\tX", 0, 'X'},
               {'Z', kAccelControl | kAccelShift, "\tCtrl+Z", plat::FCONTROL, 26},
               {kAccelKeyF4, 0, "\tF4", plat::FVIRTKEY, static_cast<std::uint16_t>(plat::VK_F4)},
               {kAccelKeyF4, kAccelControl, "\tCtrl+F4", plat::FCONTROL | plat::FVIRTKEY,
                static_cast<std::uint16_t>(plat::VK_F4)},
               {'a', kAccelControl, "\tCtrl+a", plat::FCONTROL, 'a'},
               {'B', kAccelControl | kAccelAlt, "\tCtrl+B", plat::FCONTROL, 2},
               {'C', kAccelAlt, "\tAlt+C", plat::FALT, 'C'},
               {'D', kAccelShift, "\tShift+D", plat::FSHIFT, 'D'},
               {'~', 0, "\t~", 0, '~'}};
  for (const Case& c : cases) {
    std::string text = "Item";
    AddAcceleratorText(500, text, c.key, c.modifiers);
    EXPECT_EQ(text, std::string("Item") + c.suffix);
    // Each call with a key appends its entry at the end of the table, so the newest is the one to
    // compare.
    const plat::Accel& last = AcceleratorEntries()[AcceleratorCount() - 1];
    EXPECT_EQ(last.fVirt, c.fVirt) << text;
    EXPECT_EQ(last.key, c.entryKey) << text;
  }
  // Modifiers without a letter: no suffix and no entry.
  const int before = AcceleratorCount();
  std::string plain = "Item";
  AddAcceleratorText(501, plain, 0, kAccelControl);
  EXPECT_EQ(plain, "Item");
  EXPECT_EQ(AcceleratorCount(), before);
}

// Text after a tab is taken as the suffix and shown as given, even when it differs from the item's
// own shortcut. Text without a tab gets the item's shortcut appended. The cases reuse one item, so
// suffixes that piled up would show from the second case on.
TEST_F(MenuTest, NewTextsKeepOneAcceleratorSuffix) {
  // The undo manager sets its item's text with the suffix after every step.
  struct Case {
    const char* given;
    const char* label;
    const char* shown;
  } cases[] = {{"Undo Move 1\tCtrl+S", "Undo Move 1", "Undo Move 1\tCtrl+S"},
               {"Undo Move 2\tCtrl+S", "Undo Move 2", "Undo Move 2\tCtrl+S"},
               {"Save All", "Save All", "Save All\tCtrl+S"},
               {"Save\tCtrl+Shift+S", "Save", "Save\tCtrl+Shift+S"}};
  for (const Case& c : cases) {
    bar->SetItemText(129, 2, c.given);
    char text[128];
    ASSERT_TRUE(MenuGetItemText(file->GetHandle(), 2, text, sizeof text));
    EXPECT_STREQ(text, c.shown) << c.given;
    EXPECT_STREQ(file->GetItem(2)->GetText(), c.label) << c.given;
  }
}

TEST_F(MenuTest, LongItemTextIsKeptWhole) {
  const std::string longText(300, 'x');
  file->AddItem(new zolMenuItem(longText.c_str(), 129 * 256 + 9, 'L', kAccelAlt, nullptr, 0, 0));
  std::vector<char> buffer(400);
  // Positions start at 1, so the item count is the position of the entry just added. The text is
  // 300 + 6 = 306 characters, which leaves room in 400 for the terminator.
  ASSERT_TRUE(MenuGetItemText(file->GetHandle(), file->GetItemCount(), buffer.data(), 400));
  EXPECT_EQ(std::string(buffer.data()), longText + "\tAlt+L");
}

TEST_F(MenuTest, FindingCheckingAndRemovingEntries) {
  // The search starts at the top-level menu and has to descend through File into Recent to find
  // this id.
  EXPECT_EQ(bar->GetMenu()->FindItem(140 * 256 + 3)->GetCommandId(), 140 * 256 + 3);
  EXPECT_EQ(bar->GetMenu()->FindSubMenu(140), recent);

  bar->CheckItem(140, 2, 1);
  EXPECT_TRUE(recent->GetItem(2)->IsChecked());
  EXPECT_EQ(bar->GetMenu()->FindCheckedItem(), recent->GetItem(2));
  // A sub-menu entry has no item object: its native entry is checked.
  bar->CheckItem(129, 4, 1);
  EXPECT_EQ(plat::GetMenuItemState(file->GetHandle(), 4) & plat::MFS_CHECKED, plat::MFS_CHECKED);

  bar->EnableItem(129, 1, 0);
  EXPECT_EQ(file->GetItem(1)->IsEnabled(), 0);
  // A disabled entry cannot be triggered, so no command is posted.
  EXPECT_FALSE(plat::test::TriggerMenuCommand(bar->GetMenu()->GetHandle(), 129 * 256 + 1));

  // Removes entry 3 and everything after it: five entries become two. Deleting position 3
  // afterwards is refused.
  bar->RemoveItemsFrom(140, 3);
  EXPECT_EQ(recent->GetItemCount(), 2);
  EXPECT_EQ(bar->GetMenu()->FindItem(140 * 256 + 3), nullptr);
  EXPECT_FALSE(recent->DeleteItem(3));
}

// Timer callback that picks entry 4 of popup 60, id 60 * 256 + 4 = 15364, while Track is waiting.
void ChooseSecond() { plat::test::ChoosePopupItem(60 * 256 + 4); }
void Dismiss() { plat::test::DismissPopup(); }

// Track returns the number given to AddItem, not the position: "second" sits at position 3 but
// answers 4. Dismissing gives 0 and also sets the menu id to 0, and a popup with no entries gives
// 255.
TEST_F(MenuTest, PopupMenuReturnsTheChosenIndexOrZero) {
  PopupMenuBuilder popup;
  popup.Begin(60);
  popup.AddItem(3, "first");
  popup.AddSeparator();
  popup.AddItem(4, "second");
  EXPECT_EQ(popup.GetItemCount(), 3);
  char text[16];
  popup.GetItemText(3, text, sizeof text);
  EXPECT_STREQ(text, "second");

  std::int32_t menuId = -1;
  // The timer must be running before Track, which does not return until something is chosen or
  // dismissed.
  std::uint32_t timer = plat::SetTimer(0, 0, 5, ChooseSecond);
  EXPECT_EQ(popup.Track(frame, 50, 50, 0, &menuId), 4);
  EXPECT_EQ(menuId, 60);
  // Stopped before the next Track, where another tick would choose an entry instead of letting
  // Dismiss run.
  plat::KillTimer(0, timer);

  timer = plat::SetTimer(0, 0, 5, Dismiss);
  EXPECT_EQ(popup.Track(frame, 50, 50, 0, &menuId), 0);
  EXPECT_EQ(menuId, 0);
  plat::KillTimer(0, timer);

  PopupMenuBuilder empty;
  EXPECT_EQ(empty.Track(frame, 0, 0, 0, &menuId), 255);
}

}  // namespace

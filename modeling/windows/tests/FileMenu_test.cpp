// The File menu on the frame window: chosen entries and accelerators reach
// the menu command handler through the native menu and the event pump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/FileTables.h"
#include "base/FolderResolver.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "files/filters/BatchIges.h"
#include "plat/control.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/EventPump.h"
#include "windows/system/NativeMenu.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/WindowProcs.h"
#include "test_paths.h"

using namespace plat;

namespace {

std::vector<std::pair<short, short>> gCommands;
void RecordCommand(short menuId, short item) { gCommands.emplace_back(menuId, item); }

// Runs from the staged program folder, so that menus show the English texts.
void UseFileMenuProgramFolder(const std::string& folder) {
  setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
  ResetExeFolder();
  FILE_ForgetFolderState();
}

class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnsureApplication());
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir = old;
    UseFileMenuProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    RegisterMainWindowClasses();
    globals = new AppContext;
    gCommands.clear();
    BuildMenuBars(RecordCommand);
    ASSERT_TRUE(CreateFrameWindow());
    ShowDocWindow(kFrameWindowIndex, kShowActivate);
    ASSERT_TRUE(ShowMenuBar(gMenuBar));
    Pump();
  }
  void TearDown() override {
    DestroyFrameWindows();
    Pump();
    DestroyMenuBars();
    delete globals;
    globals = nullptr;
    FreeStringTable();
    UseFileMenuProgramFolder(savedProgramDir);
  }
  std::string savedProgramDir;
  static void Pump() {
    for (int i = 0; i < 200 && (QueueStatus() & QS_ALLEVENTS); ++i)
      GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  }
};

TEST_F(FileMenuTest, ChosenEntriesReachTheHandlerWithTheirMenuAndItem) {
  EXPECT_EQ(GetFrameMenu(FrameWindow()), gMenuBar->GetMenu()->GetHandle()) << "the bar is the frame's menu";
  const short items[] = {1, 2, 4, 6, kQuitItem};
  for (short item : items) {
    ASSERT_TRUE(test::TriggerMenuCommand(gMenuBar->GetMenu()->GetHandle(), static_cast<std::uint16_t>(129 * 256 + item)))
        << "item " << item;
    Pump();
  }
  std::vector<std::pair<short, short>> expected;
  for (short item : items) expected.emplace_back(short{129}, item);
  EXPECT_EQ(gCommands, expected);

  // A greyed entry cannot be chosen; the shown texts carry the accelerators.
  EXPECT_FALSE(test::TriggerMenuCommand(gMenuBar->GetMenu()->GetHandle(), 129 * 256 + 7)) << "Revert starts greyed";
  zolMenu* file = gMenuBar->GetMenu()->FindSubMenu(kFileMenuId);
  ASSERT_NE(file, nullptr);
  char text[64];
  ASSERT_TRUE(MenuGetItemText(file->GetHandle(), file->GetItemPosition(file->FindItem(129 * 256 + 4)), text, sizeof text));
  EXPECT_STREQ(text, "&Close\tCtrl+F4");
}

TEST_F(FileMenuTest, AcceleratorsGoThroughTheTableInThePumpAndEndTheWaitWithNoEvent) {
  struct Case {
    int vk;
    const char* text;
    short item;
  } cases[] = {{'S', "\x13", 5}, {'N', "\x0e", 1}, {'Q', "\x11", kQuitItem}};
  for (const Case& c : cases) {
    gCommands.clear();
    test::Key(FrameWindow(), VK_CONTROL, "");
    test::Key(FrameWindow(), c.vk, c.text);
    std::uint8_t key = 0;
    short window = 0;
    bool idle = false;
    for (int i = 0; i < 50 && gCommands.empty(); ++i) {
      GetNextEvent(nullptr, nullptr, &key, nullptr, &window, kPollMode);
      idle = globals->EventQueueIdle != 0;
    }
    test::KeyUp(FrameWindow(), c.vk);
    test::KeyUp(FrameWindow(), VK_CONTROL);
    Pump();
    ASSERT_EQ(gCommands.size(), 1u) << "vk " << c.vk;
    EXPECT_EQ(gCommands[0], std::make_pair(short{129}, c.item));
    EXPECT_TRUE(idle) << "an accelerator is no event for the tool";
    EXPECT_EQ(key, kNoKey);
    EXPECT_EQ(window, -1);
    EXPECT_EQ(globals->CtrlDownTime, 0);
  }
}

// In a text box Ctrl+A selects the box's text and the Edit menu's Select All
// is not run; other accelerators still reach the menus.
TEST_F(FileMenuTest, EditingKeysInATextBoxStayWithTheBox) {
  const Wnd edit = CreateWindow(kEditClass, "12.5", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, FrameWindow(), 77);
  ASSERT_TRUE(edit);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 2, 2);
  Pump();
  struct Case {
    int vk;
    const char* text;
    std::size_t commands;
  } cases[] = {{'A', "\x01", 0}, {'S', "\x13", 1}};
  for (const Case& c : cases) {
    gCommands.clear();
    test::Key(edit, VK_CONTROL, "");
    test::Key(edit, c.vk, c.text);
    Pump();
    test::KeyUp(edit, c.vk);
    test::KeyUp(edit, VK_CONTROL);
    Pump();
    EXPECT_EQ(gCommands.size(), c.commands) << "vk " << c.vk;
  }
  std::uint32_t start = 9, end = 9;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<std::uintptr_t>(&start), reinterpret_cast<std::intptr_t>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u) << "the whole text is selected";
  DestroyWindow(edit);
}

TEST_F(FileMenuTest, RecentFilesFollowQuitAndTheNoDocumentBarTakesOverTheFrame) {
  zolMenu* file = gMenuBar->GetMenu()->FindSubMenu(kFileMenuId);
  const int quitPosition = file->GetItemPosition(file->FindItem(129 * 256 + kQuitItem));
  EXPECT_EQ(file->GetItemCount(), quitPosition + 2) << "no preferences: no recent entries, a separator and the samples";
  ASSERT_NE(file->GetSubMenu(file->GetItemCount()), nullptr);
  EXPECT_EQ(file->GetSubMenu(file->GetItemCount())->GetCommandBase(), 250 * 256);

  ASSERT_TRUE(ShowMenuBar(gNoDocumentMenuBar));
  EXPECT_EQ(ShownMenuBar(), gNoDocumentMenuBar);
  EXPECT_FALSE(gMenuBar->IsInstalled());
  ASSERT_TRUE(test::TriggerMenuCommand(gNoDocumentMenuBar->GetMenu()->GetHandle(), 129 * 256 + 2));
  Pump();
  EXPECT_EQ(gCommands, (std::vector<std::pair<short, short>>{{129, 2}}));
  EXPECT_FALSE(DispatchMenuCommandId(129 * 256 + 5)) << "the short File menu has no Save";
}

TEST_F(FileMenuTest, SendToCamIsOfferedOnlyWhileTheCamProgramIsRegistered) {
  const std::string cam = FILE_GetFilePath(2, 15);
  ASSERT_FALSE(cam.empty());
  const struct {
    const char *command, *folder;
    bool offered;
  } cases[] = {
      {nullptr, nullptr, false},
      {nullptr, "/opt/cam/", false},
      {"/opt/cam/cam", "/opt/cam/", true},
  };
  SetCamProgramProbe(IsSprutCamInstalled);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command ? c.command : "-");
    {
      IniFile settings(cam);
      settings.DeleteSection("Registration");
      if (c.command) settings.SetString("Registration", "ExecuteCommand", c.command);
      if (c.folder) settings.SetString("Registration", "ExecutablePath", c.folder);
    }
    std::unique_ptr<zolMenu> menu(BuildFileMenu());
    const zolMenuItem* send = menu->FindItem(kFileMenuId * 256 + kSendToCamItem);
    EXPECT_EQ(send != nullptr, c.offered);
    if (send) {
      // It stands after Convert Files, before the part script.
      EXPECT_EQ(menu->GetItemPosition(send),
                menu->GetItemPosition(menu->FindItem(kFileMenuId * 256 + kConvertFilesItem)) + 1);
    }
  }
  SetCamProgramProbe(nullptr);
  IniFile(cam).DeleteSection("Registration");
}

TEST_F(FileMenuTest, TheMainBarHoldsItsThirteenMenusInOrder) {
  const struct {
    short menuId;
    const char* title;
  } expected[] = {{129, "&File"},      {130, "&Edit"},    {131, "&Arrange"},   {132, "&View"},   {133, "&Work Plane"},
                  {134, "&Pen"},       {135, "&Text"},    {136, "&Dimension"}, {137, "Verif&y"}, {138, "Wi&ndow"},
                  {139, "&Render"},    {202, "Ani&mation"}, {142, "&Help"}};
  zolMenu* root = gMenuBar->GetMenu();
  ASSERT_EQ(root->GetItemCount(), 13);
  for (int i = 0; i < 13; ++i) {
    const zolMenu* menu = root->GetSubMenu(i + 1);
    ASSERT_NE(menu, nullptr) << i;
    EXPECT_EQ(menu->GetCommandBase(), expected[i].menuId * 256) << i;
  }
  // Titles of menus whose builders come later are in place already.
  for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12})
    EXPECT_STREQ(root->GetSubMenu(i + 1)->GetTitle(), expected[i].title) << i;
  BuildMenuBars(RecordCommand);
  EXPECT_EQ(root->GetItemCount(), 13) << "a second build changes nothing";
}

TEST_F(FileMenuTest, TheCamItemStandsOnlyWhenTheProgramIsRegistered) {
  struct Case {
    CamProgramProbe probe;
    int entries;
  };
  // Quit is followed by a separator and the Samples sub-menu.
  const Case cases[] = {{nullptr, 24}, {[] { return false; }, 24}, {[] { return true; }, 25}};
  for (const Case& c : cases) {
    SetCamProgramProbe(c.probe);
    zolMenu* file = BuildFileMenu();
    EXPECT_EQ(file->GetItemCount(), c.entries);
    const zolMenuItem* convert = file->FindItem(129 * 256 + kConvertFilesItem);
    const zolMenuItem* script = file->FindItem(129 * 256 + 12);
    ASSERT_NE(convert, nullptr);
    ASSERT_NE(script, nullptr);
    const int gap = file->GetItemPosition(script) - file->GetItemPosition(convert);
    EXPECT_EQ(gap, c.entries == 25 ? 2 : 1);
    EXPECT_EQ(file->FindItem(129 * 256 + kSendToCamItem) != nullptr, c.entries == 25);
    EXPECT_EQ(file->FindItem(129 * 256 + 7)->IsEnabled(), 0) << "Revert starts greyed";
    delete file;
  }
  SetCamProgramProbe(nullptr);
  EXPECT_FALSE(DispatchMenuCommandId(129 * 256 + kSendToCamItem)) << "not in the shown bar";
  EXPECT_TRUE(DispatchMenuCommandId(129 * 256 + kShortcutManagerItem));
  EXPECT_EQ(gCommands.back(), std::make_pair(short{129}, kShortcutManagerItem));
}

TEST_F(FileMenuTest, EditStatesFollowTheClipboardAndStayFixedOtherwise) {
  for (const bool pasteable : {false, true}) {
    SetPasteProbe(pasteable ? static_cast<PasteProbe>([] { return true; }) : static_cast<PasteProbe>([] { return false; }));
    zolMenu* edit = BuildEditMenu();
    EXPECT_EQ(edit->FindItem(130 * 256 + kPasteItem)->IsEnabled(), pasteable ? 1 : 0);
    EXPECT_EQ(edit->FindItem(130 * 256 + 6)->IsChecked(), 1);
    EXPECT_EQ(edit->FindItem(130 * 256 + kResolveLinksItem)->IsEnabled(), 0);
    EXPECT_EQ(edit->FindItem(130 * 256 + 14)->IsEnabled(), 1);
    delete edit;
  }
  SetPasteProbe(nullptr);
}

std::vector<std::pair<short, int>> gCtrlCalls;
short RecordCtrlCall(short state) {
  gCtrlCalls.emplace_back(state, globals->CtrlDownTime);
  return 0;
}

// A tool that took a Ctrl press for Ctrl alone (its copy mode) hears it end
// when Ctrl+A selects a text box's text, as it does for an accelerator.
TEST_F(FileMenuTest, CtrlAInATextBoxEndsWhatCtrlAloneStarted) {
  const Wnd edit = CreateWindow(kEditClass, "12.5", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, FrameWindow(), 78);
  ASSERT_TRUE(edit);
  SetFocus(edit);
  Pump();
  gCtrlCalls.clear();
  globals->SetControlKeyHook(RecordCtrlCall);
  globals->CtrlDownTime = 1234;  // Ctrl went down alone and the tool was told
  test::Key(edit, VK_CONTROL, "");
  test::Key(edit, 'A', "\x01");
  for (int i = 0; i < 50 && gCtrlCalls.empty(); ++i)
    GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  test::KeyUp(edit, 'A');
  test::KeyUp(edit, VK_CONTROL);
  Pump();
  globals->SetControlKeyHook(nullptr);
  ASSERT_FALSE(gCtrlCalls.empty());
  EXPECT_EQ(gCtrlCalls.front(), std::make_pair(short{1}, -1)) << "called as for a release";
  EXPECT_EQ(globals->CtrlDownTime, 0);
  DestroyWindow(edit);
}


}  // namespace

namespace {

// The enabled item of the bar's menus that carries the command, or none.
const zolMenuItem* EnabledItem(const zolMenu* menu, std::int32_t command) {
  for (int position = 1; position <= menu->GetItemCount(); ++position) {
    if (const zolMenu* sub = menu->GetSubMenu(position)) {
      if (const zolMenuItem* found = EnabledItem(sub, command)) return found;
    } else if (const zolMenuItem* item = menu->GetItem(position);
               item && item->GetCommandId() == command && item->IsEnabled()) {
      return item;
    }
  }
  return nullptr;
}

// The key a shortcut entry is typed with on a US keyboard.
int ShortcutKey(const Accel& a) {
  if (a.fVirt & FVIRTKEY) return a.key;
  int ch = a.key;
  if (ch >= 1 && ch <= 26) ch += 'A' - 1;
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  if (ch == '[') return VK_OEM_4;
  if (ch == ']') return VK_OEM_6;
  if (ch == '~') return VK_OEM_3;
  return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : 0;
}

// A key names one command: a second item with it could never be reached
// by its key, though its menu shows the key.
TEST_F(FileMenuTest, NoTwoItemsShareAShortcut) {
  const Accel* entries = AcceleratorEntries();
  const int count = AcceleratorCount();
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(entries[j].key == entries[i].key && entries[j].fVirt == entries[i].fVirt &&
                   entries[j].cmd != entries[i].cmd)
          << "commands " << entries[j].cmd << " and " << entries[i].cmd << " share key " << int{entries[i].key};
}

// Every shortcut of the main bar whose item is enabled runs its command,
// whichever of the program's windows held the keyboard: the drawing area,
// a palette, a text box of the frame (the data-entry bar's kind) or of a
// dialog. Only a text box's own editing keys stay with the box.
TEST_F(FileMenuTest, EveryShortcutAnswersWhateverHeldTheKeyboard) {
  const Wnd palette = CreateWindow(kMenuClass, "", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                   {40, 40, 120, 200}, FrameWindow(), 0);
  const Wnd barBox = CreateWindow(kEditClass, "1.5", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, FrameWindow(), 78);
  const Wnd dialog = CreateWindow(kMenuClass, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_DLGMODALFRAME,
                                  {200, 200, 400, 300}, FrameWindow(), 0);
  const Wnd dialogBox = CreateWindow(kEditClass, "2.5", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, dialog, 79);
  ASSERT_TRUE(palette && barBox && dialog && dialogBox);
  Pump();
  struct Holder {
    const char* what;
    Wnd wnd;
    bool textBox;
  };
  const Holder holders[] = {{"frame", FrameWindow(), false},
                            {"palette", palette, false},
                            {"text box of the frame", barBox, true},
                            {"text box of a dialog", dialogBox, true}};
  const Accel* entries = AcceleratorEntries();
  const int count = AcceleratorCount();
  ASSERT_GT(count, 10);
  int played = 0;
  for (int i = 0; i < count; ++i) {
    const Accel& a = entries[i];
    if (!EnabledItem(gMenuBar->GetMenu(), a.cmd)) continue;
    const int vk = ShortcutKey(a);
    ASSERT_NE(vk, 0) << "command " << a.cmd << ": a key this test does not know";
    std::vector<int> modifiers;
    if (a.fVirt & FCONTROL) modifiers.push_back(VK_CONTROL);
    if (a.fVirt & FALT) modifiers.push_back(VK_MENU);
    if ((a.fVirt & FSHIFT) || a.key == '~') modifiers.push_back(VK_SHIFT);
    // Ctrl+A, C, X and V edit the box's text, keys without Ctrl or Alt type it.
    const bool editingKey = (a.fVirt & FCONTROL) ? (vk == 'A' || vk == 'C' || vk == 'X' || vk == 'V')
                                                 : !(a.fVirt & (FALT | FVIRTKEY));
    for (const Holder& h : holders) {
      if (h.textBox && editingKey) continue;
      gCommands.clear();
      for (const int m : modifiers) test::Key(h.wnd, m, "");
      test::Key(h.wnd, vk, "");
      for (int k = 0; k < 50 && gCommands.empty(); ++k)
        GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
      test::KeyUp(h.wnd, vk);
      for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) test::KeyUp(h.wnd, *m);
      Pump();
      const std::vector<std::pair<short, short>> expected{
          {static_cast<short>(a.cmd >> 8), static_cast<short>(a.cmd & 0xFF)}};
      EXPECT_EQ(gCommands, expected) << "command " << a.cmd << " after the " << h.what;
      ++played;
    }
  }
  EXPECT_GT(played, 40);
  DestroyWindow(dialogBox);
  DestroyWindow(dialog);
  DestroyWindow(barBox);
  DestroyWindow(palette);
}

}  // namespace

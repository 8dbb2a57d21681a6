// The keyboard after any run of the user's doings: menus opened by their
// keys and left by Escape, pick lists, message boxes, dialogs closed by their
// close box, tools ended by Escape and palette clicks. Afterwards a value
// typed into a text box stays the box's text and Ctrl+N opens a window.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/MenuState.h"
#include "plat/window.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/ViewWindowMenus.h"
#include "windows/system/NativeMenu.h"
#include "windows/tests/ShellFixture.h"

using namespace plat;

namespace {

std::vector<std::pair<short, short>> gRoutedCommands;
std::function<void()> gWhileCommandRuns;

// The commands the keys reach; New opens its window as the program's does.
void TakeCommand(short menuId, short item) {
  gRoutedCommands.emplace_back(menuId, item);
  if (gWhileCommandRuns) gWhileCommandRuns();
  if (menuId == kFileMenuId && item == 1) Window::OpenNew(0);
  if (menuId == kFileMenuId && item == 4 && globals) CloseDocumentWindow(globals->CurDrawWindow);
}

class KeyboardRoutingTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    gRoutedCommands.clear();
    BuildMenuBars(TakeCommand);
    ASSERT_TRUE(ShowMenuBar(gMenuBar));
    field = CreateWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, FrameWindow(), 79);
    palette = CreateWindow(kMenuClass, "", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                           {40, 40, 120, 200}, FrameWindow(), 0);
    ASSERT_TRUE(field && palette);
    Drain();
  }
  void TearDown() override {
    DestroyWindow(palette);
    DestroyWindow(field);
    Drain();
    DestroyMenuBars();
    StagedShellTest::TearDown();
  }
  void Press(Wnd w, int vk, const char* text = "") {
    test::Key(w, vk, text);
    Drain();
  }
  void Release(Wnd w, int vk) {
    test::KeyUp(w, vk);
    Drain();
  }
  void Type(Wnd w, int vk, const char* text) {
    Press(w, vk, text);
    Release(w, vk);
  }
  // A pick list or pop-up menu opened with the key held, which is let go in
  // the menu; Escape closes it, and its release reaches the window.
  void MenuWithKeyHeld(int vk) {
    if (vk) Press(wnd, vk);
    test::TrackMenuPlaying(wnd, [vk] {
      if (vk) test::KeyUpInPopup(vk);
      test::KeyInPopup(VK_ESCAPE);
    });
    Release(wnd, VK_ESCAPE);
  }

  Wnd field = 0, palette = 0;
};

// Each doing leaves the keyboard somewhere; the table is played in random
// runs with a fixed seed, so that a failing run is found again.
TEST_F(KeyboardRoutingTest, AValueTypedAndCtrlNAnswerAfterAnyRunOfDoings) {
  struct Doing {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Doing> doings = {
      {"a menu opened with Alt and left by Escape", [this] { MenuWithKeyHeld(VK_MENU); }},
      {"a pick list opened with Shift held", [this] { MenuWithKeyHeld(VK_SHIFT); }},
      {"a context menu opened with Ctrl held", [this] { MenuWithKeyHeld(VK_CONTROL); }},
      {"a pick list left by Escape", [this] { MenuWithKeyHeld(0); }},
      {"Ctrl let go over the menu bar",
       [this] {
         test::CtrlKeyOnFrame(FrameWindow(), 'O', true);
         Drain();
         gRoutedCommands.clear();
       }},
      {"a message box answered",
       [this] {
         Press(wnd, VK_MENU);
         MessageBox(FrameWindow(), "text", "caption", MB_OKCANCEL);
         Release(wnd, VK_MENU);
       }},
      {"a dialog closed by its close box",
       [this] {
         const Wnd dialog = CreateWindow(kMenuClass, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                         WS_EX_DLGMODALFRAME, {200, 200, 400, 300}, FrameWindow(), 0);
         Drain();
         test::CloseBox(dialog);
         Drain();
         if (IsWindow(dialog)) DestroyWindow(dialog);
         Drain();
       }},
      {"a tool ended by Escape", [this] { Type(wnd, VK_ESCAPE, "\x1b"); }},
      {"a palette clicked",
       [this] {
         test::Mouse(palette, WM_LBUTTONDOWN, {10, 10}, MK_LBUTTON);
         test::Mouse(palette, WM_LBUTTONUP, {10, 10});
         Drain();
       }},
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<std::size_t> pick(0, doings.size() - 1);
  std::uniform_int_distribution<int> length(1, 3);
  for (int run = 0; run < 200; ++run) {
    std::string played;
    for (int n = length(random); n > 0; --n) {
      const Doing& d = doings[pick(random)];
      played += std::string("[") + d.what + "]";
      d.act();
    }
    // A key held as the program sees it, though let go, would turn the
    // typing below into shortcuts (or Ctrl+Shift into a mouse gesture).
    for (const int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
      ASSERT_EQ(AsyncKeyState(vk) & 0x8000, 0) << "key " << vk << " is held after " << played;
    gRoutedCommands.clear();
    SetWindowText(field, "");
    SetFocus(field);
    Drain();
    for (const auto& [vk, text] : {std::pair<int, const char*>{'1', "1"}, {'2', "2"}, {VK_OEM_PERIOD, "."}, {'5', "5"}})
      Type(field, vk, text);
    char typed[16] = {};
    GetWindowText(field, typed, sizeof typed);
    EXPECT_STREQ(typed, "12.5") << played;
    const short before = Window::CountDocuments();
    Press(wnd, VK_CONTROL);
    Type(wnd, 'N', "\x0e");
    Release(wnd, VK_CONTROL);
    ASSERT_EQ(Window::CountDocuments(), before + 1) << played;
    EXPECT_EQ(gRoutedCommands, (std::vector<std::pair<short, short>>{{kFileMenuId, 1}})) << played;
    Window::CloseThis(Window::Get(globals->CurDrawWindow));
    Window::Activate(Window::Get(id), 1);
    Drain();
    if (HasFailure()) break;
  }
}

// A document closed by Ctrl+F4 (modified, the box answered No, or not) and
// another opened by Ctrl+N: wherever the window system leaves the keyboard
// afterwards (the frame, given the activation back by the box; the MDI
// client, the closed window's parent), a digit and Esc reach the drawing
// window in front, which takes the keyboard.
TEST_F(KeyboardRoutingTest, PlainKeysReachTheDrawingInFrontAfterADocumentCloses) {
  struct Case {
    const char* what;
    bool modified, openAnother;
    std::function<Wnd()> keyboardLeftAt;
  } const cases[] = {
      {"modified, closed with No; keyboard on the MDI client", true, false, [] { return MdiClientWindow(); }},
      {"modified, closed with No; keyboard on the frame", true, false, [] { return FrameWindow(); }},
      {"closed, another opened; keyboard on the MDI client", false, true, [] { return MdiClientWindow(); }},
      {"closed, another opened; keyboard on the frame", false, true, [] { return FrameWindow(); }},
  };
  const auto ctrlKey = [this](int vk, const char* text) {
    Press(GetFocusWindow(), VK_CONTROL);
    Type(GetFocusWindow(), vk, text);
    Release(GetFocusWindow(), VK_CONTROL);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(Window::OpenNew(0), 0);
    Drain();
    if (c.modified) Window::SetModified(1);
    const short before = Window::CountDocuments();
    ctrlKey(VK_F4, "");
    ASSERT_EQ(Window::CountDocuments(), before - 1) << "the box answered No closed it";
    if (c.openAnother) {
      ctrlKey('N', "\x0e");
      ASSERT_EQ(Window::CountDocuments(), before);
    }
    SetFocus(c.keyboardLeftAt());
    Drain();
    const Wnd front = GetViewWindowHandle(globals->CurDrawWindow);
    for (const auto& [vk, text] : {std::pair<int, const char*>{'2', "2"}, {VK_ESCAPE, "\x1b"}}) {
      globals->LastKey = 0;
      Type(GetFocusWindow(), vk, text);
      EXPECT_EQ(globals->LastKey, static_cast<std::int8_t>(text[0])) << "the drawing window heard the key";
      EXPECT_EQ(GetFocusWindow(), front) << "and holds the keyboard";
    }
    if (c.openAnother) {
      Window::CloseThis(Window::Get(globals->CurDrawWindow));
      Drain();
    }
    Window::Activate(Window::Get(id), 1);
    Drain();
  }
}

// Shortcuts bound to keys with their modifiers run when the keys are
// pressed in the drawing window; the menus' own keys stay the menus', and a
// letter typed without Ctrl is no Ctrl shortcut.
TEST_F(KeyboardRoutingTest, ShortcutsOfKeysWithModifiersRunFromTheDrawingWindow) {
  KeySet* const saved = gKeySet;
  KeySet set;
  gKeySet = &set;
  zolGeneralPrefsGroup prefs;
  prefs.ShortCutKeys = 1;
  zolGeneralPrefsGroup* const savedPrefs = gGeneralPrefs;
  gGeneralPrefs = &prefs;
  AddKeyCommand(kViewMenuId, 1, 0, 0, 'E' | kKeyCtrl, "View:Redraw", "Redraw Screen", "", 1);
  AddKeyCommand(kViewMenuId, 5, 0, 0, 'E' | kKeyCtrl | kKeyShift, "View:Top", "Top View", "", 1);
  AddKeyCommand(kViewMenuId, 9, 0, 0, (kKeyF1 + 8) | kKeyShift, "View:Iso", "Isometric View", "", 1);
  AddKeyCommand(kFileMenuId, 4, 0, 0, 'N' | kKeyCtrl, "File:Other", "File Other", "", 1);
  struct Case {
    const char* what;
    std::vector<int> held;
    int vk;
    std::pair<short, short> command;
  } const cases[] = {
      {"Ctrl+E", {VK_CONTROL}, 'E', {kViewMenuId, 1}},
      {"Ctrl+Shift+E", {VK_CONTROL, VK_SHIFT}, 'E', {kViewMenuId, 5}},
      {"Shift+F9", {VK_SHIFT}, VK_F1 + 8, {kViewMenuId, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gRoutedCommands.clear();
    // Typed at once, then taken in: each key is handled with what was held
    // when it was pressed (Ctrl with Shift held a while is a gesture).
    for (const int vk : c.held) test::Key(wnd, vk, "");
    test::Key(wnd, c.vk, "");
    test::KeyUp(wnd, c.vk);
    for (const int vk : c.held) test::KeyUp(wnd, vk);
    Drain();
    ASSERT_EQ(gRoutedCommands.size(), 1u);
    EXPECT_EQ(gRoutedCommands[0], c.command);
  }
  gRoutedCommands.clear();
  Press(wnd, VK_CONTROL);
  Type(wnd, 'N', "");
  Release(wnd, VK_CONTROL);
  EXPECT_EQ(gRoutedCommands, (std::vector<std::pair<short, short>>{{kFileMenuId, 1}})) << "Ctrl+N stays the menu's New";
  gRoutedCommands.clear();
  Type(wnd, 'E', "e");
  EXPECT_TRUE(gRoutedCommands.empty()) << "a plain letter runs no Ctrl shortcut";
  gGeneralPrefs = savedPrefs;
  gKeySet = saved;
}

// The menus' own Ctrl keys typed while the program is busy (redrawing, a
// box closing) are taken in after Ctrl has come up: each runs with the keys
// held at its press, as the shortcuts of the key set do.
TEST_F(KeyboardRoutingTest, MenuKeysTypedWhileBusyRunWithTheCtrlHeldAtTheirPress) {
  struct Case {
    const char* what;
    int vk;
    std::pair<short, short> command;
  } const cases[] = {
      {"Ctrl+A, Select All", 'A', {kEditMenuId, 4}},
      {"Ctrl+I, the object's box", 'I', {kWindowMenuId, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gRoutedCommands.clear();
    // As a quick typist (or a window system's key tool) gives them: Ctrl
    // comes up before the letter does, and before either is taken in.
    test::Key(wnd, VK_CONTROL, "");
    test::Key(wnd, c.vk, "");
    test::KeyUp(wnd, VK_CONTROL);
    test::KeyUp(wnd, c.vk);
    Drain();
    EXPECT_EQ(gRoutedCommands, (std::vector<std::pair<short, short>>{c.command}));
  }
}

// A shortcut's command may open a box in which Ctrl is let go (Ctrl+S's
// Save As): the tool running hears the combination end, never Ctrl pressed
// and let go alone (the Blend tool's options box).
TEST_F(KeyboardRoutingTest, CtrlLetGoWhileAShortcutRunsIsNoCtrlAlone) {
  static int aloneLetGo = 0;
  aloneLetGo = 0;
  AppContext::KeyHook const saved = globals->GetControlKeyHook();
  globals->SetControlKeyHook([](short state) -> short {
    if (state == 0 && globals->CtrlDownTime == -1) ++aloneLetGo;
    return 1;
  });
  gWhileCommandRuns = [this] {
    test::KeyUp(wnd, VK_CONTROL);
    Drain();
  };
  Press(wnd, VK_CONTROL);
  Press(wnd, 'N');
  gWhileCommandRuns = nullptr;
  Release(wnd, 'N');
  EXPECT_EQ(gRoutedCommands, (std::vector<std::pair<short, short>>{{kFileMenuId, 1}}));
  EXPECT_EQ(aloneLetGo, 0);
  // Ctrl alone, pressed and let go, still reaches the tool.
  Press(wnd, VK_CONTROL);
  Release(wnd, VK_CONTROL);
  EXPECT_EQ(aloneLetGo, 1);
  globals->SetControlKeyHook(saved);
}

// A tool's Ctrl tap (the Blend tool's side flip) is Ctrl pressed and let go
// with nothing between: a shortcut's Ctrl (Ctrl+N, whose command runs, or a
// key bound to nothing), a Ctrl+click or a repeat of Ctrl held changes that.
TEST_F(KeyboardRoutingTest, OnlyCtrlPressedAndLetGoAloneIsATap) {
  static int taps = 0;
  AppContext::KeyHook const saved = globals->GetControlKeyHook();
  globals->SetControlKeyHook([](short state) -> short {
    taps += globals->CtrlTapped(state);
    return 0;
  });
  struct Case {
    const char* what;
    std::function<void()> whileHeld;
    int taps;
  } const cases[] = {
      {"Ctrl alone", [] {}, 1},
      {"Ctrl held, repeating", [this] { test::Key(wnd, VK_CONTROL, "", true); Drain(); }, 1},
      {"Ctrl+N", [this] { Type(wnd, 'N', ""); }, 0},
      {"Ctrl+7, bound to nothing", [this] { Type(wnd, '7', ""); }, 0},
      {"Ctrl+click",
       [this] {
         test::Mouse(wnd, WM_LBUTTONDOWN, {30, 30}, MK_LBUTTON | MK_CONTROL);
         test::Mouse(wnd, WM_LBUTTONUP, {30, 30}, MK_CONTROL);
         Drain();
       },
       0},
      {"Ctrl alone after them", [] {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    taps = 0;
    Press(wnd, VK_CONTROL);
    c.whileHeld();
    Release(wnd, VK_CONTROL);
    EXPECT_EQ(taps, c.taps);
  }
  // A quick tap: pressed and let go before the pump came round, both taken
  // in together.
  taps = 0;
  test::Key(wnd, VK_CONTROL, "");
  Release(wnd, VK_CONTROL);
  EXPECT_EQ(taps, 1) << "a quick tap";
  globals->SetControlKeyHook(saved);
}

}  // namespace

// The shortcut manager dialog over real controls, answered by script: it
// lists the key set by menu, gives and takes keys and strokes through the
// key-set services, keeps named sets and prints the list.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/IString.h"
#include "base/TextLinePrompt.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "testing/test_env.h"
#include "ui/DialogKeys.h"
#include "ui/commands/KeySetEdit.h"
#include "ui/commands/ShortcutManager.h"
#include "ui/commands/tests/KeySetFixture.h"
#include "ui/commands/zolShortCutMgrDlgC.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"
#include "windows/system/WindowCapture.h"
#include "test_paths.h"

namespace {

using uitest::Drain;
using Dlg = zolShortCutMgrDlgC;

// Runs the real dialog without a user. Control events are sent by hand, questions are answered
// from the value in answer and logged in asked, and a name prompt is answered from typedName.
// Changes made through the dialog are checked in three places: the texts in the controls, the
// commands reached with At, and the ini file at path.
class ShortcutManagerDlgTest : public KeySetFixture {
 protected:
  void SetUp() override {
    KeySetFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    // The shown texts are the staged English ones, menu names among them.
    ASSERT_TRUE(table.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    // The global is pointed at a member of this fixture, so TearDown has to put the former table
    // back before the fixture is destroyed.
    previousTable = gStringTable;
    gStringTable = &table;
    BuildKeyCommands(1);
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    // Gives the Draw menu one command with a key to start from. Its row then reads "Box --> B",
    // the text the tests pick it by.
    At("Draw:Box").Key = 'B';
    // The lambda keeps this, so it must be taken out again in TearDown. Returning false stands for
    // a prompt that was cancelled; an empty name returns true and is a different case, which the
    // dialog itself has to turn down.
    SetTextLinePrompter([this](const char*, std::string* text, int) {
      if (!typedName) return false;
      *text = *typedName;
      return true;
    });
  }
  void TearDown() override {
    // Goes first, while the string table, the event pump and the prompter are still in place.
    // Tests that ended with OK or Cancel come through here with the dialog already closed.
    ShortcutManagerDlgCommand(0);
    SetTextLinePrompter({});
    // The print settings are shared by the program. Without this reset the output file of the
    // print test would still be set for whatever runs next.
    plat::CurrentPrintSettings() = plat::PrintSettings{};
    // Empties the queue before the pump is taken away in the next step.
    Drain();
    SetToolkitEventPump({});
    gStringTable = previousTable;
    KeySetFixture::TearDown();
  }
  // Opens the one dialog as File item 15 does.
  Dlg& Open() {
    EXPECT_EQ(ShortcutManagerDlgCommand(1), 1);
    Dlg* d = GetShortCutMgrDlg(false);
    Drain();
    return *d;
  }
  // Gives null when the id belongs to another type of control. The helpers use the result
  // unchecked, so the id has to be that of a list; the drop-down of sets has its own reader in
  // SetNames.
  static zolListControl* List(Dlg& d, std::int32_t id) { return dynamic_cast<zolListControl*>(d.FindControlById(id)); }
  static std::vector<std::string> Texts(Dlg& d, std::int32_t id) {
    std::vector<std::string> out;
    zolListControl* list = List(d, id);
    std::int32_t n = 0;
    list->GetCount(&n);
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      list->GetItemText(i, text, sizeof text);
      out.emplace_back(text);
    }
    return out;
  }
  static void Choose(Dlg& d, std::int32_t id, const char* text) {
    zolListControl* list = List(d, id);
    // A text that is not in the list ends just this helper, since ASSERT returns from the function
    // it stands in. The test then runs on with the old selection, so the first failure reported is
    // the one to look at.
    ASSERT_TRUE(list->SelectText(text)) << text;
    // The dialog fills its other controls in answer to this event, so the selection is followed by
    // it, as it would be after a click.
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  // Menu and item, as the user picks them.
  static void Pick(Dlg& d, const char* menu, const char* item) {
    // The menu goes first because the command list shows the commands of the chosen menu. The item
    // has to be the full text shown there, key included: once Line has taken B it is picked as
    // "Line --> B".
    Choose(d, Dlg::kMenuList, menu);
    Choose(d, Dlg::kCommandList, item);
  }
  // Hands the click straight to the dialog without looking at the button's enabled state. That
  // lets a test press Assign while it is disabled and check that the handler itself refuses.
  static void Press(Dlg& d, std::int32_t id) {
    zolEventPushBtn click(BTN_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // Replaces the whole text in one step and reports one change, so the dialog judges the finished
  // text and not its single letters. Real key presses in the field are covered by
  // TheKeyFieldTakesKeysWithTheirModifiers.
  static void Type(Dlg& d, const char* text) {
    d.SetControlText(Dlg::kKeyField, text);
    zolEventEdit changed(EDIT_TEXTCHANGE);
    d.DispatchEvent(Dlg::kKeyField, &changed);
  }
  // Delete pressed in the stroke list, as the dialogs' key handling hands
  // it on.
  static void DeleteKey(Dlg& d) {
    Drain();
    // The message is addressed to the list's own window, as if it had the keyboard. The dialog is
    // expected to take the key even when the list is empty, since the check below holds for that
    // press too.
    const plat::Wnd list = List(d, Dlg::kStrokeList)->GetSysObj();
    plat::Msg msg;
    msg.wnd = list;
    msg.message = plat::WM_KEYDOWN;
    msg.wParam = plat::VK_DELETE;
    EXPECT_EQ(DialogPreTranslateMessage(msg), 1) << "the dialog takes the key";
  }
  // Asks the window itself, so it reports what the user would see and not a state the dialog keeps
  // for itself.
  static bool Enabled(Dlg& d, std::int32_t id) { return plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj()); }
  static std::string Text(Dlg& d, std::int32_t id) {
    char text[256] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  std::vector<std::string> SetNames(Dlg& d) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(Dlg::kSetList));
    std::vector<std::string> out;
    std::int32_t n = 0;
    list->GetCount(&n);
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      list->GetItemText(i, text, sizeof text);
      out.emplace_back(text);
    }
    return out;
  }

  // Null means that the prompt is cancelled. Otherwise it points at a string of the running test,
  // which must live until the button that prompts has been pressed.
  const std::string* typedName = nullptr;
  IString table;
  IString* previousTable = nullptr;
};

TEST_F(ShortcutManagerDlgTest, ListsTheSetByMenuWithKeysAndHints) {
  Dlg& d = Open();
  ASSERT_TRUE(d.GetSysObj());
  EXPECT_TRUE(d.IsOpened());
  EXPECT_EQ(SetNames(d), std::vector<std::string>{"Shortcuts"}) << "a file without sets offers the default one";
  EXPECT_FALSE(Enabled(d, Dlg::kDeleteSet)) << "the default set is never deleted";
  EXPECT_FALSE(Enabled(d, Dlg::kRevert));
  const std::vector<std::string> menus = Texts(d, Dlg::kMenuList);
  for (const char* menu : {"Arcs", "Draw", "File"})
    EXPECT_NE(std::find(menus.begin(), menus.end(), menu), menus.end()) << menu;
  // A set drops duplicates, so a menu listed twice would make it smaller than the list.
  EXPECT_EQ(std::set<std::string>(menus.begin(), menus.end()).size(), menus.size()) << "each menu once";

  Choose(d, Dlg::kMenuList, "Draw");
  EXPECT_EQ(Texts(d, Dlg::kCommandList), (std::vector<std::string>{"Arc", "Box --> B", "Line"}));
  Choose(d, Dlg::kCommandList, "Box --> B");
  EXPECT_EQ(Text(d, Dlg::kKeyField), "B");
  EXPECT_EQ(Text(d, Dlg::kDescription), "Box tip");
  EXPECT_TRUE(Enabled(d, Dlg::kRemove));
  Choose(d, Dlg::kCommandList, "Line");
  EXPECT_EQ(Text(d, Dlg::kKeyField), "");
  EXPECT_FALSE(Enabled(d, Dlg::kRemove)) << "no key to remove";
  for (const std::string& shown : Texts(d, Dlg::kMenuList)) EXPECT_EQ(shown.find('#'), std::string::npos) << shown;
  // Writes a picture for a person to look at, and just when the variable names a folder; an
  // ordinary run skips it.
  if (const char* folder = std::getenv("ZOL_LOOK_DIR")) {
    Drain();
    EXPECT_EQ(SaveWindowBitmap(std::string(folder) + "/shortcut-manager.bmp", d.GetSysObj()), 1);
  }
}

TEST_F(ShortcutManagerDlgTest, AssignIsOfferedOnlyForAKeyThatWouldChange) {
  Dlg& d = Open();
  Pick(d, "Draw", "Box --> B");
  // Assign needs a valid key that differs from the present one. Lower case counts, so "f12" is
  // offered; "B" is valid but Box has it already; "ab", the empty text and "F16" are not taken as
  // keys.
  const struct {
    const char* typed;
    bool offered;
  } cases[] = {{"f12", true}, {"F3", true}, {"x", true}, {"ab", false}, {"", false}, {"B", false}, {"F16", false}};
  for (const auto& c : cases) {
    Type(d, c.typed);
    EXPECT_EQ(Enabled(d, Dlg::kAssign), c.offered) << c.typed;
  }
  Type(d, "ab");
  // The button is disabled at this point. The click is sent all the same, to show that the handler
  // checks the key again.
  Press(d, Dlg::kAssign);
  EXPECT_EQ(At("Draw:Box").Key, 'B') << "an invalid key changes nothing";
  Type(d, "f12");
  Press(d, Dlg::kAssign);
  // Function keys have consecutive codes from kKeyF1, so F12 is 11 further on.
  EXPECT_EQ(At("Draw:Box").Key, kKeyF1 + 11);
  // Row 1 is Box, as the commands of Draw are listed in the order Arc, Box, Line.
  EXPECT_EQ(Texts(d, Dlg::kCommandList)[1], "Box --> F12");
  EXPECT_TRUE(d.LettersChanged());
  EXPECT_TRUE(Enabled(d, Dlg::kRevert));
}

// Keys pressed in the Key field, through the whole road: Ctrl and Shift
// with a letter, and a function key, each show as the key they make and
// are assigned as that key.
TEST_F(ShortcutManagerDlgTest, TheKeyFieldTakesKeysWithTheirModifiers) {
  Dlg& d = Open();
  Pick(d, "Draw", "Box --> B");
  const plat::Wnd field = d.FindControlById(Dlg::kKeyField)->GetSysObj();
  const struct {
    std::vector<int> held;
    int vk;
    const char* shown;
    // Modifiers are bits added to the code of the plain key: F9 is kKeyF1 + 8, and Shift+F9 is
    // that value with kKeyShift set.
    KeyCode key;
  } cases[] = {
      {{plat::VK_CONTROL}, 'E', "Ctrl+E", KeyCode('E' | kKeyCtrl)},
      {{plat::VK_CONTROL, plat::VK_SHIFT}, 'E', "Ctrl+Shift+E", KeyCode('E' | kKeyCtrl | kKeyShift)},
      {{}, plat::VK_F1 + 8, "F9", KeyCode(kKeyF1 + 8)},
      {{plat::VK_SHIFT}, plat::VK_F1 + 8, "Shift+F9", KeyCode((kKeyF1 + 8) | kKeyShift)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    plat::SetFocus(field);
    Drain();
    // The modifiers go down before the key itself, so that they are already held when it arrives.
    for (const int vk : c.held) plat::test::Key(field, vk, "");
    plat::test::Key(field, c.vk, "");
    plat::test::KeyUp(field, c.vk);
    // The modifiers are released as well, or they would reach into the next round: the second case
    // holds Ctrl and Shift, and the third expects a plain F9.
    for (const int vk : c.held) plat::test::KeyUp(field, vk);
    // The keys on the program's own event pump, as it takes them in.
    for (int i = 0; i < 50 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++i)
      GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
    EXPECT_EQ(Text(d, Dlg::kKeyField), c.shown) << "the key shows with its modifiers";
    EXPECT_EQ(plat::GetFocusWindow(), field) << "the keyboard stays in the field";
    EXPECT_TRUE(Enabled(d, Dlg::kAssign));
    Press(d, Dlg::kAssign);
    EXPECT_EQ(At("Draw:Box").Key, c.key);
  }
  EXPECT_EQ(Texts(d, Dlg::kCommandList)[1], "Box --> Shift+F9");
}

TEST_F(ShortcutManagerDlgTest, TakingAnotherCommandsKeyAsksAndCancelGivesEverythingBack) {
  // Set before the dialog opens, so it belongs to the state that Cancel has to bring back.
  At("Draw:Arc").Strokes = {77};
  Dlg& d = Open();
  Pick(d, "Draw", "Line");
  // An answer of 0 refuses the question and 1 agrees to it.
  answer = 0;
  Type(d, "B");
  Press(d, Dlg::kAssign);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(At("Draw:Box").Key, 'B') << "refused: both commands unchanged";
  EXPECT_EQ(At("Draw:Line").Key, 0);
  answer = 1;
  Type(d, "B");
  Press(d, Dlg::kAssign);
  EXPECT_EQ(At("Draw:Line").Key, 'B');
  EXPECT_EQ(At("Draw:Box").Key, 0) << "a key belongs to one command";
  EXPECT_EQ(Texts(d, Dlg::kCommandList), (std::vector<std::string>{"Arc", "Box", "Line --> B"}));
  Pick(d, "Draw", "Line --> B");
  Press(d, Dlg::kRemove);
  EXPECT_EQ(At("Draw:Line").Key, 0);
  Pick(d, "Draw", "Arc");
  // Adds a second stroke beside 77, so that Cancel has strokes to undo as well as keys.
  d.CaptureStroke(5);

  // Cancel goes back to the state at opening, over several edits at once: Box went from B to no
  // key, Line gained B and lost it, and Arc had gained stroke 5.
  Press(d, kIdCancel);
  EXPECT_FALSE(d.IsOpened());
  EXPECT_EQ(At("Draw:Box").Key, 'B');
  EXPECT_EQ(At("Draw:Line").Key, 0);
  EXPECT_EQ(At("Draw:Arc").Strokes, std::vector<std::uint32_t>{77});
  EXPECT_FALSE(IniFile(path, false).HasSection("Shortcuts")) << "Cancel saves nothing";
}

TEST_F(ShortcutManagerDlgTest, StrokesGoToTheSelectedCommandWhileTheDialogIsOpen) {
  EXPECT_EQ(RunStrokeCommand(4242), 0) << "closed: an unbound stroke does nothing";
  const std::vector<StrokePoint> sample = {{0, 0}, {30, 0}, {30, 30}};
  // Stroke 4242 gets a stored picture of three points. Stroke 17, used further down, gets none, so
  // both cases of the preview are met.
  ASSERT_TRUE(SaveStrokeSample(4242, 3, sample.data()));
  Dlg& d = Open();
  Pick(d, "Draw", "Arc");
  // With the dialog open the same call that returned 0 above is captured for the selected command.
  // The repeat is taken too, but must not add a second row.
  EXPECT_EQ(RunStrokeCommand(4242), 1);
  EXPECT_EQ(RunStrokeCommand(4242), 1);
  RunStrokeCommand(17);
  EXPECT_EQ(At("Draw:Arc").Strokes, (std::vector<std::uint32_t>{4242, 17})) << "a stroke is listed once";
  EXPECT_EQ(Texts(d, Dlg::kStrokeList), (std::vector<std::string>{"4242", "17"}));
  EXPECT_TRUE(d.StrokesCaptured());
  EXPECT_TRUE(Enabled(d, Dlg::kRevert));
  EXPECT_EQ(ToolChanged, 0) << "no command ran";
  EXPECT_TRUE(d.SelectedStrokePixels().empty()) << "17 has no sample";
  Choose(d, Dlg::kStrokeList, "4242");
  EXPECT_EQ(d.SelectedStrokePixels().size(), 3u) << "the sample of 4242 is drawn";
  // The picture stands beside the list, inside the strokes' frame.
  plat::Rect pictureRect, listRect;
  plat::GetWindowRect(d.FindControlById(Dlg::kStrokePicture)->GetSysObj(), &pictureRect);
  plat::GetWindowRect(List(d, Dlg::kStrokeList)->GetSysObj(), &listRect);
  EXPECT_EQ(pictureRect.top, listRect.top);
  EXPECT_LE(pictureRect.bottom, listRect.bottom);
  Drain();
  const plat::Wnd picture = d.FindControlById(Dlg::kStrokePicture)->GetSysObj();
  const plat::Dc dc = plat::GetDC(picture);
  int black = 0, white = 0;
  // The bounds start outside the area on the wrong side, so the first ink pixel replaces all four.
  int low[2] = {1000, 1000}, high[2] = {-1, -1};
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 106; ++x) {
      const bool ink = plat::GetPixel(dc, x, y) == 0;
      (ink ? black : white) += 1;
      if (!ink) continue;
      low[0] = std::min(low[0], x), low[1] = std::min(low[1], y);
      high[0] = std::max(high[0], x), high[1] = std::max(high[1], y);
    }
  plat::ReleaseDC(picture, dc);
  // The sample has three points, so at most three pixels are ink; lines joining them would give
  // many more.
  EXPECT_GE(black, 2) << "its points, not lines between them";
  EXPECT_LE(black, 3);
  EXPECT_EQ(black + white, 106 * 58) << "on white";
  // The stroke is centred on the middle of its box, (260, 275) of the
  // dialog; the picture area starts at (208, 246).
  EXPECT_EQ(208 + (low[0] + high[0]) / 2, 260);
  // The ink's middle has to be column 52 and row 29 of the picture, as 208 + 52 = 260 and 246 + 29
  // = 275. The halving drops the remainder, so ends adding up to 104 or 105 both give column 52.
  EXPECT_EQ(246 + (low[1] + high[1]) / 2, 275);
  if (const char* folder = std::getenv("ZOL_LOOK_DIR")) {
    EXPECT_EQ(SaveWindowBitmap(std::string(folder) + "/shortcut-manager-stroke.bmp", d.GetSysObj()), 1);
  }

  DeleteKey(d);
  EXPECT_EQ(At("Draw:Arc").Strokes, std::vector<std::uint32_t>{17});
  EXPECT_EQ(Texts(d, Dlg::kStrokeList), std::vector<std::string>{"17"});
  // Nothing is chosen between the presses, so the stroke left after the first removal has to be
  // selected for this one to take 17. The third press then meets an empty list.
  DeleteKey(d);
  DeleteKey(d);
  EXPECT_TRUE(At("Draw:Arc").Strokes.empty()) << "Delete in an empty list changes nothing";

  Press(d, Dlg::kRevert);
  EXPECT_TRUE(At("Draw:Arc").Strokes.empty()) << "revert keeps nothing it did not start with";
  EXPECT_FALSE(Enabled(d, Dlg::kRevert));
}

TEST_F(ShortcutManagerDlgTest, ARemovedStrokeIsAChangeThatSwitchingSetsAsksAbout) {
  At("Draw:Arc").Strokes = {17};
  Dlg& d = Open();
  const std::string mine = "Mine";
  typedName = &mine;
  Press(d, Dlg::kNewSet);
  ASSERT_EQ(std::string(gKeySet->Name), "Mine");
  // Creating the set writes it to the file at once, with the strokes in use; a comma follows the
  // number even when there is just one.
  EXPECT_EQ(IniFile(path, false).GetString("Mine", "Draw:Arc:Strokes"), "17,");
  EXPECT_FALSE(Enabled(d, Dlg::kRevert)) << "a new set starts a new snapshot";

  Pick(d, "Draw", "Arc");
  DeleteKey(d);
  EXPECT_TRUE(At("Draw:Arc").Strokes.empty());
  EXPECT_TRUE(Enabled(d, Dlg::kRevert)) << "the removal can be reverted";

  // Forgets earlier questions, so that the count below covers the switch alone. The answer 1
  // agrees to saving first.
  asked.clear();
  answer = 1;
  auto* sets = dynamic_cast<zolDropDownControl*>(d.FindControlById(Dlg::kSetList));
  sets->SelectText("Shortcuts");
  zolEventDropDown changed(LIST_SELCHANGE, sets);
  d.DispatchEvent(Dlg::kSetList, &changed);
  ASSERT_EQ(asked.size(), 1u) << "the switch asks before the removal is dropped";
  EXPECT_EQ(asked[0], "The shortcuts were changed. Save them in the current key set first?");
  EXPECT_EQ(IniFile(path, false).GetString("Mine", "Draw:Arc:Strokes"), "") << "saved without the stroke";
}

TEST_F(ShortcutManagerDlgTest, OkSavesTheSetAndNamedSetsComeAndGo) {
  Dlg& d = Open();
  Pick(d, "Draw", "Line");
  Type(d, "L");
  Press(d, Dlg::kAssign);
  Press(d, kIdOk);
  EXPECT_FALSE(d.IsOpened());
  EXPECT_EQ(IniFile(path, false).GetString("Shortcuts", "Draw:Line"), "L");

  // The result is not used and d is kept, so the test relies on the reopened dialog being the same
  // object as before.
  Open();
  const std::string empty, mine = "Mine";
  typedName = &empty;
  Press(d, Dlg::kNewSet);
  EXPECT_EQ(SetNames(d), std::vector<std::string>{"Shortcuts"}) << "a set needs a name";
  typedName = &mine;
  Press(d, Dlg::kNewSet);
  EXPECT_EQ(SetNames(d), (std::vector<std::string>{"Shortcuts", "Mine"}));
  EXPECT_EQ(std::string(gKeySet->Name), "Mine");
  EXPECT_TRUE(Enabled(d, Dlg::kDeleteSet));

  // A name longer than a set keeps is cut before it is compared.
  const std::string longName = "Mine" + std::string(70, 'x');
  typedName = &longName;
  answer = 0;
  Press(d, Dlg::kNewSet);
  EXPECT_EQ(SetNames(d).size(), 3u);
  EXPECT_EQ(std::string(gKeySet->Name).size(), 63u);
  // The same long name again. Cut to 63 characters it equals the set just made, so the question
  // comes; compared uncut it would look like a new name.
  Press(d, Dlg::kNewSet);
  EXPECT_EQ(asked.back(), "A key set of that name exists. Replace it?");
  EXPECT_EQ(SetNames(d).size(), 3u) << "refused: nothing new";
  answer = 1;

  auto* sets = dynamic_cast<zolDropDownControl*>(d.FindControlById(Dlg::kSetList));
  sets->SelectText("Shortcuts");
  zolEventDropDown changed(LIST_SELCHANGE, sets);
  d.DispatchEvent(Dlg::kSetList, &changed);
  EXPECT_EQ(std::string(gKeySet->Name), "Shortcuts");
  EXPECT_FALSE(Enabled(d, Dlg::kDeleteSet));

  // No change event is dispatched here, as it was for Shortcuts above. The delete is expected to
  // fall on the name shown in the list.
  sets->SelectText("Mine");
  answer = 0;
  Press(d, Dlg::kDeleteSet);
  EXPECT_EQ(SetNames(d).size(), 3u) << "not deleted without a yes";
  answer = 1;
  Press(d, Dlg::kDeleteSet);
  EXPECT_EQ(SetNames(d), (std::vector<std::string>{"Shortcuts", "Mine" + std::string(59, 'x')}));
  EXPECT_EQ(At("Draw:Line").Key, 'L') << "the remaining set is loaded";
}

TEST_F(ShortcutManagerDlgTest, PrintButtonPrintsAllRowsOrOnlyThoseWithKeys) {
  const std::string pdf = zoltest::MakeTempFolder("keyprint") + "keys.pdf";
  // Sends the print to a file that can be read back, so no printer is needed.
  plat::CurrentPrintSettings().outputFile = pdf;
  plat::CurrentPrintSettings().resolution = 72;
  Dlg& d = Open();
  Press(d, Dlg::kPrint);
  const std::string all = zoltest::ReadFile(pdf);
  EXPECT_NE(all.find("%PDF"), std::string::npos);
  // Removes the first result, so that the second read cannot find the old file if nothing is
  // printed.
  std::remove(pdf.c_str());
  dynamic_cast<zolCheckBtnControl*>(d.FindControlById(Dlg::kOnlyWithKeys))->SetChecked(1);
  Press(d, Dlg::kPrint);
  const std::string keyed = zoltest::ReadFile(pdf);
  EXPECT_NE(keyed.find("%PDF"), std::string::npos);
  EXPECT_LT(keyed.size(), all.size()) << "fewer rows, less ink";
  EXPECT_TRUE(asked.empty());

  // The folder does not exist, so the output cannot be opened. Nothing was asked up to here, which
  // makes the count of 1 below the report of this failure.
  plat::CurrentPrintSettings().outputFile = "/nonexistent-folder/keys.pdf";
  Press(d, Dlg::kPrint);
  EXPECT_EQ(asked.size(), 1u) << "a printer that does not open is reported once";
}

}  // namespace

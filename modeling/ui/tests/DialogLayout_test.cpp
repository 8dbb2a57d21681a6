// Dialog layout in the settings file, the roll-up of floating dialogs and the
// translators' text files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/FolderResolver.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/ShellFolders.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "plat/control.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"

namespace {

using uitest::Box;

// The name is also the section of the settings file: the layout of "Strip" is read back below from
// [Strip], so two dialogs of one name share a stored layout. Each starts at 40,50, which is why a
// left of 40 in the tests means that no stored place was applied.
class NamedDialog : public zolDialog {
 public:
  NamedDialog(const char* name, std::uint32_t flags)
      : zolDialog(100, "Layout", Box(40, 50, 339, 249), flags | kDlgNoOwner, nullptr, name) {}
};

class DialogLayoutTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    root = zoltest::MakeTempFolder("dialog-layout");
    Set("ZOL_PROGRAM_DIR", root + "install/bin/");
    Set("XDG_DATA_HOME", root + "user/");
    Set("ZOL_COMMON_DATA_DIR", root + "common/");
    zoltest::WriteFile(root + "install/bin/.keep", "");
    // Order matters: the variables are set first, then the folders already worked out are dropped,
    // and only then is the settings path asked for. Otherwise the path could still come from the
    // folders of an earlier test.
    Forget();
    settings = DialogSettingsFilePath();
    ASSERT_FALSE(settings.empty());
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    UseDialogTextFolder(root + "Dialogs/");
    std::filesystem::create_directories(root + "Dialogs/");
  }
  void TearDown() override {
    // An answerer set by a test captures that test's locals by reference, so it must not outlive
    // the test.
    plat::SetMessageBoxAnswerer({});
    UseDialogTextFolder("");
    UseDialogSettingsFile("");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    // Again after the variables are back, so that the next user of the folders works them out from
    // the restored values.
    Forget();
    ToolkitTest::TearDown();
  }
  static void Forget() {
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // Only the value found first is kept. A test may set XDG_DATA_HOME again after SetUp, and what
    // TearDown puts back must be the value from before SetUp, not a temporary folder.
    if (!saved.count(name)) saved[name] = old ? old : "";
    setenv(name.c_str(), value.c_str(), 1);
  }
  static zolRect ScreenRect(zolDialog& d) {
    zolRect r;
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning void.
    EXPECT_TRUE(d.GetRect(r, 0));
    return r;
  }
  static void MoveMouseOver(zolDialog& d) {
    // The message is only posted; nothing reacts to it until the queue is drained.
    plat::PostMessage(d.GetSysObj(), plat::WM_MOUSEMOVE, 0, plat::MakeLParam(5, 5));
    uitest::Drain();
  }
  std::string root, settings;
  std::map<std::string, std::string> saved;
};

TEST_F(DialogLayoutTest, PlaceAndSizeAreRememberedOnlyWithSaveDlgPos) {
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "SaveDlgPos on" : "SaveDlgPos off");
    // Settings files are read once per run: each phase has files of its own.
    Set("XDG_DATA_HOME", root + (remember ? "on/" : "off/"));
    Forget();
    UseDialogSettingsFile(root + (remember ? "on.ini" : "off.ini"));
    zoltest::WriteFile(PreferencesFilePath(), std::string("[General]\nSaveDlgPos=") + (remember ? "TRUE" : "FALSE") + "\n");
    {
      // The inner scope destroys the first dialog before the second is made, so the second can
      // learn the place and size from the settings alone.
      NamedDialog first("Layout test", kDlgResizable);
      first.SetPosition({120, 130}, 1);
      ASSERT_TRUE(first.SetSizeWithEvents({250, 180}));
      first.SaveLayout();
    }
    NamedDialog second("Layout test", kDlgResizable);
    EXPECT_EQ(second.LoadLayout(0, 0), remember ? 1 : 0);
    const zolRect r = ScreenRect(second);
    if (remember) {
      EXPECT_EQ(r.left, 120);
      EXPECT_EQ(r.top, 130);
      EXPECT_EQ(r.Width(), 250);
      EXPECT_EQ(r.Height(), 180);
    } else {
      EXPECT_EQ(r.left, 40);
    }
  }
}

TEST_F(DialogLayoutTest, DamagedValuesFallBackAndUnreadableFilesStay) {
  // Each value is wrong in its own way: "maybe" is no truth value and leaves collapsing allowed,
  // "abc" is no point, and the size has a negative width. "left" still counts as L whatever its
  // case, while LEFT is no answer to the top or bottom question and gives 0.
  const std::string damaged =
      "[Layout test]\nAllowCollapse=maybe\nLRCollapseMode=left\nTBCollapseMode=LEFT\nUpperLeftPos=abc\n"
      "WidthHeight=-5,99999\n";
  UseDialogSettingsFile(root + "damaged.ini");
  zoltest::WriteFile(root + "damaged.ini", damaged);
  {
    NamedDialog d("Layout test", kDlgResizable);
    EXPECT_EQ(d.LoadLayout(0, 0), 0);
    EXPECT_EQ(ScreenRect(d).left, 40);
    EXPECT_EQ(d.GetAllowCollapse(), 1);
    EXPECT_EQ(d.GetLRCollapseMode(), 'L');  // only the first letter counts
    EXPECT_EQ(d.GetTBCollapseMode(), 0);    // not one of T, B, N
  }
  // A place off every screen, with a huge size, is brought back onto the work area.
  for (const char* place : {"30000,-30000", "5000,-4000"}) {
    SCOPED_TRACE(place);
    // The first character goes in as its character code, so the names are far51.ini for '3' and
    // far53.ini for '5'. Different first digits keep the two files apart.
    const std::string far = root + "far" + std::to_string(place[0]) + ".ini";
    UseDialogSettingsFile(far);
    zoltest::WriteFile(far, std::string("[Layout test]\nUpperLeftPos=") + place + "\nWidthHeight=9999,9999\n");
    NamedDialog d("Layout test", kDlgResizable);
    d.LoadLayout(0, 0);
    plat::Rect area;
    ASSERT_TRUE(plat::WorkArea(&area));
    const zolRect r = ScreenRect(d);
    EXPECT_GE(r.left, area.left);
    EXPECT_GE(r.top, area.top);
    EXPECT_LE(r.right, area.right);
    EXPECT_LE(r.bottom, area.bottom);
  }
  // A file that cannot be read whole is not written over.
  const std::string unreadable = "[Layout test\nUpperLeftPos=1,2\n\x01\x02[[[\n";
  UseDialogSettingsFile(root + "unreadable.ini");
  zoltest::WriteFile(root + "unreadable.ini", unreadable);
  {
    NamedDialog d("Layout test", 0);
    d.LoadLayout(0, 0);
    d.SaveLayout();
  }
  EXPECT_EQ(zoltest::ReadFile(root + "unreadable.ini"), unreadable);
}

TEST_F(DialogLayoutTest, FloatingDialogsRollUpWhileTheMouseWorksElsewhere) {
  NamedDialog strip("Strip", 0), other("Other", 0);
  // R keeps the right edge in place, so rolling up moves the left edge to 30 short of it. The 0
  // leaves rolling up towards the top or bottom off.
  strip.SetCollapseModes('R', 0);
  ASSERT_TRUE(strip.RunLoop());
  ASSERT_TRUE(other.RunLoop());
  uitest::Drain();
  const zolRect full = ScreenRect(strip);

  MoveMouseOver(other);
  ASSERT_TRUE(strip.IsCollapsed());
  const zolRect rolled = ScreenRect(strip);
  EXPECT_EQ(rolled.right, full.right);
  EXPECT_EQ(rolled.right - rolled.left, 30);
  EXPECT_FALSE(other.IsCollapsed());  // no mode set

  // Closed while rolled up, it stores its full rectangle (the corner of its
  // own area, inside the frame).
  strip.SaveLayout();
  std::int16_t x = 0, y = 0;
  // The strip is still rolled up here: storing its current left edge would give a place near
  // full.right - 30 instead of the full one.
  EXPECT_TRUE(IniFile(settings).GetPoint("Strip", "UpperLeftPos", &x, &y));
  EXPECT_EQ(x, full.left + plat::GetWindowFrameMargin(strip.GetSysObj()).x);

  MoveMouseOver(strip);
  EXPECT_FALSE(strip.IsCollapsed());
  EXPECT_TRUE(ScreenRect(strip).Equals(full));

  // A modal dialog never rolls up.
  NamedDialog modal("Modal", kDlgModal);
  // Both modes are set, so the refusal below comes from the dialog being modal and not from a
  // missing mode.
  modal.SetCollapseModes('L', 'T');
  EXPECT_FALSE(modal.Collapse());
  other.Close();
  strip.Close();
}

TEST_F(DialogLayoutTest, TranslatorsFilesAreDumpedOnlyAfterYesAndApplied) {
  NamedDialog d("Texts", 0);
  // The order in which controls are made numbers the sections of the dump: OK becomes c1 and 200
  // becomes c2. The dialog takes over the controls, so the test never deletes them.
  new zolPushBtnControl(&d, kIdOk, 0, "OK", Box(10, 150, 80, 175));
  new zolPushBtnControl(&d, 200, 0, "Other", Box(90, 150, 160, 175));
  const std::string dump = DialogTextFilePath(&d, "_Dump");
  ASSERT_TRUE(d.DumpTexts());
  IniFile dumped(dump, false);
  EXPECT_EQ(dumped.GetString("c1", "Id"), "OK");
  EXPECT_EQ(dumped.GetString("c1", "Type"), "PUSHBTN");
  EXPECT_EQ(dumped.GetString("c2", "Id"), "200");
  EXPECT_EQ(dumped.GetString("c2", "Text"), "Other");

  // Over an existing file only after Yes.
  zoltest::WriteFile(dump, "[Keep]\nMe=1\n");
  int asked = 0;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest&) {
    ++asked;
    return plat::IDNO;
  });
  EXPECT_FALSE(d.DumpTexts());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(zoltest::ReadFile(dump), "[Keep]\nMe=1\n");

  // The second section addresses the OK button by its role, with an
  // expression over the client width and a parameter.
  const std::string texts = DialogTextFilePath(&d, nullptr);
  zoltest::WriteFile(texts,
                     "[Dialog]\nIgnoreThisDlg=FALSE\nClientWdHt=300,200\nApplyText=TRUE\nText=Translated\n"
                     "[DlgParams]\n$margin=10\n"
                     "[c2]\nId=OK\nApplyText=TRUE\nText=Fine\nRect=$cliWd-70-$margin,5,$cliWd-$margin,25\n"
                     "[c1]\nId=200\nRect=1,2,nonsense,4\n");
  // One rectangle that does not evaluate does not make the whole call fail. The section numbers
  // are swapped against the dump, so controls are found by Id and not by number.
  ASSERT_TRUE(d.ApplyTexts());
  zolRect ok, other;
  ASSERT_TRUE(d.GetControlRect(kIdOk, &ok));
  ASSERT_TRUE(d.GetControlRect(200, &other));
  // With a client width of 300 and $margin 10 the rectangle becomes 220,5,290,25.
  EXPECT_EQ(ok.left, 300 - 70 - 10);
  EXPECT_EQ(ok.top, 5);
  // Not even the valid 1,2 at its start is used: a rectangle is applied whole or not at all.
  EXPECT_EQ(other.left, 90);  // a rectangle that does not evaluate leaves the control alone
  char text[32];
  d.GetControlText(kIdOk, text, sizeof text);
  EXPECT_STREQ(text, "Fine");

  // An ignored file changes nothing, not even through its rectangles.
  NamedDialog ignored("Ignored texts", 0);
  new zolPushBtnControl(&ignored, kIdOk, 0, "OK", Box(10, 150, 80, 175));
  zoltest::WriteFile(DialogTextFilePath(&ignored, nullptr), "[Dialog]\nIgnoreThisDlg=TRUE\n[c1]\nId=OK\nRect=0,0,10,10\n");
  EXPECT_FALSE(ignored.ApplyTexts());
  ASSERT_TRUE(ignored.GetControlRect(kIdOk, &ok));
  EXPECT_EQ(ok.left, 10);
}

// Runs from a timer, since the open popup menu holds DispatchEvent until an item is chosen.
void ChooseDump() { plat::test::ChoosePopupItem(60 * 256 + 3); }

TEST_F(DialogLayoutTest, TheBackgroundMenuDumpsOnlyWhenSwitchedOn) {
  NamedDialog d("Menu dump", 0);
  const std::string dump = DialogTextFilePath(&d, "_Dump");
  // Off comes first: once the "on" round has written the dump, the file would exist in a later
  // "off" round too.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    const std::string file = root + (on ? "menu-on.ini" : "menu-off.ini");
    UseDialogSettingsFile(file);
    zoltest::WriteFile(file, std::string("[Localization]\nDialogDumpIsOn=") + (on ? "TRUE" : "FALSE") + "\n");
    zolEvent press(MOUSEBTN, kGroupInput, nullptr);
    press.modifiers = kModSecondaryDown;
    press.fromWindow = d.GetSysObj();
    press.cursorX = 20;
    press.cursorY = 20;
    // Must be started before the event is dispatched, or nothing would choose an item from the
    // open menu.
    const std::uint32_t timer = plat::SetTimer(0, 0, 5, ChooseDump);
    d.DispatchEvent(d.GetId(), &press);
    plat::KillTimer(0, timer);
    EXPECT_EQ(press.handled, on ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(dump), on);
  }
}

TEST_F(DialogLayoutTest, PlacedBesideAnotherWindowAndKeptOnTheWorkArea) {
  NamedDialog reference("Reference", 0), placed("Placed", 0);
  reference.SetPosition({100, 100}, 1);
  ASSERT_TRUE(placed.PlaceRelative(0x30 | 0x2, reference.GetSysObj()));
  const zolRect ref = ScreenRect(reference), r = ScreenRect(placed);
  EXPECT_EQ(r.top, ref.top);
  // The right edge belongs to the rectangle, so the neighbour starts one further: a reference
  // ending at 399 puts it at 400.
  EXPECT_EQ(r.left, ref.right + 1);

  plat::Rect area;
  ASSERT_TRUE(plat::WorkArea(&area));
  NamedDialog wide("Wide", kDlgResizable);
  wide.SetPosition({50, 10}, 1);
  // Wider than the work area, so that moving alone cannot make it fit and the width has to shrink.
  // The cast is needed because braces allow no narrowing from int.
  ASSERT_TRUE(wide.SetSizeWithEvents({static_cast<std::int16_t>(area.right + 200), 100}));
  ASSERT_TRUE(FitWindowInWorkArea(&wide));
  const zolRect fitted = ScreenRect(wide);
  EXPECT_EQ(fitted.left, area.left);
  EXPECT_EQ(fitted.Width(), area.right - area.left);
}

class LimitedDialog : public NamedDialog {
 public:
  // The width is held between 200 and 400. The zeros set no limit on the height, so 120 passes
  // unchanged below.
  LimitedDialog() : NamedDialog("Limited", kDlgResizable) { SetSizeLimits(200, 0, 400, 0); }
};

TEST_F(DialogLayoutTest, SizingFromCodeKeepsTheLimits) {
  LimitedDialog d;
  // A width outside the limits is corrected, not refused, so the call still succeeds: 150 becomes
  // 200 and 500 becomes 400.
  ASSERT_TRUE(d.SetSizeWithEvents({150, 120}));
  EXPECT_EQ(ScreenRect(d).Width(), 200);
  ASSERT_TRUE(d.SetSizeWithEvents({500, 120}));
  EXPECT_EQ(ScreenRect(d).Width(), 400);
  EXPECT_EQ(ScreenRect(d).Height(), 120);
  // The width of 300 is within the limits; the height of 0 alone makes the call fail.
  EXPECT_FALSE(d.SetSizeWithEvents({300, 0}));
}

}  // namespace

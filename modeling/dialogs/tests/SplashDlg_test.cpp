// The splash and about window: its settings file, its geometry, its links
// and what a click does, and nothing at all in hidden mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "dialogs/SplashWebAddress.h"
#include "dialogs/StartupDialogs.h"
#include "dialogs/zolSplashDlgC.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "windows/system/CommandLine.h"

namespace {

// Holds the addresses passed to RecordBrowser, in click order. It is shared by the whole file, so
// SetUp empties it before each window test.
std::vector<std::string> gOpened;
// Stands in for the browser: it logs the address and reports success, so a click can be checked
// without opening a page.
bool RecordBrowser(const std::string& address) {
  gOpened.push_back(address);
  return true;
}

// Writes both texts to files in a temporary folder and reads them back through IniFile, so the
// file parser is tested along with the settings. The folder is joined to the file names without a
// separator, so MakeTempFolder's result has to end with one.
SplashSettings SettingsOf(const std::string& text, const std::string& dialogs = "") {
  const std::string folder = zoltest::MakeTempFolder("splash");
  zoltest::WriteFile(folder + "splash.ini", text);
  zoltest::WriteFile(folder + "dialogs.ini", dialogs);
  const IniFile splash(folder + "splash.ini", false);
  const IniFile settings(folder + "dialogs.ini", false);
  return ReadSplashSettings(splash, &settings);
}

TEST(SplashSettingsFile, MissingAndBadKeysKeepTheDefaults) {
  // Three kinds of bad input must all give the same defaults: an empty file, known keys with
  // values that are not numbers or pairs, and bytes that are not a settings file, including a
  // section header that is never closed.
  for (const std::string& text : {std::string(), std::string("[Settings]\nSplashPictWdHt=abc\nposPB=1\nInfoTxtFgColor=x,y\n"),
                                 std::string("\x01\xff[[[\n=\n[Settings\n")}) {
    const SplashSettings s = SettingsOf(text);
    EXPECT_EQ(s.splashPictId, 4500);
    EXPECT_EQ(s.width, 530);
    EXPECT_EQ(s.height, 350);
    EXPECT_EQ(s.infoColor, (RGBColor{0, 50, 220}));
    EXPECT_EQ(s.shadowColor, (RGBColor{192, 192, 192}));
    EXPECT_EQ(s.creditAt.x, 45);
    EXPECT_EQ(s.versionAt.y, 336);
    EXPECT_EQ(s.partnerPictId, 4508);
    EXPECT_EQ(s.partnerAt.x, 362);
    EXPECT_FALSE(s.showPaths);
    EXPECT_EQ(s.bannerId, 4534);
    for (const std::string& a : s.linkAddresses) EXPECT_EQ(a, "");
  }
  // Good and bad values are mixed here to show that each is judged alone. In "400,-5" the width
  // 400 is taken while the height -5 is raised to 1, and the overlong LW address is dropped while
  // ACIS beside it is kept.
  const SplashSettings s = SettingsOf(
      "[Settings]\nSplashPictWdHt=400,-5\nSkarnPictId=0\nShowPaths=true\nPBTxtFgColor=10,20,30\n"
      "[Splash]\nACIS=https://kernel.example/\nLW=" + std::string(300, 'x') + "\n",
      "[SplashDlg]\nPictureID=4521\n");
  EXPECT_EQ(s.width, 400);
  EXPECT_EQ(s.height, 1) << "kept to a drawable size";
  EXPECT_EQ(s.partnerPictId, 0);
  EXPECT_TRUE(s.showPaths);
  EXPECT_EQ(s.creditColor, (RGBColor{10, 20, 30}));
  EXPECT_EQ(s.bannerId, 4521);
  EXPECT_EQ(s.linkAddresses[1], "https://kernel.example/");
  EXPECT_EQ(s.linkAddresses[2], "") << "longer than 255 characters";
}

// Checks fragments of the line and not the whole text, so the build number and the kernel's minor
// version can change without breaking the test.
TEST(SplashVersion, NamesTheKernelVersion) {
  const std::string line = SplashVersionLine();
  EXPECT_NE(line.find(" v8 SP2 Build ("), std::string::npos) << line;
  EXPECT_NE(line.find(" - Open CASCADE 7."), std::string::npos) << line;
}

class SplashWindow : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    gOpened.clear();
    SetSplashBrowser(RecordBrowser);
  }
  // Browser and process arguments are process-wide, so they are put back here. Otherwise the HIDE
  // argument of one test would suppress the windows of the next.
  void TearDown() override {
    SetSplashBrowser(nullptr);
    SetProcessArguments({});
    ToolkitTest::TearDown();
  }
  // Takes client coordinates and turns them into screen coordinates, because that is what the
  // event carries. The event type is the same for a press and a release; the modifiers alone tell
  // them apart.
  static void Click(zolSplashDlgC& box, int x, int y, std::uint32_t modifiers) {
    zolPoint at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    box.ClientToScreen(at);
    zolEvent event(MOUSEBTN, kGroupInput, nullptr);
    event.cursorX = at.x;
    event.cursorY = at.y;
    event.modifiers = modifiers;
    box.DoDialog(kIdDialog, &event);
  }
  static zolSize Client(zolDialog& d) {
    plat::Rect r;
    EXPECT_TRUE(plat::GetClientRect(d.GetSysObj(), &r));
    return {static_cast<std::int16_t>(r.Width()), static_cast<std::int16_t>(r.Height())};
  }
};

// Heights are the picture's height plus a fixed band: 350 + 73 = 423 for the splash and 200 + 106
// = 306 for the about box.
TEST_F(SplashWindow, SplashAndAboutGeometry) {
  SplashSettings s;
  zolSplashDlgC splash(s, false);
  EXPECT_EQ(Client(splash).width, 530);
  EXPECT_EQ(Client(splash).height, 350 + 73);
  EXPECT_FALSE(splash.FindControlById(kIdOk));
  EXPECT_FALSE(splash.LinkRect(1).IsValid()) << "the splash has no links";

  s.height = 200;  // links follow the picture's height onto the credits band
  zolSplashDlgC about(s, true);
  uitest::OpenShown(about);
  EXPECT_EQ(Client(about).height, 200 + 106);
  const zolRect acis = about.LinkRect(1);
  EXPECT_EQ(acis.left, 168);
  // The link area starts 36 below the picture, at 200 + 36 = 236, and this link covers 1 to 36
  // within it.
  EXPECT_EQ(acis.top, 1 + 236);
  EXPECT_EQ(acis.bottom, 36 + 236);
  EXPECT_EQ(about.LinkRect(7).left, 362) << "the partner picture's link";
  EXPECT_EQ(about.LinkRect(7).bottom, 252 + 44);
  const zolRect ok = uitest::ControlRect(about, kIdOk);
  EXPECT_EQ(ok.top, 200 + 78);
  // Centred with integer division: 475 / 2 gives 237.
  EXPECT_EQ(ok.left, (530 - 55) / 2);
  EXPECT_FALSE(plat::IsWindowVisible(about.FindControlById(zolSplashDlgC::kPathsButton)->GetSysObj()))
      << "shown only when ShowPaths is TRUE";

  s.height = 350;
  s.partnerPictId = 0;
  zolSplashDlgC plain(s, true);
  uitest::OpenShown(plain);
  EXPECT_FALSE(plain.LinkRect(7).IsValid()) << "no partner picture, no eighth link";
  EXPECT_EQ(plain.LinkAt({400, 270}), -1);
}

TEST_F(SplashWindow, LinksOpenWebAddressesOnlyAndElsewhereCloses) {
  SplashSettings s;
  s.linkAddresses[1] = "https://kernel.example/";
  s.linkAddresses[2] = "file:///etc/passwd";
  s.linkAddresses[3] = "/usr/bin/xterm";
  zolSplashDlgC about(s, true);
  uitest::OpenShown(about);
  // The link area again starts 36 below the picture, here at 386. Link 1 therefore covers y 387 to
  // 422 from x 168 on, and the click at (180, 396) falls inside it.
  const int band = 350 + 36;
  Click(about, 180, band + 10, kModPrimaryDown);
  EXPECT_TRUE(gOpened.empty()) << "a press does nothing";
  Click(about, 180, band + 10, kModPrimaryUp);
  // These three releases hit links too, but none has an address that may be opened. Each is
  // swallowed: nothing reaches the browser and the box stays open, unlike a release on the picture
  // further down.
  Click(about, 250, band + 15, kModPrimaryUp);   // "file:" refused
  Click(about, 350, band + 15, kModPrimaryUp);   // not an address
  Click(about, 20, band + 15, kModPrimaryUp);    // empty: nothing
  EXPECT_EQ(gOpened, std::vector<std::string>{"https://kernel.example/"});
  EXPECT_FALSE(about.IsDone());

  // Ctrl+Shift with both buttons shows the credit and keeps the box.
  EXPECT_FALSE(about.CreditShown());
  Click(about, 100, 100, kModPrimaryDown | kModSecondaryDown | kModCtrl | kModShift);
  EXPECT_TRUE(about.CreditShown());
  EXPECT_FALSE(about.IsDone());
  Click(about, 100, 100, kModPrimaryUp);
  EXPECT_TRUE(about.IsDone()) << "a click on the main picture closes the box";
  EXPECT_EQ(about.GetResult(), 0);
}

TEST_F(SplashWindow, NothingInHiddenMode) {
  SetProcessArguments({"HIDE"});
  EXPECT_FALSE(ShowSplash(0));
  // Both arguments are tried, so the about box is held back as well as the splash.
  EXPECT_FALSE(ShowSplash(1));
  EXPECT_EQ(CurrentSplash(), nullptr);
  // Called with no splash window present, to show that repainting and closing tolerate that.
  RepaintSplash();
  CloseSplash();

  // Clearing the arguments is enough to bring the splash back in the same process, so the mode has
  // to be looked up on each call and not remembered.
  SetProcessArguments({});
  EXPECT_TRUE(ShowSplash(0));
  ASSERT_NE(CurrentSplash(), nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(CurrentSplash()->GetSysObj()));
  EXPECT_FALSE(CurrentSplash()->IsAbout());
  CloseSplash();
  EXPECT_EQ(CurrentSplash(), nullptr);
}

}  // namespace

// The general page's layout buttons and factory arrangement, and the skin
// page: what each asks of the window layout and of the skin group.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolGeneralPrefsPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "dialogs/zolSkinPrefsPage.h"
#include "preferences/PrefsMgr.h"
#include "testing/log_capture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"

namespace {

// The two fixtures swap the hooks behind the window layout and the skin refresh for recorders, so
// that a test can press dialog buttons and compare the calls that come out. The recorders are
// lambdas without captures and write to the globals here, which outlive a single test, so each
// SetUp has to clear its own before the test body runs. The layout fixture puts back the hooks it
// found, while the skin fixture leaves empty ones behind. What reaches the user's settings is
// checked apart from the calls, by reading the keys back.
std::vector<std::string> gLayoutCalls;
int gSkinClears = 0, gSkinRefreshes = 0;

class LayoutPagesTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    gLayoutCalls.clear();
    // The hooks are copied before they are replaced; taken any later, the copy would hold the
    // recorders and TearDown would restore those.
    saved_ = GetWindowLayoutHooks();
    WindowLayoutHooks hooks;
    hooks.save = [](const std::string&) { gLayoutCalls.push_back("save"); };
    // The flag goes into the recorded word, so a plain restore and one that resets cannot pass for
    // each other. Cancel is expected to give the plain one.
    hooks.restore = [](const std::string&, bool reset) { gLayoutCalls.push_back(reset ? "reset restore" : "restore"); };
    hooks.arrangeFactory = [] { gLayoutCalls.push_back("factory"); };
    hooks.reset = [](const std::string&) { gLayoutCalls.push_back("reset"); };
    SetWindowLayoutHooks(hooks);
  }
  void TearDown() override {
    SetWindowLayoutHooks(saved_);
    PageFixture::TearDown();
  }
  using Calls = std::vector<std::string>;
  WindowLayoutHooks saved_;
};

TEST_F(LayoutPagesTest, FactoryValuesArrangeAtOnceAndAreStoredOnlyOnOkOrApply) {
  zolGeneralPrefsPage* page = nullptr;
  auto dialog = Open(3502, &page);
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* what;
    std::int32_t button;
    Calls calls;
  };
  const Case cases[] = {
      {"Cancel puts the stored layout back", kIdCancel, {"factory", "restore"}},
      {"Apply stores the arrangement", kIdApply, {"factory", "save"}},
      {"OK stores it too", kIdOk, {"factory", "save"}},
  };
  // One dialog and one page go through all the rounds, so a pending flag that a button failed to
  // clear would carry over into the next one.
  for (const Case& c : cases) {
    gLayoutCalls.clear();
    // The arrangement happens inside SetDefaults, before a button is pressed, which is why each
    // expected list begins with "factory".
    page->SetDefaults();
    EXPECT_TRUE(page->FactoryLayoutPending()) << c.what;
    Press(*dialog, c.button);
    EXPECT_EQ(gLayoutCalls, c.calls) << c.what;
    EXPECT_FALSE(page->FactoryLayoutPending()) << c.what;
  }
  gLayoutCalls.clear();
  // An Apply that stored the layout every time would still pass the table above, since each round
  // there has an arrangement pending. This press has none and must record nothing.
  Press(*dialog, kIdApply);
  EXPECT_EQ(gLayoutCalls, Calls{}) << "nothing arranged, nothing stored";
}

TEST_F(LayoutPagesTest, TheButtonsStoreAndResetAndQuittingStoresOnlyWhenAsked) {
  zolGeneralPrefsPage* page = nullptr;
  auto dialog = Open(3502, &page);
  ASSERT_NE(page, nullptr);
  // Neither button waits for OK or Apply: the two presses alone must leave "save" and then
  // "reset".
  Press(*dialog, zolGeneralPrefsPage::kSaveLayoutNow);
  Press(*dialog, zolGeneralPrefsPage::kResetLayout);
  EXPECT_EQ(gLayoutCalls, (Calls{"save", "reset"}));

  zolGeneralPrefsGroup& general = prefs_->generalPrefs;
  // ApplyAll is called directly, with no page involved. With the flag at 1 it records one "save",
  // with 0 an empty list.
  for (const std::int16_t on : {std::int16_t{1}, std::int16_t{0}}) {
    gLayoutCalls.clear();
    general.SavePalletPos = on;
    prefs_->ApplyAll();
    EXPECT_EQ(gLayoutCalls, on ? Calls{"save"} : Calls{}) << on;
  }
  general.SavePalletPos = 1;
}

class SkinPageTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    std::filesystem::create_directories(Installed() + "Environ/Skins");
    for (const char* name : {"Blue", "Red"}) {
      IniFile skin(Installed() + "Environ/Skins/" + name + ".ini");
      skin.SetBool("Main options", "TLB_ITEM_HORZ.Enable", true);
    }
    // The list is made after the files are written, so that Blue and Red can be picked from it.
    prefs_->skinPrefs.ListSkins();
    gSkinClears = gSkinRefreshes = 0;
    SkinRefreshHooks hooks;
    hooks.clearPictCache = [] { ++gSkinClears; };
    hooks.refreshPalettes = [] { ++gSkinRefreshes; };
    SetSkinRefreshHooks(hooks);
  }
  void TearDown() override {
    SetSkinRefreshHooks({});
    PageFixture::TearDown();
  }
  // The cast gives null both for a missing control and for one of another kind. ASSERT_NE returns
  // from this helper only, so the calling test carries on after the failure.
  static void Pick(zolDialog& dialog, std::int32_t list, const char* text) {
    auto* box = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(list));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->SelectText(text)) << text;
  }
};

TEST_F(SkinPageTest, ApplyLoadsTheSkinTheIconSetFirstAndStoresTheChoices) {
  zolSkinPrefsPage* page = nullptr;
  auto dialog = Open(5549, &page);
  ASSERT_NE(page, nullptr);
  zolSkinPrefsGroup& skins = prefs_->skinPrefs;

  Pick(*dialog, zolSkinPrefsPage::kSkinList, "Blue");
  Press(*dialog, kIdApply);
  EXPECT_EQ(skins.SkinName, "Blue");
  EXPECT_EQ(gSkinRefreshes, 1) << "from no skin the palettes follow at once";
  EXPECT_EQ(UserKey("Skins", "SkinName"), "Blue");

  Press(*dialog, kIdApply);
  // The refresh count runs on through the test and is not reset between steps, so it must still be
  // 1 here and become 2 after the icon set changes.
  EXPECT_EQ(gSkinRefreshes, 1) << "an unchanged skin reloads nothing";

  Pick(*dialog, zolSkinPrefsPage::kIconsList, "Modern");
  Press(*dialog, kIdApply);
  EXPECT_EQ(skins.IconsName, "Modern");
  // The name picked from the list and the folder name are separate values: "Modern" goes with the
  // folder "Default".
  EXPECT_EQ(skins.IconFolderName, "Default");
  EXPECT_EQ(gSkinRefreshes, 2) << "a new icon set reads the same skin again";
  EXPECT_EQ(UserKey("Skins", "IconsName"), "Modern");

  // Earlier presses may have cleared the cache too, so the test asks for exactly one clear more
  // than the count at this point.
  const int clears = gSkinClears;
  auto* press = dynamic_cast<zolCheckBtnControl*>(dialog->FindControlById(zolSkinPrefsPage::kPressEffect));
  ASSERT_NE(press, nullptr);
  press->SetChecked(1);
  Press(*dialog, kIdApply);
  EXPECT_EQ(skins.PressEffect, 1);
  EXPECT_EQ(gSkinClears, clears + 1) << "the pictures are made again with the new press effect";
  // The field holds the number 1, but the stored key holds the word TRUE.
  EXPECT_EQ(UserKey("Skins", "PressEffect"), "TRUE");

  // A skin whose file went away becomes "None" and is stored so.
  std::filesystem::remove(Installed() + "Environ/Skins/Red.ini");
  // The file is removed after the skins were listed, so Red can still be picked and its absence
  // shows only on Apply.
  Pick(*dialog, zolSkinPrefsPage::kSkinList, "Red");
  {
    zoltest::LogCapture log;
    Press(*dialog, kIdApply);
    EXPECT_TRUE(log.Contains("sBefore == sAfter"));
  }
  EXPECT_EQ(skins.SkinName, "None");
  EXPECT_EQ(UserKey("Skins", "SkinName"), "None");

  // The page's factory values: no skin and no press effect; the icon set stays.
  Pick(*dialog, zolSkinPrefsPage::kSkinList, "Blue");
  // Blue is applied first so that the factory values have a skin to take away; the press effect is
  // still 1 from the earlier step.
  Press(*dialog, kIdApply);
  page->SetDefaults();
  Press(*dialog, kIdApply);
  EXPECT_EQ(skins.SkinName, "None");
  EXPECT_EQ(skins.PressEffect, 0);
  EXPECT_EQ(skins.IconsName, "Modern");
}

}  // namespace

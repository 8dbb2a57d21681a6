// The localisation page driven through the preferences dialog: the decimal
// comma in effect at once after OK, the language written for the next
// start, the page's factory values, and a language that is not installed.
#include <gtest/gtest.h>

#include <string>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/LanguageText.h"
#include "dialogs/tests/prefs_dialog_fixture.h"
#include "dialogs/zolLocalPrefsPage.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "plat/window.h"

namespace {

// The tests set the page's controls and then look at the preferences group, at the published
// preferences and at the strings file on disk. The chosen language and the one this run started
// with are separate values, and OK changes only the first. Values put into the group before the
// dialog opens are what the page shows.
class PrefsLocalPageTest : public PrefsPageFixture {
 protected:
  std::unique_ptr<zolPrefsDlgC> Open() { return OpenOn(LanguageText(6971)); }
  static zolDropDownControl* Languages(zolDialog& dialog) {
    return dynamic_cast<zolDropDownControl*>(dialog.FindControlById(zolLocalPrefsPage::kLanguage));
  }
  static zolCheckBtnControl* Comma(zolDialog& dialog) {
    return dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(zolLocalPrefsPage::kCommaAsDecimal));
  }
  // An empty result means that nothing is selected, whether the call failed or the index stayed
  // negative.
  static std::string Selected(zolDialog& dialog) {
    std::int32_t at = -1;
    char text[256] = {};
    return Languages(dialog)->GetSelection(&at, text, sizeof text) && at >= 0 ? text : "";
  }
  std::string StoredLanguage() {
    const std::string path = zolLocalPrefsGroup::StringsIniPath();
    // Drops the cached copy so that the value is read from the file again and not from memory.
    IniFileCache::Forget(path);
    return IniFile(path, false).GetString("IString", "Language_new");
  }
};

TEST_F(PrefsLocalPageTest, OkPutsTheCommaInEffectAndTheLanguageForTheNextStart) {
  auto dialog = Open();
  zolDropDownControl* list = Languages(*dialog);
  ASSERT_NE(list, nullptr);
  char first[64] = {};
  list->GetItemText(0, first, sizeof first);
  EXPECT_STREQ(first, "Auto");
  EXPECT_EQ(Selected(*dialog), prefs_->localPrefs.ChosenLanguage) << "the current language preselected";
  ASSERT_FALSE(Comma(*dialog)->IsChecked() > 0);
  Comma(*dialog)->SetChecked(1);
  // Row 0 is the "Auto" entry checked above.
  ASSERT_TRUE(list->SetSelection(0));
  Press(*dialog, kIdOk);
  // Read through the published copy and not through prefs_, so this also shows that OK passed the
  // change on.
  EXPECT_EQ(CurrentLocalPrefs().CommaAsDecimal, 1) << "published at once";
  EXPECT_EQ(StoredLanguage(), "Auto");
  EXPECT_NE(prefs_->localPrefs.StartupLanguage(), "Auto") << "this run keeps its language";
}

TEST_F(PrefsLocalPageTest, FactoryValuesClearTheCommaOnlyAndAnUninstalledLanguageSelectsNothing) {
  prefs_->localPrefs.CommaAsDecimal = 1;
  // No installed language has this name, so the list has no row to select for it.
  prefs_->localPrefs.ChosenLanguage = "Klingon";
  auto dialog = Open();
  auto* page = dynamic_cast<zolLocalPrefsPage*>(dialog->PageList()->Pages().GetCurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Comma(*dialog)->IsChecked() > 0);
  EXPECT_EQ(Selected(*dialog), "") << "no item for a language that is not installed";
  // This changes the check box; SaveSettings below then carries the page's state into the group
  // without an OK.
  page->SetDefaults();
  EXPECT_FALSE(Comma(*dialog)->IsChecked() > 0);
  page->SaveSettings();
  // Saving with nothing selected must not overwrite the name with an empty one.
  EXPECT_EQ(prefs_->localPrefs.ChosenLanguage, "Klingon") << "no selection leaves the choice";
  EXPECT_EQ(prefs_->localPrefs.CommaAsDecimal, 0);
}

}  // namespace

// The general page of the preferences dialog driven by its own events: the
// switches, the view convention and the nudge distance in the unit of the
// Units preference, with OK, Cancel and the page's factory values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolGeneralPrefsPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "plat/window.h"

namespace {

// Each test starts from the preferences in prefs_ that the base fixture prepares, changes them in
// memory, and only then opens the dialog, because the page fills its controls from the group.
class PrefsGeneralPageTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
  }
  void TearDown() override {
    PageFixture::TearDown();
  }
  // Opens the dialog at page 3502 and has page_ filled through the pointer passed along. The tests
  // assert page_ before using it, since it starts as nullptr.
  std::unique_ptr<zolPrefsDlgC> Open() { return PageFixture::Open(3502, &page_); }
  // An id with no check box behind it reads as unchecked, so only a true answer also proves that
  // the control exists.
  static bool Checked(zolDialog& dialog, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
    return box && box->IsChecked() > 0;
  }
  // The assertion only leaves this helper, not the calling test, which carries on after a failure
  // here.
  static void Check(zolDialog& dialog, std::int32_t id, bool on) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
    ASSERT_NE(box, nullptr);
    box->SetChecked(on ? 1 : 0);
  }
  static std::string UserKey(const char* key) { return PageFixture::UserKey("General", key); }

  zolGeneralPrefsPage* page_ = nullptr;
};

TEST_F(PrefsGeneralPageTest, OkStoresTheSwitchesAndTheNudgeTypedInTheUnitOfTheUnitsPreference) {
  zolGeneralPrefsGroup& general = prefs_->generalPrefs;
  // Stored in inches whatever the display unit: 0.5 * 25.4 gives the 12.70 expected in the field
  // below.
  general.NudgeDistance = 0.5;
  prefs_->unitPrefs.UnitType = kUnitMillimetre;
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  EXPECT_TRUE(Checked(*dialog, zolGeneralPrefsPage::kToolTips));
  EXPECT_EQ(dialog->FindControlById(zolGeneralPrefsPage::kAerospaceViews)->GetRadioCheck(), 1);
  EXPECT_EQ(dialog->FindControlById(zolGeneralPrefsPage::kStandardViews)->GetRadioCheck(), 0);
  EXPECT_EQ(Text(*dialog, zolGeneralPrefsPage::kNudge), "12.70") << "half an inch in millimetres";

  struct Case {
    const char* typed;
    double inches;
  };
  // The rows run in order against one open dialog and build on each other. "25.4/2" is 12.7 mm, so
  // 0.5 inch; "254" is 254 / 25.4 = 10 inches, and the three unusable entries after it must leave
  // that 10.0 in place.
  const Case cases[] = {
      {"25.4/2", 0.5},  // expressions are evaluated before the conversion
      {"254", 10.0},
      {"", 10.0},       // no value: the distance stays
      {"1/0", 10.0},    // no finite value either
      {"nonsense", 10.0},
  };
  for (const Case& c : cases) {
    dialog->SetControlText(zolGeneralPrefsPage::kNudge, c.typed);
    // Apply stores into the group but keeps the dialog open for the next row.
    Press(*dialog, kIdApply);
    EXPECT_DOUBLE_EQ(general.NudgeDistance, c.inches) << c.typed;
  }
  Check(*dialog, zolGeneralPrefsPage::kToolTips, false);
  Check(*dialog, zolGeneralPrefsPage::kAutoRegen, false);
  Check(*dialog, zolGeneralPrefsPage::kAxisOnStartup, false);
  // Both radio buttons of the pair are set by hand, so that exactly one is on when OK reads them.
  dialog->FindControlById(zolGeneralPrefsPage::kStandardViews)->SetRadioCheck(1);
  dialog->FindControlById(zolGeneralPrefsPage::kAerospaceViews)->SetRadioCheck(0);
  // Taken before OK, because kAxisOnStartup was just switched off and the running value must not
  // follow it.
  const std::int16_t axisShown = general.AxisShown;
  Press(*dialog, kIdOk);
  EXPECT_EQ(general.ToolTips, 0);
  EXPECT_EQ(general.AutoRegen, 0);
  EXPECT_EQ(general.AerospaceViewDefs, 0);
  EXPECT_EQ(general.AxisShown, axisShown) << "the start-up switch takes effect at the next start";
  EXPECT_EQ(UserKey("ToolTips"), "FALSE");
  EXPECT_EQ(UserKey("AerospaceViewDefs"), "FALSE");
  EXPECT_EQ(UserKey("ShortCutKeys"), "") << "unchanged keys are not written";
  // The file holds inches too, so 10.0 and not the 254 typed. The default of 0.0 differs from it,
  // so a missing key would fail here.
  EXPECT_DOUBLE_EQ(IniFile(FILE_GetFilePath(2, 0), false).GetDFLOAT("General", "NudgeDistance", 0.0), 10.0);
}

TEST_F(PrefsGeneralPageTest, CancelLeavesTheGroupAndFactoryValuesReachItOnlyThroughOk) {
  zolGeneralPrefsGroup& general = prefs_->generalPrefs;
  // These three values differ from the factory ones (1, 1 and 0.0), so that FactorySettings has
  // something visible to change.
  general.ToolCursors = 0;
  general.SaveLastToolOption = 0;
  general.NudgeDistance = 2.0;
  {
    // The block destroys the cancelled dialog before the second one opens and fills page_ again.
    auto dialog = Open();
    ASSERT_NE(page_, nullptr);
    EXPECT_FALSE(Checked(*dialog, zolGeneralPrefsPage::kToolCursors));
    EXPECT_EQ(Text(*dialog, zolGeneralPrefsPage::kNudge), "2.0");
    Check(*dialog, zolGeneralPrefsPage::kShortCutKeys, false);
    Press(*dialog, kIdCancel);
    EXPECT_EQ(general.ShortCutKeys, 1);
  }
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  // Changes the controls alone; the group still holds 0 for ToolCursors until OK.
  page_->FactorySettings();
  EXPECT_TRUE(Checked(*dialog, zolGeneralPrefsPage::kToolCursors));
  EXPECT_TRUE(Checked(*dialog, zolGeneralPrefsPage::kSaveLastToolOption));
  EXPECT_EQ(dialog->FindControlById(zolGeneralPrefsPage::kStandardViews)->GetRadioCheck(), 1)
      << "the page's factory views are the standard ones";
  EXPECT_EQ(Text(*dialog, zolGeneralPrefsPage::kNudge), "0.0");
  EXPECT_EQ(general.ToolCursors, 0) << "the group is not touched";
  // Reverting reloads the controls from the untouched group, which also discards the factory
  // values, so they are set again before OK.
  page_->RevertSettings();
  EXPECT_FALSE(Checked(*dialog, zolGeneralPrefsPage::kToolCursors));
  page_->FactorySettings();
  Press(*dialog, kIdOk);
  EXPECT_EQ(general.ToolCursors, 1);
  EXPECT_EQ(general.SaveLastToolOption, 1);
  EXPECT_EQ(general.AerospaceViewDefs, 0);
  EXPECT_DOUBLE_EQ(general.NudgeDistance, 0.0);
  EXPECT_EQ(UserKey("ToolCursors"), "") << "back at the value last written: nothing to write";
  EXPECT_EQ(UserKey("NudgeDistance"), "") << "nor for the distance";
}

}  // namespace

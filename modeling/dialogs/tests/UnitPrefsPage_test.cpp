// The units page driven by its own events: the unit list, the decimal places
// clamped on save, a unit the list cannot show kept, and the factory values.
#include <gtest/gtest.h>

#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/UnitLabels.h"
#include "base/tests/folder_fixture.h"
#include "base/tests/staged_strings.h"
#include "dialogs/zolMousePrefsPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "dialogs/zolUnitPrefsPage.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "plat/window.h"

namespace {

// Counts calls of the hook that tells the program about changed unit settings. SetUp sets it to
// zero after installing the hook.
int gUnitChanges = 0;
void CountUnitChange() { ++gUnitChanges; }

// Built on the folder fixture, so that the settings files are in a folder of the test's own. The
// toolkit is therefore started by hand in SetUp.
class UnitPrefsPageTest : public FolderFixture {
 protected:
  void SetUp() override {
    // The unit names come from the language file.
    strings_ = std::make_unique<StagedStrings>();
    ASSERT_TRUE(strings_->Loaded());
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    InstallPreferencesDialog();
    SetUnitPrefsChangedHook(CountUnitChange);
    gUnitChanges = 0;
  }
  // Undoes SetUp roughly in reverse. Pending messages are drained while the event pump is still
  // installed, the preferences go before their folder, and the language texts go last.
  void TearDown() override {
    SetUnitPrefsChangedHook(nullptr);
    uitest::Drain();
    SetToolkitEventPump({});
    prefs_.reset();
    FolderFixture::TearDown();
    strings_.reset();
  }
  // Puts the unit into the user's settings file before the groups are loaded from it; an empty
  // text writes nothing. It must run before Open, which hands prefs_ to the dialog, and prefs_ has
  // to outlive that dialog.
  void StartWith(const std::string& units) {
    if (!units.empty()) IniFile(FILE_GetFilePath(2, 0)).SetString("Units", "UnitType", units.c_str());
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->LoadGroups();
  }
  // The page is given by the number of the language text that names it, and is found in the list
  // by that name. Selecting the row is followed by the change event that switches pages. The check
  // is an EXPECT because a function that returns a value cannot use ASSERT.
  std::unique_ptr<zolPrefsDlgC> Open(std::uint32_t page = 3498) {
    auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
    WindowShow(dialog->GetSysObj(), true);
    zolEventDlg opened(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opened);
    zolListPgMgrControl* list = dialog->PageList();
    EXPECT_TRUE(list->SelectText(LanguageText(page).c_str()));
    zolEventList event(LIST_SELCHANGE, list);
    dialog->DispatchEvent(list->GetId(), &event);
    return dialog;
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &press);
  }
  // The index is a row counted from 0, while units are numbered from 1, so row 1 picks unit 2. The
  // event after the selection marks it as the user's choice.
  static void Choose(zolDialog& dialog, int index) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(zolUnitPrefsPage::kUnitList));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(index));
    zolEventDropDown event(LIST_SELCHANGE, list);
    dialog.DispatchEvent(zolUnitPrefsPage::kUnitList, &event);
  }
  // Gives an empty text when the list is missing or nothing is selected.
  static std::string Selected(zolDialog& dialog) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(zolUnitPrefsPage::kUnitList));
    std::int32_t index = -1;
    char text[64] = {};
    if (!list || !list->GetSelection(&index, text, sizeof text)) return "";
    return text;
  }
  static std::string Text(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    char text[64] = {};
    if (c) c->GetText(text, sizeof text);
    return text;
  }
  // Changes the box without sending an event, so the page has to read its state when it saves.
  static void SetChecked(zolDialog& dialog, bool on, std::int32_t id = zolUnitPrefsPage::kDecimalAngles) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
    ASSERT_NE(box, nullptr);
    box->SetChecked(on ? 1 : 0);
  }
  // Opens the file again on each call, so it shows what was really written. A key that was never
  // saved reads as an empty text.
  std::string UserKey(const char* key, const char* section = "Units") {
    return IniFile(FILE_GetFilePath(2, 0), false).GetString(section, key);
  }
  // A missing box counts as unchecked.
  static bool Checked(zolDialog& dialog, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
    return box && box->IsChecked() > 0;
  }
  std::unique_ptr<StagedStrings> strings_;
  std::unique_ptr<PrefsMgr> prefs_;
};

// Builds the expected row text from the same label function and language file, so the tests hold
// no unit names of their own.
std::string Label(std::int16_t unit) { return UnitLabel(static_cast<LengthUnit>(unit), kUnitName, true); }

TEST_F(UnitPrefsPageTest, TheListOffersSixUnitsAndTypedPlacesAreClamped) {
  StartWith("4");
  auto dialog = Open();
  auto* list = dynamic_cast<zolDropDownControl*>(dialog->FindControlById(zolUnitPrefsPage::kUnitList));
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 6; ++i) {
    char text[64] = {};
    list->GetItemText(i, text, sizeof text);
    // Without this check two empty texts would count as a match if the labels failed to load.
    EXPECT_FALSE(Label(static_cast<std::int16_t>(i + 1)).empty());
    EXPECT_EQ(text, Label(static_cast<std::int16_t>(i + 1))) << i;
  }
  EXPECT_EQ(Selected(*dialog), Label(4));
  EXPECT_EQ(Text(*dialog, zolUnitPrefsPage::kDecimals), "3");

  // The places are limited to 0 to 8: "12" is saved as 8 and "-2" as 0. The field takes
  // expressions, so "2+3" is saved as 5. After Apply the field shows the stored number and not
  // what was typed.
  struct Case {
    const char* typed;
    std::int16_t saved;
    const char* shown;
  } cases[] = {{"12", 8, "8"}, {"-2", 0, "0"}, {"2+3", 5, "5"}, {"8", 8, "8"}};
  for (const Case& c : cases) {
    dialog->SetControlText(zolUnitPrefsPage::kDecimals, c.typed);
    Press(*dialog, kIdApply);
    EXPECT_EQ(prefs_->unitPrefs.DisplayDecimalDigits, c.saved) << c.typed;
    EXPECT_EQ(Text(*dialog, zolUnitPrefsPage::kDecimals), c.shown) << c.typed;
    EXPECT_EQ(UserKey("DisplayDecimalDigits"), std::to_string(c.saved)) << c.typed;
  }
  // A text that does not evaluate leaves the group as it was.
  const int told = gUnitChanges;
  // One bad field stops the whole save. Row 0, which is unit 1, is picked as well, yet the unit
  // stays 4, the places stay 8 from the last case, and the hook is not called.
  dialog->SetControlText(zolUnitPrefsPage::kDecimals, "many");
  Choose(*dialog, 0);
  Press(*dialog, kIdApply);
  EXPECT_EQ(prefs_->unitPrefs.DisplayDecimalDigits, 8);
  EXPECT_EQ(prefs_->unitPrefs.UnitType, 4);
  EXPECT_EQ(gUnitChanges, told);
  Press(*dialog, kIdCancel);
}

TEST_F(UnitPrefsPageTest, AUnitTheListCannotShowStaysUntilAnotherIsPicked) {
  // Unit 8 lies outside the six rows, so the list falls back to its first row while the group
  // still holds 8.
  StartWith("8");
  ASSERT_EQ(prefs_->unitPrefs.UnitType, 8);
  {
    auto dialog = Open();
    EXPECT_EQ(Selected(*dialog), Label(1)) << "shown as the first unit";
    // Another setting is changed so that OK has something to save. This shows that the save does
    // not write the fallback row over the stored 8.
    SetChecked(*dialog, true);
    Press(*dialog, kIdOk);
    EXPECT_EQ(prefs_->unitPrefs.UnitType, 8) << "kept: the user did not choose another";
    EXPECT_EQ(prefs_->unitPrefs.DisplayDecimalAngles, 1);
    EXPECT_EQ(UserKey("UnitType"), "8");
    EXPECT_EQ(UserKey("DisplayDecimalAngles"), "TRUE");
  }
  {
    auto dialog = Open();
    // Row 0 is already the one displayed, so the selection itself does not change. The change
    // event is what separates a deliberate pick from the fallback.
    Choose(*dialog, 0);
    Press(*dialog, kIdOk);
    EXPECT_EQ(prefs_->unitPrefs.UnitType, 1) << "picked on purpose";
    EXPECT_EQ(UserKey("UnitType"), "1");
  }
}

TEST_F(UnitPrefsPageTest, UnchangedValuesWriteNothingAndFactoryValuesWaitForOk) {
  StartWith("5");
  auto dialog = Open();
  // Apply without a change must neither call the hook nor write a key, so the places stay absent
  // from the user's file.
  Press(*dialog, kIdApply);
  EXPECT_EQ(gUnitChanges, 0) << "nothing changed";
  EXPECT_EQ(UserKey("DisplayDecimalDigits"), "");

  Choose(*dialog, 1);
  Press(*dialog, kIdApply);
  EXPECT_EQ(prefs_->unitPrefs.UnitType, 2);
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 2) << "in effect program-wide at once";
  EXPECT_EQ(gUnitChanges, 1);

  auto* page = dynamic_cast<zolUnitPrefsPage*>(dialog->PageList()->Pages().FindPageByName(LanguageText(3498).c_str()));
  ASSERT_NE(page, nullptr);
  // Typed but not applied, so the group still holds 3 and reverting has to bring that back.
  dialog->SetControlText(zolUnitPrefsPage::kDecimals, "6");
  page->RevertSettings();
  EXPECT_EQ(Text(*dialog, zolUnitPrefsPage::kDecimals), "3") << "reverted to the group's";
  // Written straight into the group so that all three stored values differ from the factory ones.
  // OK must then change each of them: unit 2 to 1, places 6 to 3, and decimal angles 1 to 0.
  prefs_->unitPrefs.DisplayDecimalAngles = 1;
  prefs_->unitPrefs.DisplayDecimalDigits = 6;
  page->FactorySettings();
  EXPECT_EQ(Selected(*dialog), Label(1));
  EXPECT_EQ(Text(*dialog, zolUnitPrefsPage::kDecimals), "3");
  EXPECT_EQ(prefs_->unitPrefs.UnitType, 2) << "the group waits for OK";
  Press(*dialog, kIdOk);
  EXPECT_EQ(prefs_->unitPrefs.UnitType, 1);
  EXPECT_EQ(prefs_->unitPrefs.DisplayDecimalDigits, 3);
  EXPECT_EQ(prefs_->unitPrefs.DisplayDecimalAngles, 0);
}

// The mouse page shares the dialog set-up.
using MousePrefsPageTest = UnitPrefsPageTest;

TEST_F(MousePrefsPageTest, TheBoxTurnsTheWheelAroundOnlyOnceSaved) {
  // Nothing is written beforehand, so the box starts from the default, which is off.
  StartWith("");
  constexpr std::uint32_t kMousePage = 6066;
  {
    auto dialog = Open(kMousePage);
    EXPECT_FALSE(Checked(*dialog, zolMousePrefsPage::kInvertMouse));
    SetChecked(*dialog, true, zolMousePrefsPage::kInvertMouse);
    EXPECT_EQ(prefs_->mousePrefs.InvertMouse, 0) << "not before Apply";
    Press(*dialog, kIdApply);
    EXPECT_EQ(prefs_->mousePrefs.InvertMouse, 1);
    EXPECT_EQ(UserKey("InvertMouse", "Mouse"), "TRUE");
    Press(*dialog, kIdOk);
  }
  {
    // A second dialog on the same preferences; the first is gone by now, so the checked box comes
    // from the saved group.
    auto dialog = Open(kMousePage);
    EXPECT_TRUE(Checked(*dialog, zolMousePrefsPage::kInvertMouse)) << "reopened as saved";
    auto* page = dynamic_cast<zolMousePrefsPage*>(dialog->PageList()->Pages().FindPageByName(LanguageText(kMousePage).c_str()));
    ASSERT_NE(page, nullptr);
    // The factory value changes just the box, while the group still holds 1. That is why reverting
    // checks it again, and why the factory value is set a second time before OK saves it.
    page->FactorySettings();
    EXPECT_FALSE(Checked(*dialog, zolMousePrefsPage::kInvertMouse));
    page->RevertSettings();
    EXPECT_TRUE(Checked(*dialog, zolMousePrefsPage::kInvertMouse));
    page->FactorySettings();
    Press(*dialog, kIdOk);
    EXPECT_EQ(prefs_->mousePrefs.InvertMouse, 0);
    // Turning the option off is written out as FALSE; the key is not removed.
    EXPECT_EQ(UserKey("InvertMouse", "Mouse"), "FALSE");
  }
}

}  // namespace

// The copying page driven by its own events: a copy method per object type,
// the percentage list, the minimum length, values the page cannot show, and
// the object type remembered between openings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolCopyingPrefsPage.h"
#include "testing/log_capture.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolDropDownControl.h"

namespace {

using Page = zolCopyingPrefsPage;

// The helpers that play the user set a control and then dispatch its event by hand. Choose is the
// exception: it only sets the radios, so the page has to read them itself at the next type change
// or on OK.
class CopyingPrefsPageTest : public prefstest::PageFixture {
 protected:
  // The manager made again over these keys of section "Copying".
  void StartWith(const std::vector<std::pair<const char*, const char*>>& keys) {
    // The old manager goes before the keys are written and the new one is made afterwards, so that
    // LoadGroups reads the file with these keys in it.
    prefs_.reset();
    IniFile user(FILE_GetFilePath(2, 0));
    for (const auto& [key, value] : keys) user.SetString("Copying", key, value);
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->LoadGroups();
  }
  std::unique_ptr<zolPrefsDlgC> OpenPage() { return Open(5390, &page_); }
  static void Pick(zolDialog& dialog, std::int32_t id, int index) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    // An ASSERT in a helper leaves only the helper. The test goes on after a failed Pick, with no
    // event dispatched.
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(index));
    zolEventDropDown event(LIST_SELCHANGE, list);
    dialog.DispatchEvent(id, &event);
  }
  static int Picked(zolDialog& dialog, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    std::int32_t index = -1;
    // A missing control, one of another type and an empty selection all give -1, which matches no
    // list index.
    return list && list->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  // What the user's click on a radio leaves: it alone of the three on.
  static void Choose(zolDialog& dialog, std::int32_t radio) {
    for (std::int32_t id : {Page::kMode0, Page::kMode1, Page::kMode2})
      dialog.FindControlById(id)->SetRadioCheck(id == radio ? 1 : 0);
  }
  // The radio that is on; 0 for none.
  static std::int32_t Chosen(zolDialog& dialog) {
    // A second radio found on turns the result into -1, and a third keeps it there. Two radios on
    // therefore fail a comparison with one mode's id as well as one with 0.
    std::int32_t on = 0;
    for (std::int32_t id : {Page::kMode0, Page::kMode1, Page::kMode2})
      if (dialog.FindControlById(id)->GetRadioCheck()) on = on ? -1 : id;
    return on;
  }
  static void Type(zolDialog& dialog, const char* text) {
    dialog.SetControlText(Page::kMinLength, text);
    zolEventEdit event(EDIT_TEXTCHANGE);
    dialog.DispatchEvent(Page::kMinLength, &event);
  }
  static std::string LastType() {
    return IniFile(DialogSettingsFilePath(), false).GetString("Preferences", Page::kLastObjTypeKey, "<none>");
  }
  Page* page_ = nullptr;
};

TEST_F(CopyingPrefsPageTest, EachTypeKeepsItsMethodAndOkSavesBoth) {
  {
    auto dialog = OpenPage();
    EXPECT_EQ(Picked(*dialog, Page::kObjType), Page::kSolid);
    EXPECT_EQ(Chosen(*dialog), Page::kMode0);
    Choose(*dialog, Page::kMode2);
    // The type change makes the page take the radios into the solids' copy before it shows the
    // surfaces' method. If it loaded first, the 2 chosen for solids would be lost.
    Pick(*dialog, Page::kObjType, Page::kSurface);
    EXPECT_EQ(Chosen(*dialog), Page::kMode0) << "the surfaces' own method";
    EXPECT_EQ(page_->SolidMode(), 2u) << "the solids' choice kept in the page";
    Choose(*dialog, Page::kMode1);
    Pick(*dialog, Page::kMovePercent, 3);
    EXPECT_EQ(Chosen(*dialog), Page::kMode1) << "a new percentage keeps the method just chosen";
    EXPECT_EQ(prefs_->copyingPrefs.SolidDragCopyMode, 0u) << "nothing before OK";
    Press(*dialog, kIdOk);
  }
  EXPECT_EQ(prefs_->copyingPrefs.SolidDragCopyMode, 2u);
  EXPECT_EQ(prefs_->copyingPrefs.SurfaceDragCopyMode, 1u);
  EXPECT_EQ(UserKey("Copying", "SolidDragCopyMode"), "2");
  EXPECT_EQ(UserKey("Copying", "SurfaceDragCopyMode"), "1");
  // The type is remembered by its name in the current language, not by its index.
  EXPECT_EQ(LastType(), LanguageText(1579));
  {
    auto dialog = OpenPage();
    EXPECT_EQ(Picked(*dialog, Page::kObjType), Page::kSurface) << "opens on the type shown last";
    EXPECT_EQ(Chosen(*dialog), Page::kMode1);
    Pick(*dialog, Page::kObjType, Page::kSolid);
    EXPECT_EQ(Chosen(*dialog), Page::kMode2);
    Press(*dialog, kIdCancel);
  }
}

TEST_F(CopyingPrefsPageTest, PercentagesTheListCannotShowStayUntilAnotherIsPicked) {
  struct Case {
    const char* stored;
    // Index 2 stands for 300, as the end of this test shows. Both 0 and 400 are missing from the
    // list and appear there, while 750, 100 and 1000 have entries of their own.
    int shown;
  } cases[] = {{"0", 2}, {"400", 2}, {"750", 4}, {"100", 0}, {"1000", 5}};
  for (const Case& c : cases) {
    StartWith({{"MovePercent", c.stored}});
    auto dialog = OpenPage();
    EXPECT_EQ(Picked(*dialog, Page::kMovePercent), c.shown) << c.stored;
    // OK without a pick must keep the stored number: 400 is shown as 300 but stays 400. The dialog
    // ends with its loop pass, before StartWith replaces the manager.
    Press(*dialog, kIdOk);
    EXPECT_EQ(prefs_->copyingPrefs.MovePercent, std::stoul(c.stored)) << c.stored;
  }
  auto dialog = OpenPage();
  Pick(*dialog, Page::kMovePercent, 1);
  EXPECT_EQ(page_->MovePercent(), 200u);
  Pick(*dialog, Page::kMovePercent, 2);
  Press(*dialog, kIdOk);
  EXPECT_EQ(UserKey("Copying", "MovePercent"), "300");
}

TEST_F(CopyingPrefsPageTest, TheConfirmationAndTheMinimumLength) {
  StartWith({{"MinLength", "0.75"}});
  auto dialog = OpenPage();
  EXPECT_EQ(Text(*dialog, Page::kMinLength), "0.750") << "the display places of the units";
  struct Case {
    const char* typed;
    // Sums are worked out and a comma counts as the decimal point. Empty or unreadable text gives
    // 1.0, not the length before it: "what" follows 2.0 and still yields 1.0.
    double length;
  } cases[] = {{"", 1.0}, {"2.5", 2.5}, {"1+1", 2.0}, {"what", 1.0}, {"0,5", 0.5}};
  // The order of the cases matters, because the last one leaves 0.5 in the page for the Apply and
  // Revert checks below.
  for (const Case& c : cases) {
    Type(*dialog, c.typed);
    EXPECT_DOUBLE_EQ(page_->MinLength(), c.length) << c.typed;
  }
  auto* box = dynamic_cast<zolCheckBtnControl*>(dialog->FindControlById(Page::kConfirmMove));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->IsChecked(), 0);
  box->SetChecked(1);
  zolEventCheckBtn clicked(CHK_CLICKED);
  dialog->DispatchEvent(Page::kConfirmMove, &clicked);
  Press(*dialog, kIdApply);
  EXPECT_EQ(prefs_->copyingPrefs.ConfirmMove, 1);
  EXPECT_DOUBLE_EQ(prefs_->copyingPrefs.MinLength, 0.5);
  EXPECT_EQ(UserKey("Copying", "ConfirmMove"), "1");

  // Apply left the dialog open, so the same page can show the factory values and then go back to
  // the applied 0.5 instead of the 0.75 it was opened with.
  page_->FactorySettings();
  EXPECT_EQ(Text(*dialog, Page::kMinLength), "1.0");
  EXPECT_EQ(Picked(*dialog, Page::kMovePercent), 0);
  EXPECT_EQ(box->IsChecked(), 0);
  page_->RevertSettings();
  EXPECT_EQ(Text(*dialog, Page::kMinLength), "0.50");
  Press(*dialog, kIdCancel);
}

TEST_F(CopyingPrefsPageTest, AnUnknownModeShowsNoRadioIsLoggedAndSavesAsZero) {
  StartWith({{"SolidDragCopyMode", "7"}, {"SurfaceDragCopyMode", "2"}});
  // The capture has to start before the page opens, since the message is logged while the controls
  // are first filled.
  zoltest::LogCapture log;
  auto dialog = OpenPage();
  EXPECT_TRUE(log.Contains("zolCopyingPrefsPage::_SynchControls: undefined CopyMode"));
  EXPECT_EQ(Chosen(*dialog), 0);
  Press(*dialog, kIdOk);
  // With no radio on, OK stores 0 in place of the 7. The surfaces' 2 was never shown and must come
  // through unchanged.
  EXPECT_EQ(prefs_->copyingPrefs.SolidDragCopyMode, 0u);
  EXPECT_EQ(prefs_->copyingPrefs.SurfaceDragCopyMode, 2u);
}

TEST_F(CopyingPrefsPageTest, ATypeNamedInAnotherLanguageOpensOnSolids) {
  // The stored name must match an entry of the list in the current language. This one matches
  // none, so the page falls back to solids.
  IniFile(DialogSettingsFilePath()).SetString("Preferences", Page::kLastObjTypeKey, "Flächen");
  auto dialog = OpenPage();
  EXPECT_EQ(Picked(*dialog, Page::kObjType), Page::kSolid);
  EXPECT_EQ(page_->ShownObjType(), Page::kSolid);
  Press(*dialog, kIdCancel);
  EXPECT_EQ(LastType(), "Flächen") << "Cancel writes nothing";
}

}  // namespace

// The grid page of the preferences dialog driven by its own events: spacing
// in the unit of the Units preference, snap divisions, extents kept in
// range, the colour with its redraw, and the inch factory values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/tests/staged_strings.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolGridPrefsPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "dialogs/zolUnitPrefsPage.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "plat/window.h"

namespace {

int gRedraws = 0;
void CountRedraw() { ++gRedraws; }

class PrefsGridPageTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    SetGridRedrawHook(CountRedraw);
    gRedraws = 0;
    prefs_->gridPrefs.LoadLate();
  }
  void TearDown() override {
    SetGridRedrawHook(nullptr);
    PageFixture::TearDown();
  }
  std::unique_ptr<zolPrefsDlgC> Open() { return PageFixture::Open(3503, &page_); }
  static std::string UserKey(const char* key) { return PageFixture::UserKey("Grid", key); }

  zolGridPrefsPage* page_ = nullptr;
};

TEST_F(PrefsGridPageTest, DivisionsAndExtentsAreKeptInRangeAndShownAsStored) {
  zolGridPrefsGroup& grid = prefs_->gridPrefs;
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kSnapX), "4") << "1 inch in quarters";
  struct Case {
    const char* spacing;
    const char* divisions;
    const char* size;
    double gridDX, snapDX;
    std::uint16_t sizeX;
    const char* sizeShown;
    const char* divisionsShown;
  };
  const Case cases[] = {
      {"1", "3", "5", 1.0, 1.0 / 3, 5, "5", "3"},
      {"2", "0", "0", 2.0, 2.0, 1, "1", "1"},         // no divisions count as one, no extent as one
      {"1/2", "2", "20000", 0.5, 0.25, 9999, "9999", "2"},
      {"", "4", "7", 0.5, 0.125, 7, "7", "4"},         // an emptied spacing stays
      {"1/0", "5", "7", 0.5, 0.1, 7, "7", "5"},
  };
  for (const Case& c : cases) {
    dialog->SetControlText(zolGridPrefsPage::kGridDX, c.spacing);
    dialog->SetControlText(zolGridPrefsPage::kSnapX, c.divisions);
    dialog->SetControlText(zolGridPrefsPage::kSizeX, c.size);
    Press(*dialog, kIdApply);
    EXPECT_DOUBLE_EQ(grid.GridDX, c.gridDX) << c.spacing;
    EXPECT_DOUBLE_EQ(grid.SnapDX, c.snapDX) << c.spacing;
    EXPECT_EQ(grid.SizeX, c.sizeX) << c.size;
    EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kSizeX), c.sizeShown) << c.size;
    page_->RevertSettings();
    EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kSnapX), c.divisionsShown) << c.divisions;
  }
  Press(*dialog, kIdCancel);
}

TEST_F(PrefsGridPageTest, OnlyANewColourRedrawsAndFactoryValuesAreInInchesWhateverTheUnit) {
  zolGridPrefsGroup& grid = prefs_->gridPrefs;
  prefs_->unitPrefs.UnitType = kUnitMillimetre;
  grid.GridColor = RGBColor{0, 0, 0};
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kGridDX), "25.40") << "an inch shown in millimetres";
  SetPrefsColorAnswerer([](RGBColor* color) {
    *color = RGBColor{0, 0, 0};
    return true;
  });
  Press(*dialog, zolGridPrefsPage::kColorButton);
  Press(*dialog, kIdApply);
  EXPECT_EQ(gRedraws, 0) << "the same colour again is not written";
  SetPrefsColorAnswerer([](RGBColor* color) {
    *color = RGBColor{10, 200, 30};
    return true;
  });
  Press(*dialog, zolGridPrefsPage::kColorButton);
  EXPECT_EQ(grid.GridColor, (RGBColor{0, 0, 0})) << "the group waits for OK";
  Press(*dialog, kIdApply);
  EXPECT_EQ(gRedraws, 1);
  EXPECT_EQ(grid.GridColor, (RGBColor{10, 200, 30}));

  grid.DisplayAsDots = 1;
  grid.GridOnAtStart = 1;
  grid.GridDX = 3;
  page_->RevertSettings();
  page_->FactorySettings();
  EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kGridDX), "25.40");
  EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kSnapX), "4");
  EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kSizeX), "3");
  EXPECT_EQ(dialog->FindControlById(zolGridPrefsPage::kLines)->GetRadioCheck(), 1);
  EXPECT_EQ(grid.GridDX, 3) << "the group is not touched";
  Press(*dialog, kIdOk);
  EXPECT_DOUBLE_EQ(grid.GridDX, 1.0);
  EXPECT_DOUBLE_EQ(grid.SnapDX, 0.25);
  EXPECT_EQ(grid.DisplayAsDots, 0);
  EXPECT_EQ(grid.GridOnAtStart, 0);
  EXPECT_EQ(grid.GridColor, (RGBColor{0, 0, 0})) << "the factory colour is black";
  EXPECT_EQ(gRedraws, 2);
}

// The spacing fields follow a unit picked on the units page before OK:
// shown again in it once the grid page shows, and what is typed then is
// read in it, whichever page saves first.
TEST_F(PrefsGridPageTest, ASpacingTypedAfterANewUnitIsReadInThatUnit) {
  const StagedStrings strings;  // the unit list's names and the pages' titles
  ASSERT_TRUE(strings.Loaded());
  // The fixture's manager goes first, so that the new one is the one that
  // gives the published preferences back.
  prefs_.reset();
  prefs_ = std::make_unique<PrefsMgr>();
  prefs_->LoadGroups();
  prefs_->gridPrefs.LoadLate();
  zolGridPrefsGroup& grid = prefs_->gridPrefs;
  const struct Case {
    const char* typed;  // nullptr: the field is left as shown
    double inches;
  } cases[] = {{"10", 10 / 25.4}, {nullptr, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "left");
    prefs_->unitPrefs.UnitType = kUnitInch;
    grid.GridDX = 1.0;
    auto dialog = Open();
    ASSERT_NE(page_, nullptr);
    zolListPgMgrControl* pages = dialog->PageList();
    const auto show = [&](std::uint32_t title) {
      ASSERT_TRUE(pages->SelectText(LanguageText(title).c_str()));
      zolEventList event(LIST_SELCHANGE, pages);
      dialog->DispatchEvent(pages->GetId(), &event);
    };
    show(3498);
    auto* units = dynamic_cast<zolDropDownControl*>(dialog->FindControlById(zolUnitPrefsPage::kUnitList));
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(units->SetSelection(kUnitMillimetre - 1));
    zolEventDropDown picked(LIST_SELCHANGE, units);
    dialog->DispatchEvent(zolUnitPrefsPage::kUnitList, &picked);
    show(3503);
    EXPECT_EQ(Text(*dialog, zolGridPrefsPage::kGridDX), "25.40");
    if (c.typed) dialog->SetControlText(zolGridPrefsPage::kGridDX, c.typed);
    Press(*dialog, kIdOk);
    EXPECT_EQ(prefs_->unitPrefs.UnitType, kUnitMillimetre);
    EXPECT_NEAR(grid.GridDX, c.inches, 1e-9);
  }
}

}  // namespace

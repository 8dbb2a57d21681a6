// The selection page of the preferences dialog driven by its own events:
// the size lists and their limits, the slider applying the highlight alpha
// as it moves, the colour reaching the group only through OK, and the
// page's factory values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "testing/test_env.h"
#include "dialogs/zolPrefsDlgC.h"
#include "dialogs/zolSelectPrefsPage.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"
#include "plat/window.h"

namespace {

// Drives the selection page inside its dialog and watches where a setting arrives: in the
// controls, in the group prefs_->selectPrefs, in the user's settings and in the applied highlight.
// A hook set by the fixture stores the last applied transparency in gApplied, while Slide() and
// Press() act as the user. gApplied is not reset between tests, so a check on it has to follow an
// action that applies a value.
double gApplied = -1;
void RecordApplied(float percent) { gApplied = percent; }

class PrefsSelectPageTest : public prefstest::PageFixture {
 protected:
  // The hook is set once the base fixture is ready and withdrawn before the base is torn down, so
  // nothing that happens in either phase is recorded.
  void SetUp() override {
    PageFixture::SetUp();
    SetSelectionTransparencyHook(RecordApplied);
  }
  void TearDown() override {
    SetSelectionTransparencyHook(nullptr);
    PageFixture::TearDown();
  }
  // Each call fills page_ anew. The pointer is good only while the returned dialog lives, so a
  // test that opens a second dialog must check page_ again.
  std::unique_ptr<zolPrefsDlgC> Open() { return PageFixture::Open(3505, &page_); }
  // Sets the control and then sends the drag event with the same value, so a handler may read
  // either one. The event is SLIDER_VALDRAG, a move still in progress, not a finished one.
  static void Slide(zolDialog& dialog, double value) {
    auto* slider = dynamic_cast<zolSliderControl*>(dialog.FindControlById(zolSelectPrefsPage::kTransparencySlider));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value, nullptr);
    zolEventSlider event(SLIDER_VALDRAG);
    event.control = slider;
    event.value = value;
    dialog.DispatchEvent(zolSelectPrefsPage::kTransparencySlider, &event);
  }
  // A missing control gives an empty list, which makes the caller's comparison fail instead of
  // crashing.
  static std::vector<std::string> Items(zolDialog& dialog, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    std::vector<std::string> items;
    if (!list) return items;
    std::int32_t count = 0;
    list->GetCount(&count);
    for (int i = 0; i < count; ++i) {
      char text[32] = {};
      list->GetItemText(i, text, sizeof text);
      items.push_back(text);
    }
    return items;
  }
  // Gives an empty text if the control is missing, so a wrong id shows up as a mismatch.
  static std::string Selected(zolDialog& dialog, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    std::int32_t at = -1;
    char text[32] = {};
    if (list) list->GetSelection(&at, text, sizeof text);
    return text;
  }
  static std::string UserKey(const char* key) { return PageFixture::UserKey("Select", key); }

  zolSelectPrefsPage* page_ = nullptr;
};

// The last number is included when the step meets it: Numbers(2, 2, 16) gives 2, 4 and so on up to
// 16.
std::vector<std::string> Numbers(int first, int step, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; i += step) out.push_back(std::to_string(i));
  return out;
}

TEST_F(PrefsSelectPageTest, TheLargestSizesComeFromTheFileWithinTheirLimits) {
  struct Case {
    const char* text;
    int pick, select;
  };
  // A missing entry gives 16 and 4. A pick size of 1 is too small and falls back to 16, while a
  // select size of 0 is accepted. Too large values are cut to the limit instead: 200 becomes 100
  // and 25 becomes 10.
  const Case cases[] = {{"", 16, 4},
                        {"[Select]\nMaxPickSize=1\nMaxSelectSize=0\n", 16, 0},
                        {"[Select]\nMaxPickSize=15\nMaxSelectSize=25\n", 15, 10},
                        {"[Select]\nMaxPickSize=200\nMaxSelectSize=7\n", 100, 7}};
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each case a file of its own, so no case can read the text of the one
    // before.
    const std::string path = zoltest::MakeTempFolder("selectpage") + "select" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(path, c.text));
    EXPECT_EQ(zolSelectPrefsPage::LargestPickBox(path), c.pick) << c.text;
    EXPECT_EQ(zolSelectPrefsPage::LargestSelectSize(path), c.select) << c.text;
  }
}

TEST_F(PrefsSelectPageTest, AnUnlistedSizeShowsTheFirstItemAndOkStoresWhatIsShown) {
  zolSelectPrefsGroup& select = prefs_->selectPrefs;
  // The pick list holds even sizes, so 7 has no item. The select size 3 lies within 0 to 4 and
  // serves as the ordinary case.
  select.PickBoxSize = 7;
  select.SelectSize = 3;
  select.SelectTransparency = 0;
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(Items(*dialog, zolSelectPrefsPage::kPickBoxList), Numbers(2, 2, 16));
  EXPECT_EQ(Items(*dialog, zolSelectPrefsPage::kSelectSizeList), Numbers(0, 1, 4));
  EXPECT_EQ(Selected(*dialog, zolSelectPrefsPage::kPickBoxList), "2") << "7 is not offered";
  EXPECT_EQ(Selected(*dialog, zolSelectPrefsPage::kSelectSizeList), "3");
  EXPECT_EQ(Text(*dialog, zolSelectPrefsPage::kTransparencyText), "0") << "a stored 0 shows as a number";

  Slide(*dialog, 0);
  EXPECT_EQ(Text(*dialog, zolSelectPrefsPage::kTransparencyText), "Off") << "the slider at 0 says Off";
  Slide(*dialog, 40);
  EXPECT_EQ(Text(*dialog, zolSelectPrefsPage::kTransparencyText), "40");
  EXPECT_DOUBLE_EQ(gApplied, 40) << "applied while the slider moves";
  EXPECT_EQ(select.SelectTransparency, 0) << "the group waits for OK";

  // Answers in place of the user whenever the page asks for a colour; returning true accepts the
  // one written to the pointer.
  SetPrefsColorAnswerer([](RGBColor* color) {
    *color = RGBColor{0, 128, 255};
    return true;
  });
  Press(*dialog, zolSelectPrefsPage::kColorButton);
  EXPECT_EQ(select.SelectColor, (RGBColor{255, 0, 0})) << "a picked colour waits for OK too";
  // Drops the page's pending values as well as the applied one, so the colour has to be picked
  // again before OK can store it.
  page_->RevertSettings();
  EXPECT_DOUBLE_EQ(gApplied, 0) << "reverting applies the group's value again";
  Press(*dialog, zolSelectPrefsPage::kColorButton);
  Slide(*dialog, 60);
  Press(*dialog, kIdOk);
  // Nobody touched this list: 7 became 2 because OK stores the item on display.
  EXPECT_EQ(select.PickBoxSize, 2);
  EXPECT_EQ(select.SelectSize, 3);
  EXPECT_EQ(select.SelectColor, (RGBColor{0, 128, 255}));
  EXPECT_EQ(select.SelectTransparency, 60);
  EXPECT_DOUBLE_EQ(gApplied, 60);
  EXPECT_EQ(UserKey("PickBoxSize"), "2");
  EXPECT_EQ(UserKey("NameTracking"), "") << "not on the page, not written";
}

TEST_F(PrefsSelectPageTest, FactoryValuesApplyNoTransparencyAndReachTheGroupOnlyThroughOk) {
  zolSelectPrefsGroup& select = prefs_->selectPrefs;
  // All three values differ from the factory ones (1, 1 and 8), so a change in the group cannot go
  // unnoticed.
  select.AmbPopup = 0;
  select.EntireExtents = 0;
  select.PickBoxSize = 12;
  {
    auto dialog = Open();
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(Selected(*dialog, zolSelectPrefsPage::kPickBoxList), "12");
    EXPECT_EQ(dialog->FindControlById(zolSelectPrefsPage::kTouching)->GetRadioCheck(), 1);
    // Changes the controls and applies transparency 0 at once, but leaves the group alone; after
    // Cancel the size is still 12.
    page_->FactorySettings();
    EXPECT_DOUBLE_EQ(gApplied, 0);
    EXPECT_EQ(Selected(*dialog, zolSelectPrefsPage::kPickBoxList), "8");
    Press(*dialog, kIdCancel);
    EXPECT_EQ(select.PickBoxSize, 12);
  }
  // The block above has destroyed the first dialog. This one starts from the unchanged group, and
  // the same factory values now reach it through OK.
  auto dialog = Open();
  ASSERT_NE(page_, nullptr);
  page_->FactorySettings();
  Press(*dialog, kIdOk);
  EXPECT_EQ(select.PickBoxSize, 8);
  EXPECT_EQ(select.AmbPopup, 1);
  EXPECT_EQ(select.EntireExtents, 1);
  EXPECT_EQ(select.SelectTransparency, 0);
}

}  // namespace

// The size dialog's entry: a size shown in the remembered unit, typed with
// or without a unit word, converted when another unit is picked, and handed
// back as points or as a negative length in inches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/SizeEntry.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

// Positions in the dialog's unit list, which are also what Open, UnitPicked and ListPosition work
// with.
constexpr int kInches = 0, kMillimetres = 3, kCentimetres = 4, kPoints = 7;

// The 999 is a value no test expects, so a failed conversion cannot pass for a result. EXPECT is
// used because ASSERT cannot leave a function that returns a value.
double Result(const SizeEntry& entry, const std::string& text) {
  double value = 999;
  EXPECT_TRUE(entry.Result(text, &value)) << text;
  return value;
}

TEST(SizeEntry, OpensInTheRememberedUnitAndHandsBackWhatItShows) {
  SizeEntry points(12);
  points.Open(kPoints);
  EXPECT_EQ(points.ShownText(), "12 pt");
  EXPECT_DOUBLE_EQ(Result(points, points.ShownText()), 12);

  // The sign tells the kind of size: -0.5 is a length of half an inch, shown without its minus and
  // handed back with it.
  SizeEntry length(-0.5);
  length.Open(kInches);
  EXPECT_EQ(length.ShownText(), "0.5 \"");
  EXPECT_DOUBLE_EQ(Result(length, length.ShownText()), -0.5);

  // A size in points opened in inches is divided by 72: 36 / 72 = 0.5.
  SizeEntry converted(36);
  converted.Open(kInches);
  EXPECT_EQ(converted.ShownText(), "0.5 \"") << "36 points are half an inch";
}

TEST(SizeEntry, TypedUnitWordsChooseTheUnit) {
  // A unit word may be shortened ("cent") or in capitals, and blanks before the number are
  // skipped. Lengths come back as negative inches, so "3 mm" gives -3 / 25.4, about -0.118, while
  // points stay positive.
  struct Row {
    const char* text;
    bool comma;
    int position;
    double result;  // NaN: not a number, so OK is not offered
  } rows[] = {
      {"3 mm", false, kMillimetres, -3 / 25.4},
      {"10", false, kPoints, 10},
      {"2 cent", false, kCentimetres, -2 / 2.54},
      {"2 xyz", false, kInches, -2},
      {"2,5 mm", true, kMillimetres, -2.5 / 25.4},
      {"  4 IN", false, kInches, -4},
      {"many", false, kPoints, std::nan("")},
      {"abc", false, kPoints, std::nan("")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    SizeEntry entry(12);
    entry.Open(kInches);
    // Moves the entry from inches to points first. That sets the rows apart: a bare "10" stays in
    // points, whereas the unknown word in "2 xyz" switches to inches.
    entry.TextChanged("12 pt", false);
    entry.TextChanged(r.text, r.comma);
    EXPECT_EQ(entry.ListPosition(), r.position);
    // NaN equals nothing, not even itself, so the rows without a number have to be found with
    // isnan.
    if (std::isnan(r.result)) {
      double value = 7;
      EXPECT_FALSE(entry.Parses());
      EXPECT_FALSE(entry.Result(r.text, &value));
      EXPECT_EQ(value, 7) << "the old number is not handed back as points";
      continue;
    }
    EXPECT_TRUE(entry.Parses());
    EXPECT_NEAR(Result(entry, r.text), r.result, 1e-6);
  }
}

TEST(SizeEntry, PickingAUnitConvertsWhatWasTypedOrWhatWasStored) {
  SizeEntry typed(12);
  typed.Open(kPoints);
  // The typed text replaces the stored 12 points: 1 inch becomes 25.4 mm when millimetres are
  // picked, and it goes back as -1.
  typed.TextChanged("1 in", false);
  typed.UnitPicked(kMillimetres, "1 in");
  EXPECT_EQ(typed.ShownText(), "25.4 mm");
  EXPECT_NEAR(Result(typed, typed.ShownText()), -1, 1e-6);

  SizeEntry stored(-1);
  stored.Open(kInches);
  stored.UnitPicked(kMillimetres, stored.ShownText());
  EXPECT_EQ(stored.ShownText(), "25.4 mm");
  // The stored inch is converted twice, to 25.4 mm and on to 72 points. Ending in points turns the
  // negative length into a positive 72.
  stored.UnitPicked(kPoints, stored.ShownText());
  EXPECT_EQ(stored.ShownText(), "72 pt");
  EXPECT_NEAR(Result(stored, stored.ShownText()), 72, 1e-4);
}

// The shown number keeps three places at most, drops the zeros after the
// point (never those of a whole number) and shows a rounded-away negative
// as 0.
TEST(SizeEntry, TheShownNumberDropsTrailingZerosOnly) {
  const struct {
    double points;
    const char* shown;
  } rows[] = {{100, "100 pt"}, {12.5, "12.5 pt"}, {0.125, "0.125 pt"}, {0.0004, "0 pt"}, {1234.5678, "1234.568 pt"},
              {0, "0 pt"}};
  for (const auto& r : rows) {
    SizeEntry entry(r.points);
    entry.Open(kPoints);
    EXPECT_EQ(entry.ShownText(), r.shown) << r.points;
  }
  SizeEntry negative(12);
  negative.Open(kPoints);
  // -0.01 points are -0.01 / 72 inches, which rounds to zero at three places; the minus sign must
  // go too.
  negative.TextChanged("-0.01 pt", false);
  negative.UnitPicked(kInches, "-0.01 pt");
  EXPECT_EQ(negative.ShownText(), "0 \"") << "-0.000139 inches";
}

TEST(SizeEntry, AnEmptyFieldLeavesTheValueAlone) {
  SizeEntry entry(12);
  entry.Open(kPoints);
  // The 7 is a marker: a refused result must leave the caller's variable untouched.
  double value = 7;
  EXPECT_FALSE(entry.Result("", &value));
  EXPECT_EQ(value, 7);
}

class SizeEntryDialog : public uitest::ToolkitTest {};

TEST_F(SizeEntryDialog, OkIsOfferedOnlyWhileTheTextBeginsWithANumber) {
  double value = 12;
  // The dialog writes its result through this pointer, so value shows directly whether an OK was
  // accepted.
  zolFontSizeDlgC dialog(&value, "Size", 0, 0x8000001);
  ASSERT_TRUE(dialog.GetSysObj());
  // Puts the text into the real edit field, lets its own notices run, then sends the text change
  // to the dialog, whose handler decides whether OK is enabled.
  const auto type = [&](const char* text) {
    ASSERT_TRUE(plat::SetWindowText(dialog.FindControlById(zolFontSizeDlgC::kEdit)->GetSysObj(), text));
    uitest::Drain();
    zolEventEdit changed(EDIT_TEXTCHANGE);
    dialog.DispatchEvent(zolFontSizeDlgC::kEdit, &changed);
  };
  const auto okEnabled = [&] { return plat::IsWindowEnabled(dialog.FindControlById(kIdOk)->GetSysObj()); };
  EXPECT_TRUE(okEnabled());
  type("abc");
  EXPECT_FALSE(okEnabled());
  zolEventPushBtn press(BTN_CLICKED);
  // The event goes straight to the dialog, past the disabled button, so the handler itself has to
  // refuse text that is no number.
  dialog.DispatchEvent(kIdOk, &press);
  EXPECT_EQ(value, 12) << "OK does nothing while the text is no number";
  // Picking a unit shows the number again, which can be accepted.
  auto* units = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(zolFontSizeDlgC::kUnitList));
  std::int32_t at = -1;
  units->GetSelection(&at, nullptr, 0);
  // The dialog may open in any remembered unit, so one that differs from the present unit is
  // picked to make this a real change.
  units->SetSelection(at == kMillimetres ? kCentimetres : kMillimetres);
  zolEventDropDown picked(LIST_SELCHANGE, units);
  dialog.DispatchEvent(zolFontSizeDlgC::kUnitList, &picked);
  EXPECT_TRUE(okEnabled());
  type("3 mm");
  EXPECT_TRUE(okEnabled());
  // Accepted now: 3 mm is written as a length in negative inches, about -0.118.
  dialog.DispatchEvent(kIdOk, &press);
  EXPECT_NEAR(value, -3 / 25.4, 1e-6);
}

}  // namespace

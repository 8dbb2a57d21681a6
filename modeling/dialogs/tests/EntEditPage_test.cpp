// The edit pages' change tests: a field counts as changed only when the
// user typed a value other than the one shown, whatever rounding the
// display applied; a mixed axis takes whatever number is typed into it.
#include <gtest/gtest.h>

#include "base/FoundationPrefs.h"
#include "dialogs/EntEditPage.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

// Publishes display preferences with one decimal digit, so the expected texts in the first test
// follow from that rounding. The published preferences hold a pointer to units_, not a copy of it,
// so a test can change the rounding later through the member, as the point test does.
class EditPageFieldsTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    units_.UnitType = 1;
    units_.DisplayDecimalDigits = 1;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  void TearDown() override {
    // Takes the pointer to units_ out of circulation before the fixture and its member are
    // destroyed.
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  zolUnitPrefsGroup units_;
};

TEST_F(EditPageFieldsTest, ReadChangedNumberCountsOnlyWhatTheUserChanged) {
  uitest::RecordingDialog dialog(0);
  // The dialog owns its controls.
  auto& field = *new uitest::TestEdit(&dialog, 10);
  struct Case {
    const char* what;
    double old;
    const char* text;
    bool changed;
    double typed;
  };
  // With one digit 2.4999 is displayed as 2.5, so finding "2.5" in the field is no edit, though
  // the numbers differ. Empty text and text without a number also count as unchanged, and the
  // typed column is then not compared.
  const Case cases[] = {
      {"shown rounded, untouched", 2.4999, "2.5", false, 2.5},
      {"typed anew", 2.4999, "3", true, 3},
      {"an expression", 1, "2*2", true, 4},
      {"left empty", 1, "", false, 0},
      {"no number", 1, "abc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field.SetText(c.text);
    double typed = 0;
    EXPECT_EQ(ReadChangedNumber(&field, c.old, &typed), c.changed);
    if (c.changed) {
      EXPECT_DOUBLE_EQ(typed, c.typed);
    }
  }
  // A missing control reads as unchanged, and the result pointer may then be null too.
  EXPECT_FALSE(ReadChangedNumber(nullptr, 1, nullptr));
  float typedF = 0;
  field.SetText("2.5");
  EXPECT_FALSE(ReadChangedFloat(&field, 2.4999f, &typedF));
  field.SetText("30");
  double angle = 0;
  EXPECT_FALSE(ReadChangedAngle(&field, 30.00001, &angle)) << "within 3.6e-5 degrees";
  field.SetText("31");
  EXPECT_TRUE(ReadChangedAngle(&field, 30, &angle));
}

TEST_F(EditPageFieldsTest, PointFieldsFoldShowMixedAndReadBackPerAxis) {
  // With two places the placeholder shows exactly as typed.
  units_.DisplayDecimalDigits = 2;
  uitest::RecordingDialog dialog(0);
  auto& x = *new uitest::TestEdit(&dialog, 11);
  auto& y = *new uitest::TestEdit(&dialog, 12);
  auto& z = *new uitest::TestEdit(&dialog, 13);
  PointFieldGroup group(1);
  group.SetControls(&x, &y, &z);
  group.AddPoint({1, 5, 0});
  // The x values differ by 1e-9 and fold into one; the y values 5 and 6 make that axis mixed.
  group.AddPoint({1.000000001, 6, 0});
  EXPECT_FALSE(group.Differs(0)) << "within 1e-8: one value";
  EXPECT_TRUE(group.Differs(1));
  ASSERT_TRUE(group.Fill());
  char text[32] = {};
  y.GetText(text, sizeof text);
  EXPECT_STREQ(text, "") << "a mixed axis shows no value";
  // The field is blank, but the group's value still carries the marker for a mixed axis.
  EXPECT_EQ(group.Value().y, PointFieldGroup::kMixed);

  struct Case {
    const char* what;
    const char* typedY;
    bool changed;
    double y;
  };
  const Case cases[] = {
      {"mixed axis left empty", "", false, PointFieldGroup::kMixed},
      {"a value typed into it", "7", true, 7},
      // The placeholder's own number is a value the user typed.
      {"the placeholder typed", "-9999999.99", true, -9999999.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh group per case, filled before the typing: Fill puts the unedited state back into the
    // shared controls, so text left by the case before cannot count as an edit.
    PointFieldGroup again(1);
    again.SetControls(&x, &y, &z);
    again.AddPoint({1, 5, 0});
    again.AddPoint({1, 6, 0});
    again.Fill();
    y.SetText(c.typedY);
    Pt3D read;
    std::int16_t keptX = 0, keptY = 0, keptZ = 0;
    EXPECT_EQ(again.ReadBack(&read, &keptX, &keptY, &keptZ), c.changed);
    // A kept flag of 1 means the axis was not edited. Typing 7 into y clears keptY alone.
    EXPECT_EQ(keptY, c.changed ? 0 : 1);
    EXPECT_EQ(keptX, 1) << "the other axes keep each entity's own coordinate";
    EXPECT_EQ(keptZ, 1);
    if (c.changed) {
      EXPECT_DOUBLE_EQ(read.y, c.y);
    }
  }
  EXPECT_EQ(group.Show(0, 0, 0, 0), 0) << "show 0 leaves the controls as they are";
}

}  // namespace

// The numeric field: what it shows, what it reads back and whether the user
// changed the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"

namespace {

using uitest::Box;

struct FloatCase {
  const char* name;
  std::vector<double> collected;     // values put in after a reset; empty: the initial 2.5 alone
  std::vector<const char*> typed;    // texts the user types, in order
  std::int16_t changed;
  double out;
  std::int16_t noValue;
  const char* shown;                 // the field's text at the end; null: not checked
};

const FloatCase kCases[] = {
    {"expression", {}, {"2*3"}, 1, 6.0, 0, nullptr},
    {"text that does not evaluate", {}, {"abc"}, 0, 2.5, 1, "abc"},
    {"the start value typed again", {}, {"abc", "2.5"}, 0, 2.5, 0, nullptr},
    {"equal within 1e-8", {}, {"2.500000001"}, 0, 2.5, 0, nullptr},
    {"two equal values", {1.0, 1.0}, {}, 0, 1.0, 0, "1.0"},
    {"mixed values", {1.0, 1.0, 2.0}, {}, 0, zolFloatControl::kNoValue, 1, ""},
    {"mixed values, then a number", {1.0, 2.0}, {"4"}, 1, 4.0, 0, nullptr},
};

class FloatControlTest : public uitest::ToolkitTest, public ::testing::WithParamInterface<FloatCase> {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
    ASSERT_NE(dialog->GetSysObj(), 0);
    field = new zolFloatControl(dialog.get(), 300, 0, 2.5, Box(10, 10, 120, 25));
    uitest::Drain();
  }
  void TearDown() override {
    dialog.reset();
    ToolkitTest::TearDown();
  }
  void Type(const char* text) {
    ASSERT_TRUE(plat::SetWindowText(field->GetSysObj(), text));
    uitest::Drain();
  }
  std::string Shown() const {
    char text[64] = {};
    field->GetText(text, sizeof text);
    return text;
  }
  std::unique_ptr<uitest::RecordingDialog> dialog;
  zolFloatControl* field = nullptr;
};

TEST_P(FloatControlTest, ReportsTheUsersChange) {
  const FloatCase& c = GetParam();
  if (!c.collected.empty()) {
    field->Reset();
    for (double v : c.collected) field->SetValue(v);
    uitest::Drain();
    EXPECT_EQ(field->GetValueCount(), static_cast<std::int32_t>(c.collected.size()));
  }
  for (const char* text : c.typed) Type(text);
  double out = 0;
  EXPECT_EQ(field->GetDoubleValue(&out), c.changed);
  EXPECT_DOUBLE_EQ(out, c.out);
  EXPECT_EQ(field->HasNoValue(), c.noValue);
  if (c.shown) {
    EXPECT_EQ(Shown(), c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatControlTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FloatCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(FloatControlTest, HiddenOnItsPageWhileUnused) {
  WindowShow(dialog->GetSysObj(), true);
  field->Reset();
  field->ShowOnPage(1);
  EXPECT_FALSE(field->IsShown());
  field->SetValue(3.0);
  field->ShowOnPage(1);
  EXPECT_TRUE(field->IsShown());
  field->SetHideWhenUnused(0);
  field->SetDisableWhenUnused(1);
  field->Reset();
  field->ShowOnPage(1);
  EXPECT_TRUE(field->IsShown());
  EXPECT_FALSE(plat::IsWindowEnabled(field->GetSysObj()));
}

TEST_F(FloatControlTest, LowEditFieldsGrowToOneLine) {
  auto* low = new zolEditControl(dialog.get(), 301, 0, "", Box(10, 40, 100, 54));
  auto* line = new zolEditControl(dialog.get(), 302, 0, "", Box(10, 70, 100, 90));
  auto* tall = new zolEditControl(dialog.get(), 303, 0, "", Box(10, 100, 100, 129));
  zolRect lowRect, lineRect, tallRect;
  ASSERT_TRUE(low->GetRect(lowRect, 1) && line->GetRect(lineRect, 1) && tall->GetRect(tallRect, 1));
  EXPECT_EQ(lowRect.Height(), lineRect.Height());
  EXPECT_EQ(tallRect.Height() - lineRect.Height(), 9);
}

// A field's text read as a value with units, and an angle written into it:
// degrees, minutes and seconds come back as the angle; an expression
// without units reads as itself; a text that does not parse leaves the out
// value and answers false.
TEST_F(FloatControlTest, DialogReadsValuesWithUnitsAndWritesAngles) {
  struct Case {
    const char* text;
    std::int16_t read;
    double value;
  };
  const Case cases[] = {{"10d 30m", 1, 10.5}, {"5 + 2", 1, 7.0}, {"", 0, -1.0}, {"abc", 0, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(c.text);
    double value = -1.0;
    EXPECT_EQ(dialog->ParseControlValue(300, &value), c.read);
    EXPECT_NEAR(value, c.value, 1e-9);
  }
  ASSERT_EQ(dialog->SetControlAngle(300, 12.25, kAngleMinutes | kAngleSeconds), 1);
  double back = 0;
  ASSERT_EQ(dialog->ParseControlValue(300, &back), 1) << Shown();
  EXPECT_NEAR(back, 12.25, 1.0 / 3600);
  EXPECT_EQ(dialog->ParseControlValue(999, &back), 0) << "no such control";
  EXPECT_EQ(dialog->SetControlAngle(999, 1.0, 0), 0);
}

// In length mode the value is held in inches and shown, typed and read in
// the document's unit; switching the mode shows the held value again.
TEST_F(FloatControlTest, LengthModeShowsAndReadsTheDocumentUnit) {
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &units;
  PublishFoundationPrefs(prefs);
  field->SetLengthMode(1);
  EXPECT_EQ(field->GetLengthMode(), 1);
  field->SetFormat(1, 255);
  field->SetInitialValue(2.0);
  EXPECT_EQ(Shown(), "50.8");
  struct Case {
    const char* typed;
    double inches;
  } cases[] = {{"25.4", 1.0}, {"1in", 1.0}, {"2*63.5", 5.0}};
  for (const Case& c : cases) {
    Type(c.typed);
    double out = 0;
    EXPECT_EQ(field->GetDoubleValue(&out), 1) << c.typed;
    EXPECT_NEAR(out, c.inches, 1e-9) << c.typed;
  }
  field->SetLengthMode(0);
  EXPECT_EQ(Shown(), "5.0") << "the held inches, plain";
  Type("7");
  double plain = 0;
  field->GetDoubleValue(&plain);
  EXPECT_DOUBLE_EQ(plain, 7.0);
  PublishFoundationPrefs({});
}

// A masked field shows no character of its text and still reads it back.
TEST_F(FloatControlTest, MaskedEditHidesTheTextItReadsBack) {
  auto* secret = new zolEditControl(dialog.get(), 310, kEditMasked, "", Box(10, 40, 120, 60));
  auto* open = new zolEditControl(dialog.get(), 311, 0, "", Box(10, 70, 120, 90));
  for (zolEditControl* edit : {secret, open}) {
    ASSERT_TRUE(plat::SetWindowText(edit->GetSysObj(), "s3cr3t"));
    char text[16] = {};
    edit->GetText(text, sizeof text);
    EXPECT_STREQ(text, "s3cr3t");
  }
  EXPECT_EQ(plat::GetWindowStyle(secret->GetSysObj()) & plat::ES_PASSWORD, plat::ES_PASSWORD);
  EXPECT_EQ(plat::GetWindowStyle(open->GetSysObj()) & plat::ES_PASSWORD, 0u);
}

}  // namespace

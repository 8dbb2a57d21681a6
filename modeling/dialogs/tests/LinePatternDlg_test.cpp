// The line pattern dialog's list lines and typed scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/zolLinePatternDlgC.h"
#include "drafting/LinePattern.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

// The checks work at two levels: plain functions that build list lines, read scales and run the
// dialog through an answerer, and then real dialog objects that are sent their opening event. A
// pattern number is an index into the static LinePattern table, which outlives a test, so the
// tests that fill the table also free it. The answerer is just as global and is removed at the end
// of the test that sets it.
TEST(LinePatternDialog, PicturesFormAColumnAfterThePaddedNames) {
  LinePattern::Free();
  const double dash[] = {0.5, -0.25};
  ASSERT_TRUE(LinePattern::Add("Short", "__ __", 2, dash));
  ASSERT_TRUE(LinePattern::Add("Longname", "_ _ _", 2, dash));
  const std::vector<std::string> lines = LinePatternListLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(LinePattern::Count()));
  // The table can hold entries ahead of the two added here, so the lines are counted from the end.
  const std::string& shorter = lines[lines.size() - 2];
  const std::string& longer = lines.back();
  // Names are padded to the longest, 8 characters, plus one space: "Short" gets four spaces and
  // both pictures start at offset 9.
  EXPECT_EQ(shorter, "Short    __ __");
  EXPECT_EQ(longer, "Longname _ _ _");
  EXPECT_EQ(shorter.find("__"), longer.find("_ _")) << "both pictures start in one column";
  LinePattern::Free();
}

TEST(LinePatternDialog, TypedScalesStayAtOrAboveATenth) {
  EXPECT_EQ(LinePatternScaleFromText("0.05", 1), 0.1);
  EXPECT_EQ(LinePatternScaleFromText("25", 1), 25) << "no upper limit";
  EXPECT_EQ(LinePatternScaleFromText("2*3", 1), 6);
  // The second argument is the fallback for null or for text that gives no number.
  EXPECT_EQ(LinePatternScaleFromText("dashes", 1.5), 1.5);
  EXPECT_EQ(LinePatternScaleFromText(nullptr, 1.5), 1.5);
}

TEST(LinePatternDialog, OnlyAnAcceptedDialogWritesItsValues) {
  std::int16_t pattern = 2;
  double scale = 1.5;
  // The answerer changes both values and then declines, so 4 and 3 must not reach the caller.
  SetLinePatternAnswerer([](std::int16_t& p, double& s) {
    p = 4;
    s = 3;
    return false;
  });
  EXPECT_FALSE(RunLinePatternDlg(&pattern, &scale, "caption"));
  EXPECT_EQ(pattern, 2);
  EXPECT_EQ(scale, 1.5);
  // This one accepts but leaves the scale alone. The 1.5 found afterwards shows that the answerer
  // is handed the caller's own values to start from.
  SetLinePatternAnswerer([](std::int16_t& p, double&) {
    p = 4;
    return true;
  });
  EXPECT_TRUE(RunLinePatternDlg(&pattern, &scale, "caption"));
  EXPECT_EQ(pattern, 4);
  EXPECT_EQ(scale, 1.5);
  // The accepting answerer is still set and assigns a pattern, so the runner must not write
  // through the null pointers.
  EXPECT_TRUE(RunLinePatternDlg(nullptr, nullptr, nullptr)) << "either value may be left out";
  SetLinePatternAnswerer(nullptr);
}

class LinePatternDlgIndex : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // With no file to read, the table still gets one entry: the test below counts 2 once DASH is
    // added.
    LinePattern::Load(std::string("/nonexistent/cadd.lin"));
    const double dashes[] = {0.2, -0.1};
    LinePattern::Add("DASH", "__ __", 2, dashes);
  }
  void TearDown() override {
    LinePattern::Free();
    ToolkitTest::TearDown();
  }
};

TEST_F(LinePatternDlgIndex, AnIndexBeyondTheTableBecomesSolid) {
  ASSERT_EQ(LinePattern::Count(), 2);
  struct Case {
    std::int16_t given, kept;
  };
  // With two entries only 0 and 1 are valid. The first index past the end, one far beyond it and a
  // negative one all become 0.
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{74, 0}, Case{-3, 0}}) {
    zolLinePatternDlgC dialog(c.given, 1.0, 0, 0);
    ASSERT_TRUE(dialog.GetSysObj());
    // The list is filled and the row selected on this event, so it is sent by hand before the
    // checks.
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opened);
    EXPECT_EQ(dialog.Pattern(), c.kept) << c.given;
    std::int32_t selected = -1;
    dynamic_cast<zolListControl*>(dialog.FindControlById(zolLinePatternDlgC::kList))->GetSelection(&selected, nullptr, 0);
    EXPECT_EQ(selected, c.kept) << c.given;
  }
}

// The list shows the table as it is when the dialog opens, and the field
// the scale it was given; a typed scale below a tenth is kept at a tenth.
TEST_F(LinePatternDlgIndex, OpeningFillsTheListAndTheScaleField) {
  zolLinePatternDlgC dialog(1, 2.5, 0, 0);
  ASSERT_TRUE(dialog.GetSysObj());
  const double dots[] = {0.05, -0.05};
  // Added between construction and opening: the three rows expected below show that the list is
  // read on opening.
  ASSERT_TRUE(LinePattern::Add("DOT", ". . .", 2, dots));
  zolEventDlg opened(DLG_OPENED);
  dialog.DispatchEvent(kIdDialog, &opened);
  std::int32_t rows = 0;
  dynamic_cast<zolListControl*>(dialog.FindControlById(zolLinePatternDlgC::kList))->GetCount(&rows);
  EXPECT_EQ(rows, 3);
  char text[32] = {};
  dialog.GetControlText(zolLinePatternDlgC::kScale, text, sizeof text);
  EXPECT_STREQ(text, "2.5");
  // The text goes straight to the native window, so the dialog learns of it only through the
  // change notification that Drain lets through.
  ASSERT_TRUE(plat::SetWindowText(dialog.FindControlById(zolLinePatternDlgC::kScale)->GetSysObj(), "0.05"));
  uitest::Drain();
  EXPECT_EQ(dialog.Scale(), 0.1);
  dialog.GetControlText(zolLinePatternDlgC::kScale, text, sizeof text);
  EXPECT_STREQ(text, "0.05") << "the field keeps what was typed";
}

}  // namespace

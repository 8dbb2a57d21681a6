// The one-line prompt: what its runners take from the typed text, and the
// dialog's copy of its field into the caller's buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/CLocaleNumbers.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/control.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"

namespace {

// Each row checks two things at once: the reader's yes or no, and whether it touched the output.
// The output starts at a marker value, and a refused text must leave the marker standing.
TEST(InputStrTexts, TypedTextsGiveTheirNumbers) {
  const struct {
    const char* text;
    bool read;
    // Compared only where read is true; the 0 in a refused row is a filler.
    int value;
  } shorts[] = {{"12", true, 12},         {"12abc", true, 12},  {" 7", true, 7},      {"+5", true, 5},
                {"-32768", true, -32768}, {"32767", true, 32767}, {"40000", false, 0}, {"-40000", false, 0},
                {"99999999999", false, 0}, {"abc", false, 0},   {"", false, 0},       {"+-3", false, 0}};
  for (const auto& c : shorts) {
    // No row expects -99, so a reader that stored 0 or a clipped number while refusing the text
    // would be noticed.
    std::int16_t value = -99;
    // Trailing letters are dropped ("12abc" gives 12), but two signs in a row are refused. A
    // number outside 16 bits is refused too: "40000" must not wrap round to -25536.
    EXPECT_EQ(ReadInputShort(c.text, &value), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -99) << c.text;
  }
  const struct {
    const char* text;
    bool read;
    // These results are exact in binary, so the doubles can be compared with EXPECT_EQ without a
    // tolerance.
    double value;
  } values[] = {{"2*3", true, 6}, {"10/4", true, 2.5}, {"0,75", true, 0.75}, {"", false, 0}, {"abc", false, 0},
                {"1/0", false, 0}};
  for (const auto& c : values) {
    double value = -99;
    // The text is evaluated as an expression, with the comma taken as a decimal sign. A division
    // by zero counts as unreadable and does not come back as infinity.
    EXPECT_EQ(ReadInputValue(c.text, &value), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -99) << c.text;
  }
}

// Runs the two prompt runners without a window: the installed answerer stands in for the user,
// typing a text and choosing OK or Cancel.
class InputStrRunners : public ::testing::Test {
 protected:
  // The answerer captures this, so it has to be dropped before the fixture is destroyed; a later
  // prompt would otherwise call into a dead object.
  void TearDown() override { SetInputStrDlgAnswerer({}); }
  void Answer(const char* typed, std::int16_t ok) {
    SetInputStrDlgAnswerer([this, typed, ok](const char* prompt, char* text, int size) {
      // Must come before the snprintf below, which overwrites the same buffer: at this moment it
      // still holds the text the runner put in the field.
      shown_ = text;
      EXPECT_STREQ(prompt, "Count:");
      EXPECT_EQ(size, 32);
      std::snprintf(text, static_cast<std::size_t>(size), "%s", typed);
      return ok;
    });
  }
  std::string shown_;
};

TEST_F(InputStrRunners, OkReadsTheTextAndCancelKeepsTheValue) {
  // A result of 0 has two causes here: "abc" is confirmed but cannot be read, and "7" can be read
  // but is cancelled. Both must leave the value at 2.5.
  const struct {
    const char* typed;
    std::int16_t ok;
    std::int16_t result;
    double value;
  } cases[] = {{"2*3", 1, 1, 6}, {"1in", 1, 1, 1}, {"abc", 1, 0, 2.5}, {"7", 0, 0, 2.5}};
  for (const auto& c : cases) {
    Answer(c.typed, c.ok);
    double value = 2.5;
    EXPECT_EQ(RunInputStrDlg("Count:", &value), c.result) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    // Converted back to a number before comparing, so the test does not depend on how many
    // decimals the runner writes. The short runner below has one plain spelling and is compared as
    // text.
    EXPECT_EQ(CStrToD(shown_.c_str(), nullptr), 2.5) << "the field starts from the value";
  }
  const struct {
    const char* typed;
    std::int16_t ok;
    std::int16_t result;
    std::int16_t value;
  } shorts[] = {{"12abc", 1, 1, 12}, {"40000", 1, 0, -3}, {"x1", 1, 0, -3}, {"8", 0, 0, -3}};
  for (const auto& c : shorts) {
    Answer(c.typed, c.ok);
    std::int16_t value = -3;
    EXPECT_EQ(RunInputShortDlg("Count:", &value), c.result) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_EQ(shown_, "-3");
  }
  // With no place to store a number, both runners give the same 0 as a cancelled prompt.
  EXPECT_EQ(RunInputStrDlg("Count:", nullptr), 0);
  EXPECT_EQ(RunInputShortDlg("Count:", nullptr), 0);
}

using InputStrDialog = uitest::ToolkitTest;

// No modal loop runs: the test hands the opening and button events to the dialog itself and reads
// the result after each one.
TEST_F(InputStrDialog, OkCopiesTheFieldCutToTheBufferAndCancelKeepsIt) {
  // Eight bytes hold seven characters and the terminator, which sets the cuts expected below. The
  // dialog writes here when OK is pressed, so the buffer is declared before it and outlives it.
  char buffer[8] = "old";
  zolInputStrDlgC dialog(nullptr, "Name:", buffer, sizeof buffer, nullptr, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  zolEventDlg opened(DLG_OPENED);
  dialog.DispatchEvent(kIdDialog, &opened);
  char text[32] = {};
  dialog.GetControlText(zolInputStrDlgC::kFieldId, text, sizeof text);
  EXPECT_STREQ(text, "old");
  dialog.GetControlText(zolInputStrDlgC::kGroupId, text, sizeof text);
  EXPECT_STREQ(text, "Name:");

  dialog.SetControlText(zolInputStrDlgC::kFieldId, "abcdefghij");
  zolEventPushBtn cancel(BTN_CLICKED);
  // Cancel comes first, while the field already differs from the buffer, so a copy made by mistake
  // would show.
  dialog.DoDialog(kIdCancel, &cancel);
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_STREQ(buffer, "old");
  zolEventPushBtn ok(BTN_CLICKED);
  dialog.DoDialog(kIdOk, &ok);
  EXPECT_TRUE(ok.handled);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_STREQ(buffer, "abcdefg");
  // A character of several bytes is not cut in two.
  dialog.SetControlText(zolInputStrDlgC::kFieldId, "abcde\xC3\xA9");
  // Five letters and one two-byte character make seven bytes, which just fit.
  dialog.DoDialog(kIdOk, &ok);
  EXPECT_STREQ(buffer, "abcde\xC3\xA9");
  dialog.SetControlText(zolInputStrDlgC::kFieldId, "abcdef\xC3\xA9");
  // Now the text is eight bytes for seven places. A plain byte cut would keep the first half of
  // the last character, so that character is dropped whole and six letters remain.
  dialog.DoDialog(kIdOk, &ok);
  EXPECT_STREQ(buffer, "abcdef");
  dialog.SetControlText(zolInputStrDlgC::kFieldId, "");
  dialog.DoDialog(kIdOk, &ok);
  // An emptied field is a valid answer and clears the buffer.
  EXPECT_STREQ(buffer, "");
}

// A prompt longer than the frame widens the dialog so that it shows whole;
// a short one leaves the dialog as it is laid out.
TEST_F(InputStrDialog, ThePromptShowsWhole) {
  const struct {
    const char* prompt;
    bool widened;
  } cases[] = {{"Name:", false}, {"Scale (screen inches per model unit):", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    char buffer[8] = "";
    zolInputStrDlgC dialog(nullptr, c.prompt, buffer, sizeof buffer, nullptr, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    plat::Rect before;
    // Measured before the opening event, because the widening happens while that event is handled.
    ASSERT_TRUE(plat::GetWindowRect(dialog.GetSysObj(), &before));
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opened);
    plat::Rect after, frame;
    ASSERT_TRUE(plat::GetWindowRect(dialog.GetSysObj(), &after));
    const plat::Wnd group = dialog.FindControlById(zolInputStrDlgC::kGroupId)->GetSysObj();
    ASSERT_TRUE(plat::GetWindowRect(group, &frame));
    EXPECT_GT(frame.Width(), plat::GetControlTextWidth(group, c.prompt)) << "the frame holds its caption";
    EXPECT_EQ(after.Width() > before.Width(), c.widened);
  }
}

}  // namespace

// The missing-texture question: its size follows the message, its three
// buttons end it and are remembered, other events leave it open.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/zolSkipUnexistedTexturesDlg.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"

namespace {

using SkipTexturesDlgTest = uitest::ToolkitTest;

// The widths fit 5 for each character of the longest line plus 20, held between 200 and 800: 40
// characters give 220, 41 give 225, and 35 would give 195 and are raised to 200. The heights fit
// 24 a line, held between 48 and 600: three lines give 72, and 61 lines would pass 600.
TEST(SkipTexturesDlgSize, FollowsTheLongestLineAndTheLines) {
  struct Case {
    std::string message;
    int width, height;
  } const cases[] = {
      {std::string(35, 'a'), 200, 48},
      {std::string(36, 'a'), 200, 48},
      {std::string(40, 'a'), 220, 48},
      {std::string(200, 'a'), 800, 48},
      {"a\nbb\r\n" + std::string(41, 'c'), 225, 72},
      {std::string(60, '\n'), 200, 600},
      {"", 200, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.size());
    const SkipTexturesMessageArea area = SkipTexturesMessageSize(c.message);
    EXPECT_EQ(area.width, c.width);
    EXPECT_EQ(area.height, c.height);
  }
}

TEST_F(SkipTexturesDlgTest, MessageAndButtonsArePlacedByTheMessageSize) {
  // Forty characters on one line give a message area of 220 by 48, the numbers the positions below
  // are built on.
  zolSkipUnexistedTexturesDlg dialog(std::string(40, 'x').c_str(), 0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  // -1 means that no button has been pressed yet.
  EXPECT_EQ(dialog.PressedButton(), -1);
  const zolRect message = uitest::ControlRect(dialog, zolSkipUnexistedTexturesDlg::kMessage);
  EXPECT_EQ(message.left, 10);
  EXPECT_EQ(message.top, 15);
  // The right edge is 10 + 220 + 5 and the bottom 15 + 48, so the control is 5 wider than the
  // measured area.
  EXPECT_EQ(message.right, 235);
  EXPECT_EQ(message.bottom, 63);
  // c = (220 + 25) / 2 = 122: the first button starts at 0.
  const std::int32_t ids[] = {kIdYes, kIdNo, kIdCancel};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const zolRect button = uitest::ControlRect(dialog, ids[i]);
    // Each button is 75 wide with a gap of 10, so they start at 0, 85 and 170, in the order yes,
    // no, cancel.
    EXPECT_EQ(button.left, 85 * i);
    EXPECT_EQ(button.top, 58);
    EXPECT_EQ(button.right - button.left, 75);
    EXPECT_EQ(button.bottom - button.top, 23);
  }
}

TEST_F(SkipTexturesDlgTest, OnlyItsButtonsEndItAndAreKept) {
  // An OK click, a click on the dialog itself and a close request are not among its three answers,
  // so each leaves the pressed button at -1.
  struct Case {
    std::int32_t id;
    std::int16_t reason;
    std::int32_t pressed;
  } const cases[] = {
      {kIdYes, BTN_CLICKED, kIdYes},
      {kIdNo, BTN_CLICKED, kIdNo},
      {kIdCancel, BTN_CLICKED, kIdCancel},
      {kIdOk, BTN_CLICKED, -1},
      {kIdDialog, BTN_CLICKED, -1},
      {kIdDialog, DLG_CLOSEREQ, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A new dialog for each row, so that a button kept from the row before cannot pass for this
    // one's.
    zolSkipUnexistedTexturesDlg dialog("The texture file wood.jpg is missing.", 0, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    // The event's group has to match its sender: the dialog itself or a push button.
    zolEvent event(c.reason, c.id == kIdDialog ? kGroupDialog : kGroupPushBtn, nullptr);
    dialog.DispatchEvent(c.id, &event);
    EXPECT_EQ(dialog.PressedButton(), c.pressed);
    if (c.pressed != -1) {
      // An accepted button must also mark its event as handled; for the other events nothing is
      // asked about the mark.
      EXPECT_NE(event.handled, 0);
    }
  }
}

}  // namespace

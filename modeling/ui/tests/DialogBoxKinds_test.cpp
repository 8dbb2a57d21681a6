// The box a dialog shows over itself: the sign and buttons of each kind and
// the answer the dialog gets back for the button the user took.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plat/message_box.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

using uitest::RecordingDialog;

class DialogBoxKindsTest : public uitest::ToolkitTest {
 protected:
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    ToolkitTest::TearDown();
  }
};

TEST_F(DialogBoxKindsTest, EachKindShowsItsSignAndButtonsAndAnswersTheButtonTaken) {
  RecordingDialog dialog(0);
  ASSERT_TRUE(dialog.GetSysObj());
  const struct {
    int kind;
    std::uint32_t flags;
    int taken;
    std::int16_t answer;
  } cases[] = {
      {kDialogBoxInformation, plat::MB_ICONINFORMATION | plat::MB_OK, plat::IDOK, kIdOk},
      {kDialogBoxOkCancel, plat::MB_ICONWARNING | plat::MB_OKCANCEL, plat::IDOK, kIdOk},
      {kDialogBoxOkCancel, plat::MB_ICONWARNING | plat::MB_OKCANCEL, plat::IDCANCEL, kIdCancel},
      {kDialogBoxQuestion, plat::MB_ICONQUESTION | plat::MB_YESNO, plat::IDYES, kIdYes},
      {kDialogBoxQuestion, plat::MB_ICONQUESTION | plat::MB_YESNO, plat::IDNO, kIdNo},
      // A warning, and any unnamed kind with it, answers the platform's own button.
      {kDialogBoxWarning, plat::MB_ICONWARNING | plat::MB_OK, plat::IDOK, plat::IDOK},
      {7, plat::MB_ICONWARNING | plat::MB_OK, plat::IDOK, plat::IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", button " << c.taken);
    std::vector<plat::MessageBoxRequest> seen;
    plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& request) {
      seen.push_back(request);
      return c.taken;
    });
    EXPECT_EQ(dialog.MessageBox(c.kind, "Text", "Caption"), c.answer);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, dialog.GetSysObj()) << "the box is the dialog's own";
    EXPECT_EQ(seen[0].flags, c.flags);
    EXPECT_EQ(seen[0].text, "Text");
    EXPECT_EQ(seen[0].caption, "Caption");
  }
}

}  // namespace

// The three-number prompt: its fields start from the caller's values, OK
// takes what evaluates, keeps what was emptied and refuses a slip.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "dialogs/zolInputXYZDlgC.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

using InputXYZDialog = uitest::ToolkitTest;

std::string FieldText(zolDialog& dialog, std::int32_t id) {
  char text[64] = {};
  dialog.GetControlText(id, text, sizeof text);
  return text;
}

TEST_F(InputXYZDialog, OkTakesTheFieldsThatEvaluate) {
  const struct {
    const char *x, *y, *z;
    bool ends;
    std::array<double, 3> after;
  } cases[] = {
      {nullptr, nullptr, nullptr, true, {1, 2, 3}},  // unchanged fields
      {"10/4", "", "-1", true, {2.5, 2, -1}},       // an emptied field keeps its value
      {"4", "abc", "5", false, {1, 2, 3}},          // a slip refuses OK and changes nothing
  };
  for (const auto& c : cases) {
    double x = 1, y = 2, z = 3;
    zolInputXYZDlgC dialog("Point:", &x, &y, &z, nullptr, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opened);
    EXPECT_EQ(std::strtod(FieldText(dialog, zolInputXYZDlgC::kXId).c_str(), nullptr), 1);
    EXPECT_EQ(std::strtod(FieldText(dialog, zolInputXYZDlgC::kZId).c_str(), nullptr), 3);
    EXPECT_EQ(FieldText(dialog, zolInputXYZDlgC::kPromptId), "Point:");
    if (c.x) dialog.SetControlText(zolInputXYZDlgC::kXId, c.x);
    if (c.y) dialog.SetControlText(zolInputXYZDlgC::kYId, c.y);
    if (c.z) dialog.SetControlText(zolInputXYZDlgC::kZId, c.z);
    zolEventPushBtn ok(BTN_CLICKED);
    dialog.DoDialog(kIdOk, &ok);
    EXPECT_EQ(dialog.GetResult(), c.ends ? 1 : 0) << (c.x ? c.x : "unchanged");
    EXPECT_EQ((std::array<double, 3>{x, y, z}), c.after) << (c.x ? c.x : "unchanged");
    zolEventPushBtn cancel(BTN_CLICKED);
    dialog.DoDialog(kIdCancel, &cancel);
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ((std::array<double, 3>{x, y, z}), c.after) << "Cancel changes nothing";
  }
}

// The key that opened the dialog begins the X value, the caret after it,
// so that the next key typed goes on with the number.
TEST_F(InputXYZDialog, ATypedStartBeginsTheXValue) {
  double x = 1, y = 2, z = 3;
  zolInputXYZDlgC dialog("Point:", &x, &y, &z, nullptr, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  dialog.StartXWith("7");
  zolEventDlg opened(DLG_OPENED);
  dialog.DispatchEvent(kIdDialog, &opened);
  EXPECT_EQ(FieldText(dialog, zolInputXYZDlgC::kXId), "7");
  EXPECT_EQ(opened.focusSet, 1) << "the opening keeps the caret where it is";
  auto* field = dynamic_cast<zolEditControl*>(dialog.FindControlById(zolInputXYZDlgC::kXId));
  ASSERT_NE(field, nullptr);
  std::int16_t start = -1, end = -1;
  field->GetSelection(&start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
  zolEventPushBtn ok(BTN_CLICKED);
  dialog.DoDialog(kIdOk, &ok);
  EXPECT_EQ((std::array<double, 3>{x, y, z}), (std::array<double, 3>{7, 2, 3}));
}

}  // namespace

// Dialogs open at the size their layout is made for: the OK button of
// Object Counts stands at the foot of its 467 high client area.
#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "dialogs/zolObjectCountDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDialog.h"

namespace {

class DialogSizesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    gEntList = saved_;
    uitest::ToolkitTest::TearDown();
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST_F(DialogSizesTest, ObjectCountsIs200By467WithItsButtonAtTheFoot) {
  zolObjectCountDlgC dialog(0, 1);
  ASSERT_TRUE(dialog.GetSysObj());
  plat::Rect client{};
  ASSERT_TRUE(plat::GetClientRect(dialog.GetSysObj(), &client));
  EXPECT_EQ(client.Width(), 200);
  EXPECT_EQ(client.Height(), 467);
  const zolRect ok = uitest::ControlRect(dialog, kIdOk);
  EXPECT_GT(ok.bottom, 467 - 12);
  EXPECT_LE(ok.bottom, 467);
}

}  // namespace

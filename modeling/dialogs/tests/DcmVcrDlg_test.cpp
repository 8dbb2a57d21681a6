// The dimension animation dialog: its values come back from the settings,
// and Play refuses what it cannot animate with the reason, the dialog
// staying stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/zolDcmVcrDlgC.h"
#include "plat/message_box.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"

namespace {

class DcmVcrDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    ToolkitTest::TearDown();
  }
  std::vector<std::string> boxes;
};

TEST_F(DcmVcrDlgTest, ValuesAreKeptBetweenRuns) {
  {
    zolDcmVcrDlgC dialog(nullptr, 0);
    ASSERT_NE(dialog.GetSysObj(), 0);
    static_cast<zolFloatControl*>(dialog.FindControlById(zolDcmVcrDlgC::kEndEdit))->SetDouble(42.5, 4, 0);
    static_cast<zolFloatControl*>(dialog.FindControlById(zolDcmVcrDlgC::kStepsEdit))->SetDouble(7, 0, 0);
  }
  zolDcmVcrDlgC again(nullptr, 0);
  EXPECT_EQ(again.EndVal, 42.5);
  EXPECT_EQ(again.Steps, 7);
  EXPECT_EQ(again.State, zolDcmVcrDlgC::kStop);
}

TEST_F(DcmVcrDlgTest, PlayTellsWhyItCannotAnimate) {
  zolDcmVcrDlgC dialog(nullptr, 0);
  ASSERT_NE(dialog.GetSysObj(), 0);
  dialog.Command(zolDcmVcrDlgC::kPlay);
  EntData loose;
  dialog.SetDimension(&loose, true);
  EXPECT_EQ(boxes, (std::vector<std::string>{LanguageText(4907), LanguageText(4910)}));
  EXPECT_EQ(dialog.State, zolDcmVcrDlgC::kStop);
}

}  // namespace

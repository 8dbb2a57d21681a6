// The Model To Sheet wizard: a scale below the smallest is refused and
// leaves the record alone; an accepted one fills the record's texts and
// switches.
#include "dialogs/zolDrawWizDlgC.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/tests/toolkit_fixture.h"

namespace {

class DrawWizDlgTest : public uitest::ToolkitTest {};

TEST_F(DrawWizDlgTest, TheScaleDecidesWhetherTheRecordIsFilled) {
  struct Case {
    const char* scale;
    bool accepted;
  } const cases[] = {{"0.5", true}, {"1e-7", false}, {"-2", false}, {"two", false}, {"2*3", true}};
  for (const Case& c : cases) {
    SheetSetup setup;
    std::strcpy(setup.DrawingTitle, "No Name");
    zolDrawWizDlgC dialog(&setup, 0, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    dialog.SetControlText(zolDrawWizDlgC::kScale, c.scale);
    dialog.SetControlText(zolDrawWizDlgC::kTitle, "Bracket");
    EXPECT_EQ(dialog.Accept(), c.accepted) << c.scale;
    EXPECT_STREQ(setup.DrawingTitle, c.accepted ? "Bracket" : "No Name") << c.scale;
    EXPECT_EQ(setup.ViewFlag, c.accepted ? 1 : 0) << c.scale;
    if (c.accepted) {
      EXPECT_EQ(setup.ApplySettings, setup.UseLayoutSettings ? 0 : 1);
    }
  }
}

}  // namespace

// The Model To Sheet wizard: a scale below the smallest is refused and
// leaves the record alone; an accepted one fills the record's texts and
// switches.
#include "dialogs/zolDrawWizDlgC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"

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

TEST_F(DrawWizDlgTest, ALayoutNameTheRecordCannotHoldIsRefused) {
  for (std::size_t length : {254u, 255u, 300u}) {
    SheetSetup setup;
    zolDrawWizDlgC dialog(&setup, 0, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    dialog.SetControlText(zolDrawWizDlgC::kScale, "1");
    auto* list = dynamic_cast<zolBaseListControl*>(dialog.FindControlById(zolDrawWizDlgC::kLayout));
    ASSERT_NE(list, nullptr);
    const std::string name = std::string(length - 3, 'L') + ".pn";
    list->AddItem(name.c_str());
    std::int32_t count = 0;
    dynamic_cast<zolDropDownControl*>(list)->GetCount(&count);
    list->SetSelection(count - 1);
    const bool fits = length < sizeof setup.Layout;
    EXPECT_EQ(dialog.Accept(), fits) << length;
    EXPECT_EQ(std::string(setup.Layout), fits ? name : std::string()) << length;
    EXPECT_EQ(setup.ViewFlag, fits ? 1 : 0) << length;
  }
}

}  // namespace

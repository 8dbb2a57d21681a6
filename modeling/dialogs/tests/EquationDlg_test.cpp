// The Equations palette over real controls: its layout, the rows the two
// lists leave, in-place edits of the grid with their dependencies, cycles
// and propagation, deletion, and the controller's show and remember.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DocumentVariables.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/EquationRows.h"
#include "dialogs/zolEquationDlgC.h"
#include "dialogs/zolGridControl.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"

namespace {

class EquationDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    saved_ = gVarList;
    gVarList = &list_;
    SetUnit(kUnitInch);
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes.push_back(std::string(title) + "|" + text);
      return 1;
    });
    ASSERT_EQ(EquationDlgCommand(1), 1);
    ASSERT_NE(EquationDlg(), nullptr);
    grid = EquationDlg()->Grid();
    ASSERT_NE(grid, nullptr);
  }
  void TearDown() override {
    EquationDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    gVarList = saved_;
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  void SetUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  Equation* Add(const char* name, std::int16_t code, double inches, const char* expression = "") {
    auto record = std::make_unique<Equation>(code);
    record->name = name;
    record->value = inches;
    record->expression = expression;
    Equation* kept = record.get();
    list_.Append(std::move(record));
    grid->RecountRows();
    return kept;
  }
  void Edit(int row, int column, const std::string& text) {
    grid->CurrentRow = static_cast<std::int16_t>(row);
    grid->CurrentColumn = static_cast<std::int16_t>(column);
    grid->CommitEdit(text);
  }
  void Filter(int code) {
    static_cast<zolDropDownControl*>(EquationDlg()->FindControlById(zolEquationDlgC::kFilterList))->SetSelection(code);
    EquationDlg()->ReadOwner(true);
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (int row = 0; const Equation* r = grid->GetRowRecord(row); ++row) names.push_back(r->name);
    return names;
  }

  zolUnitPrefsGroup units_;
  EquationList list_;
  EquationList* saved_ = nullptr;
  zolGridControl* grid = nullptr;
  std::vector<std::string> boxes;
};

TEST(EquationDlgLayout, TheExpressionHeaderStaysEmptyWhenItDoesNotFit) {
  auto empty = [](const zolRect& z) { return z.right < z.left || z.bottom < z.top; };
  for (const auto& [width, third] : {std::pair{290, true}, {134, true}, {133, false}}) {
    const EquationDlgRects r = EquationDlgLayout(width, 325);
    EXPECT_FALSE(empty(r.header[1])) << width;
    EXPECT_EQ(!empty(r.header[2]), third) << width;
  }
  const EquationDlgRects r = EquationDlgLayout(290, 325);
  EXPECT_EQ(r.grid.top, 44);
  EXPECT_EQ(r.grid.bottom, 325 - 30);
  EXPECT_EQ(r.button.left, 5 + 290 / 3);
  EXPECT_EQ(r.filterList.left, 290 / 2 + 22);
}

TEST_F(EquationDlgTest, TheKindListLeavesItsKinds) {
  Add("L", kLinearVariable, 1);
  Add("A", kAngularVariable, 30);
  Add("D", kDiameterVariable, 1);
  Add("R", kRadiusVariable, 1);
  Add("E", kEquationVariable, 1);
  const std::vector<std::vector<std::string>> expected = {
      {"L", "A", "D", "R", "E"}, {"L"}, {"D", "R"}, {"A"}, {"E"}};
  for (int code = 0; code < 5; ++code) {
    Filter(code);
    EXPECT_EQ(RowNames(), expected[static_cast<std::size_t>(code)]) << code;
    EXPECT_EQ(grid->RowCount, static_cast<std::int16_t>(expected[static_cast<std::size_t>(code)].size()));
  }
}

TEST_F(EquationDlgTest, ValuesShowInTheDocumentUnitAndTypedOnesAreStoredWhole) {
  Equation* diameter = Add("D", kDiameterVariable, 1.5);
  EXPECT_DOUBLE_EQ(ShownValue(*diameter), 3.0);
  Edit(0, 2, "4");
  EXPECT_DOUBLE_EQ(diameter->value, 2.0);
  EXPECT_EQ(diameter->expression, "4");
  // More decimals than a printed value keeps.
  Edit(0, 2, "1/3");
  EXPECT_DOUBLE_EQ(diameter->value, 1.0 / 6.0);
  // A text that is no number keeps the value and the typed text.
  Edit(0, 2, "1 +");
  EXPECT_DOUBLE_EQ(diameter->value, 1.0 / 6.0);
  EXPECT_EQ(diameter->expression, "1 +");
  SetUnit(kUnitMillimetre);
  Equation* length = Add("L", kLinearVariable, 1.0);
  EXPECT_NEAR(ShownValue(*length), 25.4, 1e-9);
}

TEST_F(EquationDlgTest, TheAddRowMakesAnEquationOfAFreeName) {
  Add("Width", kEquationVariable, 2, "2");
  Edit(1, 0, "Height");
  ASSERT_EQ(list_.Count(), 2);
  const Equation* made = list_.At(1);
  EXPECT_EQ(made->name, "Height");
  EXPECT_EQ(made->expression, "0");
  EXPECT_EQ(made->code, kEquationVariable);
  EXPECT_EQ(grid->RowCount, 2);
  // Empty, taken (as another row's or the same row's rename) or too long.
  Edit(2, 0, "");
  Edit(2, 0, "Width");
  Edit(0, 0, "Height");
  EXPECT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.At(0)->name, "Width");
  Edit(2, 0, std::string(300, 'n'));
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.At(2)->name.size(), zolGridControl::kTextLimit);
}

TEST_F(EquationDlgTest, AnEditedEquationRecordsWhatItReadsAndItsDependantsFollow) {
  Equation* a = Add("A", kEquationVariable, 1, "1");
  Equation* b = Add("B", kEquationVariable, 0, "");
  Equation* c = Add("C", kEquationVariable, 0, "");
  Edit(1, 2, "A*2");
  Edit(2, 2, "B+A");
  EXPECT_DOUBLE_EQ(b->value, 2);
  EXPECT_DOUBLE_EQ(c->value, 3);
  EXPECT_EQ(list_.Dependencies().All(),
            (EquationDependencies::Pairs{{"B", "A"}, {"C", "B"}, {"C", "A"}}));
  Edit(0, 2, "10");
  EXPECT_DOUBLE_EQ(a->value, 10);
  EXPECT_DOUBLE_EQ(b->value, 20);
  EXPECT_DOUBLE_EQ(c->value, 30);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EquationDlgTest, ACycleIsShownAndNothingPropagates) {
  Add("A", kEquationVariable, 1, "1");
  Equation* b = Add("B", kEquationVariable, 0, "");
  Edit(1, 2, "A+1");
  ASSERT_DOUBLE_EQ(b->value, 2);
  Edit(0, 2, "B*3");
  EXPECT_DOUBLE_EQ(list_.At(0)->value, 6) << "the edit itself stays";
  EXPECT_DOUBLE_EQ(b->value, 2) << "no propagation";
  ASSERT_EQ(boxes.size(), 1u) << "one box tells every equation on the cycle";
  const std::string cycle = LanguageText(5395);
  EXPECT_EQ(boxes[0], LanguageText(5394) + "|\nA = B*3\n" + cycle + " = ( B , A )\n\nB = A+1\n" + cycle +
                          " = ( A , B )\n");
}

TEST_F(EquationDlgTest, DeleteDestroysTheHighlightedRecordOnly) {
  Add("A", kLinearVariable, 1);
  Add("B", kLinearVariable, 2);
  list_.Dependencies().Add("B", "A");
  EXPECT_FALSE(grid->DeleteHighlighted()) << "nothing highlighted";
  grid->HighlightRow(2);
  EXPECT_EQ(grid->HighlightedRow, -1) << "the add row is never highlighted";
  grid->CurrentRow = 1;
  grid->HighlightRow(1);
  ASSERT_TRUE(grid->DeleteHighlighted());
  EXPECT_EQ(RowNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(grid->HighlightedRow, 0) << "moves up from the removed last row";
  ASSERT_TRUE(grid->DeleteHighlighted());
  EXPECT_EQ(grid->RowCount, 0);
  EXPECT_EQ(grid->HighlightedRow, -1);
  EXPECT_EQ(list_.Dependencies().Count(), 1u);
}

TEST_F(EquationDlgTest, TheControllerTogglesAndRemembersWhetherItIsShown) {
  EXPECT_TRUE(EquationDlg()->IsShown());
  EquationDlgCommand(100);
  EXPECT_TRUE(IniFile(DialogSettingsFilePath(), false).GetBool("EquationsDlg", "DisplayAtStartup", false));
  EquationDlgCommand(-2);
  EXPECT_FALSE(EquationDlg()->IsShown());
  EquationDlgCommand(100);
  EXPECT_FALSE(IniFile(DialogSettingsFilePath(), false).GetBool("EquationsDlg", "DisplayAtStartup", true));
  EquationDlgCommand(-2);
  EXPECT_TRUE(EquationDlg()->IsShown());
  // The selection highlights the row of a selected entity's name.
  Add("D1", kLinearVariable, 1);
  RefreshEquationDlg(2);
  EXPECT_EQ(grid->HighlightedRow, -1);
  EquationDlgCommand(0);
  EXPECT_EQ(EquationDlg(), nullptr);
  EquationDlgCommand(100);
  EXPECT_FALSE(IniFile(DialogSettingsFilePath(), false).GetBool("EquationsDlg", "DisplayAtStartup", true));
  EXPECT_EQ(EquationDlgCommand(1), 1);
  grid = EquationDlg()->Grid();
}

}  // namespace

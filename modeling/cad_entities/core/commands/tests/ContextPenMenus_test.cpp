// The pen sub-menus of the context menus: their entries by position, the
// mark of the value the targets share, and the style a user-style item
// applies.
#include "cad_entities/core/commands/ContextPenMenus.h"

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "drafting/LinePattern.h"
#include "drafting/PenWeights.h"
#include "preferences/PrefsMgr.h"
#include "selection_command_fixture.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

using zoltest::SelectionCommandTest;

// Each menu is built through a real PopupMenuBuilder and read back by position, counted from 1.
// The pen style table under test is a member of the fixture, and the global gPenStyles points at
// it for the length of one test.
class ContextPenMenusTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    gPenStyles = &styles_;
    // The preferences file is emptied before the weights are loaded from it, so the table does not
    // depend on what an earlier run stored there. WeightMenuMarksOnePosition reads entry 3 of this
    // table.
    IniFile file(PreferencesFilePath());
    file.Clear();
    LoadPenWeights(file);
  }
  void TearDown() override {
    LinePattern::Free();
    // The global must let go of styles_ here, because the table dies with the fixture and the
    // pointer would dangle.
    gPenStyles = nullptr;
    SelectionCommandTest::TearDown();
  }
  // The sub-menu the builder made for the targets.
  template <class AddFn>
  std::unique_ptr<PopupMenuBuilder> Build(AddFn add, const ContextTargets& targets) {
    auto builder = std::make_unique<PopupMenuBuilder>();
    builder->Begin(34);
    add(targets, *builder);
    return builder;
  }
  // Position 1 is the sub-menu itself, as the builder was begun empty and one add function ran.
  // Tests fetch this pointer again after each Build, since the builder it came from is replaced.
  static const zolMenu* Sub(const PopupMenuBuilder& builder) { return builder.GetMenu()->GetSubMenu(1); }
  // The positions that carry a check mark.
  static std::vector<int> Marked(const zolMenu* menu) {
    // Gives an empty list for a null menu as well as for a menu without marks. Positions for which
    // GetItem returns null are skipped but still counted, so the numbers stay true menu positions.
    std::vector<int> out;
    for (int i = 1; menu && i <= menu->GetItemCount(); ++i)
      if (const zolMenuItem* item = menu->GetItem(i); item && item->IsChecked()) out.push_back(i);
    return out;
  }
  // A line drawn with the style when one is given, else with the weight and
  // pattern (setting either drops the style).
  EntData* WithPen(float weight, int style = 0, int pattern = 0) {
    EntData* e = Line({0, 0, 0}, {1, 0, 0});
    // Style 0 means that no style is given. Weight is ignored when a style is passed, so the
    // -0.01f of the style tests has no effect.
    if (style) {
      e->Header.Pen.SetStyle(nullptr, style);
    } else {
      e->Header.Pen.SetWeight(weight);
      e->Header.Pen.SetPattern(static_cast<std::uint8_t>(pattern));
    }
    return e;
  }
  PenStyles styles_{""};
};

TEST_F(ContextPenMenusTest, PenStyleMenuListsUserStylesAndMarksTheSharedOne) {
  EntData* a = WithPen(-0.01f, 3);
  auto builder = Build(AddPenStyleMenu, {a});
  const zolMenu* menu = Sub(*builder);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetItemCount(), 14) << "no user styles: nothing after the second separator";
  EXPECT_EQ(menu->GetSubMenu(2)->GetItemCount(), 0);
  EXPECT_EQ(menu->GetSubMenu(3)->GetItemCount(), 0);
  EXPECT_EQ(Marked(menu), std::vector<int>{7}) << "style 3 at position 7";

  // The count is taken before the user styles are added, which makes d + 1 the index of "Mine" and
  // d + 2 the index of "Yours".
  const int d = styles_.GetDefinedCount();
  styles_.AddUserStyle("Mine", RGBColor{}, -0.02f, 0, 1.0f);
  styles_.AddUserStyle("Yours", RGBColor{}, -0.03f, 0, 1.0f);
  EntData* b = WithPen(-0.01f, d + 2);
  EntData* c = WithPen(-0.01f, d + 2);
  builder = Build(AddPenStyleMenu, {b, c});
  menu = Sub(*builder);
  ASSERT_EQ(menu->GetItemCount(), 16);
  // A command id is the sub-menu's number times 256 plus the item number, here 11008 + 16 = 11024.
  // The item number is one more than the position for user styles, so position 15 carries item 16.
  EXPECT_EQ(menu->GetItem(15)->GetCommandId(), 43 * 256 + 16);
  EXPECT_STREQ(menu->GetItem(16)->GetText(), "Yours");
  EXPECT_EQ(Marked(menu), std::vector<int>{16});
  EXPECT_EQ(menu->GetSubMenu(2)->GetItemCount(), 2);
  EXPECT_EQ(menu->GetSubMenu(3)->GetItem(2)->GetCommandId(), 45 * 256 + 2);

  // Mixed styles mark nothing.
  builder = Build(AddPenStyleMenu, {a, b});
  EXPECT_TRUE(Marked(Sub(*builder)).empty());

  // Item 16 is the first user style: table entry d + 1.
  Select({a});
  OnContextPenMenu(43, 16);
  EXPECT_EQ(a->Header.Pen.GetStyleIndex(), d + 1);
  EXPECT_EQ(PenStyleItemPosition(d + 1), 15);
  // With two user styles the last valid index is d + 2, and 0 stands for no position.
  EXPECT_EQ(PenStyleItemPosition(d + 3), 0) << "beyond the table";
}

TEST_F(ContextPenMenusTest, WeightMenuMarksOnePosition) {
  struct Case {
    const char* why;
    float weight;
    std::vector<int> marked;
  };
  // Width 2 sits at position 11. The width 2.5 equals no entry and marks position 15 instead. A
  // weight taken from the table is held as a negative number, so minus the value of entry 3 marks
  // position 3.
  const Case cases[] = {{"width 2", 2.0f, {11}},
                        {"a weight that matches nothing", 2.5f, {15}},
                        {"table entry 3", -GetPenWeightValue(3), {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto builder = Build(AddWeightMenu, {WithPen(c.weight), WithPen(c.weight)});
    EXPECT_EQ(Marked(Sub(*builder)), c.marked);
  }
  auto builder = Build(AddWeightMenu, {WithPen(1.0f), WithPen(2.0f)});
  EXPECT_TRUE(Marked(Sub(*builder)).empty()) << "mixed weights";
}

TEST_F(ContextPenMenusTest, LinePatternMenuMarksThePatternOrTheDialog) {
  LinePattern::Load("");
  const double dashes[] = {0.1, -0.05};
  struct Case {
    int patterns;  // in the table
    int pattern;
    std::vector<int> marked;  // 13: the dialog item
  };
  // Patterns count from 0 and positions from 1, so pattern 3 is marked at 4. Pattern 12 marks the
  // dialog item, which is last: position 13 with 11 patterns, position 3 with one. Pattern 3 in a
  // table of one marks nothing.
  const Case cases[] = {{11, 3, {4}}, {11, 12, {13}}, {11, 0, {1}}, {1, 3, {}}, {1, 12, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.patterns) + " patterns, pattern " + std::to_string(c.pattern));
    LinePattern::Load("");
    // The loop starts at 1 because the table already holds one pattern after Load; ten additions
    // then make 11.
    for (int i = 1; i < c.patterns; ++i) LinePattern::Add("P" + std::to_string(i), "--", 2, dashes);
    ASSERT_EQ(LinePattern::Count(), c.patterns);
    auto builder = Build(AddLinePatternMenu, {WithPen(1.0f, 0, c.pattern)});
    const zolMenu* menu = Sub(*builder);
    EXPECT_EQ(menu->GetItemCount(), c.patterns + 2);
    // An expected 13 stands for the dialog item and is turned into the menu's last position.
    EXPECT_EQ(Marked(menu), c.marked.empty() || c.marked[0] != 13 ? c.marked
                                                                    : std::vector<int>{menu->GetItemCount()});
    // The dialog's command stays item 13 (12032 + 13 = 12045) however many patterns stand before
    // it, so the handler need not know the table's length.
    EXPECT_EQ(menu->GetItem(menu->GetItemCount())->GetCommandId(), 47 * 256 + 13);
  }
}

}  // namespace

// The render library's context menu by library type, hovered thumbnail,
// selection and extended items: which items show, in which order, and
// which are enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/RenderLibraryMenu.h"
#include "rurarivadev/zolRenderSpec.h"

namespace {

using renderlib::BuildMenuItems;
using renderlib::MenuInput;
using renderlib::MenuItem;

// Each item as its text id ("-" a separator, "T:" the title), a trailing
// '!' when disabled.
std::string Describe(const std::vector<MenuItem>& items) {
  std::string out;
  int expected = 0;
  for (const MenuItem& item : items) {
    ++expected;
    if (item.number < expected) return "numbers out of order";
    expected = item.number;
    if (!out.empty()) out += ' ';
    if (item.separator)
      out += '-';
    else if (item.text == 0)
      out += "T:" + item.label;
    else
      out += std::to_string(item.text);
    if (!item.separator && !item.enabled) out += '!';
  }
  return out;
}

enum Hover { kNoSpec, kNoneSpec, kUserSpec, kSystemSpec, kNoImageSpec };

MenuInput Input(std::int32_t type, Hover hover) {
  MenuInput in;
  in.typeCode = type;
  in.hovered = hover != kNoSpec;
  in.hoveredIsNone = hover == kNoneSpec;
  in.hoveredName = "Oak";
  in.hoveredSystem = hover == kSystemSpec;
  in.hoveredAllowsImage = hover != kNoImageSpec;
  return in;
}

TEST(RenderLibraryMenu, ItemsFollowTheTypeTheHoveredSpecAndTheSelection) {
  constexpr std::int32_t kMaterials = RenderSpecFolder::kMaterials, kDecals = RenderSpecFolder::kDecals,
                         kBackgrounds = RenderSpecFolder::kBackgrounds, kForegrounds = RenderSpecFolder::kForegrounds,
                         kEnvMaps = RenderSpecFolder::kEnvMaps;
  enum Selection { kNothing, kAccepting, kRefusing, kDeep };
  struct Case {
    const char* what;
    std::int32_t type;
    Hover hover;
    Selection selection;
    bool extended, updateAll;
    const char* items;
  };
  const Case cases[] = {
      {"empty material cell", kMaterials, kNoSpec, kNothing, false, false, "5204 5331"},
      {"material, nothing selected", kMaterials, kUserSpec, kNothing, false, false, "T:Oak - 5843 5204 5331 5834"},
      {"material, selection accepts", kMaterials, kUserSpec, kAccepting, false, false, "T:Oak - 3754 5204 5331 5834"},
      {"material, selection refuses", kMaterials, kUserSpec, kRefusing, false, false,
       "T:Oak - 3754! 5204 5331 5834"},
      {"material, deep selection", kMaterials, kUserSpec, kDeep, false, false, "T:Oak - 5833 5204 5331 5834"},
      {"none material, deep selection", kMaterials, kNoneSpec, kDeep, false, false, "T:NONE - 2682! 5204 5331 5834"},
      {"system material", kMaterials, kSystemSpec, kAccepting, false, false, "T:Oak - 3754 5204 5331 5834!"},
      {"extended over a spec", kMaterials, kUserSpec, kNothing, true, false, "T:Oak - 5843 5204 5331 5834 - 2684"},
      {"extended, no image", kMaterials, kNoImageSpec, kNothing, true, false,
       "T:Oak - 5843 5204 5331 5834 - 2684!"},
      {"extended over none", kMaterials, kNoneSpec, kNothing, true, false, "T:NONE - 5843 5204 5331 5834"},
      {"update all", kMaterials, kUserSpec, kNothing, true, true, "T:Oak - 5843 5204 5331 5834 - 2684 - 4764"},
      {"update all is extended only", kMaterials, kUserSpec, kNothing, false, true, "T:Oak - 5843 5204 5331 5834"},
      {"empty decal cell", kDecals, kNoSpec, kNothing, false, false, "5204"},
      {"system decal", kDecals, kSystemSpec, kNothing, false, false, "T:Oak 5204 5834!"},
      {"background", kBackgrounds, kUserSpec, kNothing, false, false, "T:Oak - 2683"},
      {"none background", kBackgrounds, kNoneSpec, kNothing, false, false, "T:NONE - 2681"},
      {"empty background cell", kBackgrounds, kNoSpec, kNothing, false, false, ""},
      {"foreground", kForegrounds, kUserSpec, kNothing, false, false, "T:Oak - 3756"},
      {"none foreground", kForegrounds, kNoneSpec, kNothing, false, false, "T:NONE - 3755"},
      {"environment map", kEnvMaps, kUserSpec, kNothing, false, false, "T:Oak"},
      {"empty environment map cell", kEnvMaps, kNoSpec, kNothing, false, false, ""},
      {"empty environment map cell, update all", kEnvMaps, kNoSpec, kNothing, true, true, "4764"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuInput in = Input(c.type, c.hover);
    in.nothingSelected = c.selection == kNothing;
    in.deepSelection = c.selection == kDeep;
    in.selectionAccepts = c.selection == kAccepting;
    in.extended = c.extended;
    in.allowUpdateAll = c.updateAll;
    EXPECT_EQ(Describe(BuildMenuItems(in)), c.items);
  }
}

TEST(RenderLibraryMenu, SeparatorsTakeANumberAndItemsKeepTheirs) {
  MenuInput in = Input(RenderSpecFolder::kMaterials, kUserSpec);
  const std::vector<MenuItem> items = BuildMenuItems(in);
  std::vector<int> numbers;
  for (const MenuItem& item : items) numbers.push_back(item.number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(items[5].action, renderlib::MenuAction::kDelete);
}

}  // namespace

// The View menu marks the standard view that the window view shows, or the
// entry of the other views for a view of another kind.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/MenuState.h"
#include "display/view/View.h"
#include "ui/commands/ViewWindowMenus.h"

namespace {

std::map<short, bool> gMarks;

TEST(ViewMenuMarks, TheShownStandardViewIsMarked) {
  const MenuStateHooks saved = GetMenuStateHooks();
  MenuStateHooks hooks = saved;
  hooks.checkItem = [](short menu, short item, bool on) {
    if (menu == kViewMenuId) gMarks[item] = on;
  };
  SetMenuStateHooks(hooks);
  ViewClass* const shown = gWinView;
  gWinView = nullptr;
  EXPECT_FALSE(UpdateViewMenu()) << "no window view";
  ViewClass view;
  gWinView = &view;
  struct Case {
    int subtype;
    std::vector<short> marked;
  } cases[] = {{1, {3}}, {3, {5}}, {8, {10}}, {20, {18}}, {200, {18}}, {14, {}}, {0, {}}};
  for (const Case& c : cases) {
    gMarks.clear();
    view.subType = static_cast<std::uint8_t>(c.subtype);
    ASSERT_TRUE(UpdateViewMenu());
    std::vector<short> marked;
    for (const auto& [item, on] : gMarks)
      if (on) marked.push_back(item);
    EXPECT_EQ(marked, c.marked) << "subtype " << c.subtype;
    EXPECT_EQ(gMarks.size(), 9u) << "items 3 to 10 and 18 are all set";
  }
  gWinView = shown;
  SetMenuStateHooks(saved);
}

}  // namespace

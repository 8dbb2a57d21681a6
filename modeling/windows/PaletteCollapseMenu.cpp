#include "windows/PaletteCollapseMenu.h"

#include <cstdint>

#include "base/LanguageText.h"
#include "ui/PopupMenuBuilder.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::int32_t kCollapseMenuBase = 0;
constexpr std::uint32_t kTextMargins = 4621, kTextBorder = 4622;
constexpr std::uint32_t kTextCollapseTop = 4623;

}  // namespace

short RunCollapseMenu(const PaletteMenuState& state, short x, short y) {
  PopupMenuBuilder menu;
  menu.Begin(kCollapseMenuBase);
  menu.AddItem(1, LanguageText(kTextMargins).c_str());
  menu.AddItem(2, LanguageText(kTextBorder).c_str());
  for (int item = 1; item <= 2; ++item) {
    menu.EnableItem(item, state.enabled);
    if (state.enabled) menu.CheckItem(item, item == 1 ? state.style2 : state.style3);
  }
  menu.AddSeparator();
  const short marks[4] = {state.collapseTop, state.collapseRight, state.collapseBottom, state.collapseLeft};
  for (int i = 0; i < 4; ++i) {
    menu.AddItem(4 + i, LanguageText(kTextCollapseTop + static_cast<std::uint32_t>(i)).c_str());
    menu.CheckItem(4 + i, marks[i] ? 1 : 0);
  }
  const int chosen = menu.Track(GetViewWindowHandle(state.window), x, y, 0, nullptr);
  // Items 1 and 2 do nothing while they are disabled.
  if (chosen < 1 || chosen > 7 || chosen == 3 || (chosen <= 2 && !state.enabled)) return 0;
  return static_cast<short>(chosen);
}

#include "ui/commands/TextMenu.h"

#include <cstdint>

#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr std::uint32_t kFontsTitle = 1945;

// An item whose text is the same in every language.
void AddFixedText(zolMenu* menu, short menuId, short item, const char* text) {
  menu->AddItem(new zolMenuItem(MenuEntryText(text).c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId, item));
}

zolMenu* BuildTextSizeMenu() {
  const short m = kTextSizeMenuId;
  zolMenu* menu = NewMenu(m, 1928, "Size");
  AddMenuCommandRun(menu, m, 1, 9, 1929);
  menu->AddSeparator();
  AddMenuCommandRun(menu, m, 11, 15, 1938);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 17, 1943, "Size (User)");
  return menu;
}

zolMenu* BuildTextStyleMenu() {
  const short m = kTextStyleMenuId;
  zolMenu* menu = NewMenu(m, 1922, "Style");
  AddMenuCommand(menu, m, 1, 1923, "Style Plain");
  AddMenuCommand(menu, m, 2, 1924, "Style Bold");
  AddMenuCommand(menu, m, 3, 1925, "Style Italic");
  AddMenuCommand(menu, m, 4, 1926, "Style Underline");
  return menu;
}

}  // namespace

zolMenu* BuildEmptySubMenu(short menuId) { return NewMenu(menuId, kFontsTitle, "Font"); }

zolMenu* BuildTextMenu() {
  const short m = kTextMenuId;
  zolMenu* menu = NewMenu(m, 1789, "Text");
  menu->AddSubMenu(BuildEmptySubMenu(kTextFontMenuId));
  menu->AddSubMenu(BuildTextSizeMenu());
  menu->AddSubMenu(BuildTextStyleMenu());
  menu->AddSeparator();
  AddMenuCommand(menu, m, 5, 1790, "Lowercase");
  AddMenuCommand(menu, m, 6, 1791, "Uppercase");
  AddMenuCommand(menu, m, 7, 1792, "Title Caps");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 9, 2136, nullptr);
  AddMenuCommand(menu, m, 10, 288, nullptr);
  AddMenuCommand(menu, m, 11, 2137, nullptr);
  return menu;
}

void BuildLinearPrecisionMenu(zolMenu* menu, bool fractional) {
  const short m = kLinearPrecisionMenuId;
  if (fractional) {
    AddMenuCommand(menu, m, 1, 3270, "Linear None");
    static constexpr const char* kFractions[] = {"1/2", "1/4", "1/8", "1/16", "1/32", "1/64"};
    for (short item = 2; item <= 7; ++item) AddFixedText(menu, m, item, kFractions[item - 2]);
  } else {
    AddMenuCommandRun(menu, m, 1, 6, 2024);
    AddFixedText(menu, m, 7, ".xxxxxx");
  }
  menu->AddSeparator();
  AddMenuCommandRun(menu, m, 9, 11, 2030);
  AddMenuCommand(menu, m, 12, 5260, nullptr);
  AddMenuCommandRun(menu, m, 13, 16, 2033);
}

void BuildLinTolPrecisionMenu(zolMenu* menu) { AddMenuCommandRun(menu, kLinTolPrecisionMenuId, 1, 6, 2024); }

#include "ui/commands/FontMenus.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "cad_entities/misc/FontTable.h"
#include "ui/commands/DimensionMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr FileID kFactoryIni = 2;
constexpr FolderID kFactoryFolder = 2;
constexpr std::uint32_t kSelectFontText = 3160;
constexpr int kMostItems = 250;
// Item numbers are one byte and 255 is the dialog's: fonts past 254 have none.
constexpr int kLastFontItem = 254;

bool Listed(const FontTable::Entry& font, const FontMenuSettings& settings) {
  return !settings.onlyTrueType || font.trueType || font.inUse;
}

// The font's face, and "TT" in the right column for a TrueType font.
std::string FontItemText(const FontTable::Entry& font) {
  std::string text = MenuTextWithMnemonic(font.face);
  if (font.trueType) text += "\tTT";
  return text;
}

void AddItem(zolMenu* menu, short menuId, int item, const std::string& text) {
  menu->AddItem(new zolMenuItem(text.c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId, item));
}

}  // namespace

FontMenuSettings ReadFontMenuSettings() {
  FontMenuSettings settings;
  const char* name = FILE_GetIniFileName(kFactoryIni);
  const std::string path = name ? FILE_GetFolderPath(kFactoryFolder, name) : std::string();
  if (path.empty()) return settings;
  const IniFile ini(path, false);
  settings.maxItems = ini.GetUINT32("Fonts", "NumFontItemsInMenu", static_cast<std::uint16_t>(kMostItems));
  settings.onlyTrueType = ini.GetBool("Fonts", "OnlyShowTTFonts", false);
  return settings;
}

std::vector<int> FontMenuEntries(const FontMenuSettings& settings) {
  const int count = std::min(FontTable::Count(), kLastFontItem + 1);
  int budget = std::min(std::clamp(settings.maxItems, 1, kMostItems), FontTable::Count());
  std::vector<int> entries = {kSelectFontItem, kFontMenuSeparator};
  bool inUseListed = false;
  for (int i = 1; i < count && budget > 0; ++i) {
    const FontTable::Entry& font = *FontTable::At(i);
    if (!font.inUse || !Listed(font, settings)) continue;
    entries.push_back(i);
    inUseListed = true;
    --budget;
  }
  if (inUseListed && budget > 0) {
    entries.push_back(kFontMenuSeparator);
    --budget;
  }
  for (int i = 1; i < budget && i < count; ++i) {
    const FontTable::Entry& font = *FontTable::At(i);
    if (!font.inUse && Listed(font, settings)) entries.push_back(i);
  }
  entries.push_back(kFontMenuSeparator);
  entries.push_back(kSelectFontItem);
  return entries;
}

void BuildFontMenu(short menuId) {
  if (!gMenuBar) return;
  zolMenu* root = gMenuBar->GetMenu();
  zolMenu* menu = root->FindSubMenu(menuId);
  if (!menu) return;
  gMenuBar->RemoveItemsFrom(menuId, 1);
  const std::string selectFont = LanguageText(kSelectFontText);
  bool anyFont = false;
  for (int entry : FontMenuEntries(ReadFontMenuSettings())) {
    if (entry == kFontMenuSeparator) {
      menu->AddSeparator();
    } else if (entry == kSelectFontItem) {
      AddItem(menu, menuId, kSelectFontItem, selectFont);
    } else {
      AddItem(menu, menuId, entry, FontItemText(*FontTable::At(entry)));
      anyFont = true;
    }
  }
  GreyMenuCommands(menu, CurrentMenuCommandProbe());
  const short parentId = menuId == kDimFontMenuId ? kDimensionMenuId : kTextMenuId;
  if (zolMenu* parent = root->FindSubMenu(parentId)) {
    const int position = parent->FindSubMenuPosition(menu);
    if (position > 0) parent->EnableItem(position, anyFont ? 1 : 0);
  }
  if (menuId == kTextFontMenuId) UpdateTextMenuMarks();
}

void BuildFontMenus() {
  BuildFontMenu(kTextFontMenuId);
  BuildFontMenu(kDimFontMenuId);
}

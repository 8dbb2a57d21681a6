#include "ui/commands/PenMenu.h"

#include <cstdint>
#include <string>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "cad_entities/core/PenStyles.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/MenuPictures.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr short kPen = 134;
constexpr short kFillPattern = 147;
constexpr short kStyle = 187;
constexpr short kColor = 188;
constexpr short kWeight = 189;
constexpr short kPattern = 190;
constexpr short kArrow = 191;
constexpr short kFillColor = 192;
constexpr short kRemoveStyle = 207;
constexpr short kEditStyle = 208;
constexpr int kFirstUserStylePosition = 15;
constexpr int kUserStyleItemBase = 14;

constexpr int kArrowPictures[11] = {10060, 10061, 10062, 10063, 10065, 10064, 10066, 10067, 10083, 10084, 10085};
// The names of the arrowheads, by picture, then of the fill swatches.
constexpr std::uint32_t kArrowNames[11] = {6711, 6712, 6713, 6714, 6716, 6715, 6717, 6718, 6719, 6720, 6721};
constexpr int kFirstFillSwatch = 10102;
constexpr std::uint32_t kFirstSwatchName = 6722;

// Pen texts name colours, weights and styles that other places show as
// they are; in this menu they take a mnemonic.
std::string ItemText(std::uint32_t textId) {
  const std::string text = LanguageText(textId);
  return text.find('&') == std::string::npos ? MenuTextWithMnemonic(text) : text;
}

void AddPenItem(zolMenu* menu, short menuId, short item, std::uint32_t textId) {
  menu->AddItem(new zolMenuItem(ItemText(textId).c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId,
                                item));
}

// A picture item, named as well so that it can be read and chosen by key.
void AddBitmap(zolMenu* menu, short menuId, short item, int picture, std::uint32_t textId) {
  auto* entry = new zolBitmapItem(picture, menuId * 256 + item, MenuCommandCallback, menuId, item);
  entry->SetText(ItemText(textId).c_str());
  if (const MenuPictureData* data = FindMenuPicture(picture)) entry->SetPicture(data->png, data->size);
  menu->AddBitmapItem(entry);
}

void AddRange(zolMenu* menu, short menuId, short first, short last, std::uint32_t firstText) {
  for (short item = first; item <= last; ++item)
    AddPenItem(menu, menuId, item, firstText + static_cast<std::uint32_t>(item - first));
}


zolMenu* BuildPenStyleMenu() {
  zolMenu* menu = NewMenu(kStyle, 5202, "Pen Style");
  AddPenItem(menu, kStyle, 1, 3594);
  menu->AddSubMenu(NewMenu(kRemoveStyle, 5200, "Remove Pen Style"));
  menu->AddSubMenu(NewMenu(kEditStyle, 5201, "Edit Pen Style"));
  menu->EnableItem(2, 0);
  menu->EnableItem(3, 0);
  menu->AddSeparator();
  AddRange(menu, kStyle, 5, 13, 4781);
  menu->AddSeparator();
  return menu;
}

zolMenu* BuildColorMenu(short menuId, std::uint32_t title, const char* titleName, std::uint32_t firstText,
                        std::uint32_t moreText) {
  zolMenu* menu = NewMenu(menuId, title, titleName);
  AddRange(menu, menuId, 1, 8, firstText);
  menu->AddSeparator();
  AddPenItem(menu, menuId, 10, moreText);
  return menu;
}

zolMenu* BuildPenWeightMenu() {
  zolMenu* menu = NewMenu(kWeight, 1896, "Pen Weight");
  AddRange(menu, kWeight, 1, 8, 1897);
  menu->AddSeparator();
  AddRange(menu, kWeight, 10, 13, 1905);
  menu->AddSeparator();
  AddPenItem(menu, kWeight, 15, 1909);
  return menu;
}

zolMenu* BuildLinePatternMenu() {
  zolMenu* menu = NewMenu(kPattern, 1882, "Line Pattern");
  AddRange(menu, kPattern, 1, 11, 1883);
  menu->AddSeparator();
  AddPenItem(menu, kPattern, 13, 1894);
  return menu;
}

zolMenu* BuildArrowStyleMenu() {
  zolMenu* menu = NewMenu(kArrow, 1880, "Arrow Style");
  AddArrowheadItems(menu, kArrow);
  return menu;
}

zolMenu* BuildFillPatternMenu() {
  zolMenu* menu = NewMenu(kFillPattern, 1876, "Fill Pattern");
  AddPenItem(menu, kFillPattern, 1, 1877);
  for (short item = 2; item <= 9; ++item)
    AddBitmap(menu, kFillPattern, item, kFirstFillSwatch + item - 2, kFirstSwatchName + static_cast<std::uint32_t>(item - 2));
  menu->AddSeparator();
  AddPenItem(menu, kFillPattern, 11, 1878);
  return menu;
}

// An item named by a user's pen style rather than by a language text.
void AddStyleItem(zolMenu* menu, short menuId, short item, const std::string& name) {
  menu->AddItem(new zolMenuItem(MenuTextWithMnemonic(name).c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId, item));
}

void EmptyMenu(zolMenu* menu) {
  while (menu && menu->DeleteItem(1)) {
  }
}

}  // namespace

void AddArrowheadItems(zolMenu* menu, short menuId) {
  for (short item = 1; item <= 11; ++item) AddBitmap(menu, menuId, item, kArrowPictures[item - 1], kArrowNames[item - 1]);
}

zolMenu* BuildPenMenu() {
  zolMenu* menu = NewMenu(kPen, 1784, "Pen");
  menu->AddSubMenu(BuildPenStyleMenu());
  menu->AddSubMenu(BuildColorMenu(kColor, 1911, "Pen Color", 1912, 1920));
  menu->AddSubMenu(BuildPenWeightMenu());
  menu->AddSubMenu(BuildLinePatternMenu());
  menu->AddSeparator();
  menu->AddSubMenu(BuildArrowStyleMenu());
  AddPenItem(menu, kPen, 6, 1785);
  AddPenItem(menu, kPen, 7, 1786);
  AddPenItem(menu, kPen, 8, 1787);
  menu->AddSeparator();
  menu->AddSubMenu(BuildFillPatternMenu());
  menu->AddSubMenu(BuildColorMenu(kFillColor, 1865, "Fill Color", 1866, 1874));
  AddPenItem(menu, kPen, 12, 3158);
  AddPenItem(menu, kPen, 13, 3159);
  return menu;
}

void RebuildUserPenStyleItems() {
  if (!gMenuBar || !gPenStyles) return;
  gMenuBar->RemoveItemsFrom(kStyle, kFirstUserStylePosition);
  zolMenu* styles = gMenuBar->GetMenu()->FindSubMenu(kStyle);
  if (!styles) return;
  const int defined = gPenStyles->GetDefinedCount();
  for (int k = 1; k <= gPenStyles->GetCount(); ++k) {
    const PenStyle* s = gPenStyles->GetStyle(k);
    if (s && s->defined == 0) AddStyleItem(styles, kStyle, static_cast<short>(kUserStyleItemBase + k), s->name);
  }
  zolMenu* remove = styles->GetSubMenu(2);
  zolMenu* edit = styles->GetSubMenu(3);
  EmptyMenu(remove);
  EmptyMenu(edit);
  styles->EnableItem(2, 0);
  styles->EnableItem(3, 0);
  if (!remove || !edit || gPenStyles->GetUserStyleCount() == 0) return;
  for (int r = defined + 1; r <= gPenStyles->GetCount(); ++r) {
    const PenStyle* s = gPenStyles->GetStyle(r);
    if (!s || s->defined != 0) continue;
    const auto n = static_cast<short>(r - defined);
    AddStyleItem(remove, kRemoveStyle, n, s->name);
    AddStyleItem(edit, kEditStyle, n, s->name);
  }
  styles->EnableItem(2, 1);
  styles->EnableItem(3, 1);
}

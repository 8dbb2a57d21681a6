#include "ui/commands/PenMenu.h"

#include <cstdint>
#include <string>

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
constexpr int kFirstFillSwatch = 10102;

void AddBitmap(zolMenu* menu, short menuId, short item, int picture) {
  auto* entry = new zolBitmapItem(picture, menuId * 256 + item, MenuCommandCallback, menuId, item);
  if (const MenuPictureData* data = FindMenuPicture(picture)) entry->SetPicture(data->png, data->size);
  menu->AddBitmapItem(entry);
}

void AddRange(zolMenu* menu, short menuId, short first, short last, std::uint32_t firstText,
              const char* const* names) {
  for (short item = first; item <= last; ++item)
    AddMenuCommand(menu, menuId, item, firstText + static_cast<std::uint32_t>(item - first), names[item - first]);
}

constexpr const char* kColorNames[8] = {"Black", "White", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta"};

zolMenu* BuildPenStyleMenu() {
  zolMenu* menu = NewMenu(kStyle, 5202, "Pen Style");
  AddMenuCommand(menu, kStyle, 1, 3594, "Pen Styles...");
  menu->AddSubMenu(NewMenu(kRemoveStyle, 5200, "Remove Pen Style"));
  menu->AddSubMenu(NewMenu(kEditStyle, 5201, "Edit Pen Style"));
  menu->EnableItem(2, 0);
  menu->EnableItem(3, 0);
  menu->AddSeparator();
  static constexpr const char* kStyleNames[9] = {"Style 1", "Style 2", "Style 3", "Style 4", "Style 5",
                                                 "Style 6", "Style 7", "Style 8", "Style 9"};
  AddRange(menu, kStyle, 5, 13, 4781, kStyleNames);
  menu->AddSeparator();
  return menu;
}

zolMenu* BuildColorMenu(short menuId, std::uint32_t title, const char* titleName, std::uint32_t firstText,
                        std::uint32_t moreText, const char* moreName) {
  zolMenu* menu = NewMenu(menuId, title, titleName);
  AddRange(menu, menuId, 1, 8, firstText, kColorNames);
  menu->AddSeparator();
  AddMenuCommand(menu, menuId, 10, moreText, moreName);
  return menu;
}

zolMenu* BuildPenWeightMenu() {
  zolMenu* menu = NewMenu(kWeight, 1896, "Pen Weight");
  static constexpr const char* kNames[8] = {"Weight 1", "Weight 2", "Weight 3", "Weight 4",
                                            "Weight 5", "Weight 6", "Weight 7", "Weight 8"};
  AddRange(menu, kWeight, 1, 8, 1897, kNames);
  menu->AddSeparator();
  static constexpr const char* kWidths[4] = {"1 Pixel", "2 Pixels", "3 Pixels", "4 Pixels"};
  AddRange(menu, kWeight, 10, 13, 1905, kWidths);
  menu->AddSeparator();
  AddMenuCommand(menu, kWeight, 15, 1909, "Weight (More)...");
  return menu;
}

zolMenu* BuildLinePatternMenu() {
  zolMenu* menu = NewMenu(kPattern, 1882, "Line Pattern");
  static constexpr const char* kNames[11] = {"Pattern 0", "Pattern 1", "Pattern 2", "Pattern 3",
                                             "Pattern 4", "Pattern 5", "Pattern 6", "Pattern 7",
                                             "Pattern 8", "Pattern 9", "Pattern 10"};
  AddRange(menu, kPattern, 1, 11, 1883, kNames);
  menu->AddSeparator();
  AddMenuCommand(menu, kPattern, 13, 1894, "Pattern (More)...");
  return menu;
}

zolMenu* BuildArrowStyleMenu() {
  zolMenu* menu = NewMenu(kArrow, 1880, "Arrow Style");
  for (short item = 1; item <= 11; ++item) AddBitmap(menu, kArrow, item, kArrowPictures[item - 1]);
  return menu;
}

zolMenu* BuildFillPatternMenu() {
  zolMenu* menu = NewMenu(kFillPattern, 1876, "Fill Pattern");
  AddMenuCommand(menu, kFillPattern, 1, 1877, "No Fill");
  for (short item = 2; item <= 9; ++item) AddBitmap(menu, kFillPattern, item, kFirstFillSwatch + item - 2);
  menu->AddSeparator();
  AddMenuCommand(menu, kFillPattern, 11, 1878, "Fill Pattern (More)...");
  return menu;
}

// An item named by a user's pen style rather than by a language text.
void AddStyleItem(zolMenu* menu, short menuId, short item, const std::string& name) {
  menu->AddItem(new zolMenuItem(name.c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId, item));
}

void EmptyMenu(zolMenu* menu) {
  while (menu && menu->DeleteItem(1)) {
  }
}

}  // namespace

zolMenu* BuildPenMenu() {
  zolMenu* menu = NewMenu(kPen, 1784, "Pen");
  menu->AddSubMenu(BuildPenStyleMenu());
  menu->AddSubMenu(BuildColorMenu(kColor, 1911, "Pen Color", 1912, 1920, "Color (More)..."));
  menu->AddSubMenu(BuildPenWeightMenu());
  menu->AddSubMenu(BuildLinePatternMenu());
  menu->AddSeparator();
  menu->AddSubMenu(BuildArrowStyleMenu());
  AddMenuCommand(menu, kPen, 6, 1785, "Arrow at Start");
  AddMenuCommand(menu, kPen, 7, 1786, "Arrow at End");
  AddMenuCommand(menu, kPen, 8, 1787, "Arrow Size...");
  menu->AddSeparator();
  menu->AddSubMenu(BuildFillPatternMenu());
  menu->AddSubMenu(BuildColorMenu(kFillColor, 1865, "Fill Color", 1866, 1874, "Fill Color (More)..."));
  AddMenuCommand(menu, kPen, 12, 3158, "Hatch Dialog...");
  AddMenuCommand(menu, kPen, 13, 3159, "Hatch Now");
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
  if (!remove || !edit || gPenStyles->GetTrailingEmptyCount() == 0) return;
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

/*
 * Builds the pen sub-menus of the context menu and routes their choices to the pen commands. Each
 * Add function fills a zolMenu in a fixed order, asks Shared whether the targets agree on a value,
 * checks the matching entry and passes the menu to Attach. Marking goes by position and choices go
 * by item number, so the order of entries and the numbering constants must change together. Table
 * entries after the defined pen styles are the user styles, and both directions of the numbering
 * count from DefinedCount.
 */
#include "cad_entities/core/commands/ContextPenMenus.h"

#include <cstdint>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "drafting/LinePattern.h"
#include "drafting/PenWeights.h"
#include "math/MathUtil.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr std::uint32_t kTextPenStyleTitle = 5202, kTextPenStylesDialog = 3594;
// The nine built-in style names are consecutive texts, 4781 to 4789; the four width names likewise
// run from 1905 to 1908.
constexpr std::uint32_t kTextRemoveTitle = 5200, kTextEditTitle = 5201, kTextFirstBuiltIn = 4781;
constexpr std::uint32_t kTextWeightTitle = 1896, kTextFirstWidth = 1905, kTextOtherWeight = 1909;
constexpr std::uint32_t kTextPatternTitle = 1882, kTextPatternDialog = 1894;
constexpr int kBuiltInItems = 9;
constexpr int kFirstBuiltInItem = 5;
constexpr int kTableWeights = 8;
// Items and positions agree in the weight menu: 1 to 8 are the table weights, 9 a separator, 10 to
// 13 the widths, 14 a separator and 15 the other-weight item.
constexpr int kFirstWidthItem = 10, kOtherWeightItem = 15;
constexpr int kLastPattern = 10, kPatternDialogItem = 13;

// Item 5 of menu 43 gets the number 43 * 256 + 5 = 11013. The item has to stay below 256, or the
// number would run into those of the next menu.
void Add(zolMenu* menu, int menuId, int item, const std::string& text) {
  menu->AddItem(new zolMenuItem(text.c_str(), menuId * 256 + item, 0, 0, nullptr, 0, 0));
}

// Takes a position counted from 1, separators and sub-menus included, not an item number. A
// position without an item marks nothing.
void Mark(zolMenu* menu, int position, bool on = true) {
  if (zolMenuItem* item = menu->GetItem(position)) item->SetChecked(on ? 1 : 0);
}

void Attach(PopupMenuBuilder& builder, zolMenu* menu) {
  // A sub-menu the native menu refused still belongs to the pop-up.
  if (!builder.AddSubMenu(menu) && !menu->GetParent()) delete menu;
}

int DefinedCount() { return gPenStyles ? gPenStyles->GetDefinedCount() : 0; }

// False also without a table or for a missing entry, so callers may read the style's name once
// this has answered true.
bool IsUserStyle(int index) {
  const PenStyle* style = gPenStyles ? gPenStyles->GetStyle(index) : nullptr;
  return style && style->defined == 0;
}

// Items count from the first entry after the defined styles: with 9 defined styles, table entry 11
// becomes item 2. Without a style table the menu comes back empty but not null, so it still fills
// its position in the pen-style menu.
zolMenu* UserStyleMenu(int menuId, std::uint32_t title) {
  auto* menu = new zolMenu(LanguageText(title).c_str(), menuId * 256);
  if (!gPenStyles) return menu;
  const int d = DefinedCount();
  for (int i = d + 1; i <= gPenStyles->GetCount(); ++i)
    if (IsUserStyle(i)) Add(menu, menuId, i - d, gPenStyles->GetStyle(i)->name);
  return menu;
}

// The value every target shares; false when they differ.
template <class Get>
bool Shared(const ContextTargets& targets, Get get, decltype(get(nullptr))* value) {
  // No targets share nothing. When the answer is false, value may already hold the first target's
  // value and must not be used.
  if (targets.empty()) return false;
  *value = get(targets.front());
  for (const EntData* e : targets)
    if (!(get(e) == *value)) return false;
  return true;
}

}  // namespace

zolMenu* AddRemovePenStyleMenu() { return UserStyleMenu(ContextMenuId::kRemovePenStyle, kTextRemoveTitle); }
zolMenu* AddEditPenStyleMenu() { return UserStyleMenu(ContextMenuId::kEditPenStyle, kTextEditTitle); }

int PenStyleItemPosition(int style) {
  const int d = DefinedCount();
  // Four entries come before the built-in styles: the dialog item, two sub-menus and a separator.
  // Style 3 is therefore at position 7. With 9 defined styles, style 11 is the second user style,
  // at 14 + 2 = 16. A defined style past the ninth has no entry and gives 0.
  if (style >= 1 && style <= d && style <= kBuiltInItems) return style + 4;
  if (style > d && gPenStyles && style <= gPenStyles->GetCount()) return 14 + (style - d);
  return 0;
}

void AddPenStyleMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  if (targets.empty()) return;
  using ContextMenuId::kPenStyle;
  auto* menu = new zolMenu(LanguageText(kTextPenStyleTitle).c_str(), kPenStyle * 256);
  Add(menu, kPenStyle, 1, LanguageText(kTextPenStylesDialog));
  menu->AddSubMenu(AddRemovePenStyleMenu());
  menu->AddSubMenu(AddEditPenStyleMenu());
  const bool anyUser = gPenStyles && gPenStyles->GetUserStyleCount() > 0;
  // Positions 2 and 3 are the remove and edit sub-menus just added; they are greyed while there is
  // no user style to name.
  for (int position : {2, 3})
    menu->EnableItem(position, anyUser ? 1 : 0);
  menu->AddSeparator();
  for (int i = 0; i < kBuiltInItems; ++i)
    Add(menu, kPenStyle, kFirstBuiltInItem + i, LanguageText(kTextFirstBuiltIn + static_cast<std::uint32_t>(i)));
  menu->AddSeparator();
  if (gPenStyles) {
    const int d = DefinedCount();
    // Counting starts at entry d with k = 0, and k advances over skipped entries too, so item 15 +
    // k is entry d + k, as OnPenStyleMenu expects. With d = 9, entry 11 is item 17.
    for (int i = d, k = 0; i <= gPenStyles->GetCount(); ++i, ++k)
      if (IsUserStyle(i)) Add(menu, kPenStyle, kFirstUserStyleItem + k, gPenStyles->GetStyle(i)->name);
  }
  int style = 0;
  if (Shared(targets, [](const EntData* e) { return static_cast<int>(e->Header.Pen.GetStyleIndex()); }, &style))
    if (const int position = PenStyleItemPosition(style)) Mark(menu, position);
  Attach(builder, menu);
}

void AddWeightMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  if (targets.empty()) return;
  using ContextMenuId::kPenWeight;
  auto* menu = new zolMenu(LanguageText(kTextWeightTitle).c_str(), kPenWeight * 256);
  for (int i = 1; i <= kTableWeights; ++i) {
    const char* name = GetPenWeightName(static_cast<std::int16_t>(i), nullptr, 0);
    Add(menu, kPenWeight, i, name ? name : "");
    // A nameless weight keeps a disabled blank entry, so that the later positions do not shift.
    if (!name) menu->EnableItem(i, 0);
  }
  menu->AddSeparator();
  for (int i = 0; i < 4; ++i)
    Add(menu, kPenWeight, kFirstWidthItem + i, LanguageText(kTextFirstWidth + static_cast<std::uint32_t>(i)));
  menu->AddSeparator();
  Add(menu, kPenWeight, kOtherWeightItem, LanguageText(kTextOtherWeight));
  float w = 0;
  if (Shared(targets, [](const EntData* e) { return e->Header.Pen.GetWeight(); }, &w)) {
    int marked = 0;
    // A weight of zero or less is compared with the table by its negated value; a positive one is
    // a width. A shared 2.0 matches i = 1 and marks item 11, and a value found in neither group
    // marks the other-weight item.
    if (w <= 0)
      for (int i = 1; i <= kTableWeights && !marked; ++i)
        if (IsPenWeight(static_cast<std::int16_t>(i), -w)) marked = i;
    for (int i = 0; i < 4 && !marked; ++i)
      if (!MathDiffersF(w, static_cast<float>(i + 1))) marked = kFirstWidthItem + i;
    Mark(menu, marked ? marked : kOtherWeightItem);
  }
  Attach(builder, menu);
}

void AddLinePatternMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  if (targets.empty()) return;
  using ContextMenuId::kLinePattern;
  auto* menu = new zolMenu(LanguageText(kTextPatternTitle).c_str(), kLinePattern * 256);
  int patterns = 0;
  for (int p = 0; p <= kLastPattern; ++p) {
    char name[32] = {}, picture[19] = {};
    // The list ends at the first pattern without a name. With 5 patterns the separator is at
    // position 6 and the dialog item at 7, though its item number is still 13.
    if (!LinePattern::GetName(p, name, picture)) break;
    Add(menu, kLinePattern, p + 1, std::string(name) + " " + picture);
    ++patterns;
  }
  menu->AddSeparator();
  Add(menu, kLinePattern, kPatternDialogItem, LanguageText(kTextPatternDialog));
  int pattern = 0;
  if (Shared(targets, [](const EntData* e) { return static_cast<int>(e->Header.Pen.GetPattern()); }, &pattern)) {
    // Positions follow the pattern numbers only while every pattern is there;
    // the dialog item stands last, after the separator.
    if (pattern < patterns)
      Mark(menu, pattern + 1);
    else if (pattern > kLastPattern || patterns == kLastPattern + 1)
      Mark(menu, menu->GetItemCount());
  }
  Attach(builder, menu);
}

void OnPenStyleMenu(int item) {
  if (item < kFirstUserStyleItem) {
    PenStyleCommand(static_cast<short>(item));
    return;
  }
  // User style k is table entry d + k, whatever the number of defined styles.
  const int style = DefinedCount() + (item - kFirstUserStyleItem);
  // The upper bound keeps style - 1 within a byte. Item 17 with 9 defined styles is style 11 and
  // is applied as 10.
  if (style >= 1 && style <= 255 && IsUserStyle(style)) ApplyPenStyle(static_cast<std::uint8_t>(style - 1));
}

void OnContextPenMenu(int menuId, int item) {
  switch (menuId) {
    case ContextMenuId::kPenStyle: OnPenStyleMenu(item); break;
    case ContextMenuId::kRemovePenStyle: RemovePenStyleCommand(static_cast<short>(item)); break;
    case ContextMenuId::kEditPenStyle: EditPenStyleCommand(static_cast<short>(item)); break;
    case ContextMenuId::kPenWeight: PenWeightCommand(static_cast<short>(item)); break;
    case ContextMenuId::kLinePattern: LinePatternCommand(static_cast<short>(item)); break;
    default: break;
  }
}

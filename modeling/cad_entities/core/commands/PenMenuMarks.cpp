#include "cad_entities/core/commands/PenMenuMarks.h"

#include <cmath>

#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "ui/commands/PenMenu.h"
#include "ui/commands/PopUpClass.h"

namespace {

constexpr float kTolerance = 1e-4f;

constexpr RGBColor kItemColors[8] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {255, 255, 0},
                                     {0, 255, 0},   {0, 255, 255},   {0, 0, 255},   {255, 0, 255}};
constexpr std::uint8_t kItemPatterns[9] = {0, 1, 4, 8, 27, 28, 26, 11, 14};
constexpr short kOtherColorItem = 10;
constexpr short kOtherPatternItem = 11;

void CheckGroup(short menu, std::initializer_list<short> items, short checked) {
  for (const short item : items) MenuCheckItem(menu, item, item == checked);
}

void MarkColor(short menu, const RGBColor& color, bool mixed) {
  CheckGroup(menu, {1, 2, 3, 4, 5, 6, 7, 8, 10}, mixed ? 0 : ColorMenuItem(color));
}

void MarkWeight(float w, bool mixed) {
  if (mixed) {
    CheckGroup(kPenWeightMenuId, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15}, 0);
    return;
  }
  bool found = false;
  for (short item = 1; item <= PEN_MAX_WTS; ++item) {
    const bool on = !found && w <= 0 && IsPenWeight(item, -w);
    found = found || on;
    MenuCheckItem(kPenWeightMenuId, item, on);
  }
  for (short item = 10; item <= 13; ++item) {
    const bool on = !found && std::fabs(w - static_cast<float>(item - 9)) < kTolerance;
    found = found || on;
    MenuCheckItem(kPenWeightMenuId, item, on);
  }
  MenuCheckItem(kPenWeightMenuId, short{15}, !found);
}

void MarkPattern(std::uint8_t pattern, bool mixed) {
  for (short item = 1; item <= 11; ++item) MenuCheckItem(kLinePatternMenuId, item, !mixed && pattern == item - 1);
  MenuCheckItem(kLinePatternMenuId, short{13}, !mixed && pattern >= 11);
}

void MarkStyles(const Pen& pen, bool mixed) {
  RebuildUserPenStyleItems();
  const int s = mixed ? 0 : pen.GetStyleIndex();
  const int defined = gPenStyles->GetDefinedCount();
  for (int k = 1; k <= defined && k <= PenStyles::kBuiltInCount; ++k)
    MenuCheckItem(kPenStyleMenuId, static_cast<short>(k + 4), k == s);
  for (int k = defined + 1; k <= gPenStyles->GetCount(); ++k)
    if (gPenStyles->GetStyle(k)->defined == 0)
      MenuCheckItem(kPenStyleMenuId, static_cast<short>(14 + k), k == s);
}

bool Differs(float a, float b) { return a != b; }

}  // namespace

// The colour table's first nine entries are fixed, so the eight colours of
// the menus are found by their values; grey (entry 6) and every other
// colour show as "more".
short ColorMenuItem(RGBColor color) {
  for (short i = 0; i < 8; ++i)
    if (kItemColors[i] == color) return static_cast<short>(i + 1);
  return kOtherColorItem;
}

short FillPatternMenuItem(std::uint8_t pattern) {
  for (short i = 0; i < 9; ++i)
    if (kItemPatterns[i] == pattern) return static_cast<short>(i + 1);
  return kOtherPatternItem;
}

bool ColorOfMenuItem(short item, RGBColor* color) {
  if (item < 1 || item > 8) return false;
  if (color) *color = kItemColors[item - 1];
  return true;
}

int FillPatternOfMenuItem(short item) { return item >= 1 && item <= 9 ? kItemPatterns[item - 1] : -1; }

void UpdatePenMenus(const Pen* pen, const RGBColor* fillColor, const std::uint8_t* fillPattern,
                    std::uint32_t parts, std::uint32_t mixed) {
  if (!gPenStyles) return;
  if (!pen && globals) pen = &globals->DefaultPen;
  RGBColor fill = fillColor ? *fillColor : (globals ? globals->GetDefaultFillColor() : RGBColor{});
  const std::uint8_t pattern = fillPattern ? *fillPattern : gDefaultFillPattern;
  if (pen) {
    if (parts & PenPart::kArrowShown) {
      MenuCheckItem(kPenMenuId, short{6}, !(mixed & PenMixed::kStartShown) && pen->GetFlag2());
      MenuCheckItem(kPenMenuId, short{7}, !(mixed & PenMixed::kEndShown) && pen->GetFlag3());
    }
    if (parts & PenPart::kColor) MarkColor(kPenColorMenuId, pen->GetColor(), mixed & PenMixed::kColor);
    if (parts & PenPart::kWeight) MarkWeight(pen->GetWeight(), mixed & PenMixed::kWeight);
    if (parts & PenPart::kArrowStyle)
      CheckGroup(kArrowStyleMenuId, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                 (mixed & PenMixed::kArrowStyle) ? 0 : pen->GetValue2());
    if (parts & PenPart::kPattern) MarkPattern(pen->GetPattern(), mixed & PenMixed::kPattern);
  }
  if (parts & PenPart::kFillColor) MarkColor(kFillColorMenuId, fill, mixed & PenMixed::kFillColor);
  if (parts & PenPart::kFillPattern)
    CheckGroup(kFillPatternMenuId, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
               (mixed & PenMixed::kFillPattern) ? 0 : FillPatternMenuItem(pattern));
  if (pen) MarkStyles(*pen, mixed & PenMixed::kStyle);
}

void UpdatePenMenusForPen(Pen pen) { UpdatePenMenus(&pen, nullptr, nullptr, PenPart::kAll, 0); }

Pen* GetSelectionCurvePen(short* isDefault, std::uint32_t* mixed) {
  EntData* first = FirstSelectedEntity(true);
  if (!first) {
    if (isDefault) *isDefault = 1;
    return globals ? &globals->DefaultPen : nullptr;
  }
  if (isDefault) *isDefault = 0;
  const Pen& p = first->Header.Pen;
  if (mixed && gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (!IsShownSelected(x)) continue;
      const Pen& q = x->Header.Pen;
      if (q.GetStyleIndex() != p.GetStyleIndex()) *mixed |= PenMixed::kStyle;
      if (!(q.GetColor() == p.GetColor())) *mixed |= PenMixed::kColor;
      if (Differs(q.GetWeight(), p.GetWeight())) *mixed |= PenMixed::kWeight;
      if (q.GetValue2() != p.GetValue2()) *mixed |= PenMixed::kArrowStyle;
      if (q.GetPattern() != p.GetPattern()) *mixed |= PenMixed::kPattern;
      if (q.GetFlag2() != p.GetFlag2()) *mixed |= PenMixed::kStartShown;
      if (q.GetFlag3() != p.GetFlag3()) *mixed |= PenMixed::kEndShown;
    }
  }
  return &first->Header.Pen;
}

Pen* GetWeightEntityPen(short* isDefault) {
  if (EntData* x = FirstSelectedWeightEntity()) {
    if (isDefault) *isDefault = 0;
    return &x->Header.Pen;
  }
  if (isDefault) *isDefault = 1;
  return globals ? &globals->DefaultPen : nullptr;
}

void RefreshPenPalettes(short reselect) {
  std::uint32_t mixed = 0;
  short isDefault = 1;
  Pen* pen = GetSelectionCurvePen(&isDefault, &mixed);
  if (isDefault) pen = GetWeightEntityPen(&isDefault);
  if (isDefault) pen = GetCurrentPen(&isDefault);
  RGBColor fill;
  std::uint8_t pattern = 0;
  GetFillState(&fill, &pattern, nullptr, &mixed);
  UpdatePenMenus(pen, &fill, &pattern, PenPart::kAll, mixed);

  PopUpClass* palette = nullptr;
  if (PopUpClass::Find(kPenColorPalette, &palette) && palette && palette->IsShown) {
    if (reselect && pen && ColorPalette::Exists()) {
      const int entry = ColorPalette::FindColor(pen->GetColor(), -1, 0);
      if (entry >= 0) palette->SetSelection(static_cast<short>(entry < palette->GetNumItems() ? entry : -1));
    }
    palette->Draw(2, -1, -1);
  }
  palette = nullptr;
  if (PopUpClass::Find(kFillColorPalette, &palette) && palette && palette->IsShown) {
    if (reselect && ColorPalette::Exists()) {
      const int entry = ColorPalette::FindColor(fill, -1, 0);
      if (entry >= 0 && entry < palette->GetNumItems()) palette->SetSelection(static_cast<short>(entry));
    }
    palette->Draw(2, -1, -1);
  }
  palette = nullptr;
  if (PopUpClass::Find(kFillPatternPaletteId, &palette) && palette && palette->IsShown) palette->Draw(2, -1, -1);
}

#include "ui/commands/TextMenuCommands.h"

#include <cmath>
#include <cstdint>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntFonts.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "display/view/View.h"
#include "display/Win2D.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/TextMenu.h"

namespace {

constexpr short kOtherSizeItem = 17;
constexpr std::uint32_t kOtherSizeText = 1943;
constexpr double kPointsPerInch = 72.0;
constexpr struct {
  short item;
  int points;
} kSizes[] = {{1, 8},   {2, 9},   {3, 10},  {4, 11},  {5, 12},  {6, 14},  {7, 18},
              {8, 24},  {9, 36},  {11, 48}, {12, 60}, {13, 72}, {14, 96}, {15, 144}};
constexpr std::uint8_t kStyleBits[] = {0, kFontBold, kFontItalic, kFontUnderline};

// Model units a screen pixel of the current view spans; one model unit
// spans 72 pixels without a view.
double ModelPerPixel() {
  if (gCurView) {
    const int width = gCurView->screenRight - gCurView->screenLeft;
    const double model = gCurView->ModelWindowWidth();
    if (width > 0 && model > 0 && std::isfinite(model)) return model / width;
  }
  return 1.0 / kPointsPerInch;
}

// A size in points becomes the style's height: that many pixels of the view.
void SetTextSize(double points) {
  if (!globals || !(points > 0) || !std::isfinite(points)) return;
  globals->SetDefaultTextHeight(points, 1.0 / ModelPerPixel());
  globals->DefaultTextStyle.pixelSize = TextSizeItemOf(points);
}

double CurrentPoints() { return globals ? globals->DefaultTextStyle.height / ModelPerPixel() : 0; }

void AskTextSize() {
  double value = std::round(CurrentPoints());
  if (RunSizeEntryDlg(&value, "", LanguageText(kOtherSizeText).c_str()) != 1) return;
  // A negative size is a length in inches.
  SetTextSize(value >= 0 ? value : -value * kPointsPerInch);
}

void SetStyle(short item) {
  if (!globals || item < 1 || item > 4) return;
  const std::uint8_t bits = globals->GetDefaultTextStyle();
  globals->SetDefaultTextStyle(item == 1 ? 0 : static_cast<std::uint8_t>(bits ^ kStyleBits[item - 1]));
}

}  // namespace

int TextSizeItemPoints(short item) {
  for (const auto& s : kSizes)
    if (s.item == item) return s.points;
  return 0;
}

short TextSizeItemOf(double points) {
  for (const auto& s : kSizes)
    if (std::fabs(points - s.points) < 0.05) return s.item;
  return 0;
}

short CurrentTextFont() {
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      short font = -1;
      if (entity && entity->Header.Selected && !entity->Header.Deleted && GetEntityFont(entity, &font)) return font;
    }
  return globals ? globals->GetDefaultTextFont() : -1;
}

bool TextMenuItemBuilt(short menuId, short item) {
  switch (menuId) {
    case kTextFontMenuId: return item >= 1 && item < kSelectFontItem;
    case kTextSizeMenuId: return TextSizeItemPoints(item) > 0 || item == kOtherSizeItem;
    case kTextStyleMenuId: return item >= 1 && item <= 4;
    default: return false;
  }
}

void TextMenuCommand(short menuId, short item) {
  if (!globals || !TextMenuItemBuilt(menuId, item)) return;
  if (menuId == kTextFontMenuId) {
    // The menu is not rebuilt here, inside the call of one of its own items:
    // the font moves up among the fonts in use when the menus are next
    // refreshed for the document.
    if (const FontTable::Entry* font = FontTable::At(item)) globals->SetDefaultTextFont(font->id);
  } else if (menuId == kTextSizeMenuId) {
    if (item == kOtherSizeItem)
      AskTextSize();
    else
      SetTextSize(TextSizeItemPoints(item));
  } else {
    SetStyle(item);
  }
  UpdateTextMenuMarks();
}

void UpdateTextMenuMarks() {
  if (!globals) return;
  const short font = CurrentTextFont();
  for (int i = 1; i < FontTable::Count() && i < kSelectFontItem; ++i)
    MenuCheckItem(kTextFontMenuId, static_cast<short>(i), FontTable::At(i)->id == font);
  // The size mark follows the height as the current view shows it.
  const short size = TextSizeItemOf(CurrentPoints());
  for (const auto& s : kSizes) MenuCheckItem(kTextSizeMenuId, s.item, s.item == size);
  MenuCheckItem(kTextSizeMenuId, kOtherSizeItem, TextSizeItemPoints(size) == 0);
  const std::uint8_t bits = globals->GetDefaultTextStyle();
  MenuCheckItem(kTextStyleMenuId, 1, bits == 0);
  for (short item = 2; item <= 4; ++item) MenuCheckItem(kTextStyleMenuId, item, (bits & kStyleBits[item - 1]) != 0);
}

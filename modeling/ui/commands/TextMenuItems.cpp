/*
 * Translates item numbers of the font, style and size menus into the values they stand for, and
 * back. Items index fixed tables, so the order of a table must match the order of its menu.
 * Heights are in inches: point sizes are divided by 72, and presets depend on the document unit at
 * the time of the call. TextSizeFromItem turns an item into a height, SizeItemsOfHeight a height
 * into its items.
 */
#include "ui/commands/TextMenuItems.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/UnitLabels.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "drafting/TextClass.h"
#include "ui/commands/FontMenus.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr short kPoints[kPointSizeItems] = {6, 9, 10, 12, 14, 18, 24, 36, 48};
constexpr short kDefaultPoints = 12;
// Row 0 is item 11, row 4 item 15. The two sizes of a row are not conversions of each other: row 1
// is 5 mm, about 0.197 inches, or 0.14 inches.
constexpr struct {
  double millimetres;
  const char* metricLabel;
  double inches;
  const char* inchLabel;
} kPresets[] = {{3.5, "3.5 mm", 0.125, "0.125 inches"},
                {5, "5.0", 0.14, "0.140"},
                {7, "7.0", 0.156, "0.156"},
                {10, "10.0", 0.18, "0.180"},
                {15, "15.0", 0.25, "0.250"}};
constexpr std::uint8_t kStyleBits[] = {0x01, 0x02, 0x04, 0x08, 0x10};
constexpr std::uint32_t kSizeDialogCaption = 1943;

bool MetricDocument() { return IsMetricUnit(GetDocumentUnit()); }

}  // namespace

short FontForItem(short item, short menuId) {
  if (item == 1) return FontTable::kPlotterFontId;
  return FontTable::Get(FontIndexOfMenuItem(menuId, item)).id;
}

short MenuItemOfFont(short id, short menuId) {
  if (id == FontTable::kPlotterFontId) return 1;
  for (int i = 1; i < FontTable::Count(); ++i)
    if (FontTable::Get(i).id == id) {
      const short item = MenuItemOfFontIndex(menuId, i);
      return item > 0 ? item : 1;
    }
  return 1;
}

std::uint8_t FontStyleForItem(short item, std::uint8_t* style) {
  if (!style) return 0;
  if (item == 1) *style = 0;
  // Choosing an item twice restores the style: 0x01 with item 3 becomes 0x03, and with item 3
  // again 0x01.
  if (item >= 2 && item <= 6) *style = static_cast<std::uint8_t>(*style ^ kStyleBits[item - 2]);
  return *style;
}

void PointSizeOfItem(short item, short* points) {
  if (points) *points = item >= 1 && item <= kPointSizeItems ? kPoints[item - 1] : kDefaultPoints;
}

void PresetSizeOfItem(short item, double* height) {
  if (!height || item < kFirstPresetItem || item > kLastPresetItem) return;
  const auto& preset = kPresets[item - kFirstPresetItem];
  *height = MetricDocument() ? UnitToInches(preset.millimetres, kUnitMillimetre) : preset.inches;
}

short PointItemOfSize(double points) {
  for (short i = 0; i < kPointSizeItems; ++i)
    if (std::fabs(points - kPoints[i]) <= 0.001) return static_cast<short>(i + 1);
  return 0;
}

short PresetItemOfHeight(double height) {
  const bool metric = MetricDocument();
  const double millimetres = InchesToUnit(height, kUnitMillimetre);
  for (short i = 0; i <= kLastPresetItem - kFirstPresetItem; ++i) {
    // The unit decides the match: 0.14 inches is 3.556 mm, which is item 11 in a metric document
    // but item 12 in an inch one.
    const bool match = metric ? std::fabs(millimetres - kPresets[i].millimetres) <= 0.1
                              : std::fabs(height - kPresets[i].inches) <= 0.001;
    if (match) return static_cast<short>(kFirstPresetItem + i);
  }
  return 0;
}

// The two answers are independent: 0.25 inches is 18 points, so pointItem gets 6, while the result
// is 15 in an inch document and 17 in a metric one.
short SizeItemsOfHeight(double height, short* pointItem) {
  if (pointItem) *pointItem = PointItemOfSize(height * kPointsPerInch);
  const short preset = PresetItemOfHeight(height);
  return preset ? preset : kTypedSizeItem;
}

const char* PresetItemLabel(short item, bool metric) {
  if (item < kFirstPresetItem || item > kLastPresetItem) return "";
  const auto& preset = kPresets[item - kFirstPresetItem];
  return metric ? preset.metricLabel : preset.inchLabel;
}

short TextSizeFromItem(short item, short* pixelSize, double* height) {
  if (!height) return 0;
  if (item >= 1 && item <= kPointSizeItems) {
    short points = kDefaultPoints;
    PointSizeOfItem(item, &points);
    *height = points / kPointsPerInch;
  } else if (item >= kFirstPresetItem && item <= kLastPresetItem) {
    PresetSizeOfItem(item, height);
  } else if (item == kTypedSizeItem) {
    char unit[64] = {};
    FormatUnitValue(GetDocumentUnit(), kUnitAbbreviation, unit, sizeof unit, true);
    // The current height goes in negated, as a length, so accepting it unchanged keeps it; a typed
    // 18 comes back positive and gives 0.25 inches.
    float value = static_cast<float>(-*height);
    if (RunFontSizeDlg(&value, unit, LanguageText(kSizeDialogCaption).c_str()) != 1) return 0;
    // Returns before *height is written, so the old height stays, as after a cancel.
    if (!std::isfinite(value) || value == 0) return 0;
    *height = value > 0 ? value / kPointsPerInch : -static_cast<double>(value);
  }
  if (pixelSize) *pixelSize = TextSizeToPixels(*height);
  return 1;
}

#pragma once
// The Pen menu's check marks and the pen palettes follow the current pen: the
// pen and fill of the selection, or the defaults when nothing suitable is
// selected. A group of marks whose attribute differs across the selection
// (its mixed bit) shows no mark at all.
#include <cstdint>

#include "math/RGBColor.h"

struct Pen;

constexpr short kPenMenuId = 134;
constexpr short kFillPatternMenuId = 147;
constexpr short kPenStyleMenuId = 187;
constexpr short kPenColorMenuId = 188;
constexpr short kPenWeightMenuId = 189;
constexpr short kLinePatternMenuId = 190;
constexpr short kArrowStyleMenuId = 191;
constexpr short kFillColorMenuId = 192;
constexpr short kRemovePenStyleMenuId = 207;
constexpr short kEditPenStyleMenuId = 208;
constexpr short kFillPatternPaletteId = 252;

// Which groups of marks UpdatePenMenus sets.
namespace PenPart {
constexpr std::uint32_t kArrowShown = 0x1;
constexpr std::uint32_t kColor = 0x2;
constexpr std::uint32_t kWeight = 0x4;
constexpr std::uint32_t kArrowStyle = 0x8;
constexpr std::uint32_t kPattern = 0x10;
constexpr std::uint32_t kFillColor = 0x20;
constexpr std::uint32_t kFillPattern = 0x40;
constexpr std::uint32_t kAll = 0x7FFFFFFF;
}  // namespace PenPart

// Item of the colour menus (188, 192) for a colour: 1..8 for the fixed
// colours, 10 for any other.
short ColorMenuItem(RGBColor color);
// Item of the fill-pattern menu (147): 1..9 for the listed patterns, 11 else.
short FillPatternMenuItem(std::uint8_t pattern);
// Fixed colour of a colour-menu item; false for items without one.
bool ColorOfMenuItem(short item, RGBColor* color);
// Pattern of a fill-pattern menu item; -1 for items without one.
int FillPatternOfMenuItem(short item);

// Absent arguments mean the defaults. Also relists the user pen styles.
void UpdatePenMenus(const Pen* pen, const RGBColor* fillColor, const std::uint8_t* fillPattern,
                    std::uint32_t parts, std::uint32_t mixed);
void UpdatePenMenusForPen(Pen pen);
// The first selected curve's pen and the bits on which the shown selection
// differs from it; else the default pen (flag 1) with the mask untouched.
Pen* GetSelectionCurvePen(short* isDefault, std::uint32_t* mixed);
Pen* GetWeightEntityPen(short* isDefault);
// Pushes the current pen to the menus and the shown pen palettes; with
// reselect the colour palettes also move their cell to the current colours.
void RefreshPenPalettes(short reselect);

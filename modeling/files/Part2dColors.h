#pragma once
// The AutoCAD Color Index of 2D catalogue parts: the 256 entries of the
// index as RGB, the pen colour of a code and the layer colour of a code.
#include <array>
#include <cstdint>

#include "math/RGBColor.h"

namespace Part2d {

// Entries 10 to 249 follow the index's hue and shade layout; the rest are
// fixed.
const std::array<RGBColor, 256>& AciColorTable();

// Codes above 255 read as 255, negative codes by their magnitude; a colour
// that is the background's reads as the foreground when colour preferences
// are given (background, foreground).
RGBColor AciToRgb(int code, const RGBColor* background = nullptr, const RGBColor* foreground = nullptr);
// Codes 0 to 7 name fixed palette entries; others the first palette entry
// within 4 of the table's colour, 0 when none is.
std::uint8_t AciToPaletteIndex(int code);

}  // namespace Part2d

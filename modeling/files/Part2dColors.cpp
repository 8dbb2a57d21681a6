/*
 * Computes the 256 colours of the index once and answers two questions from them: the RGB colour
 * of a code, and the entry of the program's palette for a code. Both lookups pass the code through
 * the same clamp first, which keeps the table access in range.
 */
#include "files/Part2dColors.h"

#include <cstdlib>

#include "display/view/ColorPalette.h"

namespace Part2d {

namespace {

// Levels of one shade per row, rising from left to right. Even rows start at 0 and odd rows at
// about half their top, which gives the paler variant of the row before.
constexpr std::uint8_t kShades[10][5] = {
    {0, 64, 128, 191, 255}, {128, 159, 191, 223, 255}, {0, 41, 83, 124, 166}, {83, 104, 124, 145, 166},
    {0, 32, 64, 96, 128},   {64, 80, 96, 112, 128},    {0, 19, 38, 57, 76},   {38, 48, 57, 67, 76},
    {0, 10, 19, 29, 38},    {19, 24, 29, 33, 38}};

std::array<RGBColor, 256> BuildTable() {
  std::array<RGBColor, 256> table{};
  const RGBColor fixed[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                              {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) table[static_cast<std::size_t>(i)] = fixed[i];
  for (int i = 10; i < 250; ++i) {
    const int k = (i - 10) / 10, j = (i - 10) % 10, p = k % 4;
    // Code 30 gives k = 2, j = 0, p = 2 and so {255, 128, 0}. As up rises with p while down falls,
    // the sixths of the colour circle join without a jump: code 40 gives {255, 191, 0} and code 50
    // {255, 255, 0}.
    const std::uint8_t lo = kShades[j][0], hi = kShades[j][4], up = kShades[j][p], down = kShades[j][4 - p];
    RGBColor& c = table[static_cast<std::size_t>(i)];
    switch (k / 4) {
      case 0: c = {hi, up, lo}; break;
      case 1: c = {down, hi, lo}; break;
      case 2: c = {lo, hi, up}; break;
      case 3: c = {lo, down, hi}; break;
      case 4: c = {up, lo, hi}; break;
      default: c = {hi, lo, down}; break;
    }
  }
  const std::uint8_t greys[6] = {84, 118, 152, 187, 221, 255};
  for (int i = 0; i < 6; ++i) table[static_cast<std::size_t>(250 + i)] = {greys[i], greys[i], greys[i]};
  return table;
}

// The sign goes before the cap, so -300 becomes 255 and not a negative index.
int Clamp(int code) {
  code = std::abs(code);
  return code > 255 ? 255 : code;
}

}  // namespace

const std::array<RGBColor, 256>& AciColorTable() {
  static const std::array<RGBColor, 256> table = BuildTable();
  return table;
}

RGBColor AciToRgb(int code, const RGBColor* background, const RGBColor* foreground) {
  const RGBColor color = AciColorTable()[static_cast<std::size_t>(Clamp(code))];
  // Replaced only on an exact match and only when both colours are given.
  if (background && foreground && color == *background) return *foreground;
  return color;
}

std::uint8_t AciToPaletteIndex(int code) {
  static constexpr std::uint8_t kFixed[8] = {0, 2, 8, 4, 5, 3, 7, 1};
  code = Clamp(code);
  if (code < 8) return kFixed[code];
  const int index = ColorPalette::FindColor(AciColorTable()[static_cast<std::size_t>(code)], 0, 4);
  return static_cast<std::uint8_t>(index < 0 || index > 255 ? 0 : index);
}

}  // namespace Part2d

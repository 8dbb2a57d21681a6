#pragma once
// The lookup tables of the older format shared by reading and writing:
// its 64 colours, its line pattern names, its pen weights and its 7 layer
// colours.
#include <array>
#include <cstdint>

#include "math/RGBColor.h"

namespace tarvex {

struct OldColor {
  double red, green, blue;
  // Index + 2; -1 on the last entry.
  std::int16_t pen;
};

constexpr int kOldColors = 64;
extern const std::array<OldColor, kOldColors> OldColorTable;
// The colour of an index (0 above the table).
RGBColor OldColorToRGB(int index);

constexpr int kOldLinePatterns = 13;
// Empty names (2, 3) give the solid pattern.
extern const std::array<const char*, kOldLinePatterns> OldLinePatternNames;

constexpr int kOldPenWeights = 8;
// Negative: inches. The import replaces them from a file's pen weights.
std::array<double, kOldPenWeights>& OldPenWeights();
void ResetOldPenWeights();

// Layer colours 1..7 to the program's basic palette and back.
std::uint16_t OldColorToPalette(std::uint16_t oldColor);
std::uint16_t PaletteToOldColor(std::uint16_t palette);

}  // namespace tarvex

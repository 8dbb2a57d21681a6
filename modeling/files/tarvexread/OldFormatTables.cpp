#include "files/tarvexread/OldFormatTables.h"

namespace tarvex {

const std::array<OldColor, kOldColors> OldColorTable = {{
    {0.0, 0.0, 0.0, 2},     {1.0, 0.0, 0.0, 3},     {1.0, 1.0, 0.0, 4},     {0.0, 1.0, 0.0, 5},
    {0.0, 1.0, 1.0, 6},     {0.0, 0.0, 1.0, 7},     {1.0, 0.0, 0.61, 8},    {1.0, 1.0, 1.0, 9},
    {1.0, 0.76, 0.65, 10},  {0.0, 0.95, 0.84, 11},  {0.81, 0.04, 0.0, 12},  {0.0, 0.71, 0.66, 13},
    {0.16, 0.46, 0.65, 14}, {0.1, 0.0, 0.25, 15},   {0.64, 0.01, 0.0, 16},  {0.71, 0.31, 0.0, 17},
    {0.56, 0.1, 0.05, 18},  {0.31, 0.31, 0.56, 19}, {1.0, 0.35, 0.52, 20},  {0.42, 0.42, 1.0, 21},
    {0.0, 0.36, 0.09, 22},  {0.68, 0.37, 0.0, 23},  {1.0, 0.36, 0.0, 24},   {0.5, 0.5, 0.5, 25},
    {0.0, 0.58, 0.8, 26},   {0.9, 1.0, 0.0, 27},    {0.5, 0.0, 0.0, 28},    {1.0, 0.56, 0.78, 29},
    {1.0, 0.86, 0.04, 30},  {1.0, 0.67, 0.0, 31},   {0.5, 0.0, 0.23, 32},   {0.96, 0.37, 0.3, 33},
    {0.0, 0.0, 0.36, 34},   {0.2, 0.032, 0.0, 35},  {0.76, 0.0, 0.47, 36},  {0.0, 0.0, 0.48, 37},
    {0.49, 0.49, 0.0, 38},  {0.75, 0.03, 0.0, 39},  {1.0, 0.5, 0.0, 40},    {1.0, 0.12, 0.0, 41},
    {0.95, 0.22, 0.81, 42}, {1.0, 0.64, 0.49, 43},  {0.68, 0.75, 1.0, 44},  {0.0, 0.36, 0.27, 45},
    {0.58, 0.22, 0.01, 46}, {0.32, 0.15, 0.0, 47},  {1.0, 0.04, 0.0, 48},   {0.62, 0.0, 0.55, 49},
    {1.0, 0.49, 0.37, 50},  {0.16, 1.0, 0.16, 51},  {0.16, 0.032, 0.0, 52}, {0.72, 0.72, 0.72, 53},
    {0.44, 0.85, 1.0, 54},  {0.74, 1.0, 0.26, 55},  {0.71, 0.16, 0.0, 56},  {0.82, 0.04, 0.66, 57},
    {0.0, 0.56, 0.64, 58},  {0.04, 0.0, 0.16, 59},  {0.64, 0.0, 0.25, 60},  {0.09, 0.0, 0.12, 61},
    {0.49, 1.0, 0.0, 62},   {1.0, 0.23, 0.0, 63},   {0.8, 0.0, 0.2, 64},    {1.0, 0.4, 0.0, -1},
}};

RGBColor OldColorToRGB(int index) {
  const OldColor& c = OldColorTable[static_cast<std::size_t>(index >= 0 && index < kOldColors ? index : 0)];
  RGBColor rgb;
  rgb.r = static_cast<std::uint8_t>(c.red * 255);
  rgb.g = static_cast<std::uint8_t>(c.green * 255);
  rgb.b = static_cast<std::uint8_t>(c.blue * 255);
  return rgb;
}

const std::array<const char*, kOldLinePatterns> OldLinePatternNames = {
    "SOLID", "DOT", "", "", "CENTER", "DASHED", "HIDDEN", "PHANTOM", "DASHDOT", "BORDER", "DIVIDE", "CUTTING", "STITCH"};

namespace {
constexpr std::array<double, kOldPenWeights> kDefaultPenWeights = {-0.002, -0.005, -0.01, -0.016,
                                                                   -0.02,  -0.032, -0.04, -0.05};
}

std::array<double, kOldPenWeights>& OldPenWeights() {
  static std::array<double, kOldPenWeights> weights = kDefaultPenWeights;
  return weights;
}

void ResetOldPenWeights() { OldPenWeights() = kDefaultPenWeights; }

std::uint16_t OldColorToPalette(std::uint16_t oldColor) {
  static constexpr std::uint8_t kMap[8] = {255, 2, 8, 4, 5, 3, 7, 1};
  const std::uint16_t low = oldColor & 0xFF;
  return static_cast<std::uint16_t>((oldColor & 0xFF00) | (low <= 7 ? kMap[low] : 255));
}

std::uint16_t PaletteToOldColor(std::uint16_t palette) {
  switch (palette) {
    case 1: return 7;
    case 2: return 1;
    case 3: return 5;
    case 4: return 3;
    case 5: return 4;
    case 7: return 6;
    case 8: return 2;
    default: return 0;
  }
}

}  // namespace tarvex

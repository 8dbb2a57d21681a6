#pragma once
// The style of a dimension: formatting, arrows, offsets, tolerances, font
// and the dimension plane. A plain value record: the texts and the frame a
// dimension owns are kept beside it, so copying a style never shares them.
#include <array>
#include <cstdint>

#include "math/pt3d.h"

struct DimStyle {
  static constexpr std::size_t kNameSize = 38;
  static constexpr std::size_t kNameMost = 32;
  static constexpr std::uint16_t kUnknownStandard = 0xFFFF;

  std::uint16_t StandardCode = 3;
  std::array<char, kNameSize> StandardName{'I', 'S', 'O'};
  double ExtensionOver = 0.125;
  double ExtensionGap = 0.0625;
  double TextOffset = 0.0625;
  double NextOffset = 0.375;
  double FirstOffset = 0.375;
  std::int16_t ToleranceType = 1;
  std::int16_t DecimalPlaces = 3;
  std::int16_t ToleranceDecimalPlaces = 3;
  std::uint8_t TextPlacement = 3;
  std::int16_t DimLeadingZeros = 1;
  std::int16_t DimTrailingZeros = 0;
  std::int16_t TolLeadingZeros = 1;
  std::int16_t TolTrailingZeros = 0;
  std::int16_t Unit = -1;
  std::int16_t ArrowType = 0;
  double ArrowLeader = 0.25;
  double ArrowHeight = 0.0625;
  double ArrowLength = 0.1875;
  double TolTextSizePct = 0.75;
  double UpperTolerance = 0.001;
  double LowerTolerance = -0.001;
  std::int16_t DimLineInside = 1;
  std::int16_t WitnessStart = 1;
  std::int16_t WitnessEnd = 1;
  Pt3D XAxis{1, 0, 0};
  Pt3D YAxis{0, 1, 0};
  Pt3D ZAxis{0, 0, 1};
  std::int16_t FontName = 32000;
  std::uint8_t FontStyle = 0;
  double FontHeight = 0.25;
  double Scale = 1.0;
  std::uint8_t ValueIsMeasured = 1;
  std::int16_t DimFlags = 0;
  std::int16_t AltLayout = 0;
  std::int16_t LeaderPresent = 0;
  // Two style switches and a style value that older-format files carry;
  // kept so that they travel with the dimension.
  std::uint8_t StyleFlag1 = 0;
  std::uint8_t StyleFlag2 = 0;
  std::int16_t StyleValue = 0;
};

namespace DimFlag {
// A length dimension's line on the other side of its curve.
constexpr std::int16_t kOtherSide = 0x01;
constexpr std::int16_t kOwnOrientation = 0x02;
constexpr std::int16_t kStackedFraction = 0x04;
constexpr std::int16_t kProportional = 0x08;
constexpr std::int16_t kDriving = 0x20;
constexpr std::int16_t kFraction = 0x40;
}  // namespace DimFlag

// The built-in standards' names by code (1 to 9); empty for any other code.
const char* BuiltInStandardName(int code);
// The code of the built-in standard with that name (any case), 0 for none.
int BuiltInStandardCode(const char* name);

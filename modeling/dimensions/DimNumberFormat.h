#pragma once
// Numbers of dimension texts: lengths and angles with the dimension's zero
// suppression, and fractions in powers of two (feet and inches included).
#include <string>

#include "base/LengthUnits.h"

namespace DimNumberKind {
constexpr int kLength = 1;
constexpr int kAngle = 2;
}  // namespace DimNumberKind

// A length (model units) or an angle (degrees) at the precision (0 to 6,
// anything else 0). Angles: 0 whole degrees, 1 with minutes, 2 with seconds,
// 3 to 6 decimal degrees with precision - 2 places.
std::string FormatDimNumber(LengthUnit unit, bool feetForm, double value, int kind, int precision, bool keepLeading,
                            bool keepTrailing);

// Drops a leading zero and trailing zeros (before a degree sign) of a
// formatted number as the flags ask.
std::string SuppressZeros(std::string text, bool keepLeading, bool keepTrailing, LengthUnit unit);

struct DimFraction {
  std::string Whole, Numerator, Denominator;
};
// The value (model units) in the unit as a whole part and a fraction of
// 2^code (code 0 to 7; 0 gives no fraction). Feet and inches work in
// inches and print feet with a foot mark.
DimFraction FormatDimFraction(double value, LengthUnit unit, int code);

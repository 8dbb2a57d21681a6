#include "base/LengthText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/CLocaleNumbers.h"
#include "base/DegreeSign.h"
#include "base/FoundationPrefs.h"
#include "base/TextCopy.h"
#include "base/UnitLabels.h"

namespace {

constexpr double kLengthEpsilon = 1e-8;
constexpr double kExponentAbove = 1e9;
constexpr double kExponentBelow = 1e-10;
constexpr std::size_t kLabelBytes = 31;
constexpr short kDisplayWidth = 7;
// Between the feet and the inches: 2'-6".
constexpr const char* kFeetInchesSeparator = "-";

[[gnu::format(printf, 1, 2)]] std::string Printed(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  CFormatV(text, sizeof text, format, args);
  va_end(args);
  return text;
}

bool IsLinearUnit(LengthUnit unit) {
  return unit == kUnitInch || unit == kUnitFoot || (unit >= kUnitMillimetre && unit <= kUnitMetre) ||
         unit == kUnitYard || unit == kUnitDecimetre || unit == kUnitPoint;
}

std::string LinearText(double inches, LengthUnit unit, short form, short width, short places) {
  if (places < 0) return "";
  const std::string label = CutText(UnitLabel(unit, form, false), kLabelBytes);
  const double v = InchesToUnit(inches, unit);
  if (std::fabs(v) > kExponentAbove || std::fabs(v) < kExponentBelow)
    return Printed("%*.*E%s", width, places, v, label.c_str());
  return Printed("%*.*f%s", width, places, v + kLengthEpsilon, label.c_str());
}

// Whole feet, then the inches rounded to the places; inches that round to 12
// make one foot more.
std::string FeetInchesText(double inches, short form, short places) {
  std::string text;
  if (inches < 0) {
    text = "-";
    inches = -inches;
  }
  double feet = std::floor(inches / 12 + kLengthEpsilon);
  double rest = inches - 12 * feet;
  const double scale = std::pow(10.0, places > 0 ? places : 0);
  rest = std::round(rest * scale) / scale;
  if (rest >= 12) {
    feet += 1;
    rest -= 12;
  }
  if (feet < kLengthEpsilon && rest < kLengthEpsilon) return text + LinearText(0, kUnitFoot, form, 0, 0);
  std::string separator;
  if (feet > kLengthEpsilon) {
    text += LinearText(feet * 12, kUnitFoot, form, 0, 0);
    separator = kFeetInchesSeparator;
  }
  if (rest > kLengthEpsilon && places >= 0) text += separator + LinearText(rest, kUnitInch, form, 0, places);
  return text;
}

// The value as the unit counts it rounds to nothing at the places: a
// rounding leftover such as 5.7E-14 is shown as the zero it stands for.
bool BelowResolution(double inches, LengthUnit unit, short places) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  const double v = IsLinearUnit(unit) ? InchesToUnit(inches, unit) : inches;
  const double half = 0.5 * std::pow(10.0, -std::max<short>(places, 0));
  return std::fabs(v + kLengthEpsilon) < half;
}

}  // namespace

std::string LengthText(double inches, LengthUnit unit, short form, short width, short places) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  if (IsLinearUnit(unit)) return LinearText(inches, unit, form, width, places);
  if (unit == kUnitDegree) return places < 0 ? "" : Printed("%*.*f%s", width, places, inches, kDegreeSign);
  if (unit == kUnitFeetInches) return FeetInchesText(inches, form, places);
  return "";
}

short FormatLength(double inches, LengthUnit unit, short form, short width, short places, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  CopyTextOrOwn(LengthText(inches, unit, form, width, places).c_str(), buffer, size);
  return 1;
}

std::string LengthDisplayText(double inches, LengthUnit unit, short form, short places) {
  std::string text = BelowResolution(inches, unit, places) ? Printed("%*.1f", kDisplayWidth, 0.0)
                                                           : LengthText(inches, unit, form, kDisplayWidth, places);
  if (CurrentLocalPrefs().CommaAsDecimal) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = ',';
  }
  return text;
}

short FormatLengthForDisplay(double inches, LengthUnit unit, short form, short places, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  CopyTextOrOwn(LengthDisplayText(inches, unit, form, places).c_str(), buffer, size);
  return BelowResolution(inches, unit, places) ? 0 : 1;
}

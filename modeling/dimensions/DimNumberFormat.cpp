/*
 * Turns measured values into the strings a dimension shows, either as decimal numbers and angles
 * or as a whole part, numerator and denominator. FormatDimNumber leaves the digits to the shared
 * formatters, strips leading blanks and hands the text to SuppressZeros for the dimension's zero
 * rules. FormatDimFraction does its own rounding and carries a fraction that rounds to a full unit
 * into the whole part.
 */
#include "dimensions/DimNumberFormat.h"

#include <cmath>
#include <cstdio>

#include "base/LengthText.h"
#include "base/NumberText.h"

namespace {

constexpr char kDegreeSign[] = "\xC2\xB0";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

long RoundHalfAway(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// "5'", "5' 3" or "3" for whole inches; empty for none.
std::string FeetAndInches(long feet, long inches) {
  std::string text;
  if (feet > 0) text = std::to_string(feet) + "'";
  if (inches > 0 && inches < 12) text += (text.empty() ? "" : " ") + std::to_string(inches);
  return text;
}

}  // namespace

std::string SuppressZeros(std::string text, bool keepLeading, bool keepTrailing, LengthUnit unit) {
  if (!keepLeading) {
    if (text.size() > 1 && text[0] == '0') text.erase(0, 1);
    else if (text.size() > 2 && text[0] == '-' && text[1] == '0') text.erase(1, 1);
  }
  // The search for a point protects whole numbers: without it "100" would shrink to "1".
  if (!keepTrailing && text.find('.') != std::string::npos) {
    std::string sign;
    if (EndsWith(text, kDegreeSign)) {
      sign = kDegreeSign;
      text.resize(text.size() - sign.size());
    }
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    text += sign;
  }
  // With both flags off, "0.000" has become ".000" and then ".", so a readable zero is put back:
  // "0" for metric units, ".0" for the others.
  if (text == ".") text = IsMetricUnit(unit) ? "0" : ".0";
  return text;
}

std::string FormatDimNumber(LengthUnit unit, bool feetForm, double value, int kind, int precision, bool keepLeading,
                            bool keepTrailing) {
  const int places = precision >= 0 && precision <= 6 ? precision : 0;
  short form = feetForm || unit == kUnitFeetInches ? 3 : -1;
  // In feet and inches a length under 12 takes form -1 unless feetForm is set: 7.5 takes it, 30
  // keeps form 3.
  if (kind == DimNumberKind::kLength && unit == kUnitFeetInches && !feetForm && value < 12) form = -1;
  char buffer[96] = {};
  if (kind == DimNumberKind::kAngle && places <= 2) {
    static constexpr std::uint16_t kModes[] = {kAngleDropZeros, kAngleDropZeros | kAngleMinutes,
                                               kAngleDropZeros | kAngleMinutes | kAngleSeconds};
    FormatAngleDMS(value, kModes[places], buffer, sizeof buffer);
  } else if (kind == DimNumberKind::kAngle) {
    FormatLengthForDisplay(value, kUnitDegree, form, static_cast<short>(places - 2), buffer, sizeof buffer);
  } else {
    FormatLengthForDisplay(value, unit, form, static_cast<short>(places), buffer, sizeof buffer);
  }
  std::string text = buffer;
  // Blanks go first because SuppressZeros looks for the leading zero at the very start; a text of
  // blanks alone becomes empty.
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return SuppressZeros(text, keepLeading, keepTrailing, unit);
}

DimFraction FormatDimFraction(double value, LengthUnit unit, int code) {
  const bool feet = unit == kUnitFeetInches;
  const double v = feet ? value : InchesToUnit(value, unit);
  DimFraction out;
  const long denominator = code >= 0 && code <= 7 ? 1L << code : 1;
  const double whole = std::trunc(v + 1e-6);
  long n = denominator > 1 ? RoundHalfAway((v - whole) * static_cast<double>(denominator)) : 0;
  // In eighths, 2.375 gives n = 3 and the fraction 3/8, while 2.99 gives n = 8, a full unit that
  // is added to the whole part below instead of being printed as 8/8.
  const bool roundsUp = denominator > 1 && n == denominator;
  if (n > 0 && !roundsUp) {
    int num = static_cast<int>(n), den = static_cast<int>(denominator);
    ReduceFraction(num, den);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, num < 10 && den > 10 ? " %d" : "%d", num);
    out.Numerator = buffer;
    out.Denominator = std::to_string(den);
  }
  if (feet) {
    const long w = static_cast<long>(std::trunc(v + 0.000001 + 1e-8));
    if (roundsUp) {
      long inches = w % 12 + 1, feetCount = w / 12;
      // For 35.99 in eighths w is 35, so inches becomes 11 + 1 = 12 and the carry turns 2 feet
      // into "3'".
      if (inches >= 12) ++feetCount, inches = 0;
      out.Whole = FeetAndInches(feetCount, inches);
    } else if (w < 12) {
      out.Whole = w % 12 >= 1 ? std::to_string(w % 12) : "";
    } else {
      out.Whole = FeetAndInches(w / 12, w % 12);
    }
    return out;
  }
  long w = static_cast<long>(std::trunc(v + 1e-8));
  if (out.Numerator.empty()) w = roundsUp ? static_cast<long>(whole) + 1 : RoundHalfAway(v);
  if (w != 0) out.Whole = std::to_string(w);
  return out;
}

/*
 * Turns measured values into the text of the Verify reports. Lengths, areas and volumes come in as
 * inches, square inches and cubic inches and are converted here, just before printing, so callers
 * must not convert them first. The unit is read from kDocumentUnit at the time of the call, and
 * areas use it merely to choose between a metric and an imperial set of three units. All figures
 * pass through FixedNumber, while the fixed words come from LanguageText. Nothing is displayed
 * here; the functions return strings or, for areas, parallel columns.
 */
#include "cad_entities/core/commands/VerifyFormat.h"

#include <charconv>
#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthText.h"
#include "base/LengthUnits.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/commands/VerifyTexts.h"

// std::to_chars ignores the locale, so the decimal sign is a dot everywhere. FixedNumber(2.5, 4,
// 8) makes "2.5000", six characters, and puts two spaces in front; a text already longer than the
// width is kept whole. NaN and infinity print as zero.
std::string FixedNumber(double value, int places, int width) {
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0.0000"
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  // A number whose digits overflow the 64 characters, such as 1e70, comes out as a plain "0"
  // without decimals.
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// words[i] belongs to values[i], with the smallest unit first. In an imperial document 144 square
// inches give 144 in2, 1 ft2 and about 0.1111 yd2.
AreaColumns AreaInReportUnits(double squareInches) {
  if (IsMetricUnit(kDocumentUnit))
    return {{"mm2", "cm2", "m2"},
            {SquareInchesToUnit(squareInches, kUnitMillimetre), SquareInchesToUnit(squareInches, kUnitCentimetre),
             SquareInchesToUnit(squareInches, kUnitMetre)}};
  return {{"in2", "ft2", "yd2"},
          {SquareInchesToUnit(squareInches, kUnitInch), SquareInchesToUnit(squareInches, kUnitFoot),
           SquareInchesToUnit(squareInches, kUnitYard)}};
}

namespace {

// Enough places that the smallest column (yd2, m2) keeps its figures.
constexpr int kAreaPlaces = 8;
constexpr int kReportPlaces = 4;

std::string DocumentUnitName() { return UnitLabel(kDocumentUnit, 2, true); }

}  // namespace

std::string AreaReportText(const std::string& name, double squareInches) {
  // The sign of an area tells only the direction in which its outline runs, so it is dropped for
  // the report.
  const AreaColumns columns = AreaInReportUnits(std::fabs(squareInches));
  std::string text = name;
  for (int i = 0; i < 3; ++i) {
    text += '\n';
    text += FixedNumber(columns.values[i], kAreaPlaces);
    text += ' ';
    text += columns.words[i];
  }
  return text;
}

std::string VolumeReportText(double cubicInches) {
  const double volume = CubicInchesToUnit(cubicInches, kDocumentUnit);
  return " " + LanguageText(VerifyText::kVolumeLabel) + " = " + FixedNumber(volume, kReportPlaces, 8) + " " +
         LanguageText(VerifyText::kVolumeWord) + " " + DocumentUnitName() + ".";
}

std::string DistanceReportText(const Pt3D& p1, const Pt3D& p2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
  // The deltas run from p1 to p2, so swapping the points flips their signs but not the distance.
  // From (0,0,0) to (3,4,0) in an inch document the values are 5, 3, 4 and 0.
  const double values[] = {std::sqrt(dx * dx + dy * dy + dz * dz), dx, dy, dz};
  const char* labels[] = {nullptr, "dx", "dy", "dz"};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i) text += '\n';
    // The null label marks the first row, whose word is translated; the axis labels are the same
    // in every language.
    text += labels[i] ? std::string(labels[i]) : LanguageText(VerifyText::kDistanceLabel);
    text += " = ";
    text += FixedNumber(InchesToUnit(values[i], kDocumentUnit), kReportPlaces);
    text += ' ';
    text += DocumentUnitName();
  }
  return text;
}

std::string LengthReportText(const std::string& name, double inches) {
  return name + "\n\n " + LanguageText(VerifyText::kLengthLabel) + " =  " +
         FixedNumber(InchesToUnit(inches, kDocumentUnit), kReportPlaces) + " " + DocumentUnitName();
}

namespace {

// Pads but does not cut: a name longer than the column pushes the rest of its line to the right.
std::string LeftAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string InterferenceLine(const std::string& first, const std::string& second, const std::string& common,
                             double cubicInches, const Pt3D& centroidInches) {
  const std::string volume =
      FixedNumber(CubicInchesToUnit(cubicInches, kDocumentUnit), kReportPlaces, 9) + " " + DocumentUnitName() + "3";
  std::string line = LeftAligned(first, 12) + "  " + LeftAligned(second, 12) + " " + LeftAligned(common, 12) + "  " +
                     volume + "  (";
  const double c[] = {centroidInches.x, centroidInches.y, centroidInches.z};
  for (int i = 0; i < 3; ++i) {
    if (i) line += ", ";
    line += FixedNumber(InchesToUnit(c[i], kDocumentUnit), kReportPlaces, 8);
  }
  return line + ")";
}

std::string InterferenceFailedLine(const std::string& first, const std::string& second) {
  return LeftAligned(first, 18) + "  " + LeftAligned(second, 18) + " " + LanguageText(VerifyText::kCannotIntersect) +
         ".";
}

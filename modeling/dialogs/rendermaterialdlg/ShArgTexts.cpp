/*
 * Turns values and limits into text in two layers: the integer and real formatters yield one
 * number or, for an open end, a signed word, and the range, colour and point formatters join such
 * pieces. Colour and point parts are cut before they are joined, so a long word cannot push out
 * the closing bracket. No state is kept between calls.
 */
#include "dialogs/rendermaterialdlg/ShArgTexts.h"

#include <cstdio>

#include "base/LanguageText.h"
#include "base/NumberText.h"
#include "base/TextCopy.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"

namespace {

constexpr std::uint32_t kUnlimitedText = 2852;
constexpr std::size_t kValueSize = 63, kRangeSize = 255, kComponentSize = 15;

std::string OpenEnd(bool negative, std::size_t size) {
  return CutText(std::string(negative ? "-" : "+") + LanguageText(kUnlimitedText), size);
}

}  // namespace

std::string FormatIntValue(std::int64_t value, bool open, bool isSigned) {
  // Zero counts as positive, so an open end held as 0 gets "+".
  if (open) return OpenEnd(value < 0, kValueSize);
  char text[32] = {};
  // A negative value of an unsigned argument prints as 0; cast straight to unsigned, -1 would
  // print as 18446744073709551615.
  if (isSigned)
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  else
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value < 0 ? 0 : value));
  return text;
}

std::string FormatRealValue(double value, bool open, int places, std::size_t size) {
  if (open) return OpenEnd(value < 0.0, size);
  char text[64] = {};
  FormatNumber(value, text, static_cast<int16_t>(sizeof text), true, static_cast<int16_t>(places));
  return CutText(text, size);
}

std::string FormatRange(const std::string& low, const std::string& high) {
  // Two 63-byte values and the " to " make 130 bytes, so the cut matters only for longer texts
  // passed in directly.
  return CutText(low + " to " + high, kRangeSize);
}

std::string FormatIntRange(std::int64_t low, bool lowOpen, std::int64_t high, bool highOpen, bool isSigned) {
  return FormatRange(FormatIntValue(low, lowOpen, isSigned), FormatIntValue(high, highOpen, isSigned));
}

std::string FormatRealRange(double low, bool lowOpen, double high, bool highOpen, int places) {
  return FormatRange(FormatRealValue(low, lowOpen, places), FormatRealValue(high, highOpen, places));
}

std::string FormatColor(const RGBColor& colour, const bool open[3]) {
  const std::uint8_t parts[3] = {colour.r, colour.g, colour.b};
  std::string out = "[";
  for (int k = 0; k < 3; ++k)
    out += (k ? ", " : "") + CutText(FormatIntValue(parts[k], open[k], false), kComponentSize);
  return out + "]";
}

std::string FormatPoint(const Pt3D& point, const bool open[3], int places) {
  const double parts[3] = {point.x, point.y, point.z};
  std::string out = "[";
  for (int k = 0; k < 3; ++k) out += (k ? ", " : "") + FormatRealValue(parts[k], open[k], places, kComponentSize);
  return out + "]";
}

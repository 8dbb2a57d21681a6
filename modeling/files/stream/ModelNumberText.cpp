#include "files/stream/ModelNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "base/CLocaleNumbers.h"

namespace {

constexpr double kFixedLimit = 1e15;

// The C library's text of infinities and NaNs, whatever the payload.
int NonFiniteText(char* out, double value) {
  const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  const int length = static_cast<int>(std::strlen(text));
  std::memcpy(out, text, static_cast<std::size_t>(length));
  return length;
}

// Right-aligns the length characters at out in a field of width blanks.
int PadLeft(char* out, int length, int width) {
  if (length >= width) return length;
  std::memmove(out + (width - length), out, static_cast<std::size_t>(length));
  std::memset(out, ' ', static_cast<std::size_t>(width - length));
  return width;
}

// The same value, bit for bit, when the text reads back as a T.
template <typename T>
bool ReadsBack(const char* text, int length, T value) {
  T back{};
  const auto [end, error] = std::from_chars(text, text + length, back);
  if (error != std::errc{} || end != text + length) {
    // from_chars declines what strtod still converts (results too small
    // for a normal value, for one).
    const std::string copy(text, static_cast<std::size_t>(length));
    if constexpr (sizeof(T) == sizeof(float))
      back = CStrToF(copy.c_str(), nullptr);
    else
      back = CStrToD(copy.c_str(), nullptr);
  }
  return std::memcmp(&back, &value, sizeof value) == 0;
}

// The fixed form with fixedDigits decimals when it reads back as the same
// T, otherwise the general form with exactDigits significant digits; both
// right-aligned in width.
template <typename T>
int ExactText(char* out, T value, int width, int fixedDigits, int exactDigits) {
  const auto wide = static_cast<double>(value);
  char* const last = out + kModelNumberTextMax;
  if (!std::isfinite(wide)) return PadLeft(out, NonFiniteText(out, wide), width);
  if (std::fabs(wide) < kFixedLimit) {
    const auto fixed = std::to_chars(out, last, wide, std::chars_format::fixed, fixedDigits);
    const int length = static_cast<int>(fixed.ptr - out);
    if (fixed.ec == std::errc{} && ReadsBack(out, length, value)) return PadLeft(out, length, width);
  }
  const auto general = std::to_chars(out, last, wide, std::chars_format::general, exactDigits);
  return PadLeft(out, static_cast<int>(general.ptr - out), width);
}

}  // namespace

int ModelDecimalText(char* out, long value) {
  return static_cast<int>(std::to_chars(out, out + kModelNumberTextMax, value).ptr - out);
}

int ModelHexText(char* out, std::uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  constexpr int kWidth = 8;
  for (int i = kWidth - 1; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 0xF];
  return kWidth;
}

int ModelDoubleText(char* out, double value) { return ExactText(out, value, 26, 16, 17); }

int ModelFloatText(char* out, float value) { return ExactText(out, value, 18, 8, 9); }

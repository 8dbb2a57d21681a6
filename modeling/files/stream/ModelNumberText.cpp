#include "files/stream/ModelNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>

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

using Wide = unsigned __int128;

// A finite value as mantissa * 2^-shift.
struct Binary {
  std::uint64_t mantissa;
  int shift;
  bool negative;
};

template <typename T>
Binary Decompose(T value) {
  constexpr bool kSingle = sizeof(T) == sizeof(float);
  constexpr int kFraction = kSingle ? 23 : 52;
  constexpr int kBias = kSingle ? 150 : 1075;  // exponent bias plus the fraction bits
  constexpr std::uint64_t kExponentMask = kSingle ? 0xFF : 0x7FF;
  std::uint64_t bits = 0;
  if constexpr (kSingle) {
    std::uint32_t single = 0;
    std::memcpy(&single, &value, sizeof single);
    bits = single;
  } else {
    std::memcpy(&bits, &value, sizeof bits);
  }
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kFraction) - 1);
  const auto exponent = static_cast<int>((bits >> kFraction) & kExponentMask);
  Binary out{};
  out.negative = (bits >> (kSingle ? 31 : 63)) != 0;
  if (exponent == 0) {
    out.mantissa = fraction;
    out.shift = kBias - 1;
  } else {
    out.mantissa = fraction | (std::uint64_t{1} << kFraction);
    out.shift = kBias - exponent;
  }
  return out;
}

constexpr std::uint64_t PowerOfTen(int digits) {
  std::uint64_t power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return power;
}

// printf's fixed form with digits decimals, rounded exactly and ties to
// even as the C library rounds, when strtod (strtof for a float) reads it
// back to the same value; 0 otherwise. Only for magnitudes below 1e15.
template <typename T>
int FixedText(char* out, T value, int digits) {
  const Binary binary = Decompose(value);
  const std::uint64_t scale = PowerOfTen(digits);
  // Everything in units of 2^-shift / scale: the value is exact, and the
  // text is the integer nearest to it.
  const Wide exact = Wide{binary.mantissa} * scale;
  Wide text = 0;
  if (binary.shift <= 0) {
    text = exact << -binary.shift;
  } else if (binary.shift < 120) {
    const Wide quotient = exact >> binary.shift;
    const Wide rest = exact - (quotient << binary.shift);
    const Wide half = Wide{1} << (binary.shift - 1);
    text = quotient + ((rest > half || (rest == half && (quotient & 1))) ? 1 : 0);
    // The text reads back to the value when it lies within half a unit of
    // the mantissa (a tie goes to the even mantissa). The gap below a power
    // of two is half as wide, but a power of two has either so few decimals
    // that the text is exact or a gap far below the last decimal.
    const Wide back = text << binary.shift;
    const Wide off = back >= exact ? back - exact : exact - back;
    const bool even = (binary.mantissa & 1) == 0;
    if (off > scale / 2 || (off == scale / 2 && !even)) return 0;
  } else if (binary.mantissa != 0) {
    return 0;  // far below the last decimal: the text would read as zero
  }
  const auto whole = static_cast<std::uint64_t>(text / scale);
  auto part = static_cast<std::uint64_t>(text % scale);
  char* at = out;
  if (binary.negative) *at++ = '-';
  at = std::to_chars(at, out + kModelNumberTextMax, whole).ptr;
  *at++ = '.';
  for (int i = digits - 1; i >= 0; --i, part /= 10) at[i] = static_cast<char>('0' + part % 10);
  return static_cast<int>(at + digits - out);
}

// The fixed form with fixedDigits decimals when it reads back as the same
// T, otherwise the general form with exactDigits significant digits; both
// right-aligned in width.
template <typename T>
int ExactText(char* out, T value, int width, int fixedDigits, int exactDigits) {
  const auto wide = static_cast<double>(value);
  if (!std::isfinite(wide)) return PadLeft(out, NonFiniteText(out, wide), width);
  if (std::fabs(wide) < kFixedLimit)
    if (const int length = FixedText(out, value, fixedDigits); length > 0) return PadLeft(out, length, width);
  const auto general = std::to_chars(out, out + kModelNumberTextMax, wide, std::chars_format::general, exactDigits);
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

/*
 * Packs integers and doubles into a variable number of bytes, where the first byte tells how many
 * follow, and unpacks them again. The stream readers and the buffer decoders share the same
 * helpers, so both accept the same forms. The writers encode into a small local buffer and append
 * it to the stream. The end of the data is recorded in the stream's endOfData, which nothing here
 * clears. The remaining functions handle escaped bytes and the conversion between Windows-1252 and
 * UTF-8.
 */
#include "files/tarvexread/PackedFields.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/BlockFraming.h"

namespace tarvex {
namespace {

// The index is the low half of the first byte. Zero occurs several times; the encoder takes the
// first match, so 0.0 becomes 0 and -0.0, told apart by its sign bit, becomes 8.
constexpr std::array<double, 16> kRealConstants = {0.0,  1.0,  2.0,  0.0, 0.0, 0.25,  0.5,   0.75,
                                                  -0.0, -1.0, -2.0, 0.0, 0.0, -0.25, -0.5, -0.75};
// First bytes of the five-byte form, for non-negative and negative values. IntLead turns them into
// 0 and -1.
constexpr std::uint32_t kFullIntLead[2] = {0x70, 0x8F};

std::uint64_t Bits(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
double FromBits(std::uint64_t b) {
  double v = 0;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Bytes after the first of a packed integer, by its first byte.
int IntFollowing(unsigned char first) {
  // The high half gives the length: 0 to 3 and C to F are whole values from -64 to 63, 4 to 7 mean
  // one to four more bytes for non-negative values, and B down to 8 the same for negative ones.
  const unsigned nibble = first >> 4;
  if (nibble <= 3 || nibble >= 0xC) return 0;
  return nibble <= 7 ? static_cast<int>(nibble) - 3 : 0xC - static_cast<int>(nibble);
}

std::int32_t IntLead(unsigned char first, int following) {
  static constexpr std::uint32_t kMasks[5] = {0, 0x40, 0x50, 0x60, 0x70};
  // The first byte as a signed 8-bit number, in unsigned arithmetic.
  const std::uint32_t lead = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(first)));
  // Removes the length bits and leaves the signed top part. With one byte following, 0x41 gives 1
  // and 0xBF gives -1.
  return static_cast<std::int32_t>(lead ^ kMasks[following]);
}

// Bytes after the first of a packed real.
int RealFollowing(unsigned char first) {
  // Has to come first: the test below would also match 0x80 and take the full eight-byte form for
  // a constant.
  if (first == 0x80) return 8;
  if ((first & 0x70) == 0) return 0;
  if ((first & 0x70) == 0x10) return 1;
  return (first >> 4) & 7;
}

double DecodeReal(unsigned char first, const unsigned char* rest) {
  if (first == 0x80) {
    std::uint64_t b = 0;
    for (int i = 0; i < 8; ++i) b = (b << 8) | rest[i];
    return FromBits(b);
  }
  if ((first & 0x70) == 0) return kRealConstants[first & 0x0F];
  const std::uint64_t sign = std::uint64_t{first & 0x80u} << 56;
  if ((first & 0x70) == 0x10) {
    // Short form: the low half holds the exponent from -7 to 8, the next byte the top eight
    // fraction bits. The bytes 18 80 give exponent 1 and fraction one half, which is 3.0.
    const std::uint64_t e = (first & 0x0Fu) - 7 + 1023;
    return FromBits(sign | (e << 52) | (std::uint64_t{rest[0]} << 44));
  }
  const int count = (first >> 4) & 7;
  // Longer form: an eight-bit exponent split over the first two bytes, then four fraction bits,
  // then eight more per byte.
  const std::uint64_t e8 = (std::uint64_t{first & 0x0Fu} << 4) | (rest[0] >> 4);
  std::uint64_t fraction = std::uint64_t{rest[0] & 0x0Fu} << 48;
  for (int i = 1; i < count; ++i) fraction |= std::uint64_t{rest[i]} << (48 - 8 * i);
  // Moves the exponent from a bias of 127 to the double's 1023; the difference is 896.
  const std::uint64_t biased = (e8 + 896) & 0x7FF;
  return FromBits(sign | (biased << 52) | fraction);
}

}  // namespace

int ReadByte(OldFormatStream& stream) {
  // Reads without locking the file, so one stream must not be read by several threads at once.
  const int c = stream.file ? getc_unlocked(stream.file) : EOF;
  if (c == EOF) {
    stream.endOfData = true;
    // The end looks like a byte 0xFF to the caller, and position does not advance. Only endOfData
    // tells the two apart.
    return 0xFF;
  }
  ++stream.position;
  return c;
}

std::int32_t ReadPackedInt(OldFormatStream& stream) {
  const bool before = stream.endOfData;
  const auto first = static_cast<unsigned char>(ReadByte(stream));
  const int following = IntFollowing(first);
  std::uint32_t value = static_cast<std::uint32_t>(following ? IntLead(first, following)
                                                              : static_cast<std::int8_t>(first));
  // Unsigned arithmetic, so that the shift past 32 bits in the five-byte form wraps instead of
  // overflowing; its first byte then has no effect on the result.
  for (int i = 0; i < following; ++i) value = value * 256u + static_cast<std::uint32_t>(ReadByte(stream));
  // A number cut off in the middle gives -1 rather than a value built from filler bytes. If the
  // data had ended before, the 0xFF filler itself decodes to -1.
  if (stream.endOfData && !before) return -1;
  return static_cast<std::int32_t>(value);
}

int ReadPackedReal(OldFormatStream& stream, double& value) {
  const auto first = static_cast<unsigned char>(ReadByte(stream));
  unsigned char rest[8] = {};
  const int following = RealFollowing(first);
  for (int i = 0; i < following; ++i) rest[i] = static_cast<unsigned char>(ReadByte(stream));
  value = DecodeReal(first, rest);
  // The length follows from the first byte even when the data ended early, so a caller has to look
  // at endOfData as well.
  return following + 1;
}

bool DecodePackedInt(const unsigned char* bytes, std::size_t size, std::int32_t& value, std::size_t& used) {
  if (size < 1) return false;
  const int following = IntFollowing(bytes[0]);
  // Checked before any following byte is touched. On false, value and used keep what they held.
  if (size < static_cast<std::size_t>(following) + 1) return false;
  std::uint32_t v = static_cast<std::uint32_t>(following ? IntLead(bytes[0], following)
                                                          : static_cast<std::int8_t>(bytes[0]));
  for (int i = 1; i <= following; ++i) v = v * 256u + bytes[i];
  value = static_cast<std::int32_t>(v);
  used = static_cast<std::size_t>(following) + 1;
  return true;
}

bool DecodePackedReal(const unsigned char* bytes, std::size_t size, double& value, std::size_t& used) {
  if (size < 1) return false;
  const int following = RealFollowing(bytes[0]);
  if (size < static_cast<std::size_t>(following) + 1) return false;
  value = DecodeReal(bytes[0], bytes + 1);
  used = static_cast<std::size_t>(following) + 1;
  return true;
}

// Takes the sign and a 15-bit exponent from the top 16 bits and the fraction from the low 32 bits;
// the 16 bits between are not used. A top word of 0x3FFF with a low half of 0x80000000 gives 1.5.
double RebaseOldExtended(double packed) {
  const std::uint64_t b = Bits(packed);
  const auto word = static_cast<std::uint32_t>(b >> 48);
  const auto low = static_cast<std::uint32_t>(b);
  const std::uint64_t sign = std::uint64_t{word & 0x8000u} << 48;
  const std::uint32_t exponent = word & 0x7FFFu;
  // Exponents too small for a normal double become a zero that keeps the sign.
  if (exponent <= 0x3C00) return FromBits(sign);
  // Past the double's range the value is an infinity of its sign.
  if (exponent - 0x3C00 >= 0x7FF) return FromBits(sign | (std::uint64_t{0x7FF} << 52));
  // The bias drops by 0x3C00, from 0x3FFF to 0x3FF. The upper 20 fraction bits go into the high
  // word, the other 12 to the top of the low word.
  const std::uint64_t high = (std::uint64_t{exponent - 0x3C00} << 20) | (low >> 12);
  return FromBits(sign | (high << 32) | (std::uint64_t{low} << 20 & 0xFFFFFFFFu));
}

int EncodePackedInt(std::int32_t value, unsigned char out[5]) {
  if (value >= -64 && value <= 63) {
    out[0] = static_cast<unsigned char>(value);
    return 1;
  }
  static constexpr std::uint32_t kMasks[5] = {0, 0x40, 0x50, 0x60, 0x70};
  int n = 1;
  // Finds the fewest following bytes that leave a top part from -16 to 15. 300 leaves 1 after one
  // byte and becomes 41 2C; -100 leaves -1 and becomes BF 9C.
  for (; n < 4; ++n) {
    const std::int32_t high = value >> (8 * n);
    if (high >= -16 && high <= 15) break;
  }
  const auto u = static_cast<std::uint32_t>(value);
  if (n == 4)
    out[0] = static_cast<unsigned char>(kFullIntLead[value < 0 ? 1 : 0]);
  else
    out[0] = static_cast<unsigned char>((static_cast<std::uint32_t>(value >> (8 * n)) & 0xFFu) ^ kMasks[n]);
  for (int i = 0; i < n; ++i) out[1 + i] = static_cast<unsigned char>(u >> (8 * (n - 1 - i)));
  return n + 1;
}

int EncodePackedReal(double value, unsigned char out[9]) {
  const std::uint64_t b = Bits(value);
  const std::uint64_t fraction = b & ((std::uint64_t{1} << 52) - 1);
  const auto high32 = static_cast<std::uint32_t>(b >> 32);
  if (fraction == 0)
    for (int i = 0; i < 16; ++i)
      if (static_cast<std::uint32_t>(Bits(kRealConstants[i]) >> 32) == high32) {
        out[0] = static_cast<unsigned char>(i);
        return 1;
      }
  const int e = static_cast<int>((b >> 52) & 0x7FF) - 1023;
  const bool negative = (b >> 63) != 0;
  // Infinities, NaN, denormals and exponents outside -126 to 126 are stored whole, as the
  // eight-bit exponent is not used for them.
  if (e <= -127 || e >= 127) {
    out[0] = 0x80;
    for (int i = 0; i < 8; ++i) out[1 + i] = static_cast<unsigned char>(b >> (56 - 8 * i));
    return 9;
  }
  if ((fraction & ((std::uint64_t{1} << 44) - 1)) == 0 && e >= -7 && e <= 8) {
    out[0] = static_cast<unsigned char>((negative ? 0x90 : 0x10) + (e + 7));
    out[1] = static_cast<unsigned char>(fraction >> 44);
    return 2;
  }
  int count = 2;
  // Drops zero bytes at the low end. 1000.0 has only zeros in its five lowest bytes, keeps the
  // count of 2 and becomes 28 8F 40; 0.1 has none to drop and needs 7.
  for (int byte = 0; byte < 5; ++byte)
    if ((b >> (8 * byte)) & 0xFF) {
      count = 7 - byte;
      break;
    }
  const auto e8 = static_cast<std::uint32_t>(e + 127);
  out[0] = static_cast<unsigned char>((negative ? 0x80 : 0) | (count << 4) | (e8 >> 4));
  out[1] = static_cast<unsigned char>(((e8 & 0x0F) << 4) | ((fraction >> 48) & 0x0F));
  for (int i = 1; i < count; ++i) out[1 + i] = static_cast<unsigned char>(fraction >> (48 - 8 * i));
  return count + 1;
}

int WritePackedInt(std::int32_t value, OldFormatStream& stream) {
  unsigned char bytes[5];
  const int n = EncodePackedInt(value, bytes);
  AppendBytes(stream, bytes, static_cast<std::size_t>(n));
  return n;
}

int WritePackedReal(double value, OldFormatStream& stream) {
  unsigned char bytes[9];
  const int n = EncodePackedReal(value, bytes);
  AppendBytes(stream, bytes, static_cast<std::size_t>(n));
  return n;
}

namespace {
// Entry 0 is a filler, which leaves code 0 free to mean that a byte needs no escape.
constexpr unsigned char kEscaped[6] = {0, 0xFF, 0xB0, 0xB1, 0xD8, 0xAD};
}

int EscapeCode(unsigned char byte) {
  if (byte < 0x7F) return 0;
  for (int code = 1; code <= 5; ++code)
    if (kEscaped[code] == byte) return code;
  return 0;
}

std::size_t CountEscapes(std::string_view bytes) {
  std::size_t n = 0;
  for (const char c : bytes)
    if (EscapeCode(static_cast<unsigned char>(c))) ++n;
  return n;
}

unsigned char DecodeEscape(int code) {
  if (code >= 1 && code <= 5) return kEscaped[code];
  // Codes 6 to 25 stand for the bytes 71 to 90. EscapeCode does not produce them, but they are
  // accepted here.
  if (code >= 6 && code <= 25) return static_cast<unsigned char>(code + 65);
  return 0xA5;
}

namespace {

// Windows-1252 0x80..0x9F; 0 where the page has no character.
constexpr char16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes are enough, as the largest value passed in is 0xFFFD.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

unsigned char ToCp1252(std::uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] && kHigh1252[i] == c) return static_cast<unsigned char>(0x80 + i);
  // A byte without a character does not survive both conversions: 0x81 becomes U+FFFD, and that
  // comes back as a question mark.
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0)
      AppendUtf8(out, kHigh1252[b - 0x80] ? kHigh1252[b - 0x80] : 0xFFFDu);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // -1 marks a byte that cannot start a sequence, such as a stray continuation byte.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    std::uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (!ok) {
      out += '?';
      // Moves on by one byte only, so a good character after a broken one is still found. E2 82 at
      // the end of the text gives two question marks.
      ++i;
      continue;
    }
    out += static_cast<char>(ToCp1252(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace tarvex

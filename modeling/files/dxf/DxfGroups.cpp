#include "files/dxf/DxfGroups.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "files/dxf/OdError.h"

namespace {

std::string LineText(std::size_t line) { return "Line " + std::to_string(line) + ": "; }

// The next line of the text from at; at moves past its end. The lines of a
// drawing are mostly a few characters long: they are walked byte by byte
// for the first line end of either kind.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  const char* begin = text.data() + at;
  const char* const end = text.data() + text.size();
  const char* stop = begin;
  while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
  const auto length = static_cast<std::size_t>(stop - begin);
  at += length;
  if (stop != end) {
    ++at;
    // CR LF ends one line; a lone CR ends a line too.
    if (*stop == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  line = std::string_view(begin, length);
  return true;
}

// The real of a plain decimal of at most 15 digits ("-12.5", "300", ".25"),
// which most values of a drawing are: its digits as a whole number and the
// power of ten it is divided by are both exact doubles, so their quotient is
// the correctly rounded value std::from_chars gives, found at a fraction of
// the cost. False for any other text (exponents, more digits, words).
bool PlainDecimal(std::string_view text, double& out) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMostDigits = 15;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  std::uint64_t digits = 0;
  int count = 0, fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > kMostDigits) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fraction;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const double value = static_cast<double>(digits) / kPowersOfTen[fraction];
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::string_view DxfTrim(std::string_view value) {
  std::size_t b = 0, e = value.size();
  while (b < e && (value[b] == ' ' || value[b] == '\t')) ++b;
  while (e > b && (value[e - 1] == ' ' || value[e - 1] == '\t')) --e;
  return value.substr(b, e - b);
}

bool DxfParseReal(std::string_view value, double& out) {
  value = DxfTrim(value);
  if (!value.empty() && value[0] == '+') value.remove_prefix(1);
  if (value.empty()) return false;
  if (PlainDecimal(value, out)) return true;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  return error == std::errc() && end == value.data() + value.size();
}

bool DxfParseInt(std::string_view value, long long& out) {
  value = DxfTrim(value);
  if (!value.empty() && value[0] == '+') value.remove_prefix(1);
  if (value.empty()) return false;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  if (error == std::errc() && end == value.data() + value.size()) return true;
  // Some writers put integers as reals ("1.0").
  double real = 0.0;
  if (!DxfParseReal(value, real) || !(real > -9.2e18 && real < 9.2e18)) return false;
  out = static_cast<long long>(real);
  return true;
}

OdDbHandle DxfParseHandle(std::string_view value) {
  value = DxfTrim(value);
  if (value.empty() || value.size() > 16) return 0;
  OdDbHandle handle = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), handle, 16);
  return error == std::errc() && end == value.data() + value.size() ? handle : 0;
}

bool DxfIsNumberCode(int code) {
  return (code >= 10 && code <= 99) || (code >= 110 && code <= 149) || (code >= 160 && code <= 179) ||
         (code >= 210 && code <= 239) || (code >= 270 && code <= 299) || (code >= 370 && code <= 389) ||
         (code >= 400 && code <= 409) || (code >= 420 && code <= 429) || (code >= 440 && code <= 469) ||
         (code >= 1010 && code <= 1071);
}

bool DxfWrittenAsNumber(std::string_view value) {
  value = DxfTrim(value);
  if (!value.empty() && value[0] == '+') value.remove_prefix(1);
  if (value.empty()) return false;
  double parsed = 0;
  if (PlainDecimal(value, parsed)) return true;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  return error != std::errc::invalid_argument && end == value.data() + value.size();
}

bool DxfIsTextCode(int code) {
  return (code >= 0 && code <= 9) || code == 100 || code == 102 || code == 105 || (code >= 300 && code <= 369) ||
         (code >= 390 && code <= 399) || (code >= 410 && code <= 419) || (code >= 430 && code <= 439) ||
         (code >= 470 && code <= 481) || code == 999 || (code >= 1000 && code <= 1009);
}

void DxfSplitPairs(std::string_view text, std::vector<DxfPair>& out, bool* cut) {
  if (cut) *cut = false;
  std::size_t at = 0;
  std::size_t line = 0;
  std::string_view codeLine, valueLine;
  // A file ends with a line end or without one; blank lines at the very end
  // are not a pair.
  while (NextLine(text, at, codeLine)) {
    ++line;
    const std::string_view code = DxfTrim(codeLine);
    if (code.empty() && at >= text.size()) break;
    int value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (code.empty() || error != std::errc() || end != code.data() + code.size() || value < kDxfLowestCode ||
        value > kDxfHighestCode)
      throw OdError(eInvalidDxfCode, LineText(line) + "\"" + std::string(code.substr(0, 40)) + "\" is not a group code.");
    if (!NextLine(text, at, valueLine)) {
      if (cut) {
        *cut = true;
        break;
      }
      throw OdError(eEndOfFile, LineText(line) + "the file ends before the value of group code " +
                                    std::to_string(value) + ".");
    }
    ++line;
    if (DxfIsNumberCode(value) && !DxfWrittenAsNumber(valueLine))
      throw OdError(eBadDxfFile, LineText(line) + "\"" + std::string(DxfTrim(valueLine).substr(0, 40)) +
                                     "\" is not a number, as the value of group code " + std::to_string(value) +
                                     " must be.");
    out.push_back(DxfPair{static_cast<std::int16_t>(value), valueLine});
  }
}

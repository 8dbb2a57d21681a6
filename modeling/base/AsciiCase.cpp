/*
 * Changes case byte by byte through the header's fold functions; the copying forms rest on the
 * in-place ones, and the equality, prefix and suffix tests on one comparison.
 */
#include "base/AsciiCase.h"

#include <algorithm>

std::string AsciiLowered(std::string_view text) {
  std::string result(text);
  AsciiLowerInPlace(result);
  return result;
}

std::string AsciiUppered(std::string_view text) {
  std::string result(text);
  AsciiUpperInPlace(result);
  return result;
}

void AsciiLowerInPlace(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), AsciiLower); }

void AsciiUpperInPlace(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), AsciiUpper); }

// Folded bytes are compared as unsigned char, so UTF-8 bytes from 0x80 up sort after ASCII even
// where char is signed. If the common part matches, the shorter text sorts first: "ab" against
// "ABC" gives -1.
int AsciiCompareNoCase(std::string_view a, std::string_view b, char (*fold)(char)) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(fold(a[i]));
    const auto y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiCompareNoCase(a, b) == 0;
}

bool AsciiStartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool AsciiEndsWithNoCase(std::string_view text, std::string_view suffix) {
  // The size test must come first: the subtraction would wrap for a suffix longer than the text.
  return text.size() >= suffix.size() && AsciiEqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

#pragma once
// Letter case of names, keys and file extensions, the same under every
// locale: only A-Z and a-z change case; every other byte (UTF-8 sequences
// included) stands for itself. The C library's case functions follow the
// user's locale and, under Turkish rules, do not pair "i" with "I".
#include <string>
#include <string_view>

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);
void AsciiLowerInPlace(std::string& text);
void AsciiUpperInPlace(std::string& text);

// Below zero, zero or above zero as a sorts before, with or after b when
// letter case is disregarded: both folded to lower case, as strcasecmp does
// in the "C" locale, or to the case given (which orders "_" differently).
int AsciiCompareNoCase(std::string_view a, std::string_view b, char (*fold)(char) = AsciiLower);
bool AsciiEqualNoCase(std::string_view a, std::string_view b);
bool AsciiStartsWithNoCase(std::string_view text, std::string_view prefix);
bool AsciiEndsWithNoCase(std::string_view text, std::string_view suffix);

// Orders std::map and std::set keys without regard to letter case.
struct AsciiLessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return AsciiCompareNoCase(a, b) < 0; }
};

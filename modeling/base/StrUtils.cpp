#include "base/StrUtils.h"

#include <algorithm>
#include <cstring>

#include "base/AsciiCase.h"

namespace {

constexpr auto Upper = AsciiUpper;

template <typename Same>
int16_t EqualN(const char* a, const char* b, int16_t n, Same same) {
  if (n == 0 || !a || !b) return 0;
  if (n < 0) {
    const std::size_t length = std::strlen(a);
    if (length != std::strlen(b)) return 0;
    for (std::size_t i = 0; i < length; ++i)
      if (!same(a[i], b[i])) return 0;
    return 1;
  }
  for (int i = 0; i < n; ++i) {
    if (!same(a[i], b[i])) return 0;
    if (a[i] == '\0' || b[i] == '\0') break;
  }
  return 1;
}

}  // namespace

int16_t StrCopyN(char* destination, const char* source, int32_t size) {
  if (!destination || !source || size <= 0) return 0;
  std::strncpy(destination, source, static_cast<std::size_t>(size));
  destination[size - 1] = '\0';
  return 1;
}

int16_t StrCatN(char* destination, const char* source, int32_t size) {
  if (!destination || !source || size <= 0) return 0;
  const auto length = static_cast<int32_t>(std::strlen(destination));
  if (size - 1 <= length) return 0;
  StrCopyN(destination + length, source, size - length);
  return 1;
}

int16_t StrCopyRange(char* destination, int32_t size, const char* source, int16_t first, int16_t last) {
  if (!destination || !source || size <= 0) return 0;
  const auto length = static_cast<int32_t>(std::strlen(source));
  int32_t count = first < 0 || first >= length ? 0 : std::min<int32_t>(last, length - 1) - first + 1;
  count = std::clamp<int32_t>(count, 0, size - 1);
  std::memcpy(destination, source + std::max<int32_t>(first, 0), static_cast<std::size_t>(count));
  destination[count] = '\0';
  return 1;
}

int16_t StrFindIndex(const char* text, const char* pattern) {
  if (!text || !pattern) return -1;
  const char* at = std::strstr(text, pattern);
  return at ? static_cast<int16_t>(at - text) : -1;
}

const char* StrFindLast(const char* text, const char* pattern) {
  if (!text || !pattern) return nullptr;
  const std::size_t length = std::strlen(text);
  const std::size_t patternLength = std::strlen(pattern);
  if (patternLength > length) return nullptr;
  for (std::size_t i = length - patternLength + 1; i-- > 0;)
    if (std::strncmp(text + i, pattern, patternLength) == 0) return text + i;
  return nullptr;
}

const char* StrEndsWith(const char* text, const char* pattern) {
  if (!text || !pattern) return nullptr;
  const std::size_t length = std::strlen(text);
  const std::size_t patternLength = std::strlen(pattern);
  if (patternLength > length) return nullptr;
  const char* tail = text + length - patternLength;
  return std::strcmp(tail, pattern) == 0 ? tail : nullptr;
}

int16_t StrEqualN(const char* a, const char* b, int16_t n) {
  return EqualN(a, b, n, [](char x, char y) { return x == y; });
}

int16_t StrEqualNoCaseN(const char* a, const char* b, int16_t n) {
  return EqualN(a, b, n, [](char x, char y) { return Upper(x) == Upper(y); });
}

int16_t StrReplaceFirst(const char* source, char* destination, int32_t size, const char* pattern,
                        const char* replacement) {
  if (!source || !destination || !pattern || !replacement || source == destination) return 0;
  std::string text = source;
  const std::size_t at = *pattern ? text.find(pattern) : std::string::npos;
  if (at != std::string::npos) text.replace(at, std::strlen(pattern), replacement);
  StrCopyN(destination, text.c_str(), size);
  return at != std::string::npos ? 1 : 0;
}

bool StrReplaceAll(char* text, const char* pattern, const char* replacement, int32_t capacity,
                   const char* exception) {
  if (!text || !pattern || !replacement || !*pattern) return false;
  const std::string_view from(pattern);
  const std::string_view except(exception ? exception : "");
  std::string result;
  std::size_t pos = 0;
  const std::string_view source(text);
  for (std::size_t at; (at = source.find(from, pos)) != std::string_view::npos;) {
    result.append(source.substr(pos, at - pos));
    const std::string_view after = source.substr(at + from.size());
    if (!except.empty() && after.substr(0, except.size()) == except) {
      result.append(from);
    } else {
      result.append(replacement);
    }
    pos = at + from.size();
  }
  result.append(source.substr(pos));
  if (result.size() > source.size() && (capacity <= 0 || result.size() >= static_cast<std::size_t>(capacity)))
    return false;
  std::memcpy(text, result.c_str(), result.size() + 1);
  return true;
}

char* StrChangeCase(char* source, char* destination, int16_t mode) {
  if (!source) return nullptr;
  if (!destination) destination = source;
  bool wordStart = true;
  std::size_t i = 0;
  for (; source[i]; ++i) {
    const char c = source[i];
    if (mode == 2) {
      destination[i] = AsciiLower(c);
    } else if (mode == 3) {
      destination[i] = wordStart ? Upper(c) : AsciiLower(c);
      wordStart = c == ' ';
    } else {
      destination[i] = Upper(c);
    }
  }
  destination[i] = '\0';
  return destination;
}

void StrChangeCaseInPlace(char* text, int16_t mode) { StrChangeCase(text, text, mode); }

void StdStrToLower(std::string& text) {
  for (char& c : text) c = AsciiLower(c);
}

void StdStrToUpper(std::string& text) {
  for (char& c : text) c = Upper(c);
}

bool HasSuffixNoCase(const char* name, const char* const* suffixes, int16_t count) {
  if (!name || !suffixes || count <= 0) return false;
  std::string lowerName = name;
  StdStrToLower(lowerName);
  for (int i = 0; i < count; ++i) {
    if (!suffixes[i]) continue;
    std::string suffix = suffixes[i];
    StdStrToLower(suffix);
    if (StrEndsWith(lowerName.c_str(), suffix.c_str())) return true;
  }
  return false;
}

char* StripLeadingBlanks(char* text) {
  if (!text) return text;
  std::size_t blanks = 0;
  while (text[blanks] == ' ') ++blanks;
  if (blanks) std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  return text;
}

void SplitFields(const char* text, FieldSlot* fields, int16_t maxFields, int16_t* count, const char* separators) {
  if (count) *count = 0;
  if (!text || !fields || !count) return;
  std::string set = separators ? separators : "";
  set += '\n';
  const std::string_view view(text);
  std::size_t pos = 0;
  while (*count < maxFields) {
    const std::size_t start = view.find_first_not_of(set, pos);
    if (start == std::string_view::npos) break;
    std::size_t end = view.find_first_of(set, start);
    if (end == std::string_view::npos) end = view.size();
    const std::string token(view.substr(start, end - start));
    StrCopyN(fields[*count], token.c_str(), kFieldSize);
    ++*count;
    pos = end;
  }
}

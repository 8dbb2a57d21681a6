#include "misc/DataEntryNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

bool ReadDataEntryNumber(const char* text, double* value) {
  if (!text || !value) return false;
  const char* first = text;
  const char* last = text + std::strlen(text);
  while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
  if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
  double v = 0;
  const auto [end, error] = std::from_chars(first, last, v);
  if (error != std::errc() || end != last || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

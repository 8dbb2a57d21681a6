/*
 * Turns typed field texts into numbers with from_chars, which ignores the locale, and hands them
 * over only when all of them have been read.
 */
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

bool ReadNumber(std::string_view text, double* out) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const auto last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  // from_chars does not accept a leading plus, so "+2.5" is read as "2.5".
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading must reach the end of the text: "12 mm" stops after 12 and is refused, as is "1,5".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

}  // namespace

bool ReadSurfaceFields(const DataEntryTexts& texts, int count, double* out) {
  if (count < 0 || count > kDataEntryFields) return false;
  // Values gather here first, so a bad third field cannot leave the first two in out.
  std::array<double, kDataEntryFields> values{};
  for (int i = 0; i < count; ++i)
    if (!ReadNumber(std::string_view(texts[i], strnlen(texts[i], kDataEntryTextSize)),
                    &values[static_cast<std::size_t>(i)]))
      return false;
  std::memcpy(out, values.data(), sizeof(double) * static_cast<std::size_t>(count));
  return true;
}

/*
 * Stands in for reading a dimension: both functions clear the caller's output, return 0 and log a
 * warning on their first call only, each keeping its own static flag, so repeated queries do not
 * flood the log.
 */
#include "cad_entities/core/DimensionValues.h"

#include "base/LanguageText.h"
#include "base/Log.h"

namespace {

constexpr std::uint32_t kValueUnavailableText = 6501;
constexpr std::uint32_t kTextUnavailableText = 6502;

void ReportOnce(bool& reported, std::uint32_t text) {
  if (reported) return;
  reported = true;
  Log::Warning(LanguageText(text));
}

}  // namespace

double DimensionValue(EntData*, EntData** textItem, short) {
  static bool reported = false;
  if (textItem) *textItem = nullptr;
  ReportOnce(reported, kValueUnavailableText);
  return 0.0;
}

short DimensionText(EntData*, char* buffer, int size) {
  static bool reported = false;
  if (buffer && size > 0) buffer[0] = '\0';
  ReportOnce(reported, kTextUnavailableText);
  return 0;
}

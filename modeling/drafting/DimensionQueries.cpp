/*
 * Forwards the two dimension queries to installed hooks and falls back to neutral results, with
 * one warning per query, where a hook is null. The hooks are tested separately, so one may be set
 * without the other.
 */
#include "drafting/DimensionQueries.h"

#include <string>

#include "base/Log.h"

namespace {

DimensionQueryHooks gHooks;

void ReportUnknown(bool& reported, const char* what) {
  if (!reported) Log::Warning(std::string(what) + " not available: this entity is no dimension");
  reported = true;
}

}  // namespace

// Replaces both hooks at once; a member left null returns its query to the fallback.
void SetDimensionQueryHooks(const DimensionQueryHooks& hooks) { gHooks = hooks; }

double DimensionValue(const EntData* dimension, EntData** textItem, short halve, bool* measured) {
  if (gHooks.value) return gHooks.value(dimension, textItem, halve, measured);
  if (textItem) *textItem = nullptr;
  if (measured) *measured = false;
  static bool reported = false;
  ReportUnknown(reported, "Dimension values are");
  return 0.0;
}

short GetDimensionTextString(const EntData* dimension, std::string& text) {
  text.clear();
  if (gHooks.text) return gHooks.text(dimension, text) ? 1 : 0;
  static bool reported = false;
  ReportUnknown(reported, "Dimension texts are");
  return 0;
}

/*
 * Answers what is asked about a dimension: the font test reads the entity's header and font index,
 * while the text and value queries give empty results and a warning. Each of those two queries
 * holds its own static flag, so each warns once per run however often it is called.
 */
#include "drafting/DimenClass.h"

#include <string>

#include "cad_entities/core/EntData.h"
#include "base/Log.h"
#include "cad_entities/core/EntRedrawInfo.h"

namespace {

constexpr int kTextBufferSize = 512;

void ReportUnavailable(bool& reported, const char* what) {
  if (!reported) Log::Warning(std::string(what) + " not available: dimensions are not built");
  reported = true;
}

}  // namespace

bool DimenClass::HasStrokeFontText(const EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension) return false;
  if (dimension->Header.SubType == kSubtypeOwnText) return false;
  return EntFontIndex(dimension) == kStrokeFontIndex;
}

bool DimenClass::GetText(const EntData*, char* buffer, int size) {
  // The buffer is terminated even though the call fails, since GetDimensionTextString copies it
  // without looking at the result first.
  if (buffer && size > 0) buffer[0] = '\0';
  static bool reported = false;
  ReportUnavailable(reported, "Dimension texts are");
  return false;
}

double DimensionValue(const EntData*, EntData** textItem, short, bool* measured) {
  if (textItem) *textItem = nullptr;
  if (measured) *measured = false;
  static bool reported = false;
  ReportUnavailable(reported, "Dimension values are");
  return 0.0;
}

short GetDimensionTextString(const EntData* dimension, std::string& text) {
  char buffer[kTextBufferSize] = {};
  const bool known = DimenClass::GetText(dimension, buffer, sizeof buffer);
  text = buffer;
  return known ? 1 : 0;
}

#pragma once
// What the equations and the redraw ask of a dimension (kind 33) below the
// dimensions library, which answers through these hooks. Without them
// nothing is known of a dimension's text or value.
#include <string>

class EntData;

struct DimensionQueryHooks {
  // The measured (or driving) value; textItem receives the value text.
  double (*value)(const EntData* dimension, EntData** textItem, short halve, bool* measured) = nullptr;
  // The whole display text.
  bool (*text)(const EntData* dimension, std::string& text) = nullptr;
};
void SetDimensionQueryHooks(const DimensionQueryHooks& hooks);

// The dimension's measured value (halved for the diameter subtypes when
// halve is 1), and the text item that overrides it. Unknown: 0, measured
// false and no text item.
double DimensionValue(const EntData* dimension, EntData** textItem, short halve, bool* measured);

// The display text, whole; 0 when it is not known.
short GetDimensionTextString(const EntData* dimension, std::string& text);

#pragma once
// Dimensions, as far as the redraw and the equations ask about them. The
// dimension entities themselves are not built yet: a dimension read from a
// model file tells its text's font through EntRedrawInfo, and neither its
// text nor its measured value is known.
#include <string>

class EntData;

class DimenClass {
 public:
  // The subtype whose text is never drawn in the OpenGL scene.
  static constexpr unsigned char kSubtypeOwnText = 104;
  // True when the dimension has a text, its subtype is not 104 and the text
  // uses the stroke font (index 32000).
  static bool HasStrokeFontText(const EntData* dimension);
  // The dimension's display text into a buffer of 512. Not available: an
  // empty text and false.
  static bool GetText(const EntData* dimension, char* buffer, int size);
};

// The dimension's measured value (halved for the radius subtypes when halve
// is 1), and the text item that overrides it. Not available: 0, measured
// false and no text item.
double DimensionValue(const EntData* dimension, EntData** textItem, short halve, bool* measured);

// The display text, whole; 0 when it is not available.
short GetDimensionTextString(const EntData* dimension, std::string& text);

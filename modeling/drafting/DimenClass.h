#pragma once
// Dimensions, as far as the redraw asks about them. The dimension entities
// themselves are not built yet: a dimension read from a model file tells its
// text's font through EntRedrawInfo.
class EntData;

class DimenClass {
 public:
  // The subtype whose text is never drawn in the OpenGL scene.
  static constexpr unsigned char kSubtypeOwnText = 104;
  // True when the dimension has a text, its subtype is not 104 and the text
  // uses the stroke font (index 32000).
  static bool HasStrokeFontText(const EntData* dimension);
};

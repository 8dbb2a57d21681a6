#pragma once
// What the redraw asks of an entity beyond its header: the font of its text
// and whether it is drawn see-through. Entity classes that have either
// derive from EntRedrawInfo as well; every other entity answers the
// defaults (no text, opaque).
#include <cstdint>

class EntData;

class EntRedrawInfo {
 public:
  virtual ~EntRedrawInfo() = default;
  // Font index of the entity's text, 32000 the stroke font (which the OpenGL
  // scene draws); -1 for an entity without text.
  virtual short GetFontIndex() const { return -1; }
  // Set when the entity is drawn see-through: the shaded displays draw it in
  // their transparent pass.
  std::uint8_t Transparent = 0;
};

constexpr short kStrokeFontIndex = 32000;

short EntFontIndex(const EntData* entity);
// The entity's see-through flag (a solid's, mesh's or kernel surface's
// transparency byte); null for an entity that has none.
std::uint8_t* EntTransparencyFlag(EntData* entity);

#pragma once
// Turns the model of a ClarisCAD drawing into the program's entities:
// lines, points, circles, ellipses, arcs, texts and groups; rectangles,
// rounded rectangles, polygons and free curves become groups of lines (and
// arcs). Every entity takes the layer named by its layer number, the colour
// of its colour index and its pen width as line weight. Filled shapes arrive
// as outlines.
#include "files/ClarisCad/ClarisCadModel.h"
#include "math/RGBColor.h"

class EntData;
class EntListClass;

class ClarisToZolConverter {
 public:
  // Walks the list from its last element to its first, appending what each
  // yields (group members before their group) to the output. The number of
  // entities that yielded nothing.
  int ConvertList(const ClarisCad::EntityList& source, EntListClass& output) const;
  // The program entity, owned by the caller, or null; a group's members go
  // to the output as they are made, the group itself does not.
  EntData* ConvertEntity(const ClarisCad::EntBase& entity, EntListClass& output) const;

  static RGBColor ColourOf(std::int16_t colourIndex);
  // The program's text justification of a ClarisCAD justification code.
  static std::uint8_t JustificationOf(std::int16_t code);
};

#pragma once
// What the prism and pyramid tools share: a regular polygonal base given by
// its centre and diameter (modes 0 and 1) or by a dragged rectangle (mode
// 2), a height or a second point, and a side count typed as a whole number.
// Each tool describes its subtypes, texts and pictures in a PolygonToolKind;
// the passes and the bar's value handlers are the same code.
#include <cstdint>

#include "cad_entities/solids/SolidClass.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

// Remembered while the program runs, lengths in inches: the base's half
// extents along the plane's X and Y axes (radius is also the radius of
// modes 0 and 1), the height and the number of sides.
struct PolygonToolSizes {
  double radius = 1.0;
  double radius2 = 1.0;
  double height = 1.0;
  std::int16_t sides = 6;
};

// Side counts a base may have; counts outside are refused like a count
// below the least.
constexpr double kLeastPolygonSides = 3;
constexpr double kMostPolygonSides = 1000;

struct PolygonToolKind {
  std::uint8_t firstSubtype;  // mode 0; modes 1 and 2 follow
  bool pyramid;
  PolygonToolSizes* sizes;
  std::int16_t* firstRun;
  std::uint8_t* lastMode;
  std::uint8_t defaultMode;
  std::uint32_t prompts[3];  // mode 2: the drag's prompt
  std::uint32_t modePrompt2;  // shown before the drag; 0 for none
  int currentField[3];
  std::uint32_t pickUndo[3];
  std::uint32_t modifyUndo[3];
  std::uint32_t createUndo[3];
  short pictures[3];
  std::uint32_t tips[3];
  DataEntryBarHandler handlers[3];
  // An input that brings no point: true ends the tool, false asks again.
  bool noPointEnds;
  // A dragged height below the base: true keeps it (the solid hangs below
  // the base), false takes the height used before and builds upwards.
  bool heightMayBeNegative;
};

void PolygonTool(const PolygonToolKind& kind);
void PolygonTool_Run(const PolygonToolKind& kind, std::uint8_t mode);
void PolygonTool_OnValues(const PolygonToolKind& kind, std::uint8_t mode, const DataEntryTexts& texts,
                          std::int16_t flag);
// The first-run metric sizes: 10 mm in millimetre documents, 1 cm in
// centimetre documents, once per program run.
void PolygonToolFirstRun(const PolygonToolKind& kind);

#pragma once
// What a hatch holds beside the pieces it explodes into: its pattern as the
// file gives it, the kind of each boundary path and the pieces it gave, and
// the loops a solid fill covers, so that the import can keep the fill and
// the export can write the hatch again.
#include <cstddef>
#include <string>
#include <vector>

#include "files/dxf/DxfHatchLines.h"
#include "files/dxf/OdDbObjects.h"

// The hatch's fill or pattern as the file states it.
struct DxfHatchPattern {
  bool solid = false;
  // 2: the pattern's name; 76: 0 user-defined, 1 predefined, 2 custom.
  std::string pattern;
  int patternType = 1;
  // 75: 0 nested, 1 outermost, 2 external only.
  int style = 0;
  // 52 degrees and 41, as the file states them; 77 a doubled user pattern.
  double angle = 0.0, scale = 1.0;
  bool doubled = false;
  // The definition lines, in the hatch's object coordinates and the file's
  // lengths.
  std::vector<HatchPatternFamily> families;
};

struct DxfHatchRecord : DxfHatchPattern {
  double elevation = 0.0;
  OdGePoint3d normal{0, 0, 1};
  struct Path {
    int flags = 0;
    // The pieces the path gave, in order, before those of the next path.
    std::size_t pieces = 0;
  };
  std::vector<Path> paths;
  // The pieces the boundary gave; the pattern's follow them.
  std::size_t boundaryPieces = 0;
  // The closed loops of the paths the style fills, in world coordinates,
  // arcs and curves as chords.
  std::vector<std::vector<OdGePoint3d>> loops;
};

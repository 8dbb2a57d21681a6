#pragma once
// STL files: triangle lists written as text or binary STL and read back.
// Whatever the file says, nothing is read from a file whose layout does not
// hold up (truncated data, facet counts beyond the file's size).
#include <array>
#include <string>
#include <vector>

#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern {

struct StlTriangle {
  Pt a, b, c;  // counter-clockwise seen from outside
};

// Triangles over shared corners: three corner indexes (from 0) a triangle,
// counter-clockwise seen from outside.
struct StlMesh {
  std::vector<Pt> nodes;
  std::vector<std::array<int, 3>> triangles;
};

Outcome WriteStl(const std::vector<StlTriangle>& triangles, const std::string& path, bool text);
// The same from shared corners; an index outside the corners is refused.
Outcome WriteStl(const StlMesh& mesh, const std::string& path, bool text);
// Appends the file's triangles with every coordinate multiplied by scale
// (the model length of one file unit; finite and above 0). Nothing is
// appended when the file fails.
Outcome ReadStl(const std::string& path, double scale, std::vector<StlTriangle>& out);

}  // namespace kern

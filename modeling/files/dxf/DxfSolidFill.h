#pragma once
// A filled area as the filled quadrilaterals an old drawing holds: the area
// the loops enclose by the odd rule (holes stay open) cut into trapezoids
// between the heights of the loops' corners. The work is bounded: loops
// of more edges, or cuts of more pieces, than the limits are refused.
#include <array>
#include <cstddef>
#include <vector>

#include "files/dxf/DxfHatchLines.h"

// Corners in the order of the outline; a triangle repeats a corner.
using DxfFillQuad = std::array<HatchVec2, 4>;

constexpr std::size_t kDxfMostFillEdges = 100000;
constexpr std::size_t kDxfMostFillQuads = 200000;

// Appends the trapezoids; false (nothing appended) past a limit.
bool OddRuleTrapezoids(const std::vector<std::vector<HatchVec2>>& loops, std::vector<DxfFillQuad>& out,
                       std::size_t mostQuads = kDxfMostFillQuads);

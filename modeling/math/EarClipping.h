#pragma once
// Ear clipping of a closed outline in a plane.
#include <array>
#include <vector>

#include "math/PlanePoint.h"

// Triangles (indices into the outline) that fill a simple outline: n - 2 of
// them, each wound like the outline, none of zero area. Consecutive points
// must differ. An outline that crosses itself gets n - 2 triangles that may
// overlap; an outline without area gets none.
std::vector<std::array<int, 3>> EarClipOutline(const std::vector<PlanePoint>& outline);

#pragma once
// Whether two points are the same for the tools: 1 when every coordinate
// differs by less than 1e-6, else 0.
#include <cstdint>

#include "math/pt3d.h"

std::int16_t PointsEqual(const Pt3D& a, const Pt3D& b);

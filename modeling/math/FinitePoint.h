#pragma once

#include <cmath>

#include "math/pt3d.h"

// Whether every coordinate of the point is a number other than infinity.
inline bool IsFinitePoint(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

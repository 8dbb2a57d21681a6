#pragma once
// Sums, differences and dot products of the kernel layer's points.
#include "kernel/Types.h"

namespace kern {

inline Pt Add(const Pt& a, const Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Pt Sub(const Pt& a, const Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double Dot(const Pt& a, const Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace kern

#pragma once
// Straight-line helpers shared by the curve classes.
#include "math/Pt3DGeometry.h"
#include "math/pt3d.h"

// The parameter of the foot of p on the unbounded line a-b (0 when a and b
// coincide).
inline double LineFootParam(const Pt3D& p, const Pt3D& a, const Pt3D& b) { return Pt3DFootOnLine(p, a, b, nullptr); }
// The point at u on the line a-b (a at 0, b at 1).
inline Pt3D LinePoint(const Pt3D& a, const Pt3D& b, double u) { return a + u * (b - a); }
// The vector at unit length; zero stays zero.
inline Pt3D UnitVector(const Pt3D& v) { return v.Normalized(); }

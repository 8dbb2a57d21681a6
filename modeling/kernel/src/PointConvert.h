/*
 * Carries three coordinates across unchanged and unchecked; Finite is the separate test for values
 * that may be NaN or infinite.
 */
#pragma once
// Points and vectors between the kernel layer's values and the library's.
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include <cmath>

#include "kernel/Types.h"

namespace kern {

// One bad coordinate is enough: (1, NaN, 0) gives false at y.
inline bool Finite(const Pt& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline gp_Pnt ToPnt(const Pt& p) { return gp_Pnt(p.x, p.y, p.z); }
inline gp_Vec ToVec(const Pt& p) { return gp_Vec(p.x, p.y, p.z); }
inline gp_XYZ ToXYZ(const Pt& p) { return gp_XYZ(p.x, p.y, p.z); }
// Pt does not keep whether it came from a point or a vector, so the way back must choose.
inline Pt ToPt(const gp_XYZ& p) { return Pt{p.X(), p.Y(), p.Z()}; }
inline Pt ToPt(const gp_Pnt& p) { return Pt{p.X(), p.Y(), p.Z()}; }
inline Pt ToPt(const gp_Vec& v) { return Pt{v.X(), v.Y(), v.Z()}; }

}  // namespace kern

#pragma once
// The modelling library's own knot insertion and degree elevation of
// B-spline curves and surfaces, as plain values: the reference that the
// program's NURBS editing code is tested against.
#include "kernel/NurbsCurve.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Outcome.h"

namespace kern {

// The curve with t inserted once.
Outcome ReferenceInsertKnot(const NurbsCurve& curve, double t, NurbsCurve& out);
// The surface with t inserted once in direction 0 (u) or 1 (v).
Outcome ReferenceInsertSurfaceKnot(const NurbsSurface& surface, int direction, double t, NurbsSurface& out);
// The surface with direction 0 (u) or 1 (v) raised by one degree.
Outcome ReferenceElevateSurface(const NurbsSurface& surface, int direction, NurbsSurface& out);

}  // namespace kern

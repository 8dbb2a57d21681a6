#pragma once
// The library's B-spline curve of a checked NURBS form and the form of a
// library curve, for the kernel files that work on curves in NURBS form.
#include <Geom_BSplineCurve.hxx>

#include "kernel/NurbsCurve.h"

namespace kern::detail {

// The form must have passed NurbsProblem.
Handle(Geom_BSplineCurve) SplineOfForm(const NurbsCurve& curve);
NurbsCurve FormOfSpline(const Geom_BSplineCurve& spline);

}  // namespace kern::detail

#pragma once
// The library's B-spline curve of a checked NURBS form and the form of a
// library curve, for the kernel files that work on curves in NURBS form.
#include <Geom_BSplineCurve.hxx>

#include <vector>

#include "kernel/NurbsCurve.h"

namespace kern::detail {

// The form must have passed NurbsProblem.
Handle(Geom_BSplineCurve) SplineOfForm(const NurbsCurve& curve);
NurbsCurve FormOfSpline(const Geom_BSplineCurve& spline);

// The distinct values of a non-decreasing knot vector and how often each
// stands in it.
void GroupKnots(const std::vector<double>& knots, std::vector<double>& values, std::vector<int>& multiplicities);

}  // namespace kern::detail

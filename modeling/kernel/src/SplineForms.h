#pragma once
// The library's B-spline curve and surface of a checked NURBS form and the
// form of a library curve or surface, for the kernel files that work on
// curves and surfaces in NURBS form.
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>

#include <vector>

#include "kernel/NurbsCurve.h"
#include "kernel/NurbsSurface.h"

namespace kern::detail {

// The form must have passed NurbsProblem.
Handle(Geom_BSplineCurve) SplineOfForm(const NurbsCurve& curve);
NurbsCurve FormOfSpline(const Geom_BSplineCurve& spline);
// The form must have passed NurbsSurfaceProblem.
Handle(Geom_BSplineSurface) SplineOfSurfaceForm(const NurbsSurface& surface);
NurbsSurface FormOfSurface(const Geom_BSplineSurface& spline);

// The distinct values of a non-decreasing knot vector and how often each
// stands in it.
void GroupKnots(const std::vector<double>& knots, std::vector<double>& values, std::vector<int>& multiplicities);

}  // namespace kern::detail

#pragma once
// Display points of one edge, in model space and along the edge's own
// direction: the kernel's curve faceter within a chord height, or samples
// spaced evenly by arc length or by parameter. The caller owns the arrays.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Facets the edge so that no chord leaves the curve by more than the
// tolerance. count is the number of points the faceter made; when it is at
// most room they are written to points and their working parameters to
// params (either may be null), else nothing is written. BadArgument for a
// tolerance that is not above 0, a room below 2 or an edge without a curve.
Outcome FacetEdgeCurve(const Ref& edge, double tolerance, int room, Pt* points, double* params, int& count);

// count (at least 2) points from the edge's start to its end, at equal arc
// lengths or at equal steps of the parameter.
Outcome SampleEdgeCurve(const Ref& edge, int count, bool byLength, Pt* points);

}  // namespace kern

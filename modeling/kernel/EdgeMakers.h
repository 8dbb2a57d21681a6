#pragma once
// Free edges made from plain geometric descriptions: straight lines, arcs
// through three points, conic arcs by their shape value, and new edges
// made from existing ones (by arc length, or a piece between two fractions
// of the range). Degenerate descriptions are refused with BadArgument
// before any modelling work.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A straight edge from a to b; ends closer than ResAbs are refused.
Outcome LineEdge(const Pt& a, const Pt& b, BodyPtr& out);

// The circular arc from a through b to c; collinear or coinciding points
// are refused.
Outcome ArcThroughPoints(const Pt& a, const Pt& b, const Pt& c, BodyPtr& out);

// The conic arc from start to end whose end tangents meet at the apex:
// startTangent points from start towards the apex, endTangent from end
// towards it. rho in (0, 1) places the arc's shoulder at the fraction rho
// of the way from the chord's midpoint to the apex (0.5 a parabola, below
// an ellipse, above a hyperbola); it is made exactly as a rational
// quadratic B-spline. Tangent lines that do not meet in front of both ends
// are refused.
Outcome ConicEdge(const Pt& start, const Pt& startTangent, const Pt& end, const Pt& endTangent, double rho,
                  BodyPtr& out);

// The same curve as the edge's, running its way, parametrised by arc
// length from 0 at its start to its length (a fit within the tolerance).
Outcome ArcLengthEdge(const Ref& edge, double tolerance, BodyPtr& out);

// The piece of the edge's curve from the fraction f0 of its range to f1,
// running the edge's way. On a closed edge f1 below f0 runs on across the
// edge's start. Equal fractions and fractions outside [0, 1] are refused.
Outcome EdgePieceByFractions(const Ref& edge, double f0, double f1, BodyPtr& out);

// Whether the point can stand as a vertex: finite coordinates.
Outcome PointVertexCheck(const Pt& point);

}  // namespace kern

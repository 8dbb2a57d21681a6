#pragma once
// Degree elevation of the working records by the blossom (polar form): every
// new control point is the average of p + 1 blossom values of the old
// curve, so the shape stays. Short knot vectors; runs of the result are
// marked with ten times the tolerance.
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbEval.h"

// Distinct knot values of the domain: every run whose first knot lies at
// index p-1 .. m-p, and knot p-1 when it lies inside a run begun before it.
int NURB_CountBreakpoints(const NurbCurveRec& curve);
// The curve of degree p + 1 with one more copy of every breakpoint. 0; 1
// when out of memory; 2 for a record that does not check. The source is
// not changed; the output only on 0.
int NURB_CurveElevate(const NurbCurveRec& source, NurbCurveRec& out);
// The knots of the elevated curve into the destination (its degree set).
int NURB_ElevatedKnots(const NurbCurveRec& source, NurbCurveRec& destination);
// The control points (and weights) of the destination from its knots.
int NURB_ElevatedControlPoints(const NurbCurveRec& source, NurbCurveRec& destination);
// The blossom at the p values (the k-th used at level k of de Boor's
// triangle) on the given span; homogeneous when asked, else divided by its
// weight. 0, or 1 when out of memory.
int NURB_CurveBlossom(bool keepHomogeneous, const NurbCurveRec& curve, const double* values, int span,
                      NurbVec4* out);
// Direction 0 (u) or 1 (v) raised by one. 0; 1 when out of memory; 2 for a
// bad record or direction. The output only changes on 0.
int NURB_SurfElevate(int direction, const NurbSurfRec& source, NurbSurfRec& out);
// Each direction below degree 3 raised step by step to 3 (end knots stripped
// around each step when the vectors are full). A failing step leaves the
// surface as it was and answers its status.
int NURB_RaiseToCubic(NurbSurfRec& surface);
// The record side of "Elevate Surface": both directions raised by one on a
// copy with its end knots stripped and restored. -1 above degree 22 in
// either direction; else 0 with the result or the elevation's status.
int NURB_ElevateSurfRec(const NurbSurfRec& source, NurbSurfRec& result);
// Curves: -1 above degree 21.
int NURB_ElevateCurveRec(const NurbCurveRec& source, NurbCurveRec& result);

inline constexpr int kNurbHighestElevatedSurfaceDegree = 22;
inline constexpr int kNurbHighestElevatedCurveDegree = 21;

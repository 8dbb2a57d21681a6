#pragma once
// Degree-5 B-splines through points with a tangent at each: every segment
// is the cubic Hermite segment raised to degree 5, and at each inner point
// the two neighbouring segments share one second derivative, so the curve
// is twice continuously differentiable there.
//
// A tangent is the derivative over a parameter running 0 .. 1 on each
// segment between consecutive points; the curve takes the knot value i at
// point i.
#include "cad_entities/curves/NurbData.h"
#include "math/pt3d.h"

#include <vector>

// One segment: the six control points of the quintic from P0 with tangent
// T0 to P1 with tangent T1.
void HermiteToQuinticBezier(const Pt3D& p0, const Pt3D& t0, const Pt3D& p1, const Pt3D& t1, Pt3D out[6]);

// The cosine of the angle at b between a and c; the product of the two
// lengths is raised to floor first.
double AngleCosine(const Pt3D& a, const Pt3D& b, const Pt3D& c, double floor);

// Fills the record (degree 5, 3N control points, the 3N + 4 knots of the
// short form 0 0 0 0 0 1 1 1 2 2 2 ... N-1 five times) from N >= 2 points
// and their tangents. 1 filled; 0 for fewer than 2 points (record cleared).
short FillQuinticHermiteCurve(const Pt3D* points, const Pt3D* tangents, int count, NurbData* out);

class BSplClass;
class EntData;

// Samples the curve's B-spline form at its distinct knots (knots closer
// than 0.001 count as one): the points there and half the derivative over
// the knot parameter, so that point + vector is the slope point of the
// quintic form. False when the curve has no kernel curve.
bool CurveEntityToPointsAndVectors(EntData* curve, std::vector<Pt3D>* points, std::vector<Pt3D>* vectors);
// A new quintic B-spline (subtype 4) through the samples with their slopes,
// regenerated, not listed; null when sampling fails or gives 2000 or more
// samples.
BSplClass* MakeSlopeBSplineFromCurve(EntData* curve);

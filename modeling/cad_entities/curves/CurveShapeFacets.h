#pragma once
// Display points of the curves that know their own shape without a kernel
// edge: ellipses (their description) and control-point kernel curves (their
// NURBS record, from which their edge is made). They are faceted as the
// kernel's faceter facets an edge, within the chord height (and no finer
// than a ten-millionth of the curve's size) with a tangent that turns by at
// most 0.35 radians from point to point, so that no edge need be made to
// show them.
#include "math/pt3d.h"

class EntData;

// The curve's points into points (room for `room`), *count set; at twice
// the chord height when the points would not fit at it. False (nothing
// written) for a curve of another kind, one whose shape does not fit
// together, or points that do not fit even then.
bool FacetCurveShape(EntData* curve, double chord, int room, Pt3D* points, int* count);

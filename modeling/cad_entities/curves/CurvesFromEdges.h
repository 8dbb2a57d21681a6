#pragma once
// Curve entities made from kernel edges: isolines of bodies, ellipses, arcs
// and circles. Ellipses are ellipse entities; every other curve made here is
// a kernel curve entity bound to its edge.
#include <cstdint>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class zolList;

// A new kernel curve entity owning the edge, at the display level; null
// without an edge.
EntData* EdgeToCurveEntity(kern::BodyPtr edge, std::uint8_t displayLevel);

// Appends one curve per isoline piece of every face of the entity's body,
// each with the entity's pen, layer and display level. 1 when the entity has
// a body; 0 when both counts are 0 or below or there is none.
short EntityIsolinesToCurves(EntData* entity, int uCount, int vCount, zolList* out);

// Appends a curve at display level 2 for the edge of every use of an edge
// by a face of the entity's body that fails the kernel check (an edge that
// fails in both its faces gives two). Edges without a curve of their own
// give none. The number of curves appended.
int ProblemCoedgesToCurves(EntData* entity, zolList* out);

// Ellipse or elliptical arc (ratio above 0, at most 1; equal angles make the
// whole ellipse), arc (angles in radians) and full circle (radius above 0)
// as curve entities. 1 with the curve in out, else 0 and nothing made.
short MakeEllipseCurve(EntData** out, Pt3D centre, const double normal[3], Pt3D majorAxis, double ratio,
                       double start, double end);
short MakeArcCurve(EntData** out, Pt3D centre, const double normal[3], double radius, double start, double end);
short MakeCircleCurve(EntData** out, Pt3D centre, const double normal[3], double radius);

// Two unit axes perpendicular to the normal, by the arbitrary-axis rule of
// drawing exchange files (threshold 1/64).
void ArbitraryAxes(const double normal[3], Pt3D* xAxis, Pt3D* yAxis);

// A new curve through points along C, bent to leave C's start along A's
// end tangent and to reach C's end along B's end tangent, at C's display
// level. 0 without a report when a curve has no edge; a kernel failure
// (a closed C, a curve without a tangent) is reported and answers 0.
short MakeTangentBlendCurve(EntData* a, EntData* b, EntData* c, EntData** out);

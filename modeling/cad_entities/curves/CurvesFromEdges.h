#pragma once
// Curve entities made from kernel edges: isolines of bodies, ellipses, arcs
// and circles. Until the plain curve entities exist, every curve made here is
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

// Ellipse or elliptical arc (ratio above 0, at most 1), arc (angles in
// radians) and full circle (radius above 0) as curve entities. 1 with the
// curve in out, else 0 and nothing made.
short MakeEllipseCurve(EntData** out, Pt3D centre, const double normal[3], Pt3D majorAxis, double ratio,
                       double start, double end);
short MakeArcCurve(EntData** out, Pt3D centre, const double normal[3], double radius, double start, double end);
short MakeCircleCurve(EntData** out, Pt3D centre, const double normal[3], double radius);

// Two unit axes perpendicular to the normal, by the arbitrary-axis rule of
// drawing exchange files (threshold 1/64).
void ArbitraryAxes(const double normal[3], Pt3D* xAxis, Pt3D* yAxis);

// Bending a curve to meet two end tangents needs deformable curves, which
// this kernel lacks: 0, reported when all three curves have edges.
short MakeTangentBlendCurve(EntData* a, EntData* b, EntData* c, EntData** out);

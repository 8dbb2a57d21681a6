#pragma once
// Curve entities made from kernel edges: isolines of bodies, ellipses, arcs
// and circles. Ellipses are ellipse entities, arcs and circles circle
// entities; every other curve made here is a kernel curve entity bound to
// its edge.
#include <cstdint>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class zolList;

// A new kernel curve entity owning the edge, at the display level; null
// without an edge.
EntData* EdgeToCurveEntity(kern::BodyPtr edge, std::uint8_t displayLevel);

// How EdgeToCurveEntity gives a spline edge back: a B-spline entity when
// the spline is polynomial (else a kernel curve), a kernel curve holding a
// copy of the edge, or (any other mode) a B-spline fitted to the edge.
namespace EdgeCurveMode {
constexpr short kKernelCurveKept = 3;
constexpr short kKernelCurve = 4;
constexpr short kBSplineOrKernelCurve = 6;
constexpr short kFitted = 2;
}  // namespace EdgeCurveMode

// A new curve entity of the kind that best stands for the edge, running
// along it: a line for a straight edge; a circle, arc, ellipse or
// elliptical arc for a conic (an elliptical arc whose entity would not
// follow the edge within 0.001 of length is fitted instead); for a spline
// what the mode says. Lines and conics are placed by the transform when one
// is given; splines keep the edge's own place. Circles, ellipses, B-splines
// and kernel curves take the display level (255: the default 2). 1 with the
// entity in *out (the caller owns it); else 0 and *out null.
short EdgeToCurveEntity(const kern::Ref& edge, const kern::Xform* transform, short mode, std::uint8_t displayLevel,
                        EntData** out);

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

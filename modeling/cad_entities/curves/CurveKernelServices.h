#pragma once
// The kernel's answers about one curve entity, by name: evaluation with the
// first derivative or the curvature vector, the closest point, lengths and
// the point at a length, crossings with another curve or a plane, the
// curve's edge and its B-spline lists, and a B-spline wire from control
// data. t runs from 0 at the curve's start to 1 at its end. A curve answers
// from the edge bound to it or, for kinds worked from their own points
// (lines, circles), from an edge made from their exact shape for the call.
#include <cstdint>

#include "acis/CurveEdges.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class zolList;

// The foot of the point on the curve carrying the edge, the first
// derivative there (not unit) and in *param the foot's fraction of the
// edge's working range: exactly 0 or 1 at the ends, above 1 beyond the end
// when the curve has no display points (with them, feet outside the range
// are taken from the display polyline); a full ellipse's foot before its
// start is counted a turn on. *param == -10 on entry asks for the raw
// kernel parameter instead. 1 found; 0 when the curve has no edge (outs
// untouched) or the kernel finds no foot (outs cleared).
short CurveEntityClosestPoint(EntData* curve, Pt3D point, Pt3D* foot, Pt3D* derivative, double* param);
// The length between t0 and t1 (the tolerance is the kernel's own). The
// out length is 0 first; 1 when the curve has an edge the kernel measured.
short CurveEntityLength(EntData* curve, double tolerance, double* length, double t0, double t1);
// t, the point and the first derivative at the distance along the curve
// from its start; a distance of the curve's length or more gives the end
// and t 1. 1 done; 0 when the curve has no edge or the kernel gives no
// answer (outs cleared).
short CurvePointAtDistance(EntData* curve, double tolerance, double distance, double* param, Pt3D* point,
                           Pt3D* derivative);
// The curve's kernel edge made anew from the curve's own data in place of
// the edge it holds, with the user's interrupt and the busy indicator off;
// a kept kernel curve (subtype 0) is its own edge and answers 1 at once.
// 1 done; 0 (the old edge kept) when no edge can be made.
short RefreshCurveBody(EntData* curve);
// The points where the two curves cross or touch. On entry *count is the
// room in points (0: 50; a negative value: its magnitude); on return the
// number written. Points with a coordinate of 1e16 or more are left out.
void IntersectCurveEntities(EntData* a, EntData* b, int reserved, Pt3D* points, int* count);
// The points where the plane crosses the curve's wire, in order along it.
// On entry *count gives the room: its magnitude when negative, 10 when 0;
// at most room - 1 points are written. 1 done (a plane that misses gives
// *count 0); 0 when the curve gives no wire, or (reported) when the kernel
// cannot cut it, with *count 0.
short PlaneCurveCrossings(EntData* curve, Pt3D planePoint, Pt3D planeNormal, Pt3D* points, short* count);
// The points of the curve where a line from the point touches it, seen
// along the plane normal, at most 10 (points needs room for 10). 1 when
// the curve has an edge (count may be 0), else 0 with count 0.
short TangentLineFromPoint(EntData* curve, Pt3D point, Pt3D planeNormal, Pt3D* points, short* count);
// The curve cut at the foot of the point into new curve entities (a circle's
// pieces are arcs, a B-spline's B-splines) at the curve's display level,
// appended to out in order along the curve; a point at an end, or whose
// foot lies beyond one, gives one piece, the whole curve. 1 done; 0 when
// the curve has no edge, or (reported) when the kernel cannot cut it.
short SplitCurveAtPoint(EntData* curve, const Pt3D* point, zolList* out);
// The chain of curves (in order, running one way, in one plane) offset by
// the kernel, a positive distance to the left about the plane's normal
// turned up: the curves' wires united where they meet, else offset each on
// its own; mode 1 extends or cuts the offset pieces to meet, 2 rounds the
// gaps, other modes offset plainly (extending). The new curves, at display
// level 2 and each of the kind that stands for its piece (an offset arc is
// an arc), are appended to out. 1 when curves were made; 0 otherwise, the
// kernel's failure reported for the plain offset only.
short OffsetPlanarCurves(zolList* curves, double distance, short mode, zolList* out);
// A new free edge of the curve, made by the builder of its kind (see
// CurveEdgeBuilders.h). 1 with the edge in out; otherwise out stays empty
// and the answer is the builder's (a point the kernel takes answers 1
// without an edge; polylines, which make only wires, and kinds without a
// builder answer 0).
short MakeAcisCurveBody(EntData* curve, kern::BodyPtr& out);
// A B-spline edge from control data (weights only for a rational curve,
// knots in the full or the short form), made into a wire and bound to the
// entity in place of its body. 1 when bound; an inconsistent description is
// reported and answers 0 with the entity unchanged.
short MakeAcisBSplineWire(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                          const Pt3D* controlPoints, const double* weights, EntData* entity);
// A new control-point kernel curve (subtype 20) of the same description: its
// record as the kernel keeps the form (what the record of the curve over
// MakeAcisBSplineWire's edge would say), its edge made once from it. Null,
// the description reported as MakeAcisBSplineWire reports it, when the
// kernel refuses it or no edge comes of it.
EntData* NewControlPointCurve(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                              const Pt3D* controlPoints, const double* weights);

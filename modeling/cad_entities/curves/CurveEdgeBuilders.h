#pragma once
// The builders that turn one curve entity into kernel geometry, one per
// curve kind, all of one form: (entity, make-wire flag, out edge, out
// wire) -> status. The caller passes empty outs. A builder that made the
// edge stores it in the out edge; with the make-wire flag it also makes a
// one-edge wire body of it into the out wire (kinds that give only a wire,
// polylines and segment sets, leave the edge empty). Kernel failures are
// reported once (AcisReportOutcome) where the builder says so; degenerate
// input gives 0 before any kernel work and without a report. Callers go by
// the outs, not by the status. Every body handed out is new and free.
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

using CurveEdgeBuilder = short (*)(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// The entity's builder called with the arguments; 0 for kinds without one.
short MakeCurveEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// The builder for the entity's kind (and B-spline subtype); null for kinds
// that make no kernel edge.
CurveEdgeBuilder CurveEdgeBuilderFor(const EntData* entity);

// Points (kind 8): 1 when the kernel takes the point as a vertex; nothing
// is handed out.
short MakeAcisPointWire(const Pt3D& point);
// Lines (kind 9): two points give an edge; more points only a wire (with
// the flag), of all points in order or, subtype 2, of separate segments.
short MakeAcisLineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
// One wire of straight edges through the points: a point within 1e-5 of
// the last one kept is dropped; closed, the wire runs back to the first
// point (unless the last kept one is within 1e-5 of it). 1 with the wire.
short MakeAcisPolylineWire(const Pt3D* points, int count, short close, kern::BodyPtr& wire);
// Groups (kind 22): the members' edges in chained order; the first is the
// out edge, and the wire joins them all (or covers them when they do not
// join end to end).
short MakeAcisGroupEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// Circles and arcs (kind 10), conics (11), ellipses (13; subtypes 2 and 4
// as four conic quarters parametrised by arc length).
short MakeAcisCircleEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisConicEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisEllipseEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisConicEllipse(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// Splines (kind 12) and B-splines (kind 17) by subtype: 1 through points
// with end slopes, 2 Bezier chain, 3 control points, 4 a copy of the
// edge the entity keeps (built first when it has none).
short MakeAcisSplineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisCubicEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisBezierEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisControlPointEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisOwnSplineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// Kernel curves (kind 16) by subtype: 1 a copy of the linked body's edge
// PId, 2 a cubic through points with end slopes, 10 a helix, spiral or
// tapered spring, 20 its NURBS record, any other a copy of its own edge.
short MakeAcisKernelCurveEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisHelixEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
short MakeAcisNurbDataEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);

// The convention's last steps for a builder that made an edge (or tried
// to): a failed outcome is reported (when report is set) and gives 0; a
// made edge goes to the out edge and, with the flag, its one-edge wire to
// the out wire (a failed wire is reported and gives 0, the edge kept).
// The one-edge wire of the edge into the out wire; a failure is reported
// when report is set. 1 with the wire.
short OneEdgeWire(const kern::Body& edge, kern::BodyPtr& wire, bool report = true);
short FinishCurveEdge(const kern::Outcome& made, kern::BodyPtr madeEdge, short makeWire, kern::BodyPtr& edge,
                      kern::BodyPtr& wire, bool report = true);

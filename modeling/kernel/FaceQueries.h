#pragma once
// Geometric queries on single faces and edges of a body, and distances
// between bodies. Results are in model space: the placement of a moved body
// is applied.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A box in the parameter plane of a face's surface.
struct ParamBox {
  double uLow = 1, uHigh = 0, vLow = 1, vHigh = 0;
};

// The point of the face's surface at (u, v) and the unit normal there, which
// points out of the material: it is the surface's normal, negated on a
// reversed face. Where the normal is undefined (a cone's apex) the point is
// given and the outcome is NotDone.
Outcome FacePointAndNormal(const Ref& face, double u, double v, Pt& point, Pt& normal);

// The parameters that the face itself covers, inside its boundary.
Outcome FaceParamBox(const Ref& face, ParamBox& out);

// The parameter range of the face's surface. A direction in which the
// surface is unbounded (planes, the axis of a cylinder) takes the face's own
// range instead.
Outcome SurfaceParamBox(const Ref& face, ParamBox& out);

// Box of a face, edge or vertex; with tight, fitted to the geometry.
Outcome ItemBox(const Ref& item, bool tight, Box& out);

// The point of an edge at a fraction of its parameter range, counted along
// the edge's own direction (0 start, 1 end).
Outcome EdgePointAt(const Ref& edge, double fraction, Pt& out);

// The closest points of two bodies and their distance (0 where they touch).
Outcome Distance(const Body& a, const Body& b, Pt& onA, Pt& onB, double& distance);
// The point of the body closest to the given point, and the distance.
Outcome PointDistance(const Body& body, const Pt& point, Pt& closest, double& distance);

// Turns the body inside out in place: face normals flip and edges run the
// other way. The items and their attributes stay.
Outcome Reverse(Body& body);

}  // namespace kern

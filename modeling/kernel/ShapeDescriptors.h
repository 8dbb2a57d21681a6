#pragma once
// Descriptions of single edges and faces by their shape, which stay
// comparable when a body is rebuilt and its items are new: an edge's curve
// kind, end points, end tangents and length; a face's surface kind with a
// characteristic point, direction and sizes. And the face of a body nearest
// to a point.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Curve kinds: 1 straight, 2 circle or ellipse, 11 any other curve.
struct EdgeDescriptor {
  int curveKind = 0;
  Pt start, end;
  // Unit tangents along the edge's own direction at its two ends.
  Pt startTangent, endTangent;
  double length = 0;
};

// Surface kinds: 1 plane, 2 cylinder or cone, 3 sphere, 4 torus, 6 any
// other surface.
//   plane: a point of the plane nearest the origin and the outward normal;
//   cylinder and cone: the point of the axis nearest the origin, the axis
//     direction, the radius and (cone) the half angle;
//   sphere: the centre, the z direction and the radius;
//   torus: the centre, the axis, the major and the minor radius;
//   others: the centre of the face's box, the normal at the middle of its
//     parameters, and the box diagonal.
struct FaceDescriptor {
  int surfaceKind = 0;
  Pt point;
  Pt direction;
  double size1 = 0, size2 = 0;
};

Outcome DescribeEdge(const Ref& edge, EdgeDescriptor& out);
Outcome DescribeFace(const Ref& face, FaceDescriptor& out);

// The point at a fraction (0 start, 1 end) of an edge's parameter range and
// the unit tangent there, along the edge's own direction.
Outcome EdgePointAndTangent(const Ref& edge, double fraction, Pt& point, Pt& tangent);
// The edge's length, and the fraction of its range at an arc length from
// its start.
Outcome EdgeLength(const Ref& edge, double& length);
Outcome EdgeFractionAtLength(const Ref& edge, double distance, double& fraction);
// The fractions at rising arc lengths from the start, each measured on from
// the one before, so that many of them cost one pass along the edge.
Outcome EdgeFractionsAtLengths(const Ref& edge, const std::vector<double>& distances, std::vector<double>& fractions);

// The face of the body nearest to the point, the nearest point and its
// surface parameters.
Outcome NearestFace(Body& body, const Pt& point, Ref& face, Pt& nearest, double& u, double& v);

}  // namespace kern

namespace kern {

// The edges that bound a face, in the order its wires list them, each once.
std::vector<Ref> FaceEdges(const Ref& face);

}  // namespace kern

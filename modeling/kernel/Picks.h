#pragma once
// Rays through bodies, edges along a ray and closest points on faces. All
// positions are in model space.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct RayHit {
  double param = 0;  // the hit is origin + param * direction (unit)
  Ref face;
  double u = 0, v = 0;
};

// The faces the ray meets in front of its origin, nearest first, at most
// maxHits of them. The direction need not be unit; a zero one is refused.
// radius is the distance within which the ray counts as touching a face.
Outcome RayTest(Body& body, const Pt& origin, const Pt& direction, double radius, int maxHits,
                std::vector<RayHit>& hits);

struct EdgeHit {
  double param = 0;  // along the unit ray, of the point of the ray nearest the edge
  Ref edge;
  Pt onEdge;         // the point of the edge nearest the ray
};

// The edges that pass within radius of the ray in front of its origin,
// nearest along the ray first.
Outcome EdgesAlongRay(Body& body, const Pt& origin, const Pt& direction, double radius,
                      std::vector<EdgeHit>& hits);

// The point of the face nearest the given point, with its surface
// parameters.
Outcome ClosestPointOnFace(const Ref& face, const Pt& point, Pt& foot, double& u, double& v);

// Surface normal of a face at (u, v), out of the material.
Outcome FaceNormalAt(const Ref& face, double u, double v, Pt& normal);

// Kind code of an edge's curve: 1 straight, 2 ellipse or circle, 11 any
// other; 0 for an edge without a curve.
int EdgeCurveKind(const Ref& edge);
// Kind code of a face's surface: 1 plane, 2 cone or cylinder, 3 sphere,
// 4 torus, 6 spline or any other.
int FaceSurfaceKind(const Ref& face);
// Parameter range of an edge's curve as the edge uses it, and the curve's
// point at a parameter.
Outcome EdgeParamRange(const Ref& edge, double& first, double& last);
Outcome EdgePointAtParam(const Ref& edge, double t, Pt& out);

}  // namespace kern

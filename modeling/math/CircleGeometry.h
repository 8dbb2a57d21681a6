#pragma once
// Circle geometry without entities: the circle through three points, the
// sweep of a three-point arc, the centre of a start-tangent-end arc and
// point sequences along circles. Angles in degrees, counter-clockwise about
// the normal. Results 1 found, 0 not (coincident or collinear input).
#include "math/pt3d.h"

// The unsigned angle at the centre between a and b, 0 .. 180.
double ArcVertexAngle(const Pt3D* a, const Pt3D* b, const Pt3D* centre, short wrap);
// The sweep of the arc from p0 through p1 to p2 about the centre.
double ThreePointArcSweep(Pt3D p0, const Pt3D* p1, Pt3D p2, const Pt3D* centre);
// The circle through three points, worked in the plane of the normal.
short Circumcircle(Pt3D normal, Pt3D p0, const Pt3D* p1, const Pt3D* p2, Pt3D* outCentre, double* outRadius);
// The same with the normal taken from the points: they run counter-clockwise
// about it.
short ThreePointCircle(const Pt3D points[3], Pt3D* outCentre, double* outRadius, Pt3D* outNormal);
// The centre of the arc that leaves start along tangent and ends at end; 0
// when the tangent runs along the chord or the ends coincide.
short TangentArcCentre(Pt3D start, Pt3D end, Pt3D tangent, Pt3D* outCentre);
// count points of an arc from the start point through the sweep.
void ArcPointsFromStart(const Pt3D* centre, const Pt3D* start, short count, double sweep, Pt3D normal, Pt3D* outPoints);
// count points of the full circle, the last back on the first.
void ApproximateArc(const Pt3D* centre, double radius, const Pt3D* normal, int count, Pt3D* outPoints);
// The reference axis of a plane: the first axis that Pt3DAxesFromDirection
// gives for the normal.
Pt3D CircleAxisFromNormal(const Pt3D& normal);

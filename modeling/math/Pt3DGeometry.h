#pragma once
// Everyday geometric questions over Pt3D: plane normals and distances,
// projections, intersections of lines, segments and planes, nearest points,
// axis boxes, angles (degrees) and spherical directions. Degenerate input
// gives neutral results and reports nothing.
#include "math/pt3d.h"

// Box and segment queries can work in the current view's coordinates. The
// view library installs the mapping; without it, or without a current view,
// those requests are logged and fail.
constexpr int kBoundsInViewCoordinates = 4;
constexpr short kSegmentsInView = 4;
// Maps the points in place into the current view's coordinates; false, and
// the points untouched, when there is no current view.
using ViewPointMapping = bool (*)(Pt3D* points, int count);
void SetViewPointMapping(ViewPointMapping mapping);

void Pt3DPlaneNormal(Pt3D* out, const Pt3D& origin, const Pt3D& a, const Pt3D& b);
void Pt3DQuadNormal(Pt3D* out, const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D& p3);
double Pt3DPlaneDistance(const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint);
double Pt3DSignedPlaneDistance(const Pt3D& p, const Pt3D& a, const Pt3D& origin, const Pt3D& b);
void Pt3DProjectToPlane(Pt3D* out, const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint);
double Pt3DProjectOnVector(const Pt3D& v, const Pt3D& direction, Pt3D* out);
double Pt3DDeterminant(const Pt3D& a, const Pt3D& b, const Pt3D& c);
// Solves x*r1 + y*r2 + z*r3 + r4 = 0: 1 solved, 0 no solution, -1 infinitely many.
short Solve3x3Cramer(const Pt3D& r1, const Pt3D& r2, const Pt3D& r3, const Pt3D& r4, Pt3D* out);
// Planes as (a, b, c, d) of a x + b y + c z + d = 0.
short PlaneTripleIntersect(const double plane1[4], const double plane2[4], const double plane3[4], Pt3D* out);

// Every coordinate differs by less than 1e-6.
bool Pt3DCoincide(const Pt3D& p, const Pt3D& q);
// Half the length of the cross product of the two edges from a.
double Pt3DTriangleArea(const Pt3D& a, const Pt3D& b, const Pt3D& c);
// Angles (degrees) whose difference is 3.6e-5 or more.
bool AngleDiffers(double a, double b);
// Pt3DCoincide as the 1-or-0 flag the tools test.
inline short Pt3DAlmostEqual(const Pt3D& a, const Pt3D& b) { return Pt3DCoincide(a, b) ? 1 : 0; }

// Foot of p on the unbounded line a-b and its parameter (not clamped).
double Pt3DFootOnLine(const Pt3D& p, const Pt3D& a, const Pt3D& b, Pt3D* out);
short Pt3DCollinear(const Pt3D& a, const Pt3D& b, const Pt3D& c);
// A line parallel to the plane gives its own point.
void Pt3DLinePlaneIntersect(Pt3D* out, const Pt3D& linePoint, const Pt3D& lineDirection, const Pt3D& planeNormal,
                            const Pt3D& planePoint);
short Pt3DSegmentPlaneCrossing(const Pt3D& p0, const Pt3D& p1, const Pt3D& planePoint, const Pt3D& planeNormal,
                               Pt3D* out);
// Segments points[0]-points[1] and points[2]-points[3] compared in a
// projection: mode 0 picks the plane of the two, 1 (y, z), 2 (x, z),
// 3 (x, y), 4 the current view. out holds points[0] on failure.
short Pt3DSegmentIntersect(const Pt3D points[4], Pt3D* out, double* params, short mode, short unbounded);

// count must be at least 1; out may be an element of the array.
void Pt3DNearestInArray(const Pt3D& p, const Pt3D* points, int count, Pt3D* out);
void Pt3DListBounds(const Pt3D* points, int count, short reset, int flags, Pt3D* min, Pt3D* max);
short BoxCorners(const Pt3D& min, const Pt3D& max, Pt3D* out);
short BoxFromCorners(const Pt3D* corners, Pt3D* min, Pt3D* max);

// 1, 2 or 3 for the largest magnitude; ties go to the later axis.
short Pt3DDominantAxis(double x, double y, double z);
// +1, 0 or -1: turning sense of o->p towards o->q in a coordinate plane
// (axis 0 picks the plane of the three points).
short Pt3DOrientation(const Pt3D& p, const Pt3D& o, const Pt3D& q, short axis);
void Pt3DPerpendicular(Pt3D* out, double a, double b, double c);
double Pt3DAngleBetween(const Pt3D& u, const Pt3D& v);
// The angle between two vectors in degrees, 0 to 180.
inline double Pt3DAngleDeg(const Pt3D& a, const Pt3D& b) { return Pt3DAngleBetween(a, b); }
// Counterclockwise turn about the axis from vertex->a to vertex->b, 0..360.
double Pt3DAngleDegrees(const Pt3D& a, const Pt3D& vertex, const Pt3D& b, const Pt3D& axis);
// True when the point, seen along the triangle's normal, lies inside the
// triangle or on its edges; triangles of an area below 0.0001 answer false.
bool Pt3DInTriangle(const Pt3D& point, const Pt3D triangle[3]);
double Pt3DPlaneAngle(const Pt3D& direction);
void Pt3DToAzimuthElevation(const Pt3D& direction, double* azimuth, double* elevation);
void Pt3DFromAzimuthElevation(Pt3D* out, double azimuth, double elevation);

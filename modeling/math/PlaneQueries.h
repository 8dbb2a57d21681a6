#pragma once
// Plane and polygon queries over Pt3D arrays: polygon normals and signed
// areas, polyline clean-up, segment chaining, circle tangents, triangle areas
// and point-in-triangle and point-in-polygon tests (0 outside, 1 inside,
// 2 on an edge). Two points are equal when every coordinate differs by less
// than 1e-6.
#include "math/pt3d.h"

// Unit normal from the first two usable edges; 0 when there are none.
short Pt3DPolygonNormal(const Pt3D* points, int count, Pt3D* normal);
// Signed area in the outline's plane (negative for a counter-clockwise
// outline seen from the normal); 0 without a usable normal or beyond
// kScratchPointCount points. A repeated closing point is ignored.
double PolygonArea(const Pt3D* points, const Pt3D* normal, int count);
// Removes in place the inner points the polyline does not need within the
// tolerance; the end points stay.
short Pt3DSimplifyPolyline(double tolerance, Pt3D* points, int count, int* newCount);
short Pt3DNearPolyline(const Pt3D* points, int count, const Pt3D& point, double tolerance);
// Drops in place every point equal to the last point kept.
short Pt3DRemoveDuplicates(Pt3D* points, int count, int* newCount);
// Reorders loose segments (points 2j, 2j+1) into a chain.
short ChainSegmentPairs(Pt3D* points, int count);
short CircleTangentPoints(const Pt3D& normal, const Pt3D& centre, double radius, const Pt3D& point, Pt3D out[2]);
double TriangleArea3D(const Pt3D& a, const Pt3D& b, const Pt3D& c);
double TriangleAreaXY(const Pt3D& a, const Pt3D& b, const Pt3D& c);
short PointInTriangle3D(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c);
short PointInTriangleXY(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c);

struct PolygonPointQuery {
  Pt3D point;
  // Without a normal the test would run in the current view, which this
  // level has not got: it then reports itself unavailable and answers 0.
  const Pt3D* normal = nullptr;
  const Pt3D* polygon = nullptr;
  int count = 0;
};
short PointInPolygon3D(const PolygonPointQuery& query);

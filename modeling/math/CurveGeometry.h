#pragma once
// Computations over outlines, polylines and facet lists: triangulation of a
// planar outline, nearest points on a float polyline, area weights, clip
// plane equations and the cut of a facet list by a plane.
#include <vector>

#include "math/FacetRecord.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

// Triangulates the outline (either winding) in the coordinate plane across
// the normal's dominant axis; facets keep the outline's winding. A simple
// outline of n distinct corners gives n - 2 facets that fill it exactly; a
// point repeating its predecessor (or the last repeating the first) is not a
// further corner. 0 when the facet list cannot be allocated.
short TriangulatePolygon(const Pt3D* points, int count, const Pt3D& normal, std::vector<FacetRecord>* facets);

// Nearest point on the polyline, the polyline's direction there and the
// arc-length fraction of that point, from 0 at the first point to 1 at the
// last: a point nearest to an end gets that end, 0 or 1, and the end
// segment's direction however far beyond the end it lies. Returns 1.
short PolylineClosestPoint(const DPt3D* points, int count, const Pt3D& point, Pt3D* nearest, Pt3D* direction,
                           double* parameter);
void Pt3DReverse(Pt3D* points, int count);
// Normalised weights of p against the corners; 1/3 each and 0 when degenerate.
short TriangleAreaWeights(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c, double* wA, double* wB,
                          double* wC);
// (N.x, N.y, N.z, -(N . P)).
short PlaneFromPointNormal(const Pt3D& point, const Pt3D& normal, double out[4]);
// Cut segments, two points each, where the plane crosses the facets.
void FacetPlaneSection(const FacetRecord* facets, const DPt3D* vertices, int facetCount, const Pt3D& planePoint,
                       const Pt3D& planeNormal, std::vector<Pt3D>* segments);

#pragma once
// Spline faces made from NURBS records and point grids and bound to an
// entity as two-sided sheets; the record is checked against its counts
// before the kernel sees it, and the caller's record is never changed.
#include "cad_entities/surfaces/NurbSurfData.h"

class ASurfClass;
class EntData;

// Removes collapsed end columns and rows from the net (first v column, last
// v column, first u row, last u row, in that order, each at most once):
// every point of the column or row lies within 1e-6 per coordinate of its
// neighbour's. Each removal takes one knot next to that end and leaves at
// least degree + 1 points each way. The record must pass Problem; its knot
// vectors come back full.
void RemoveDegenerateControlRows(NurbSurfData& net);

// The face of the net (degenerate rows removed first when asked, on a copy)
// bound to the entity; 1, or 0 with the failure reported and the entity's
// body kept.
short SplineFaceFromControlPoints(const NurbSurfData& net, EntData* result, short removeDegenerate);
// As above without the removal.
short NurbDataToSurfaceEntity(const NurbSurfData* record, EntData* result);
// As above, silently, and only for an entity that already has a body.
short NurbDataReplaceSurface(EntData* entity, const NurbSurfData* record);

// The face fitted through a uCount x vCount grid (row by row) within the
// tolerance, bound to the surface; 1 or 0 (not reported). Without points
// the surface's own settings are read: tolerance RealParams[0], u count
// Options[1], v count Options[0], its defining points as the grid,
// which must hold exactly u count x v count points.
short FitSplineFace(int uCount, int vCount, double tolerance, const std::vector<Pt3D>* points, ASurfClass* result);

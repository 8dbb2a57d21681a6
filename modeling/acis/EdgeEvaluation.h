#pragma once
// Points of the edge with a persistent id on an entity's kernel body, for
// feedback drawn over the picture.
#include <vector>

#include "math/pt3d.h"

class EntData;

// The edge's point at the curve parameter t; false without a body, an edge
// of that id or a curve.
bool EdgePointAtParam(EntData* entity, int edgeId, double t, Pt3D* out);
// count (2 or more) points spaced evenly in parameter along the edge, ends
// included; false and no points as for EdgePointAtParam.
bool EdgeSamplePoints(EntData* entity, int edgeId, int count, std::vector<Pt3D>* out);

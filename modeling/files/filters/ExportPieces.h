#pragma once
// Kernel pieces the exchange exports make for entities that have no body:
// one edge per segment of a polygon's outline, and a free point for a point
// entity of subtype 0.
#include <vector>

#include "kernel/Body.h"

class EntData;

// Segments that cannot be made are left out.
std::vector<kern::BodyPtr> PolygonSegmentEdges(EntData* polygon);
// Null for a point of another subtype or one without defining points.
kern::BodyPtr PlainPointBody(EntData* point);

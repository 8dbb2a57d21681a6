#pragma once
// Edges of a body recorded by their shape, so that a reference to one can
// find it again after a rebuild gave the body new ids.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// Two shapes are the same edge when each point, derivative and the length
// lie closer than this.
constexpr double kEdgeShapeTolerance = 0.005;

// The shape of the entity's edge with the id (-1: the first edge): its
// curve kind (1 straight, 2 ellipse, 11 other), its end points and the
// first derivatives there over its working range, and its length; and the
// body's number of edges. False (outs untouched) without a body or such an
// edge, or when it cannot be evaluated.
bool GetEdgeShape(EntData* entity, std::int32_t edgeId, short* curveType, Pt3D* start, Pt3D* end,
                  Pt3D* startDerivative, Pt3D* endDerivative, double* length, int* edgeCount);
// The id of the first edge in kernel order whose shape matches, -1 when that
// edge carries no id; 0 when none matches or the entity has no body.
std::int32_t FindEdgeIdByShape(EntData* entity, short curveType, const Pt3D& start, const Pt3D& end,
                               const Pt3D& startDerivative, const Pt3D& endDerivative, double length);

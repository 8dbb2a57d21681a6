#pragma once
// Queries of bodies by vertex, and the closedness and volume of a body under
// the names the solid operations use.
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

// The vertex with the persistent id; a null reference when none has it.
kern::Ref FindVertexById(kern::Body* body, int id);
// The ids of the edges that meet at the body's vertex nearest to the point
// (model coordinates); 1 when the body has a vertex, else 0 with the list
// left empty.
short GetEdgesAtNearestVertex(kern::Body* body, const Pt3D& point, std::vector<int>& edgeIds);
// 1 when the body is a closed solid.
short CheckAcisBodyClosed(kern::Body* body, short highlight);
// 1 with the volume; 0 (volume untouched) without a body.
short AcisBodyVolume(kern::Body* body, double* volume);

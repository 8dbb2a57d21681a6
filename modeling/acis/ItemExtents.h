#pragma once
// Where single edges and faces of an entity's body lie, found by persistent id.
#include "math/pt3d.h"

class EntData;

// Widens min and max by the model box of every edge of the entity's body
// that carries the id. 1 when one was found.
short WidenByEdgeBox(EntData* entity, int edgeId, Pt3D* min, Pt3D* max);
// The middle of the first edge, in kernel order, that has the face with that
// id as its first or second face. 0 when there is none.
short GetFaceEdgeMiddle(EntData* entity, int faceId, Pt3D* point);

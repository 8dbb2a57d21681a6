#pragma once
// Kernel work on whole document entities that leaves the entities taking
// part as they were: booleans of copies of two entities' bodies, surfaces
// stitched into one body, and the points where a curve pierces a body.
#include <cstdint>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class zolList;

namespace RegionBoolean {
constexpr short kUnite = 0;
constexpr short kSubtract = 1;  // b taken away from a
constexpr short kIntersect = 2;
}  // namespace RegionBoolean

// Combines a's and b's operand bodies by the operation (any other code
// takes a's copy as it is) and binds the result to target when it has
// faces. Solids take part as copies of their bodies; any other pair as
// BooleanOperandBody gives them. 1 when target got the body.
short AcisBooleanEntities(EntData* a, EntData* b, short operation, EntData* target);

// The operand body of an entity that is not a solid: a polygon's wire, or a
// copy of a kernel surface's body whose curved two-sided faces are made
// one-sided. Null for any other entity.
kern::BodyPtr BooleanOperandBody(EntData* entity);

// Heals copies of the bodies of the surfaces in the list into one body with
// the result surface's stitch settings and binds it to the result: 2 when
// the body is closed, 1 when open, 0 when nothing was bound (an entry
// without a body, or a result that fails the check).
short StitchSurfaceList(zolList* surfaces, EntData* result);

// The points where the curve meets the faces of the entity's body, in
// order along the curve, at most maxCount of them; *count gets how many.
// 1 also when the curve has no kernel form (count 0); 0 for a body without
// faces, a count that is not positive or a kernel failure.
short EdgeFaceIntersect(EntData* body, EntData* curve, short maxCount, Pt3D* points, int* count);

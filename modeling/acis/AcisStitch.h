#pragma once
// Sewing sheets into one solid, sheets made of entities' faces and mesh
// triangles, and the open boundary of a body.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"

class EntData;

// Results of StitchBodies.
inline constexpr short kStitchInterrupted = -1;

// Largest gap the stitching closes.
inline constexpr double kStitchTolerance = 1e-4;

// Sews the bodies (1 to 490 of them) into one closed solid of nonzero volume
// and binds it to the target: 1. 0 when the list is empty or too long or
// the faces do not close up; -1 after the user's interrupt. No message; the
// bodies and the target are unchanged unless the result is 1.
short StitchBodies(const std::vector<kern::BodyPtr>& bodies, EntData* target);

// One sheet per face of every input that has a body (in list order, or from
// the last with reverse set), after one body holding the triangles of all
// the meshes. Mesh faces whose corner indexes lie outside the mesh are
// refused: the result is then 0. keepSides keeps the faces one-sided, else
// they become two-sided. 1 when at least one sheet was made and nothing was
// refused.
short SheetsFromEntities(const std::vector<EntData*>& inputs, std::vector<kern::BodyPtr>& sheets,
                         std::int16_t reverseOrder, std::int16_t keepSides);

// Edges of the body that bound fewer than two face sides, as free edge bodies
// in kernel order (a seam bounds its face twice and is not free).
short FreeEdgeBodies(kern::Body* body, std::vector<kern::BodyPtr>& edges);

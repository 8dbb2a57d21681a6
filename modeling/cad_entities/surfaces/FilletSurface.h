#pragma once
// Fillet surfaces: a kernel surface holding only the rounded strip between
// its two parents (kernel surfaces, or faces of solids), linked to it as
// sources 1 and 2 of LINK_FILLET_SURF. The strip is remade from copies of
// the parents whenever the surface is regenerated; on failure the surface
// keeps its old body.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"

class ASurfClass;
class EntData;

inline constexpr std::uint8_t LINK_FILLET_SURF = 69;

// True for a fillet surface (its type).
bool IsFilletSurface(ASurfClass* surface);
// Finds the parents through the links and rebuilds; 1 on success.
short RebuildFilletSurfaceEntity(ASurfClass* surface);

// The sheet method first (option 0), then the face-face method twice, the
// second time with relaxed tolerances. 1 when the surface got a new body.
short RebuildFilletSurface(EntData* p1, EntData* p2, ASurfClass* surface);
short FilletSurfaceBySheet(EntData* p1, EntData* p2, ASurfClass* surface);
// attempt 1 or 2; only the second reports its failure. With a non-zero
// option the surface keeps the parents cut back to the strip as well.
short FilletSurfaceByFaces(EntData* p1, EntData* p2, ASurfClass* surface, int attempt);
// Copies of the parents as sheets: a solid parent gives the sheet of its
// face named by value 2 (parent 1) or 3 (parent 2); a reversed parent
// surface is turned over. 1 when both copies exist.
short CopyFilletParents(EntData* p1, EntData* p2, ASurfClass* surface, kern::BodyPtr& b1, kern::BodyPtr& b2);
// Gives the surface one sheet of every face of the body without an id (the
// faces the blend made). 1 when there was at least one.
short ExtractNewFaceSheet(kern::Body* body, ASurfClass* surface);

#pragma once
// Cutting the body of a document entity into new bodies: by a plane, by a
// kernel surface, or into its lumps. The entity's own body is never changed;
// the pieces are appended to the caller's list for it to make solids of.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// Plane split: first the pieces behind the plane (against the normal), then,
// unless keepBackOnly is set, the pieces in front, each connected piece on
// its own. A plane that misses the body hands back the whole body as the one
// piece with 1, or 0 with must-cut set. The pieces carry no persistent ids.
// 0 without a body or when the kernel fails (reported without an entity).
short AcisSeparateBody(EntData* entity, const Pt3D& point, const Pt3D& normal, std::vector<kern::BodyPtr>& out,
                       std::int16_t keepBackOnly, std::int16_t mustCut);

// Sheet split: the pieces behind the sheet's faces, then those in front
// (behind and in front swap for a sheet used turned over). 0 when either
// entity has no body or the split fails (reported naming the solid).
short AcisSplitBodyBySheet(EntData* solid, EntData* sheet, std::vector<kern::BodyPtr>& out, bool turnedOver = false);

// One body per lump of nonzero volume; a body of one lump leaves the list
// empty. 1, or 0 (silent) without a body or when the separation fails.
short SeparateSolidLumps(EntData* entity, std::vector<kern::BodyPtr>& out);

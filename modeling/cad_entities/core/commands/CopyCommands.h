#pragma once
// Copies of one solid or kernel surface made where it lies, from its context
// menu: a plain duplicate, a copy with its feature tree, a linked copy that
// stays linked to its source, and for a linked copy of a solid the way back
// to its source and the way to make it independent. Each command is one undo
// group, leaves its result selected and rebuilds the feature tree.
#include <cstdint>

class EntData;
class Xform3D;

// Subtype of a solid that is a linked copy, and of a linked kernel surface.
constexpr std::uint8_t kLinkedSolidSubtype = 220;
constexpr std::uint8_t kLinkedSurfaceSubtype = 22;

// A linked copy through the transform, not listed: for a solid a copy of
// its feature-history solid (made when missing) linked to it; for a kernel
// surface a copy of the surface. 1 with the copy, 0 for any other kind or
// when the copy failed.
short MakeLinkedCopyOf(EntData** copy, EntData* entity, const Xform3D& xform);
// The linked copy a drag makes of a solid or kernel surface, in place and
// with the original's attributes, not yet in the list; null when none.
EntData* MakeLinkedDragCopy(EntData* entity);
// The solid a linked copy was made from; null for anything else.
EntData* GetLinkedCopySource(EntData* entity);

void DuplicateInPlace(EntData* entity);
void CopyWithHistory(EntData* entity);
void MakeLinkedSolidCopy(EntData* entity);
void MakeLinkedSurfaceCopy(EntData* entity);
void MakeLinkedCopyIndependent(EntData* entity);
void SelectLinkedSource(EntData* entity);

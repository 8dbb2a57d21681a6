#pragma once
// Linked copies: a solid or kernel surface with a construction history is
// moved or copied as a new entity whose body is rebuilt from its source's
// body and the transform its copy link (kind 66) carries.
#include <cstdint>
#include <string>

#include "cad_entities/core/CopyXform.h"
#include "math/Xform3D.h"

class EntData;

// A copy of the source by the transform, without defining points, linked to
// the source by a copy link holding the transform; appended to the current
// list when asked. 1 with *copy set; 0 for no source or when it cannot copy.
std::int16_t NewCopyLinked(EntData* source, EntData** copy, const Xform3D& xform, std::uint8_t direction,
                           bool append);
// Replaces a solid or kernel surface by a linked copy when one is needed
// (force makes one for any solid) and hands the selection to it. 1 when
// *result is the new copy; 0 with *result the entity itself.
std::int16_t MakeLinkedCopy(EntData* entity, EntData** result, const Xform3D& xform, bool checkParents,
                            bool recordUndo, std::int16_t force);
std::int16_t NeedsLinkedCopy(EntData* entity, const Xform3D& xform);
// 1 when an entity this one depends on is selected.
std::int16_t HasSelectedParent(EntData* entity);
// A linked copy of the feature base solid (or of the entity itself when it
// has none), not listed. 1 for solids and kernel surfaces, 0 for other kinds
// (then *copy is the entity) and for null arguments.
std::int16_t NewLinkedCopyOfBase(EntData* entity, EntData** copy, const Xform3D& xform);
// A linked copy of a group member, kept hidden until the group shows it.
std::int16_t MakeLinkedCopyOfMember(EntData* entity, EntData** result, const Xform3D& xform, std::int16_t force);

// A group member about to be transformed: a solid becomes a linked copy
// carrying the transform (recorded for undo); any other entity is answered
// itself. Installed as the groups' member copier.
EntData* CopyMemberForTransform(EntData* member, const Xform3D& xform, long value, bool nonUniform);

// Composes the transform after the one the copy link holds; 0 when the copy
// has no copy link with a usable transform.
std::int16_t UpdateCopyLinkXform(EntData* copy, const Xform3D& xform);
// Replaces the stored transform by the given one, whole; 0 when the copy has
// no copy link with a usable transform or the new one cannot be applied.
std::int16_t StoreCopyLinkXform(EntData* copy, const Xform3D& xform);
// Rebuilds the copy's body from its source's body and the stored transform:
// the result of the kernel operation, 0 without a usable transform.
std::int16_t ApplyCopyLinkXform(EntData* copy);
// The stored transform's type code (-1 without one); *xform and *source
// receive the transform and the entity the copy link points to when given.
std::int16_t GetCopyLinkXform(EntData* copy, Xform3D* xform, EntData** source);
// The stored transform; identity without one.
Xform3D GetCopyLinkXformValue(EntData* copy);

// Makes a solid linked copy rebuild its body from its source and the stored
// transform when it regenerates. The engine installs it on its first step;
// the application may do so at start-up.
void InstallLinkedCopyRebuild();

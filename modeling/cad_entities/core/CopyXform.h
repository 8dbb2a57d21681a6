#pragma once
// The copy link (kind 66) from an original to a copy made of it carries the
// transform the copy was made with, as the memory image of an Xform3D on
// both records of the pair, so that later steps can tell how the copy sits
// against its original.
#include <string>

class EntData;
class Xform3D;

// Links the copy to its original with the transform; a transform record the
// copy already had with that original is replaced.
void LINK_AddCopyLink(EntData* original, EntData* copy, const Xform3D& xform);
// The type code of the transform on the entity's copy link (its record
// towards its original first, else one towards a copy of it); -1 when it has
// no copy link carrying a transform.
short GetCopyXformType(EntData* entity);
// The transform on the entity's copy link towards its original; false when
// it has none carrying a transform that can be applied (a damaged one is
// logged and ignored).
bool GetCopyXform(EntData* entity, Xform3D* out);
// Whether a stored transform can be applied: finite values and a
// non-singular linear part.
bool IsUsableCopyXform(const Xform3D& xform);
// Replaces the transform on the entity's copy link towards its original
// (on both records of the pair); false when it has none carrying a usable
// one, or the new one cannot be applied.
bool SetCopyXform(EntData* copy, const Xform3D& xform);
// The language text that names the kind of the transform on the entity's
// copy link (that of a transform of another kind without one); empty for
// no entity.
std::string GetCopyXformText(EntData* entity);

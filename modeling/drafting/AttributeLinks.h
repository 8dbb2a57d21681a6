#pragma once
// Attribute entities (bill-of-materials data) hang on the entity they
// describe by links of kind 117; a copy of the entity gets copies of them.
#include <cstdint>

#include "math/Xform3D.h"

class EntData;

constexpr std::uint8_t LINK_ATT_BOM = 117;

// Gives the copy copies of the source's attribute entities, moved by the
// transform, appended to the current list and linked to the copy with the
// same kind; each new one is recorded for undo. The number made.
int CopyAttributeLinks(EntData* source, EntData* copy, const Xform3D& xform = Xform3D().SetIdentity());

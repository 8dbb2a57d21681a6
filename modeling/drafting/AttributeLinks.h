#pragma once
// Attribute sets hang on the part they describe by links of kind 117 (the
// part is the source); a solid's sets hang on its part entity, the feature
// container of its history. The bill-of-materials table is linked from its
// parts and to its texts and lines by kind 118.
#include <cstdint>

class EntData;

constexpr std::uint8_t LINK_ATT_BOM = 117;
constexpr std::uint8_t LINK_ATT_BOM_TABLE = 118;

// The entity that carries a part's sets: a solid's part entity (made when
// missing and create is set), any other entity itself. Null for null.
EntData* AttributeCarrier(EntData* part, bool create = true);
// Gives `to` a copy of every set `from` carries (solids through their part
// entities), appended to the current list, linked by LINK_ATT_BOM and
// recorded for undo. Nothing when either is null. The number made.
int CopyAttributeSets(EntData* from, EntData* to);

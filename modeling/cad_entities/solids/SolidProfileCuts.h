#pragma once
// The cutout (subtype 218) and the add-on (subtype 219): a profile pushed
// along a direction, taken away from its target solid or added to it. The
// first link of the kind is the target, the second the profile. Values:
// 0 the distance, 1 the draft angle (degrees), 4 to 6 the unit direction;
// an add-on whose face index is set runs up to that face of the target
// instead. Every failure leaves the solid's old body.
#include <cstdint>

class EntData;
class SolidClass;

inline constexpr std::uint8_t kCutoutSubtype = 218;
inline constexpr std::uint8_t kAddOnSubtype = 219;

// The profile swept and subtracted from the target; refused for a draft
// strictly between 89.9999 and 90.0001 degrees.
short AcisCutProfile(SolidClass* solid, EntData* target, EntData* profile);
// The profile swept (by the distance, or up to the end face) and united
// with the target.
short AcisAddProfile(SolidClass* solid, EntData* target, EntData* profile);
// The rebuild of either subtype from its links; 0 for other subtypes.
short RebuildProfileCut(SolidClass* solid);

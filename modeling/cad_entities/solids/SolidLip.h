#pragma once
// The lip and the groove (subtype 206): a planar profile drawn across an
// edge of a solid is swept along the edges its feature records name (put
// end to end) and the swept body is united with a copy of the base's body
// (S1 not 0: a lip) or taken out of it (S1 0: a groove). The profile stays
// where it was drawn.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kLipSubtype = 206;
inline constexpr std::uint32_t kLipEdgesText = 8504;

// 1 with the new body bound; 0 after one report (missing inputs: silently).
short AcisMakeLip(EntData* base, SolidClass* solid, const std::vector<EntData*>& curves, const Pt3D& reference);

// The rebuild: the base and the profile curves from the lip's links.
short RebuildLip(SolidClass* solid);

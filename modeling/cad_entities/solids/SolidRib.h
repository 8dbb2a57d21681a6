#pragma once
// The rib (subtype 227): a thin wall standing on a solid. Its profile
// curves, put end to end, are swept along the rib direction xDir into a
// sheet, the sheet is thickened by the rib's kind and the wall is united
// with a copy of the base's body. Kinds (S1): 1 one side by params[0];
// 2 params[0] on one side and params[1] on the other; 3 params[0] to both
// sides. S2 = 1 turns the sides round. The draft angle is params[1] for
// kinds 1 and 3 and params[2] for kind 2.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
class SolidClass;
struct SolidData;

inline constexpr std::uint8_t kRibSubtype = 227;
inline constexpr std::uint32_t kRibDraftText = 8503;

// 1 with the new body bound; 0 after one report (missing inputs and sizes
// that give no wall: silently). Drafted ribs are refused with a report.
short AcisMakeRib(EntData* base, SolidClass* solid, const std::vector<EntData*>& profiles, const Pt3D& direction);

// True when the rib's draft is one the rib can be made with (none).
bool RibDraftBuildable(const SolidData& data);

// The rebuild: the base and the curves from the rib's links (a sketch solid
// as the last source stands for its profile curves); a draft within 0.1
// degrees of a right angle is refused.
short RebuildRib(SolidClass* solid);

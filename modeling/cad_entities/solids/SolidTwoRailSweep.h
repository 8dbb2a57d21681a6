#pragma once
// The sweep along two rails (subtype 245): the section, a chain of curves,
// moved along the first rail while it turns and stretches to keep touching
// the second. Its inputs are linked with LINK_SOLID_2RAIL_SWEEP: the first
// rail, the second rail, then the section's entities (a group standing for
// its members). Option S2 says how the rails' points pair: 0 by the same
// share of each rail's length, 1 where the plane across the first rail
// meets the second.
#include <cstdint>
#include <vector>

class EntData;
class SolidClass;

inline constexpr std::uint8_t kTwoRailSweepSubtype = 245;
inline constexpr std::uint8_t LINK_SOLID_2RAIL_SWEEP = 116;

// Builds the sweep into the solid's body; 1 when bound. Missing rails or a
// section without curves fail silently; a sweep the kernel cannot make, or
// one that leaves a rail, is reported naming the solid, the old body kept.
short BuildTwoRailSweep(SolidClass* solid, EntData* rail1, EntData* rail2, const std::vector<EntData*>& sections,
                        std::int16_t option);
// The rebuild from the solid's links.
short RebuildTwoRailSweep(SolidClass* solid);

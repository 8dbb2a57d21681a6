#pragma once
// The thin solid (subtype 241): the curves linked with LINK_SOLID_THIN
// swept along the vector params[4..6] and thickened by params[1] on the side
// S1 (1 both, 2 one side, 3 the other). A kernel surface among them stands
// for the sketch curves it is made from. A wall that cannot be built keeps
// the solid's old body.
#include <cstdint>

class SolidClass;

inline constexpr std::uint8_t kThinSolidSubtype = 241;

short RebuildThinWall(SolidClass* solid);

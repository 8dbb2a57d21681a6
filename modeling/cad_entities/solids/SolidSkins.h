#pragma once
// Skinned solids (subtype 224) and face lofts (subtype 226) rebuilt from
// their linked sections, guides and source solids.
#include <cstdint>

class SolidClass;

inline constexpr std::uint8_t LINK_SOLID_SECTION = 64;
inline constexpr std::uint8_t LINK_SOLID_LOFT = 101;
inline constexpr std::uint8_t LINK_SOLID_GUIDECURVE = 109;

inline constexpr std::uint8_t kSkinSubtype = 224;
inline constexpr std::uint8_t kFaceLoftSubtype = 226;

// Where a skinned solid keeps its settings: params[0..6] are the arc-length,
// no-twist, align and simplify flags, the start and end draft angles in
// degrees plus 360 (in force only when both exceed 180) and the options-form
// flag; xDir.x and xDir.y the tangent magnitudes at the drafted ends; S1 is 1
// when guides act perpendicular to the sections; S2 is 2 for a closed skin
// and 4 for a closed skin made solid.
// A face loft keeps the two face ids in auxIndex and auxValue and the
// tangent magnitudes at the faces in params[0] and params[1].

// A skin whose first section is a solid other than a sketch lofts between
// faces of the first two sections; else it skins through every section.
// When the skin fails with the no-twist flag off, the flag is set and the
// skin runs once more. 1 when built, 0 when it failed (old body kept).
short RebuildSkin(SolidClass* solid);
short RebuildFaceLoft(SolidClass* solid);

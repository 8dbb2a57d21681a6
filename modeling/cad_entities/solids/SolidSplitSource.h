#pragma once
// The hidden split source (subtype 205): it splits the solid at its first
// split link by the tool at the second and hands the pieces to its own split
// dependants, each piece to the dependant of the same shape where there is
// one, so that the features built on a piece survive a rebuild.
#include <cstdint>

class SolidClass;

// New pieces are solids of this subtype; a piece no longer produced is kept
// aside with this member mark and not drawn.
inline constexpr std::uint8_t kSplitPieceSubtype = 204;
inline constexpr std::uint8_t kSplitPieceParked = 3;

// 1 once the pieces are handed out; 0 without a solid or a tool, or when the
// split fails (the pieces keep their bodies).
short RebuildSplitSource(SolidClass* source);

#pragma once
// The hidden split source (subtype 205): it splits the solid at its first
// split link by the tool at the second and hands the pieces to its own split
// dependants, each piece to the dependant of the same shape where there is
// one, so that the features built on a piece survive a rebuild.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"

class EntData;
class SolidClass;

// New pieces are solids of this subtype; a piece no longer produced is kept
// aside with this member mark and not drawn.
inline constexpr std::uint8_t kSplitPieceSubtype = 204;
inline constexpr std::uint8_t kSplitPieceParked = 3;

// 1 once the pieces are handed out; 0 without a solid or a tool, or when the
// split fails (the pieces keep their bodies).
short RebuildSplitSource(SolidClass* source);

// The bodies the tool cuts the target into, in the kernel's order: a plane
// surface by its plane, a kernel surface by its faces (turned over when it
// is used so), a solid by the pieces of both (the filter as the split of
// two solids takes it). With mustCut, a plane that misses and a tool of
// another kind give 0; without, the whole body, or nothing. 0 on failure,
// reported naming the target.
short SplitBodiesBy(EntData* target, EntData* tool, std::int16_t filter, bool mustCut,
                    std::vector<kern::BodyPtr>& bodies);

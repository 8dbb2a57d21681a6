#pragma once
// Kernel work on planar regions: how one region's outline lies against
// another region.
#include <cstdint>

class EntData;
class zolList;

// How the outline of region a lies against region b.
namespace RegionRelationCode {
constexpr short kApart = 0;     // no edge of a reaches b
constexpr short kCrossing = 1;  // some of a lies on b, some off it
constexpr short kInside = 3;    // every edge of a lies on b
}  // namespace RegionRelationCode

// Relates every edge of a's body to b's body; *out gets a RegionRelationCode.
// 1 when both entities have bodies (and a has edges), 0 otherwise.
short RegionRelation(EntData* a, EntData* b, short* out);

// The region's outline, the wires of its ordered curves, covered at once by
// planar faces (a loop inside another its hole) and bound to the region. 0,
// the region unchanged, when a curve gives no wire or the wires close no
// flat loop: callers then cover the loops one by one.
short SweepAndCoverRegion(zolList* orderedCurves, EntData* region);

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

// Sweeping a region's outline with the region's own options and covering it
// is not built: reports that and answers 0, so callers fall back to covering.
short SweepAndCoverRegion(zolList* orderedCurves, EntData* region);

#pragma once
// The warp feature (238): its base solid's body scaled about the origin by
// the x, y and z factors held in values 0, 1 and 2.
class EntData;
class SolidClass;

// 1 when the solid holds the warped body; 0 (old body kept) otherwise,
// also when the base or the solid is missing.
short WarpFeature(EntData* base, SolidClass* solid);
// The rebuild entry: the base at end 1 of the feature's warp link.
short RebuildWarpFeature(SolidClass* solid);

#pragma once
// The hole feature (subtypes 212 to 214: plain, counterbored, countersunk):
// one hole cut into the parent solid at each placement, each into the
// result of the one before.
#include <vector>

class EntData;
class SolidClass;

// Cuts the hole at every placement and gives the feature the result with
// its defining points, placement face and (u, v) of the last placement.
// 1 when every hole was cut; 0 at the first failure, the feature's body and
// data as they were.
short CutHoleFeature(EntData* parent, SolidClass* hole, const std::vector<EntData*>& placements);

// The rebuild of a hole solid from its linked parent and placements.
short RebuildHoleFeature(SolidClass* solid);

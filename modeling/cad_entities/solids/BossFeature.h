#pragma once
// The boss feature (subtype 215): a round, optionally drafted post standing
// on the parent solid at each placement, with an optional fillet round its
// foot.
#include <cstddef>
#include <vector>

class EntData;
class SolidClass;

// Adds the post at every placement; the feature gets the result with its
// defining points, placement face and (u, v) of the last placement. 1 when
// every post was added; 0 at the first failure, the feature's body and data
// as they were.
short AddBossFeature(EntData* parent, SolidClass* boss, const std::vector<EntData*>& placements);

// The rebuild of a boss solid from its linked parent and placements; the
// placements after the first kMostBossPlacements are not used.
inline constexpr std::size_t kMostBossPlacements = 1000;
short RebuildBossFeature(SolidClass* solid);

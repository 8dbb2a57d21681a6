#pragma once
// The Feature Tree's commands on the construction history of solids: edit
// a node's object, regenerate, suppress and unsuppress a feature, move it to
// another place of its chain, delete it. Each runs in one undo group, which
// is taken back when the regeneration fails, and leaves the tree rebuilt.
#include <cstdint>
#include <vector>

class EntData;

std::int16_t FeatureTreeProperties(EntData* entity);
std::int16_t FeatureTreeRegenerate(EntData* entity);
std::int16_t FeatureTreeSuppress(EntData* entity);
std::int16_t FeatureTreeUnsuppress(EntData* entity);
std::int16_t FeatureTreeCanUnsuppress(EntData* entity);
void SuppressDependentFeatures(EntData* entity);
// Moves the feature behind a state of its chain that the user picks.
std::int16_t FeatureTreeReorder(EntData* entity);
// The move itself, once the target is known.
std::int16_t FeatureTreeReorderTo(EntData* entity, EntData* target);
std::int16_t FeatureTreeCanReorder(EntData* entity, EntData* target, const std::vector<EntData*>& chain);
void FeatureTreePrepareChain(const std::vector<EntData*>& chain);
std::int16_t FeatureTreeDelete(EntData* entity);
std::int16_t FeatureTreeDeleteFeature(EntData* entity);
std::int16_t FeatureTreeDeleteChain(EntData* entity);
void FeatureTreeReleaseTools(EntData* entity);
void FeatureTreeShowSurfaceInputs(EntData* entity);
// Regenerates what is out of date; a state that fails is taken out of its
// chain. Answers the number of states taken out.
int FeatureTreeRegenerateBypassed();
void FeatureTreeSelectAfterDelete(EntData* previous, EntData* deleted);

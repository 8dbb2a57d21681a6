#pragma once
// The Feature Tree's commands on the construction history of solids: edit
// a node's object, regenerate, suppress and unsuppress a feature, move it to
// another place of its chain, delete it. Each runs in one undo group, which
// is taken back when the regeneration fails, and leaves the tree rebuilt.
#include <cstdint>
#include <vector>

class EntData;
struct Pt3D;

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
// Moves a hole to a point the user picks on a face of its solid, or types.
// A node selected in the tree while the pick waits ends the pick (the
// interrupt byte takes kHolePickInterrupt) and the command with no change.
std::int16_t FeatureTreeMoveHole(EntData* hole, EntData* top);
constexpr std::uint8_t kHolePickInterrupt = 102;
// 1 while FeatureTreeMoveHole waits for the point, else 0.
extern std::int16_t gFeatureTreeHolePick;
// The move itself: the hole's position, the face it sits on and the point's
// parameters on that face; 1 when the solid rebuilt, else the move is
// taken back.
std::int16_t FeatureTreeMoveHoleTo(EntData* hole, EntData* top, const Pt3D& point, int faceId, double u, double v);
// A typed position: the nearest point of the faces the hole was placed on.
std::int16_t FeatureTreeMoveHoleToTyped(EntData* hole, EntData* top, const Pt3D& typed);

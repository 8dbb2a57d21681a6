#pragma once
// Looking past a picked entity to the body it belongs to: whether a group
// holds a solid-like entity, and which shown solid or kernel surface owns an
// edge curve.
#include <cstdint>
#include <vector>

class EntData;

// Distance below which an attached curve matches an edge curve at its middle.
constexpr double kEdgeMatchTolerance = 0.001;

// True when the entity is a group holding, directly or in nested groups, a
// solid, mesh or kernel surface.
bool GroupHoldsSolid(EntData* entity);
// The per-member step: sets *holds for a solid-like member or a group that
// holds one; answers whether the walk goes on.
bool GroupMemberHoldsSolid(EntData* member, bool* holds);

// The first visible solid or kernel surface of the current list whose
// attached list has an element matching the curve; null for a curve without
// an edge id.
EntData* FindEdgeOwner(EntData* curve);
// Whether an element of the list with the curve's edge id lies on it.
bool EdgeCurveMatches(EntData* curve, const std::vector<EntData*>& attached);

// What bodies and curves tell: the edge id a curve (or an attached element)
// carries, 0 for none, and the entities attached to a body. Installed by the
// body classes; without them no edge has an owner.
struct EdgeOwnerHooks {
  std::int32_t (*edgeId)(const EntData* entity) = nullptr;
  std::vector<EntData*> (*attached)(EntData* body) = nullptr;
};
void SetEdgeOwnerHooks(const EdgeOwnerHooks& hooks);

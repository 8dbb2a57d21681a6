#pragma once
// The inputs of the boolean tools: whether two solids share a feature
// history, the solids a group stands for, and the render decals that follow a
// solid into the result made of it.
#include <cstdint>
#include <vector>

class EntData;

// 1 when the two are close relatives in their feature families
// (LINK_SolidsRelated); else 0.
short AreSolidsFeatureRelated(EntData* a, EntData* b);

// The solids and kernel surfaces of the group, depth first in member order;
// a member group is walked in its place, other members are skipped.
void CollectGroupSolids(EntData* group, std::vector<EntData*>& list);

// The decals on the source's history container move to the target's, each
// move recorded in the open undo group. Nothing moves when either has no
// container or both share one.
void MoveRenderDecals(EntData* source, EntData* target);
// The decals on the solid's history container are recorded and deleted.
void DeleteRenderDecals(EntData* solid);

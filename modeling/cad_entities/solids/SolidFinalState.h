#pragma once
// Showing an intermediate state of a solid's history where its chain ends
// up: the body is carried through the linked copies and groups that follow
// it, and given back afterwards.
class EntData;
class Xform3D;

// Binds the final-state body to the solid, keeping its own body aside; does
// nothing while one is bound.
void ShowFinalState(EntData* solid);
// Binds the solid's own body again; nothing unless a final state is bound.
void RestoreOwnBody(EntData* solid);
// The same for every selected solid of the current list that asks to be
// shown in its final state.
void ShowFinalStateOfMarked();
void RestoreMarkedSolids();

// Where a group sits: the layer that holds groups installs it. Without it a
// group moves nothing.
using GroupXformFn = bool (*)(EntData* group, Xform3D* out);
void SetGroupXformSource(GroupXformFn fn);

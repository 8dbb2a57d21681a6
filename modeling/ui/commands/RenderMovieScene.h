#pragma once
// The scene of a render of the current window, built into a world: the
// entities the render filter admits, their box, the display lights, and the
// model's background, foreground and environment.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class zolProgressDlgC;
class zolRenderWorld;

// Adds the entities (progress given through the dialog when one is given)
// and the lights; the box of the added entities, always holding the origin.
// The number of entities added.
std::int32_t RND2_BuildMovieScene(zolRenderWorld& world, zolProgressDlgC* progress, Pt3D* boxMin, Pt3D* boxMax);
// The model's background and foreground (plain defaults without them) and
// its environment, centred on the box when it fits itself to the model.
void RND2_InstallMovieSurroundings(zolRenderWorld& world, const Pt3D& boxMin, const Pt3D& boxMax);
// Grows the box by the entity's extents.
void RND2_GrowBoxByEntity(EntData* entity, Pt3D* boxMin, Pt3D* boxMax);

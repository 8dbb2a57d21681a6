#pragma once
// Pen colours on solids: while deep selection picks faces, the picked faces
// of a solid take the colour in its face colour map (all of its faces: the
// whole solid, and the map is emptied); otherwise the whole solid takes it,
// and the user says whether face colours it has are dropped.
#include "math/RGBColor.h"

class EntData;

// False for an entity that is no solid (the caller colours it); the solid
// is recorded for undo inside the caller's group. facePicks: the selection
// holds faces (IsFacePickMode).
bool ColorSolidOrFaces(EntData* entity, RGBColor color, bool facePicks);
// Whether picks select the faces of solids (deep selection is the tool).
bool IsFacePickMode();

#pragma once
// The copy mode of the drawing tools: while Ctrl alone stays held after a
// commit, each click places one copy of the entity made last.
#include "math/pt3d.h"

// Clicks go to place until Ctrl is released or the tool changes; the Ctrl
// hook is the copy mode's own meanwhile, and the caller sets its own back.
void PlaceCopiesWhileCtrl(void (*place)(const Pt3D& point));

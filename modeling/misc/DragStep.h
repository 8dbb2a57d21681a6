#pragma once
// One step of a mouse drag in the current drawing window, shared by the
// drags of the selection tool.
#include "math/pt3d.h"

struct DragStep {
  Pt3D point;             // the cursor, snapped to the grid while grid snapping is on
  short x = 0, y = 0;     // the cursor in the window's client pixels
  bool released = false;  // the button came up with this event
};

// Waits for the next event in the current drawing window, passing over
// those of other windows; false once the tool changed.
bool NextDragStep(DragStep* step);

// True when two cursor points differ by more than rounding.
bool DragMoved(const Pt3D& a, const Pt3D& b);

#pragma once
// Construction axis lines: guide lines (construction subtype, on the
// construction layer) along the work plane's X or Y axis, running across
// the view. A mouse gesture places one at once through the point under its
// start; the Options menu lets the user drag one into place.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// Forms of ExtendAcrossView and DragAxisLine.
constexpr short kAxisAlongX = 2;
constexpr short kAxisAlongY = 3;

// A new empty line marked as construction geometry, or null.
EntData* NewConstructionLine();
// (P0, P1) becomes the line through P0 along the work plane's X (form 2) or
// Y axis (form 3), centred on P0 and twice the view's width long.
void ExtendAcrossView(Pt3D points[2], short form);
// Axis 1 along X, 2 along Y, through the snapped point under the gesture's
// start (client coordinates); put first in the list as one undo group. 1
// when a line was added.
short GestureAxisLine(short axis, short x, short y);
// The line follows the cursor until the button goes down and is added at
// the end of the list when it comes up; a tool change drops it. A second
// start while one runs does nothing. 1 when a line was added.
short DragAxisLine(short form);

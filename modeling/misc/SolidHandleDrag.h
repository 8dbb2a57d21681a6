#pragma once
// Dragging a selected solid by one of its handles: the handle markers sit
// on the solid's defining points, and a press on one lets that point follow
// the mouse until the button is released.
class EntData;

// Whether the press at the client position (x, y) starts a handle drag.
// Drawings without a sheet title block test the handle markers of the
// selected solids.
bool TitleBlockHitTest(short x, short y);
// The selected, visible solid whose defining point lies under the pick
// square at (x, y); *index (when given) is that point's index. Null for none.
EntData* SolidHandleAt(short x, short y, int* index);
// Drags the handle under the press at (x, y): the defining point follows
// the tracked point, the solid is rebuilt on every step, and the whole drag
// is one undo group. An interrupted drag (Esc, another tool) puts the solid
// back and leaves nothing to undo. False when no handle lies there or
// nothing moved.
bool DragSolidHandle(short x, short y);

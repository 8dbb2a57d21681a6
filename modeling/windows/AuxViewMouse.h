#pragma once
// Drawing views under the mouse on a sheet: a press activates the view
// under it or leaves the active one, the active view's handles resize and
// move it, a Ctrl-drag from a base view's handle pulls a projected view off
// it, and the tab opens the view's menu.
#include <cstdint>

class AuxViewClass;

// A press in a drawing window (client coordinates); *buttons may change
// while a handle is hovered. 1 when the press was taken here; 0 leaves it
// to the running tool (a press inside the active view is the tool's).
short OnSheetMousePress(short x, short y, short window, short* buttons);
// While the pointer rests on a handle of the active view: its cursor shown,
// *handle the handle (0 none). Returns when a button goes down on it or the
// pointer leaves it; *buttons and (x, y) follow the events read.
void AuxViewHandleHover(short* buttons, short* x, short* y, short* handle);
// Drags a handle of the view from (x, y) until the button goes up. 1.
short DragAuxViewHandle(AuxViewClass* view, short x, short y, short handle);
// Pulls a copy of the base view off it, turned by the pull's direction. 1.
short DragOffProjectedView(AuxViewClass* view, short x, short y);

// Invalidates the current drawing window (its picture is redrawn).
void InvalidateSheet();

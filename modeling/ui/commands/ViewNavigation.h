#pragma once
// Pan, zoom and rotation of the current view from inside a running tool:
// mouse buttons with modifier keys, Space with the primary button and the
// arrow keys. The view is the current view (nothing changes without one);
// each drag follows the mouse until its button is released.
#include <cstdint>

// Tries the space pan, the Ctrl zoom, the Shift or middle-button pan and the
// Alt rotation; when one ran the event is consumed (*button 0, *key 126).
// True when one ran, or one is already running.
bool ToolViewNavigation(std::uint8_t* key, short* button, short x, short y, short window);
bool NavigationRunning();

// Arrow keys: left to the running tool while the selection tool nudges a
// visible selection; with Shift they rotate the view by 5 degrees, else they
// scroll it by a fiftieth of its box (the scroll bars' line step, 202).
void ToolArrowKeys(std::uint8_t key);

// The drags themselves, from the press at (x, y).
void ViewPanDrag(short x, short y);
void ViewZoomDrag(short x, short y);
void ViewRotateDrag(short x, short y);
// direction 0 horizontal, 1 vertical; positive amounts show more of the left or top.
void ScrollView(short direction, int pixels);
// axis 1 the view's horizontal axis, 2 its vertical axis; degrees counterclockwise.
void RotateView(short axis, double degrees);
// The screen rectangle of the current view between two client points is
// shown (mode 3), or each edge of the visible area moves away from the
// rectangle's edge by the distance between them (mode 5: zoom out); either
// way at one scale across and down, so the side that fits worse decides. A
// rectangle without width or height changes nothing; false then.
bool ZoomViewToScreenRect(short mode, short x1, short y1, short x2, short y2);
// Every change above first remembers the view as it was; this steps the
// current view back count of them. False, with nothing changed, when fewer
// are remembered.
bool PreviousView(int count);

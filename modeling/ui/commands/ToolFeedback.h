#pragma once
// Feedback of tool input drawn by inversion on the current drawing window's
// surface: drawn a second time at the same place it leaves the picture as it
// was. Client coordinates; parts outside the surface are left out.

// The 3 x 3 dot that marks an accepted point.
void InvertDot(short x, short y);
// The 6 x 2 tick that marks a tracked point.
void InvertTick(short x, short y);
// The outline of the rectangle with corners (x0, y0) and (x1, y1), in any order.
void InvertFrame(short x0, short y0, short x1, short y1);

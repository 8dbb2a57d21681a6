#pragma once
// The on-screen cross that marks an open end of a curve set.

// Draws the cross of an open end at the point in the current view: a dot,
// a 4-pixel circle and four ticks, in the foreground colour.
struct Pt3D;
void DrawOpenEndCross(const Pt3D& point);
// Lets the closure tests draw their open ends with DrawOpenEndCross.
void InstallOpenEndMarkerDrawing();

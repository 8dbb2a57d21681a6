#pragma once
// Depth offsets of the line passes drawn over shaded faces.
#include "math/pt3d.h"
#include "math/RGBColor.h"

// Set by the view code while a shaded OpenGL drawing pass is under way.
void SetShadedPass(bool on);
bool IsShadedPass();
// The wire-frame display modes (1, 7, 8 and 12) change no depth offsets.
bool IsWireFrameMode(short mode);
// The hidden-line displays (7 and 8), whose own pass draws solids and
// kernel surfaces.
bool IsHiddenLineMode(short mode);
// Whether a redraw in the mode fills faces: not the plain wire frames (1 and
// 12, and 16, the wire frame drawn through OpenGL), which show edges only.
bool FillsFaces(short mode);

// The offset of a pass kind: 0 and 2 towards the eye, 1 and 3 away from it
// (2 and 3 a fifth further than 0 and 1).
Pt3D ShadedDepthOffset(short kind);
// Pulls what is drawn next towards or away from the viewer so that edges
// win the depth test against shaded faces; kinds 0 and 1, and 2 and 3, are
// used in pairs (4 counts as 2, 5 as 3). Answers 0 outside a shaded pass,
// 1 otherwise; the wire-frame modes 1, 7, 8 and 12 change nothing.
short BeginShadedDraw(short kind, short mode, const void* entity, short sign);

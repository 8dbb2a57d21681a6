#pragma once
// Drawing helpers of the display: polylines, markers and pens in the current
// view, and the invalidation of drawing-window areas.
#include <cstdint>

#include "cad_entities/core/Pen.h"
#include "math/pt3d.h"
#include "windows/system/ProgramWindows.h"  // InvalidateViewRect

namespace DrawUtil {

// Draws through OpenGL while 3D drawing is on; the 2D device is not built,
// so otherwise nothing is drawn and false is answered.
bool DrawPolyline(int count, const Pt3D* points, const Pen* pen, short flags);
bool DrawMarker(const Pt3D& point, short type);
// A line from start along direction; with arrow set, a head of 0.2 and 0.1
// of the length.
bool DrawLine2(const Pt3D& start, const Pt3D& direction, double length, short arrow);
// A width in device pixels, rounded and clamped to 1..400.
int WidthToPixels(double width);

}  // namespace DrawUtil

void SetPenColor(RGBColor color);
void SetDrawColorIndex(short index);
void SetPenStyle(short style, short width, short flags);


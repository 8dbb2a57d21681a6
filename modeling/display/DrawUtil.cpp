/*
 * Draws lines and markers through OpenGL and sets its colour, but only while a GL pass is on.
 * DrawingIn3D decides that for the drawing calls and the pen colour; without a pass they return
 * false or change nothing.
 */
#include "display/DrawUtil.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"

namespace {

bool DrawingIn3D() { return globals && globals->DrawingInGL; }

}  // namespace

namespace DrawUtil {

bool DrawPolyline(int count, const Pt3D* points, const Pen*, short) {
  if (count <= 0 || !points) return false;
  if (!DrawingIn3D()) {
    Log::Trace("Polyline not drawn: 2D drawing is not available");
    return false;
  }
  return GL_DrawPolyline(points, count) != 0;
}

bool DrawMarker(const Pt3D& point, short type) {
  if (!DrawingIn3D()) return false;
  return GL_DrawBitmapMarker(type, point) != 0;
}

// Each wing of the head ends 0.2 of the length back and 0.1 aside: length 10 gives 2 and 1. The
// side comes from a cross product with z, or with x once the line is within about 26 degrees of z,
// where the product would shrink towards zero.
bool DrawLine2(const Pt3D& start, const Pt3D& direction, double length, short arrow) {
  Pt3D d;
  Pt3DScaleTo(&d, direction, length);
  const Pt3D end = start + d;
  const Pt3D line[2] = {start, end};
  if (!DrawPolyline(2, line, nullptr, 2)) return false;
  if (!arrow) return true;
  // The head lies in a plane through the line; any side vector serves.
  Pt3D side = Pt3DCross(d, std::fabs(d.z) < 0.9 * d.Length() ? Pt3D{0, 0, 1} : Pt3D{1, 0, 0});
  Pt3DScaleTo(&side, side, 0.1 * length);
  Pt3D back;
  Pt3DScaleTo(&back, d, -0.2 * length);
  const Pt3D head[3] = {end + back + side, end, end + back - side};
  return DrawPolyline(3, head, nullptr, 2);
}

// Rounds after scaling, then clamps: 0.2 becomes 1, and 250 at a print scale of 2 becomes 400.
int WidthToPixels(double width) {
  const double factor = globals && globals->Printing ? globals->PrintScale : 1.0;
  const long px = std::lround(width * factor);
  return static_cast<int>(std::clamp<long>(px, 1, 400));
}

}  // namespace DrawUtil

void SetPenColor(RGBColor color) {
  if (DrawingIn3D()) GL_SetColor(color);
}

void SetDrawColorIndex(short index) {
  // Index 0 is the device's plain foreground: black on paper.
  if (index == 0) SetPenColor(RGBColor{0, 0, 0});
}

void SetPenStyle(short, short width, short) {
  if (!DrawingIn3D()) Log::Trace("2D pen not set: 2D drawing is not available");
  (void)width;
}



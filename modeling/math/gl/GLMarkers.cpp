#include <GL/gl.h>

#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"

namespace {

struct BitmapMarker {
  short kind;
  GLsizei height;
  GLfloat xOrigin, yOrigin;
  std::uint8_t rows[7];  // bottom to top
};

constexpr BitmapMarker kMarkers[] = {
    {10, 5, 3, 2, {0x10, 0x10, 0x7C, 0x10, 0x10}},
    {11, 5, 3, 2, {0x44, 0x28, 0x10, 0x28, 0x44}},
    {12, 6, 3, 3, {0x3C, 0x66, 0x42, 0x42, 0x66, 0x3C}},
    {13, 7, 3, 3, {0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE}},
};

}  // namespace

bool GL_DrawPointMarker(short size, const Pt3D& point) {
  GL_FlushLines();
  GL_DisableCap(GL_LIGHTING);
  if (!GL_3DOn()) return false;
  // Every routine that draws points sets its own size: restoring the default
  // here would make the driver flush twice for each of thousands of markers.
  glPointSize(size);
  glBegin(GL_POINTS);
  glVertex3d(point.x, point.y, point.z);
  glEnd();
  return true;
}

short GL_DrawBitmapMarker(short kind, const Pt3D& point) {
  GL_FlushLines();
  GL_DisableCap(GL_LIGHTING);
  glRasterPos3d(point.x, point.y, point.z);
  for (const BitmapMarker& m : kMarkers)
    if (m.kind == kind) glBitmap(8, m.height, m.xOrigin, m.yOrigin, 0, 0, m.rows);
  return 1;
}

void GL_DrawDotRow(int count, Pt3D* start, const Pt3D& step) {
  GL_FlushLines();
  if (!globals || globals->DrawingInGL != 1 || !start || !gCurView) return;
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen3D(gCurView, *start, &sx, &sy);
  if (sx < gCurView->screenLeft || sx > gCurView->screenRight) return;
  ViewClass::ScreenToModel(gCurView, sx, sy, &start->x, &start->y, &start->z);
  glPointSize(2);
  glBegin(GL_POINTS);
  for (int i = 0; i < count; ++i) {
    glVertex3d(start->x, start->y, start->z);
    *start = *start + step;
  }
  glEnd();
  glPointSize(3);
}

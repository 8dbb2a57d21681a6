#include <GL/gl.h>

#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

namespace {

template <typename Point>
void SendVertex(const Point& p) {
  glVertex3d(p.x, p.y, p.z);
}

template <typename Point>
short DrawPolyline(const Point* points, int count, GLenum type) {
  if (!GL_3DOn() || count == 0 || !points) return 1;
  const GLContextState& st = GL_ModuleState();
  GL_SetLineSmoothing(1);
  glDepthFunc(GL_LEQUAL);
  GL_DisableCap(GL_LIGHTING);
  if (count < 2) {
    SendVertex(points[0]);
  } else if (st.ntPlatform == 1) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, type, 0, points);
    if (st.lockArrays) st.lockArrays(0, count);
    glDrawArrays(GL_LINE_STRIP, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (st.unlockArrays) st.unlockArrays();
  } else {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < count; ++i) SendVertex(points[i]);
    glEnd();
  }
  GL_SetLineSmoothing(0);
  return 1;
}

}  // namespace

short GL_DrawPolyline(const Pt3D* points, int count) { return DrawPolyline(points, count, GL_DOUBLE); }

short GL_DrawPolylineF(const DPt3D* points, int count) { return DrawPolyline(points, count, GL_FLOAT); }

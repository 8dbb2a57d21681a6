#include <GL/gl.h>

#include <initializer_list>

#include "math/gl/GLDraw.h"

namespace {

void DrawUnculled(GLenum primitive, std::initializer_list<const Pt3D*> corners, const Pt3D* normal) {
  const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
  glDisable(GL_CULL_FACE);
  glBegin(primitive);
  if (normal) glNormal3d(normal->x, normal->y, normal->z);
  for (const Pt3D* p : corners) glVertex3d(p->x, p->y, p->z);
  glEnd();
  if (culling) glEnable(GL_CULL_FACE);
}

}  // namespace

void GL_DrawQuad(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D& p3, const Pt3D* normal) {
  GL_FlushLines();
  DrawUnculled(GL_QUADS, {&p0, &p1, &p2, &p3}, normal);
}

void GL_DrawTriangle(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D* normal) {
  GL_FlushLines();
  DrawUnculled(GL_TRIANGLES, {&p0, &p1, &p2}, normal);
}

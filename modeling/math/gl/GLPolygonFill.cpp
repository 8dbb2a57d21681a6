// Filled outlines: the outline is split into triangles by the GLU
// tessellator (odd winding, so an outline that crosses itself leaves its
// overlaps open) and drawn in the current colour, optionally through a
// 32 x 32 stipple.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"

namespace {

#ifndef CALLBACK
#define CALLBACK
#endif

void CALLBACK TessBegin(GLenum type) { glBegin(type); }
void CALLBACK TessEnd() { glEnd(); }
void CALLBACK TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void CALLBACK TessEdgeFlag(GLboolean) {}
void CALLBACK TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
  auto* extra = static_cast<std::vector<std::vector<GLdouble>>*>(user);
  extra->push_back({coords[0], coords[1], coords[2]});
  *out = extra->back().data();
}

using TessFn = void(CALLBACK*)();

}  // namespace

short GL_FillPolygon(const Pt3D* points, int count, const std::uint8_t* stipple) {
  GL_FlushLines();
  if (!GL_3DOn() || !points || count < 3) return 1;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return 0;
  std::vector<GLdouble> coords(static_cast<std::size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    coords[static_cast<std::size_t>(i) * 3] = points[i].x;
    coords[static_cast<std::size_t>(i) * 3 + 1] = points[i].y;
    coords[static_cast<std::size_t>(i) * 3 + 2] = points[i].z;
  }
  // Points the tessellator adds where edges cross; never moved once made.
  std::vector<std::vector<GLdouble>> extra;
  extra.reserve(static_cast<std::size_t>(count));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessFn>(TessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessFn>(TessEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessFn>(TessVertex));
  // An edge-flag callback makes the tessellator give plain triangles.
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<TessFn>(TessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessFn>(TessCombine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT);
  GL_DisableCap(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
  // The fill stays behind the outline drawn over it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  if (stipple) {
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(stipple);
  }
  gluTessBeginPolygon(tess, &extra);
  gluTessBeginContour(tess);
  // A closing point equal to the first is left out.
  int n = count;
  if (n > 3 && points[0].x == points[n - 1].x && points[0].y == points[n - 1].y && points[0].z == points[n - 1].z) --n;
  for (int i = 0; i < n; ++i) {
    GLdouble* c = &coords[static_cast<std::size_t>(i) * 3];
    gluTessVertex(tess, c, c);
  }
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  glPopAttrib();
  gluDeleteTess(tess);
  return 1;
}

#include <GL/gl.h>

#include <cmath>

#include "math/gl/FpuGuard.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

namespace {

constexpr RGBColor kDegenerateNormalColour{255, 10, 10};

void ApplyCulling(short cull) {
  const std::uint8_t keep = GL_ModuleState().keepCulling;
  if (cull == 0 && keep == 0) {
    GL_DisableCap(GL_CULL_FACE);
    return;
  }
  GL_EnableCap(GL_CULL_FACE);
  if (keep == 0) glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
}

// Faces go a little deeper than they lie, so that the edges and curves
// drawn on them win the depth test along their whole length.
void PushFacesBack() {
  GL_EnableCap(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
}

bool Degenerate(const DPt3D& n) { return std::fabs(n.x) < 1e-6f && std::fabs(n.y) < 1e-6f && std::fabs(n.z) < 1e-6f; }

void SendNormal(DPt3D n, short normalMode, const Pt3D& viewDirection) {
  if (normalMode == 3 && n.x * viewDirection.x + n.y * viewDirection.y + n.z * viewDirection.z > 0) n.Negate();
  glNormal3f(n.x, n.y, n.z);
}

}  // namespace

void GL_SetKeepCulling(std::uint8_t keep) { GL_ModuleState().keepCulling = keep; }

short GL_DrawFacets(const FacetRecord* facets, int count, const DPt3D* vertices, int, DPt3D* normals,
                    short normalMode, int, short drawMode, const RGBColor* colors, short cull) {
  GL_FlushLines();
  FpuGuard guard;
  if (!GL_3DOn()) return 0;
  GLContextState& st = GL_ModuleState();
  GL_EnableCap(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  PushFacesBack();
  GL_EnableCap(GL_LIGHTING);
  ApplyCulling(cull);
  GL_EnableCap(GL_COLOR_MATERIAL);
  if (normalMode < 0) normalMode = 0;
  const bool vertexColours = colors && drawMode == 38;
  // Facets in the background colour hide what lies behind them unlit.
  if (vertexColours || drawMode == 7) GL_DisableCap(GL_LIGHTING);
  if (st.colorToRestore) {
    glColor4ub(st.currentColor.r, st.currentColor.g, st.currentColor.b, st.currentAlpha);
    st.colorToRestore = 0;
  }
  if (!facets || count == 0 || !vertices || !normals) return 0;
  // Facets that only hide what lies behind them go into the depth buffer
  // alone: the background shows through them as it is, whether one colour,
  // a gradient or a picture.
  if (drawMode == 7) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (int f = 0; f < count; ++f) {
    const FacetRecord& facet = facets[f];
    const int corners = facet.vertex[3] == -1 ? 3 : 4;
    glBegin(corners == 3 ? GL_TRIANGLES : GL_QUADS);
    if (drawMode == 2) {
      DPt3D n;
      DPt3DPlaneNormal(&n, vertices[facet.vertex[0]], vertices[facet.vertex[1]], vertices[facet.vertex[2]]);
      if (Degenerate(n)) n.z = 1;
      SendNormal(n, normalMode, st.viewDirection);
    }
    for (int k = 0; k < corners; ++k) {
      if (drawMode != 2 && drawMode != 7) {
        if (vertexColours) GL_SetColor(colors[facet.vertex[k]]);
        DPt3D& n = normals[facet.normal[k]];
        if (Degenerate(n)) {
          n = {0, 0, 1};
          glColor4ub(kDegenerateNormalColour.r, kDegenerateNormalColour.g, kDegenerateNormalColour.b, 128);
          st.colorToRestore = 1;
        }
        SendNormal(n, normalMode, st.viewDirection);
      }
      const DPt3D& v = vertices[facet.vertex[k]];
      glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
  }
  if (drawMode == 7) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  return 1;
}

short GL_DrawTriangleArrays(int count, const DPt3D* vertices, const DPt3D* normals, const RGBColor* colors,
                            short cull) {
  GL_FlushLines();
  FpuGuard guard;
  const GLContextState& st = GL_ModuleState();
  GL_EnableCap(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  PushFacesBack();
  GL_EnableCap(GL_COLOR_MATERIAL);
  GL_EnableCap(GL_LIGHTING);
  ApplyCulling(cull);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, 0, normals);
  if (colors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colors);
  }
  if (st.lockArrays) st.lockArrays(0, count);
  glDrawArrays(GL_TRIANGLES, 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (st.unlockArrays) st.unlockArrays();
  return 1;
}

/*
 * Draws a mesh as shaded faces, outlines, normals, markers and handles, as the current pass, the
 * draw mode and the mesh's flags ask. DrawMeshGeometry checks the mesh data once, sets the pen and
 * orders the steps; the helpers index the arrays unchecked and rely on that. Opaque faces are laid
 * down before the outlines and transparent ones after them.
 */
#include "cad_entities/core/draw/MeshDraw.h"

#include <algorithm>

#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/core/MeshClass.h"
#include "display/DrawUtil.h"
#include "display/ShadedDraw.h"
#include "display/ShadedEntityDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "preferences/DrawingPrefs.h"

namespace {

Pt3D Corner(const MeshData& d, int index) {
  Pt3D p;
  p.FromFloat(d.Vertices[static_cast<std::size_t>(index)]);
  return p;
}

// The length follows the view, so normals keep their apparent size when zooming: a window 500
// units wide gives 30. Without a view it is one unit.
double NormalLength() { return gCurView ? 0.06 * gCurView->ModelWindowWidth() : 1.0; }

void DrawNormals(const MeshData& d) {
  const double length = NormalLength();
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    // A fourth vertex of -1 marks a triangle, so its fourth normal index is not read either.
    for (int i = 0; i < (face.vertex[3] == -1 ? 3 : 4); ++i) {
      Pt3D n;
      n.FromFloat(d.Normals[static_cast<std::size_t>(face.normal[i])]);
      const Pt3D start = Corner(d, face.vertex[i]);
      Pt3D line[2] = {start, start + length * n};
      DrawUtil::DrawPolyline(2, line, nullptr, 2);
    }
  }
}

void DrawOutlines(MeshClass& mesh, short mode) {
  const MeshData& d = mesh.Data;
  // Mode 100 draws only the last face, as a triangle of its first three corners. NumFaces - 1 is a
  // valid index because DrawMeshGeometry has turned away empty meshes.
  if (mode == 100) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(d.NumFaces - 1)];
    Pt3D loop[4] = {Corner(d, face.vertex[0]), Corner(d, face.vertex[1]), Corner(d, face.vertex[2]),
                          Corner(d, face.vertex[0])};
    DrawUtil::DrawPolyline(4, loop, nullptr, 2);
    return;
  }
  if (mesh.Header.DisplayLevel == 0) {
    // Extents are computed only when missing, and a mesh that still has none draws nothing.
    if (!mesh.Extents) mesh.ComputeExtents(17);
    if (!mesh.Extents) return;
    const Pt3D& a = mesh.Extents->Min;
    const Pt3D& b = mesh.Extents->Max;
    Pt3D box[5] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, a.z}};
    DrawUtil::DrawPolyline(5, box, nullptr, 2);
    return;
  }
  if (mode == 3) {
    DrawNormals(d);
    return;
  }
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    const int corners = face.vertex[3] == -1 ? 3 : 4;
    // Five slots hold a quad's four corners and the repeated first one; a triangle fills four and
    // passes a count of 4.
    Pt3D loop[5];
    for (int i = 0; i < corners; ++i) loop[i] = Corner(d, face.vertex[i]);
    loop[corners] = loop[0];
    DrawUtil::DrawPolyline(corners + 1, loop, nullptr, 2);
  }
}

// In the hidden-line displays the faces go into the depth buffer alone,
// hiding what lies behind them over the background as it is, and the
// outlines go over them.
void DrawShaded(MeshClass& mesh, bool hiddenLines) {
  if (!hiddenLines) {
    DrawShadedEntity(&mesh, CurrentDisplayMode());
    return;
  }
  MeshData& d = mesh.Data;
  // The colour is read before the facets are drawn and set again afterwards, so that what is drawn
  // next keeps the pen's colour.
  const RGBColor own = GL_GetCurrentColor();
  GL_DrawFacets(d.Faces.data(), d.NumFaces, d.Vertices.data(), d.NumVertices, d.Normals.data(), 1, 0, 7, nullptr, 0);
  GL_SetColor(own);
}

}  // namespace

void DrawMeshGeometry(MeshClass* mesh, short mode) {
  if (!mesh) return;
  MeshClass& m = *mesh;
  if (m.Header.Selected && mode == 1) mode = 10;
  const MeshData& d = m.Data;
  // This test must stay ahead of the drawing: the helpers use face, vertex and normal indices
  // without looking at the array sizes.
  if (d.NumFaces <= 0 || d.NumNormals <= 0 || d.NumVertices <= 0 || !m.IndicesValid()) return;
  EntData::SetDrawPen(mesh, mode, nullptr);
  const bool shaded = IsShadedPass();
  const bool hiddenLines = IsHiddenLineMode(CurrentDisplayMode());
  const bool transparent = m.ExtraFlag != 0;
  // An opaque mesh is shaded first, so its outlines land on top. A transparent one waits until its
  // outlines are drawn, with blending on for them alone and off again before the second
  // BeginShadedDraw.
  if (shaded && !transparent) DrawShaded(m, hiddenLines);
  if (shaded) BeginShadedDraw(0, CurrentDisplayMode(), mesh, 1);
  if (shaded && transparent) GL_SetBlending(1);
  if (!shaded || hiddenLines || m.Header.Selected) DrawOutlines(m, mode);
  if (shaded && transparent) GL_SetBlending(0);
  if (shaded) BeginShadedDraw(1, CurrentDisplayMode(), mesh, 1);
  if (shaded && transparent) DrawShaded(m, hiddenLines);
  if (m.Header.DisplayFlags & 0x01) m.DrawPointMarkers(2, mode);
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || m.Header.Selected))
    DrawSelectionHandles(mesh, mode);
  if (m.NumPointRefs > 0) EntData::DrawRefPoints(mesh, mode);
  if (m.Header.DisplayFlags & 0x04) {
    GL_SetLineWidth(1);
    DrawNormals(d);
  }
}

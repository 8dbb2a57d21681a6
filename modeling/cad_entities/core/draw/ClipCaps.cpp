#include "cad_entities/core/draw/ClipCaps.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/DrawOutput.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kKeptSideShift = 1e-6;
constexpr double kSmallestCap = 1000;
constexpr double kCapMargin = 1.01;
constexpr int kClipPlaneSlots = 6;

// The plane's point and its normal (towards the side it keeps).
bool PlaneOf(EntData* surface, Pt3D* origin, Pt3D* normal) {
  const ClipSurfaceSetup& setup = GetClipSurfaceSetup();
  Pt3D direction;
  if (!surface || !setup.clips || !setup.clips(surface, &direction) || !surface->HasPoints()) return false;
  *normal = Pt3D{-direction.x, -direction.y, -direction.z};
  if (normal->Normalize() == 0) return false;
  surface->GetPts(origin, 0);
  return true;
}

bool HasStencil() {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  if (bits > 0) return true;
  static bool reported = false;
  if (!reported) Log::Warning("Clip caps are not drawn: the drawing window has no stencil buffer");
  reported = true;
  return false;
}

// Each facet inverts the stencil where it draws, with neither the depth
// test nor culling: an odd count is left where the plane lies inside the
// solid, whatever the picture drawn so far holds and however the facets wind.
// The stencil is clear before; the cap clears what it marked.
void MarkInside(SolidClass& solid) {
  solid.data.faceList.Ensure(&solid);
  const FaceListClass* faces = solid.data.faceList.Faces();
  if (!faces) return;
  GL_FlushLines();
  glStencilFunc(GL_ALWAYS, 0, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
  const bool culling = GL_DisableCap(GL_CULL_FACE);
  const bool lighting = GL_DisableCap(GL_LIGHTING);
  glBegin(GL_TRIANGLES);
  for (const FaceRecord& face : faces->Faces()) {
    const int n = static_cast<int>(face.vertices.size());
    for (const FacetRecord& facet : face.facets) {
      const int corners = facet.vertex[3] == -1 ? 3 : 4;
      bool inside = true;
      for (int k = 0; k < corners; ++k) inside = inside && facet.vertex[k] >= 0 && facet.vertex[k] < n;
      if (!inside) continue;
      for (int t = 0; t + 2 < corners; ++t)
        for (const int k : {0, t + 1, t + 2}) {
          const DPt3D& v = face.vertices[static_cast<std::size_t>(facet.vertex[k])];
          glVertex3d(v.x, v.y, v.z);
        }
    }
  }
  glEnd();
  if (lighting) GL_EnableCap(GL_LIGHTING);
  if (culling) GL_EnableCap(GL_CULL_FACE);
}

// The cap square's width without a box of the solid: wide enough to cover
// the model wherever the plane cuts it, and never less than 1000.
double CapSquareSize(const Pt3D& origin) {
  double b[6];
  GetEntityListExtents(-1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  if (!(b[0] <= b[3] && b[1] <= b[4] && b[2] <= b[5])) return kSmallestCap;
  const Pt3D lo{b[0], b[1], b[2]}, hi{b[3], b[4], b[5]};
  Pt3D centre;
  Pt3DLerp(0.5, lo, hi, &centre);
  const double half = Pt3DDistance(origin, centre) + Pt3DDistance(lo, hi) / 2;
  return std::isfinite(half) ? std::max(kSmallestCap, 2 * kCapMargin * half) : kSmallestCap;
}

const EntExtents* SolidBox(EntData* solid) {
  if (!solid || !solid->EnsureExtents() || !solid->Extents) return nullptr;
  const EntExtents& box = *solid->Extents;
  const bool valid = box.Min.x <= box.Max.x && box.Min.y <= box.Max.y && box.Min.z <= box.Max.z;
  return valid ? &box : nullptr;
}

// Whether every corner of the solid's box lies on one side of the plane.
bool PlaneMissesBox(const EntExtents& box, const Pt3D& origin, const Pt3D& normal) {
  bool below = false, above = false;
  for (int i = 0; i < 8; ++i) {
    const Pt3D corner{i & 1 ? box.Max.x : box.Min.x, i & 2 ? box.Max.y : box.Min.y, i & 4 ? box.Max.z : box.Min.z};
    const double side = Pt3DDot(corner - origin, normal);
    below = below || side <= 0;
    above = above || side >= 0;
  }
  return !(below && above);
}

// The square of the plane that holds the plane's cut through the solid's
// box: around the box centre's foot on the plane, as wide as the box's
// diagonal. Without a box, size wide around the plane's point.
void CapSquare(EntData* solid, const Pt3D& origin, const Pt3D& normal, double size, Pt3D* centre, double* width) {
  *centre = origin;
  *width = size;
  const EntExtents* box = SolidBox(solid);
  if (!box) return;
  Pt3D middle;
  Pt3DLerp(0.5, box->Min, box->Max, &middle);
  *centre = middle - Pt3DDot(middle - origin, normal) * normal;
  *width = 2 * kCapMargin * Pt3DDistance(box->Min, box->Max) / 2;
}

// While one lives, of the six clip planes only the surface's own clips;
// without a plane of its own the planes stay as they are.
class OnlyOwnPlane {
 public:
  explicit OnlyOwnPlane(int own) : own_(own) {
    if (own_ < 0 || own_ >= kClipPlaneSlots) return;
    for (int i = 0; i < kClipPlaneSlots; ++i) {
      enabled_[i] = GL_IsClipPlaneEnabled(i);
      if (enabled_[i] && i != own_) GL_DisableClipPlane(i);
    }
    if (!enabled_[own_]) GL_EnableClipPlane(own_);
  }
  ~OnlyOwnPlane() {
    if (own_ < 0 || own_ >= kClipPlaneSlots) return;
    for (int i = 0; i < kClipPlaneSlots; ++i)
      if (enabled_[i] && i != own_) GL_EnableClipPlane(i);
    if (!enabled_[own_]) GL_DisableClipPlane(own_);
  }
  OnlyOwnPlane(const OnlyOwnPlane&) = delete;
  OnlyOwnPlane& operator=(const OnlyOwnPlane&) = delete;

 private:
  int own_;
  bool enabled_[kClipPlaneSlots] = {};
};

// A plane's cap colour: its own pen's or its cap colour by its cap colour
// mode; other modes keep the solid's pen.
void SelectCapColor(const EntData* clipSurface) {
  const SurfClass* plane = AsClipPlaneSurface(clipSurface);
  if (!plane || plane->CapColorMode < 2) return;
  GL_SetColor(plane->CapColorMode == 2 ? plane->Header.Pen.GetColor() : plane->CapColor);
}

}  // namespace

bool FillClipPlaneSquare(EntData* clipSurface, EntData* solid, short mode, double size) {
  Pt3D origin, normal;
  if (!PlaneOf(clipSurface, &origin, &normal)) return false;
  if (solid) EntData::SetDrawPen(solid, mode, nullptr);
  SelectCapColor(clipSurface);
  Pt3D u, v;
  if (!Pt3DAxesFromDirection(normal, &u, &v)) return false;
  // The square lies in the plane that clips: that plane is switched off for
  // it, and the square is moved a hair to the side the plane keeps in case
  // the plane is not known.
  const int plane = ClipSurfacePlane(clipSurface);
  const bool unclip = DrawUtil::Output::InGL() && plane >= 0 && GL_IsClipPlaneEnabled(plane);
  if (unclip) GL_DisableClipPlane(plane);
  Pt3D centre;
  double width = size;
  CapSquare(solid, origin, normal, size, &centre, &width);
  centre = centre + kKeptSideShift * width * normal;
  const double h = width / 2;
  // The cap looks out of the solid, across the half the plane cuts away.
  const Pt3D outward = -1.0 * normal;
  GL_DrawQuad(centre - h * u - h * v, centre + h * u - h * v, centre + h * u + h * v, centre - h * u + h * v, &outward);
  if (unclip) GL_EnableClipPlane(plane);
  return true;
}

void DrawClipCaps(EntData* clipSurface, short mode) {
  Pt3D origin, normal;
  if (!DrawUtil::Output::InGL() || !gEntList || !PlaneOf(clipSurface, &origin, &normal) || !HasStencil()) return;
  const SurfClass* plane = AsClipPlaneSurface(clipSurface);
  const bool selectedOnly = plane && plane->SelectedOnly;
  const int own = ClipSurfacePlane(clipSurface);
  double size = 0;
  GL_FlushLines();
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    auto* solid = dynamic_cast<SolidClass*>(element->GetEnt());
    if (!solid || !IsListedForRedraw(solid) || (selectedOnly && !solid->Header.Selected)) continue;
    const EntExtents* box = SolidBox(solid);
    if (box && PlaneMissesBox(*box, origin, normal)) continue;
    if (!box && size == 0) size = CapSquareSize(origin);
    GL_EnableCap(GL_STENCIL_TEST);
    const bool depth = GL_DisableCap(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    {
      const OnlyOwnPlane only(own);
      MarkInside(*solid);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (depth) GL_EnableCap(GL_DEPTH_TEST);
    GL_DisableCap(GL_CULL_FACE);
    const bool blend = GL_DisableCap(GL_BLEND);
    // The cap fills the marked pixels and clears every mark it covers, so
    // that the next solid starts from a clear stencil.
    glStencilFunc(GL_NOTEQUAL, 0, ~0u);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    // Lit in the shaded displays, in its flat colour in the others.
    const std::uint8_t display = CurrentDisplayMode();
    const bool lit = display >= 2 && display <= 6;
    const bool wasLit = lit ? GL_EnableCap(GL_LIGHTING) : GL_DisableCap(GL_LIGHTING);
    solid->DrawClipCap(mode, clipSurface, size);
    GL_FlushLines();
    if (wasLit && !lit) GL_EnableCap(GL_LIGHTING);
    if (!wasLit && lit) GL_DisableCap(GL_LIGHTING);
    if (blend) GL_EnableCap(GL_BLEND);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    GL_DisableCap(GL_STENCIL_TEST);
  }
}

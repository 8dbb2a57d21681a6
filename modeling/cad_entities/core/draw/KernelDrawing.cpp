#include "cad_entities/core/draw/KernelDrawing.h"

#include <cmath>
#include <vector>

#include "acis/AcisDraw.h"
#include "acis/AcisFacets.h"
#include "acis/AcisHiddenLine.h"
#include "acis/EntityFacets.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/DrawUtil.h"
#include "display/ShadedDraw.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "preferences/DrawingPrefs.h"

namespace {

// Silhouettes depend on the view: display points that carry them are made
// again when the entity is drawn in a view other than the one they were
// found for.
void RefreshSilhouettes(EntData& e) {
  short mode = 0, u = 0, v = 0;
  EntityFacets* facets = KernelEntityFacets(&e);
  if (!facets || !gCurView || !e.KernelDisplaySettings(&mode, &u, &v) || mode % 100 == 0) return;
  EntityFacets::ViewStamp now;
  const ViewClass& view = *gCurView;
  now.perspective = view.perspective;
  if (now.perspective) now.eye = view.eye;
  now.direction = Pt3D(view.target.x - view.eye.x, view.target.y - view.eye.y, view.target.z - view.eye.z);
  const double length = std::sqrt(Pt3DDot(now.direction, now.direction));
  if (length > 0) now.direction = Pt3D(now.direction.x / length, now.direction.y / length, now.direction.z / length);
  now.set = true;
  if (e.DispPts && facets->SilhouetteView == now) return;
  e.BuildDisplayPoints(2, 0, 0);
  facets->SilhouetteView = now;
}

void DrawEdges(EntData& e) {
  RefreshSilhouettes(e);
  if (!e.DispPts) e.BuildDisplayPoints(2, 0, 0);
  if (!e.DispPts || e.NumDispPts < 2) return;
  const int n = e.NumDispPts;
  const bool pairs = e.DispPtsKind == kDispSegments;
  for (int i = 0; i + 1 < n; i += pairs ? 2 : 1) {
    Pt3D line[2] = {Pt3D(&e.DispPts[i]), Pt3D(&e.DispPts[i + 1])};
    DrawUtil::DrawPolyline(2, line, nullptr, 2);
  }
}

// Faces with a colour of their own are drawn in it, unless the solid is
// drawn highlighted.
void DrawFacets(const FaceListClass& faces, const SolidClass* solid) {
  const RGBColor own = GL_GetCurrentColor();
  for (const FaceRecord& face : faces.Faces()) {
    if (face.facets.empty() || face.vertices.empty() || face.normals.size() < face.vertices.size()) continue;
    RGBColor faceColor;
    const bool coloured = solid && solid->GetFaceColor(face.faceId, &faceColor);
    if (coloured) GL_SetColor(faceColor);
    // The drawing routine may renormalise in place; it gets a copy.
    std::vector<DPt3D> normals = face.normals;
    GL_DrawFacets(face.facets.data(), static_cast<int>(face.facets.size()), face.vertices.data(),
                  static_cast<int>(face.vertices.size()), normals.data(), 1, 0, 0, nullptr, 0);
    if (coloured) GL_SetColor(own);
  }
}

bool DrawPolylineHook(int count, const Pt3D* points) {
  if (count < 2 || !points) return false;
  std::vector<Pt3D> copy(points, points + count);
  DrawUtil::DrawPolyline(count, copy.data(), nullptr, 2);
  return true;
}

void DrawArrowHook(const Pt3D& point) { DrawUtil::DrawArrowAt(&point); }

void BeginHighlightHook() { SetPenColor(CurrentSelectPrefs().SelectColor); }
void EndHighlightHook() { SetDrawColorIndex(0); }

}  // namespace

EntityFacets* KernelEntityFacets(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->data.faceList;
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return &surface->Facets;
  return nullptr;
}

FaceFacetStore* KernelEntityFacetStore(EntData* entity) { return KernelEntityFacets(entity); }

void DrawKernelEntityGeometry(EntData* entity, short mode) {
  if (!entity) return;
  EntData& e = *entity;
  if (mode == 4) mode = 0;
  if (mode == 1 && e.Header.Selected) mode = 10;
  EntData::SetDrawPen(entity, mode, nullptr);
  const bool shaded = IsShadedPass();
  if (shaded) {
    EntityFacets* facets = KernelEntityFacets(entity);
    if (facets) {
      facets->Ensure(entity);
      if (facets->Faces())
        DrawFacets(*facets->Faces(), mode == 10 || mode == -10 ? nullptr : dynamic_cast<SolidClass*>(entity));
    }
    BeginShadedDraw(0, mode, entity, 1);
  }
  DrawEdges(e);
  if (shaded) BeginShadedDraw(1, mode, entity, 1);
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || e.Header.Selected))
    DrawSelectionHandles(entity, mode);
}

bool AppendDisplayPolyline(EntData* target, int count, const Pt3D* points) {
  if (!target || !points || count < 2) return false;
  std::vector<Pt3D> all;
  const int held = target->DispPts ? target->NumDispPts : 0;
  const bool heldPairs = target->DispPtsKind == kDispSegments;
  all.reserve(static_cast<std::size_t>(2 * held + 2 * count));
  for (int i = 0; i + 1 < held; i += heldPairs ? 2 : 1) {
    all.emplace_back(&target->DispPts[i]);
    all.emplace_back(&target->DispPts[i + 1]);
  }
  for (int i = 0; i + 1 < count; ++i) {
    all.push_back(points[i]);
    all.push_back(points[i + 1]);
  }
  target->AssignDisplayPoints(all.data(), kDispSegments, static_cast<int>(all.size()));
  return target->NumDispPts == static_cast<int>(all.size());
}

void DrawHiddenLinePiece(const HiddenLinePiece& piece, short drawMode) {
  if (piece.owner)
    EntData::SetDrawPen(piece.owner, drawMode, piece.visible ? nullptr : &piece.colour);
  else
    SetPenColor(piece.colour);
  Pt3D line[2] = {piece.start, piece.end};
  DrawUtil::DrawPolyline(2, line, nullptr, 2);
}

void InstallKernelDrawing() {
  KernelDrawHooks hooks;
  hooks.drawPolyline = DrawPolylineHook;
  hooks.drawArrowAt = DrawArrowHook;
  hooks.appendDisplayPolyline = AppendDisplayPolyline;
  hooks.beginHighlight = BeginHighlightHook;
  hooks.endHighlight = EndHighlightHook;
  SetKernelDrawHooks(hooks);
  SetHiddenLineDrawHook(DrawHiddenLinePiece);
  SetFacetStoreLookup(KernelEntityFacetStore);
}

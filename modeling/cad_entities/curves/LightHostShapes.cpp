/*
 * Supplies the light code with functions that read facets, axes and outlines from solids and
 * kernel surfaces and that make lines. The installer puts them into one access record, through
 * which the light reaches these classes without knowing them. Each reader finds the host's class
 * by a cast and reports failure for other entities.
 */
#include "cad_entities/curves/LightHostShapes.h"

#include <memory>
#include <vector>

#include "cad_entities/core/LightClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

using LightHostCurveList = std::vector<std::unique_ptr<EntData>>;

bool EnsureHostFacets(EntData* host) {
  if (auto* solid = dynamic_cast<SolidClass*>(host)) return solid->EnsureFacets();
  if (auto* surface = dynamic_cast<ASurfClass*>(host)) return surface->EnsureFacets();
  return false;
}

// Both axes are written only for a solid or a surface; otherwise they keep what the caller put
// there.
bool HostFrameAxes(EntData* host, Pt3D* x, Pt3D* y) {
  if (auto* solid = dynamic_cast<SolidClass*>(host)) {
    *x = solid->data.xDir;
    *y = solid->data.yDir;
    return true;
  }
  if (auto* surface = dynamic_cast<ASurfClass*>(host)) {
    *x = surface->XAxis;
    *y = surface->YAxis;
    return true;
  }
  return false;
}

// The index picks 0 for the iso curves, 1 for the edges and 2 for the silhouettes, in the same
// order for both classes. It is not checked here. The list stays the host's own.
const LightHostCurveList* HostOutline(EntData* host, int which) {
  if (auto* solid = dynamic_cast<SolidClass*>(host)) {
    const LightHostCurveList* lists[3] = {&solid->data.isoCurves, &solid->data.edgeCurves, &solid->data.silhouetteCurves};
    return lists[which];
  }
  if (auto* surface = dynamic_cast<ASurfClass*>(host)) {
    // The surface's outline is built with its display points.
    surface->BuildDisplayPoints(1, 0, 0);
    const LightHostCurveList* lists[3] = {&surface->IsoCurves, &surface->EdgeCurves, &surface->SilhouetteCurves};
    return lists[which];
  }
  return nullptr;
}

// Copies the points out, so the caller's data do not depend on the host's curves. The new curves
// are appended to whatever the list already holds.
bool CopyOutline(EntData* host, int which, std::vector<std::vector<Pt3D>>* curves) {
  if (which < 0 || which > 2 || !curves) return false;
  const LightHostCurveList* list = HostOutline(host, which);
  if (!list || list->empty()) return false;
  for (const std::unique_ptr<EntData>& curve : *list) {
    if (!curve) continue;
    std::vector<Pt3D> points;
    if (curve->Pts && curve->NumDefPts > 0) points.assign(curve->Pts, curve->Pts + curve->NumDefPts);
    // A curve without points still adds an empty entry, so callers must expect one; only null
    // curves are left out.
    curves->push_back(std::move(points));
  }
  return !curves->empty();
}

EntData* TopSolid(EntData* entity) { return FindTopSolid(entity, 0, 0); }

EntData* MakeLine(const Pt3D* points, int count) {
  if (!points || count < 2) return nullptr;
  return new (std::nothrow) LineClass(points, count);
}

}  // namespace

// Has to run before a light asks for a host's shape, as the functions are reached only through the
// record set here.
void InstallLightHostShapes() {
  LightHostAccess access;
  access.ensureFacets = EnsureHostFacets;
  access.frameAxes = HostFrameAxes;
  access.outline = CopyOutline;
  access.topSolid = TopSolid;
  access.makeLine = MakeLine;
  SetLightHostAccess(access);
}

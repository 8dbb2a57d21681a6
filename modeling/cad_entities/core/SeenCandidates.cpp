/*
 * Filters the hits of a click by depth along the view direction, dropping shaded bodies behind the
 * nearest face hit. Without a view, a mode that shows faces or a usable direction, all hits stay.
 */
#include "cad_entities/core/SeenCandidates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/WindowPick.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"

namespace {

bool IsShadedBody(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// A hit inside a face rather than on an edge or a drawn curve.
bool InsideFace(const ClickHit& hit) { return hit.kind == kHitFaces || hit.kind == kHitWholeEntity; }

}  // namespace

std::vector<bool> SeenClickHits(const std::vector<ClickHit>& hits) {
  std::vector<bool> seen(hits.size(), true);
  const ViewClass* view = gCurView;
  if (!view || !DisplayModeShowsFaces(CurrentDisplayMode())) return seen;
  Pt3D direction = view->target - view->eye;
  const double length = direction.Length();
  if (!(length > 1e-12)) return seen;
  direction = (1.0 / length) * direction;
  const auto depth = [&](const Pt3D& p) { return Pt3DDot(p - view->eye, direction); };

  double front = std::numeric_limits<double>::infinity();
  for (const ClickHit& hit : hits)
    if (IsShadedBody(hit.entity) && InsideFace(hit)) front = std::min(front, depth(hit.point));
  // Just hits inside a face set the front depth. An edge hit hides nothing, yet can itself be
  // hidden.
  if (!std::isfinite(front)) return seen;
  // Bodies that touch where the click falls are seen alike.
  const double tolerance = 1e-6 * std::max({1.0, std::abs(view->windowMax.x - view->windowMin.x), length});
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (IsShadedBody(hits[i].entity) && depth(hits[i].point) > front + tolerance) seen[i] = false;
  return seen;
}

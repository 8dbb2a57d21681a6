/*
 * Refits a matched surface from the two parents it is linked to and puts the fitted body into the
 * existing entity, through a rebuild function that the installer registers as the builder for its
 * construction type.
 */
#include "cad_entities/surfaces/nurbs/MatchSurfaces.h"

#include <cmath>
#include <memory>

#include "acis/AcisBinding.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "cad_entities/surfaces/nurbs/NurbMatchEntity.h"

namespace {

EntData* LiveParent(ASurfClass* surface, int ordinal) {
  EntData* parent = nullptr;
  if (!LINK_GetPLink(surface->Links, LINK_SURFACE_MATCH, ordinal, &parent) || !parent) return nullptr;
  return parent->Header.IsDeleted(255) ? nullptr : parent;
}

}  // namespace

bool RebuildMatchSurface(ASurfClass* surface) {
  EntData* target = LiveParent(surface, 1);
  EntData* changed = LiveParent(surface, 2);
  const double edge = surface->RealParams[0];
  // The range test precedes the cast, since converting a NaN or a double beyond int is undefined;
  // 2e9 lies just under 2147483647.
  if (!target || !changed || !std::isfinite(edge) || std::fabs(edge) > 2e9) return false;
  EntData* made = nullptr;
  if (NURB_MatchSurfaceEntities(target, changed, static_cast<int>(edge), surface->Options[0], &made) != 1 || !made)
    return false;
  // Owns the temporary entity, so it is deleted on either return below; the surface receives a
  // copy of its body.
  const std::unique_ptr<EntData> matched(made);
  // The new body takes the old one's place (freed, ids kept where they can be).
  kern::BodyPtr body;
  if (!CopyAcisBody(matched.get(), body)) return false;
  return ReplaceAcisEntity(surface, body.release(), 0) != 0;
}

void InstallMatchSurfaceBuilder() { SetSurfaceBuilder(ASURF_MATCH, RebuildMatchSurface); }

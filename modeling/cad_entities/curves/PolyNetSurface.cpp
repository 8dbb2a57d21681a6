/*
 * Collects the rails and sections from the surface's numbered parent links and has
 * NetSurfaceFromCurves build the net on the surface, which is left alone when the links do not
 * suffice.
 */
#include "cad_entities/curves/PolyNetSurface.h"

#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"

bool BuildPolyNetSurface(ASurfClass* surface) {
  if (!surface) return false;
  EntData* rail1 = nullptr;
  EntData* rail2 = nullptr;
  if (!LINK_GetPLink(surface->Links, LINK_POLY_SURF, 1, &rail1) ||
      !LINK_GetPLink(surface->Links, LINK_POLY_SURF, 2, &rail2))
    return false;
  zolList sections;
  EntData* section = nullptr;
  // The first number without a link ends the walk: with sections at 6, 7 and 9, only 6 and 7 are
  // used.
  for (int k = surface->Options[0] == 2 ? 3 : 6; LINK_GetPLink(surface->Links, LINK_POLY_SURF, k, &section); ++k)
    sections.Add(section);
  if (sections.Count() == 0) return false;
  zolList rails;
  rails.Add(rail1);
  rails.Add(rail2);
  return NetSurfaceFromCurves(&rails, &sections, surface, true) != 0;
}

bool RegeneratePolyNet(ASurfClass* surface) {
  if (!surface || surface->Header.SubType != ASURF_POLY_NET) return true;
  return BuildPolyNetSurface(surface);
}

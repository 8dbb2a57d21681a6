/*
 * Scales a fresh copy of the base's body about the origin and binds it to the solid. The rebuild
 * entry only looks up the base through the warp link, then hands over to the same routine.
 */
#include "cad_entities/solids/SolidWarp.h"

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisWarp.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"

short WarpFeature(EntData* base, SolidClass* solid) {
  if (!base || !solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr copy, warped;
  if (!CopyAcisBody(base, copy) || !copy) return 0;
  const auto& values = solid->data.params;
  if (!StretchAcisBody(copy.get(), warped, Pt3D(0, 0, 0), Pt3D(values[0], values[1], values[2]))) return 0;
  // Binding comes last, after the copy and the scaling have both succeeded, so an earlier return
  // cannot disturb the body already held.
  ReplaceAcisEntity(solid, warped.release(), 0);
  return 1;
}

short RebuildWarpFeature(SolidClass* solid) {
  EntData* base = nullptr;
  if (!solid || !LINK_GetPLink(solid->Links, LINK_SOLID_WARP, 1, &base)) return 0;
  return WarpFeature(base, solid);
}

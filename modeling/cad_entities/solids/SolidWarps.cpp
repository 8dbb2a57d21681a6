/*
 * Rebuilds solids that hold a bent, twisted or stretched copy of a linked entity. The entry points
 * share one path: find the source by its link, check and read the definition points, then pass
 * these with the solid's stored values to the kernel call and return its answer. An input missing
 * on the way gives 0 before that call is reached.
 */
#include "cad_entities/solids/SolidWarps.h"

#include "acis/AcisWarps.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

// Gives null when the link is not found, so callers need a single test. The solid must not be null
// here; the callers check that first.
EntData* FirstSource(SolidClass* solid, std::uint8_t kind) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, 1, &source) ? source : nullptr;
}

// The count is checked before anything is written, so out must have room for count points and
// stays untouched on failure.
bool Points(SolidClass* solid, int count, Pt3D* out) {
  if (!solid->HasPoints() || solid->GetNumDefPoints() < count) return false;
  for (int i = 0; i < count; ++i) solid->GetPts(&out[i], i);
  return true;
}

}  // namespace

short RebuildBendSolid(SolidClass* solid) {
  if (!solid) return 0;
  EntData* source = FirstSource(solid, LINK_SOLID_BEND);
  AcisBendParams params;
  // A count of 1 lets the single root point be filled in as if it were an array.
  if (!source || !Points(solid, 1, &params.root)) return 0;
  const SolidData& d = solid->data;
  params.neutralAxis = d.xDir;
  params.direction = d.yDir;
  params.radius = d.params[0];
  params.degrees = d.params[1];
  params.option = d.S1;
  return AcisBendSolid(source, solid, params);
}

short RebuildTwistSolid(SolidClass* solid) {
  if (!solid) return 0;
  EntData* source = FirstSource(solid, LINK_SOLID_TWIST);
  Pt3D axis[2];
  if (!source || !Points(solid, 2, axis)) return 0;
  const SolidData& d = solid->data;
  return AcisTwistSolid(source, solid, axis[0], axis[1], d.params[0], d.params[1], d.params[2]);
}

short RebuildStretchSolid(SolidClass* solid) {
  if (!solid) return 0;
  EntData* source = FirstSource(solid, LINK_SOLID_STRETCH);
  Pt3D axis[2];
  if (!source || !Points(solid, 2, axis)) return 0;
  const SolidData& d = solid->data;
  return AcisStretchSolid(source, solid, axis[0], axis[1], d.params[1], d.params[2]);
}

short RebuildBendToCurve(SolidClass* solid) {
  if (!solid) return 0;
  EntData* source = FirstSource(solid, LINK_SOLID_BEND);
  EntData* curve = nullptr;
  Pt3D points[4];
  // The curve hangs on the same link kind as the source, at end 2 instead of end 1.
  if (!source || !LINK_GetPLink(solid->Links, LINK_SOLID_BEND, 2, &curve) || !curve || !Points(solid, 4, points))
    return 0;
  return AcisBendToCurve(source, curve, solid, points);
}

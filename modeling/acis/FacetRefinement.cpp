/*
 * Chooses the normal tolerance, grid aspect ratio and edge length for faceting from the entity's
 * display level, with the edge length scaled to the entity's size.
 */
#include "acis/FacetRefinement.h"

#include <cmath>

#include "cad_entities/core/EntData.h"

namespace {

constexpr double kCoarseNormalTolerance = 20;

double ExtentsDiagonal(EntData* entity) {
  Pt3D min(kExtentsUnset, kExtentsUnset, kExtentsUnset);
  Pt3D max(-kExtentsUnset, -kExtentsUnset, -kExtentsUnset);
  // Stored extents are used when present; GetExtents is asked only without them.
  if (entity->Extents) {
    min = entity->Extents->Min;
    max = entity->Extents->Max;
  } else {
    entity->GetExtents(2, &min, &max);
  }
  return std::sqrt((max.x - min.x) * (max.x - min.x) + (max.y - min.y) * (max.y - min.y) +
                   (max.z - min.z) * (max.z - min.z));
}

}  // namespace

short GetFacetRefinement(EntData* entity, FacetSettings* settings, std::int16_t* fine) {
  FacetSettings s;
  s.normalTolerance = kCoarseNormalTolerance;
  const bool wantsFine = entity && entity->WantsFineFacets();
  switch (entity ? entity->Header.DisplayLevel : 0) {
    case 2: s.normalTolerance = 16; break;
    case 3: s.normalTolerance = 12; break;
    case 4:
      s.gridAspectRatio = 6;
      s.normalTolerance = 5;
      // A diagonal of 90 gives a longest edge of 2 here and of 9 at level 5.
      s.maxEdgeLength = ExtentsDiagonal(entity) / 45;
      break;
    case 5:
      s.gridAspectRatio = 7;
      s.normalTolerance = 7;
      s.maxEdgeLength = ExtentsDiagonal(entity) / 10;
      break;
    default: break;
  }
  // Must follow the switch, which sets a length whatever the flag says. A null entity ends up with
  // 20 degrees and no edge limit.
  if (!wantsFine) s.maxEdgeLength = 0;
  if (settings) *settings = s;
  if (fine) *fine = wantsFine ? 1 : 0;
  return 1;
}

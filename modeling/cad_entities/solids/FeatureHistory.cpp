/*
 * Gives access to a solid's feature history and copies feature attributes between solids, leaving
 * the work itself to the SolidFeatureRebuild functions.
 */
#include "cad_entities/solids/FeatureHistory.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidSubtypes.h"

EntData* GetFeatureHistorySolid(EntData* entity, short create) { return SolidFeatureRebuild(entity, create); }

bool CopyFeatureAttributes(EntData* source, EntData* copy, int parts) {
  EntData* from = SolidFeatureRebuild(source, 0);
  EntData* to = SolidFeatureRebuild(copy, 0);
  // Both sides must resolve, and to different entities, so that nothing is copied onto itself.
  if (!from || !to || from == to) return false;
  if (from->Header.SubType == kSolidSubtypeSketchSolid || to->Header.SubType == kSolidSubtypeSketchSolid) return false;
  SolidFeatureRebuildPair(source, copy, parts);
  return true;
}

EntData* GetDrawingSolid(EntData* solid, short create) { return GetFeatureHistorySolid(solid, create); }

void CopyFeatureBaseProperties(EntData* source, EntData* copy, int flags) {
  if (!source || !copy || source->Header.Kind != EntKind::kSolid || copy->Header.Kind != EntKind::kSolid) return;
  // Flag bits outside kFeatureAll are dropped, and a refused copy goes unreported because this
  // function returns nothing.
  CopyFeatureAttributes(source, copy, flags & kFeatureAll);
}

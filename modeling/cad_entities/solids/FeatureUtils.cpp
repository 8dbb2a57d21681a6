/*
 * Gives a solid without a kernel body a copy of one from its feature chain, trying the top solid
 * first.
 */
#include "cad_entities/solids/FeatureUtils.h"

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

bool TakeBodyFrom(EntData* source, EntData* solid) {
  if (!source || source == solid || !GetAcisEntity(source)) return false;
  CopyAcisEntity(source, solid, 0);
  // Success is read from the solid itself; a copy that left no body lets the caller try the next
  // source.
  return GetAcisEntity(solid) != nullptr;
}

}  // namespace

bool RestoreTopBodyFromChain(EntData* solid) {
  // Only a solid entity has a place for the body.
  if (!dynamic_cast<SolidClass*>(solid)) return false;
  if (GetAcisEntity(solid)) return true;
  if (TakeBodyFrom(FindTopSolid(solid, 0, 0), solid)) return true;
  return TakeBodyFrom(SolidFeatureRebuild(solid, 0), solid);
}

/*
 * Picks a solid by trying its body's items, then its display curves, then the base entity's pick,
 * and last the body's interior.
 */
#include "acis/BodySubPicks.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/solids/SolidClass.h"

short SolidClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  if (data.rebuildState != SolidData::kRebuildFailed && !EnsureBuilt()) return 0;
  const short items =
      PickBodyItems(this, GetAcisEntity(this), data.isoCurves, data.silhouetteCurves, request, rect, record);
  // Zero is a final answer too; just a negative count lets the later tries run.
  if (items >= 0) return items;
  if (PickDisplayCurveLists(this, data.isoCurves, data.silhouetteCurves, request, rect, record)) return 1;
  if (EntData::Pick(request, rect, record)) return 1;
  return PickBodyInterior(this, GetAcisEntity(this), request, rect, record);
}

/*
 * Makes curve entities from the free edges of an entity's body and appends them to the caller's
 * list.
 */
#include "cad_entities/curves/FreeEdgeCurves.h"

#include <vector>

#include "acis/AcisStitch.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/curves/CurvesFromEdges.h"

int FreeEdgesToCurves(EntData* entity, zolList* out) {
  kern::Body* body = entity ? GetAcisEntity(entity) : nullptr;
  if (!body || !out) return 0;
  std::vector<kern::BodyPtr> edges;
  if (!FreeEdgeBodies(body, edges)) return 0;
  int made = 0;
  for (kern::BodyPtr& edge : edges) {
    // An edge that gives no curve is skipped, so the count can be lower than the number of edges.
    if (EntData* curve = EdgeToCurveEntity(std::move(edge), entity->Header.DisplayLevel)) {
      out->Add(curve);
      ++made;
    }
  }
  return made;
}

/*
 * Passes drawing, faceting and volume requests on to the ACIS helpers, choosing the facet store by
 * whether the entity is a solid.
 */
#include "cad_entities/solids/SolidForwards.h"

#include "acis/AcisDraw.h"
#include "acis/AcisFacets.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/solids/SolidClass.h"

short DrawSurfaceBody(EntData* entity) { return DrawSolidBody(entity, nullptr); }

short DrawSolidTopology(EntData* entity, int id) { return entity ? DrawTopologyById(id, entity, 0) : 0; }

int FacetSolid(EntData* entity, const FacetSettings* refinement, short countOnly, short triangulate) {
  return FacetSolidEx(entity, refinement, countOnly, nullptr, triangulate);
}

// A solid's facets go to its own store; other entities' to the store the
// drawing layer gives them.
int FacetSolidEx(EntData* entity, const FacetSettings* refinement, short countOnly, int* nodeCount,
                 short triangulate) {
  if (nodeCount) *nodeCount = 0;
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    // The cached render data goes before faceting starts, and also when only a count is asked for.
    solid->data.FreeRenderCaches();
    return FacetAcisEntityInto(entity, refinement, countOnly, triangulate, &solid->data.faceList, nodeCount);
  }
  return FacetAcisEntity(entity, refinement, countOnly, triangulate, nodeCount);
}

short DrawSolidBody(EntData* entity, double* volume) {
  kern::Body* body = entity ? GetAcisEntity(entity) : nullptr;
  if (!body) return 0;
  // Drawing comes before the volume, so a 0 with a volume asked for can still mean that the body
  // was drawn.
  DrawBoundKernelEntity(entity);
  if (!volume) return 1;
  return GetAcisBodyVolume(body, volume) ? 1 : 0;
}

/*
 * Applies the stored face and edge ids when asked, skipping empty lists, then reads both lists
 * back from the entity.
 */
#include "acis/TopologyIds.h"
#include "cad_entities/solids/SolidClass.h"

short SolidClass::SyncAttachedLists(short apply) {
  if (apply) {
    if (!data.faceIds.empty()) ApplyEntityTopologyIds(this, kIdFaces, data.faceIds);
    if (!data.edgeIds.empty()) ApplyEntityTopologyIds(this, kIdEdges, data.edgeIds);
  }
  GetEntityTopologyIds(this, kIdFaces, data.faceIds);
  GetEntityTopologyIds(this, kIdEdges, data.edgeIds);
  return 1;
}

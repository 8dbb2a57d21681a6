#include "acis/TopologyIds.h"
#include "cad_entities/solids/SolidClass.h"

short SolidClass::SyncAttachedLists(short apply) {
  if (apply) {
    if (!faceIds.empty()) ApplyEntityTopologyIds(this, kIdFaces, faceIds);
    if (!edgeIds.empty()) ApplyEntityTopologyIds(this, kIdEdges, edgeIds);
  }
  GetEntityTopologyIds(this, kIdFaces, faceIds);
  GetEntityTopologyIds(this, kIdEdges, edgeIds);
  return 1;
}

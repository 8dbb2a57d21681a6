#include "cad_entities/core/HeldByDependants.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"

bool IsHeldByDependants(EntData* entity) {
  if (!entity || entity->Header.Owner || !IsCurveOrPolygon(entity)) return false;
  EntData* child = nullptr;
  return LINK_FindNext(entity, nullptr, LinkDirection::kToChild, LINK_ALL, &child) != nullptr && child;
}

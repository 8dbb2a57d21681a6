#include "cad_entities/solids/SolidClass.h"

#include <algorithm>
#include <set>

#include "cad_entities/core/LinkMgr.h"
#include "kernel/Body.h"

SolidClass::SolidClass() { Header.SetKind(EntKind::kSolid); }

SolidClass::~SolidClass() {
  FreeData();
  kern::BodyPtr owned(Body);
  Body = nullptr;
}

void SolidClass::FreeData() {}

namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

SolidClass* Search(EntData* entity, int id, int kind, std::set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return nullptr;
  if (auto* solid = dynamic_cast<SolidClass*>(entity))
    if (Holds(kind == 2 ? solid->CreatedEdgeIds : solid->CreatedFaceIds, id)) return solid;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent) continue;
    if (SolidClass* found = Search(r->other, id, kind, seen)) return found;
  }
  return nullptr;
}

}  // namespace

bool FindFeatureSolid(SolidClass* solid, int id, SolidClass** feature, int kind) {
  std::set<EntData*> seen;
  SolidClass* found = Search(solid, id, kind, seen);
  if (feature) *feature = found;
  return found != nullptr;
}

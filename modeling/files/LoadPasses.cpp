// What follows a load: the passes that finish the new entities, or the
// rollback that removes them.
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "drafting/SymbolClass.h"
#include "files/NativeModel.h"

namespace {

constexpr std::int16_t kUnfinishedLayer = 30000;
constexpr short kExtentsAll = 17;

}  // namespace

void FILE_RollbackLoad(EntData* marker) {
  if (!gEntList) return;
  if (marker && !gEntList->Find(marker)) {
    Log::Error("A failed load could not be undone: the last entity before it is gone.");
    return;
  }
  std::vector<EntData*> doomed;
  while (EntListElement* tail = gEntList->Tail()) {
    EntData* entity = tail->GetEnt();
    if (entity == marker) break;
    gEntList->Remove(tail);
    doomed.push_back(entity);
  }
  // Every link is taken down while all the entities still exist: a damaged
  // file may link one way only, and a link removal follows its children.
  for (EntData* entity : doomed) LINK_RemoveLinks(entity, false, false);
  for (EntData* entity : doomed) delete entity;
}

void FILE_LoadPassDisplay(short, EntData* marker) {
  if (!gEntList) return;
  if (globals) globals->OutOfDateNotice = 1;
  std::vector<SymbolClass*> definitions;
  for (EntListElement* e = gEntList->NextAfter(marker); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity) continue;
    RaiseEntityIds(entity->Header.EntityId);
    if (entity->Header.Deleted) continue;
    if (auto* solid = dynamic_cast<SolidClass*>(entity); solid && solid->data.body && solid->data.faceIds.empty())
      solid->SyncAttachedLists(0);
    if (auto* symbol = dynamic_cast<SymbolClass*>(entity); symbol && symbol->IsDefinition())
      definitions.push_back(symbol);
  }
  // Symbol members are owned and never shown by themselves; they are
  // measured first, so that the instances' boxes take them in: all of them
  // drawn before any is measured, as a member may place a definition that
  // comes later. Nested definitions then share their boxes: each is worked
  // out once, however often and deep it is placed.
  for (SymbolClass* definition : definitions)
    for (EntData* member : definition->Members()) member->BuildDisplayPoints(1, 0, 0);
  const SymbolExtentsBatch boxes;
  for (SymbolClass* definition : definitions) {
    for (EntData* member : definition->Members()) member->ComputeExtents(kExtentsAll);
    definition->ComputeExtents(kExtentsAll);
  }
  for (EntListElement* e = gEntList->NextAfter(marker); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Deleted || entity->Header.LayerId == kUnfinishedLayer) continue;
    const int kind = entity->Header.Kind;
    if (entity->IsVisible() || kind == EntKind::kText || kind == EntKind::kPoint) {
      entity->BuildDisplayPoints(1, 0, 0);
      entity->ComputeExtents(kExtentsAll);
    }
  }
  if (globals) globals->OutOfDateNotice = 0;
}

// Solids and kernel surfaces make their facets here once they exist; the
// kinds the program has so far carry none.
void FILE_LoadPassFacets(short, EntData*) {}

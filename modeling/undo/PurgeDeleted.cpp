#include "undo/PurgeDeleted.h"

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

constexpr std::uint8_t kHistoryOnlySolid = 53;
PurgeForgetFn gForget = nullptr;

bool IsBodyKind(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
}

}  // namespace

void SetPurgeForgetHook(PurgeForgetFn hook) { gForget = hook; }

void MarkOrphanInputs(EntData* start) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && !x->Links && x->Header.Member && IsBodyKind(x)) x->Header.Deleted = 1;
  }
}

int RemovePurgeable(EntData* start) {
  if (!gEntList) return 0;
  bool any = false;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->Header.Deleted == 1) {
      LINK_RemoveLinks(x, false, false);
      any = true;
    }
  }
  if (!any) return 0;
  int removed = 0;
  EntListElement* e = gEntList->NextAfter(start);
  while (e) {
    EntListElement* next = e->Next();
    EntData* x = e->GetEnt();
    if (x && x->Header.Deleted == 1) {
      gEntList->Remove(e);
      if (gForget) gForget(x);
      delete x;
      ++removed;
    }
    e = next;
  }
  return removed;
}

int PurgeDeletedEntities(short mode, EntData* start) {
  if (!gEntList) return 0;
  MarkOrphanInputs(start);
  if (mode == 1) {
    for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x) continue;
      if (x->Header.Deleted)
        x->Header.Deleted = 1;
      else if (x->Header.Kind == EntKind::kSolid && x->Header.SubType == kHistoryOnlySolid && !x->Links)
        x->Header.Deleted = 1;
    }
  }
  return RemovePurgeable(start);
}

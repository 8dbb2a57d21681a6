#include "undo/PurgeDeleted.h"

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

constexpr std::uint8_t kHistoryOnlySolid = 53;
PurgeForgetHooks gForget;

bool IsBodyKind(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
}

// What the marking walk found after start, in list order: how many entities
// are marked for the purge, those of them that have links and those the
// forget hook holds.
struct Marked {
  int count = 0;
  std::vector<EntData*> linked;
  std::vector<const EntData*> held;
};

struct MarkRules {
  bool orphanInputs = false;
  bool everyDeleted = false;
};

bool IsOrphanInput(const EntData* x) { return !x->Links && x->Header.Member && IsBodyKind(x); }

Marked MarkPurgeable(EntListElement* first, MarkRules rules) {
  Marked marked;
  const auto holds = gForget.holds;
  EntListLookahead ahead(first, EntListLookahead::Fetch::kFront);
  for (EntListElement* e = first; e; e = e->Next(), ahead.Step()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    EntHeader& h = x->Header;
    if (rules.orphanInputs && IsOrphanInput(x)) h.Deleted = 1;
    if (rules.everyDeleted) {
      if (h.Deleted)
        h.Deleted = 1;
      else if (h.Kind == EntKind::kSolid && h.SubType == kHistoryOnlySolid && !x->Links)
        h.Deleted = 1;
    }
    if (h.Deleted != 1) continue;
    ++marked.count;
    if (x->Links) marked.linked.push_back(x);
    if (holds && holds(x)) marked.held.push_back(x);
  }
  return marked;
}

// First the links of all the marked entities, then the selection lets go of
// those it holds, then the entities go, so that none is destroyed while
// another still points to it. Also a marked entity without links waits: a
// record may point at it still (a one-way record, or one whose other half
// went with an undo). The links are cut in list order from the entities
// that had links when marked; one that lost them to an earlier cut has none
// left to cut. No room is taken for the marked ones themselves: giving back
// a large block after many small ones costs more than walking the list
// again.
int RemoveMarked(EntListElement* first, const Marked& marked) {
  if (marked.count == 0) return 0;
  for (EntData* x : marked.linked) LINK_RemoveLinks(x, false, false);
  if (!marked.held.empty() && gForget.forget) gForget.forget(marked.held);
  int removed = 0;
  // The entities are fetched a lookahead ahead, and half a lookahead ahead
  // the blocks a marked one frees with it, whose headers the freeing reads.
  EntListLookahead ahead(first);
  EntListElement* parts = first;
  for (int i = 0; i < kEntityLookahead / 2 && parts; ++i) parts = parts->Next();
  EntListElement* e = first;
  while (e) {
    ahead.Step();
    if (parts) {
      if (const EntData* p = parts->GetEnt(); p && p->Header.Deleted == 1) PrefetchEntityParts(p);
      parts = parts->Next();
    }
    EntListElement* next = e->Next();
    EntData* x = e->GetEnt();
    if (x && x->Header.Deleted == 1) {
      gEntList->Remove(e);
      delete x;
      ++removed;
    }
    e = next;
  }
  return removed;
}

}  // namespace

void SetPurgeForgetHooks(const PurgeForgetHooks& hooks) { gForget = hooks; }

void MarkOrphanInputs(EntData* start) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && IsOrphanInput(x)) x->Header.Deleted = 1;
  }
}

int RemovePurgeable(EntData* start) {
  if (!gEntList) return 0;
  EntListElement* first = gEntList->NextAfter(start);
  return RemoveMarked(first, MarkPurgeable(first, MarkRules{}));
}

int PurgeDeletedEntities(short mode, EntData* start) {
  if (!gEntList) return 0;
  EntListElement* first = gEntList->NextAfter(start);
  return RemoveMarked(first, MarkPurgeable(first, MarkRules{true, mode == 1}));
}

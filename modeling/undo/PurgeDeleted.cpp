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

struct MarkRules {
  bool orphanInputs = false;
  bool everyDeleted = false;
};

// What the marking walk found after start, in list order: how many entities
// are marked for the purge, those of them that have links and those the
// forget hook holds, and the rules it marked them by.
struct Marked {
  int count = 0;
  std::vector<EntData*> linked;
  std::vector<const EntData*> held;
  MarkRules rules;
};

// The heap blocks an entity's destruction gives back, whose headers the
// freeing reads: its defining points when they do not lie inside it. Its
// extents lie in a pool that giving back never reads.
void PrefetchFreedParts(const EntData* entity) {
  if (!entity->PointsInline()) __builtin_prefetch(entity->Pts);
}

bool IsOrphanInput(const EntData* x) { return !x->Links && x->Header.Member && IsBodyKind(x); }

// Whether the purge takes an entity once its walk marked what it marks. A
// deleted entity stays marked by its own Deleted byte when every deleted one
// goes: writing 1 over it would make each entity's line dirty for nothing.
bool IsPurged(const EntHeader& h, MarkRules rules) { return rules.everyDeleted ? h.Deleted != 0 : h.Deleted == 1; }

Marked MarkPurgeable(EntListElement* first, MarkRules rules) {
  Marked marked;
  marked.rules = rules;
  const auto holds = gForget.holds;
  EntListLookahead ahead(first, EntListLookahead::Fetch::kFront);
  for (EntListElement* e = first; e; e = e->Next(), ahead.Step()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    EntHeader& h = x->Header;
    if (rules.orphanInputs && IsOrphanInput(x)) h.Deleted = 1;
    if (rules.everyDeleted && !h.Deleted && h.Kind == EntKind::kSolid && h.SubType == kHistoryOnlySolid && !x->Links)
      h.Deleted = 1;
    if (!IsPurged(h, rules)) continue;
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
  // The list deletes from its end back: the entities are fetched a
  // lookahead before, and half a lookahead before the heap blocks a marked
  // one frees with it, whose headers the freeing reads.
  EntListLookahead ahead(gEntList->Tail(), EntListLookahead::Fetch::kEntity, EntListLookahead::Toward::kHead);
  EntListElement* parts = gEntList->Tail();
  for (int i = 0; i < kEntityLookahead / 2 && parts; ++i) parts = parts->Prev();
  return gEntList->DeleteWhere(first, [&](const EntData* x) {
    ahead.Step();
    if (parts) {
      if (const EntData* p = parts->GetEnt()) PrefetchFreedParts(p);
      parts = parts->Prev();
    }
    return x && IsPurged(x->Header, marked.rules);
  });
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

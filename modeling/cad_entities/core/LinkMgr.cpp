#include "cad_entities/core/LinkMgr.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/FlatCounter.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/MenuState.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkChainEnd.h"
#include "cad_entities/core/LinkChainTake.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {

constexpr std::uint8_t kSolidSplitSubType = 205;
constexpr std::uint8_t kSolidSketchDriven = 53;
constexpr std::uint8_t kPlainSolid = 16;
constexpr std::uint8_t kPlainKernelSurface = 225;

// A solid or kernel surface cut from its history keeps its geometry as a
// plain entity.
void ReduceToPlain(EntData* entity) {
  if (entity->Header.Kind == EntKind::kSolid) {
    RestoreTopBody(entity);
    entity->Header.SubType = kPlainSolid;
  } else if (entity->Header.Kind == EntKind::kKernelSurface) {
    entity->Header.SubType = kPlainKernelSurface;
  }
}

LinkRecord* NewRecord() {
  auto* record = new (std::nothrow) LinkRecord;
  if (!MemCheckPtr(record, "LinkRecord")) return nullptr;
  return record;
}

void FreeRecord(LinkRecord* record) {
  if (!record) return;
  LINK_ForgetKeptEnd(record);
  delete[] record->data;
  delete record;
}

void AppendRecord(EntData* holder, LinkRecord* record) {
  LINK_AppendAtChainEnd(holder, LINK_FindChainEnd(holder), record);
}

// One above the highest id of the chain.
std::int16_t FreshLinkId(const LinkChainEnd& end) {
  if (end.highestId < 0) return 0;
  if (end.highestId > kLinkIdLimit) return 0;
  return static_cast<std::int16_t>(end.highestId + 1);
}

bool KindMatches(const LinkRecord* r, std::uint8_t kind) {
  if (kind == LINK_ALL) return true;
  if (kind == LINK_ALL_BUT_HISTORY) return r->flag != LinkFlag::kFeatureHistory;
  return r->kind == kind;
}

bool IsChained(const EntData* entity, const LinkRecord* record) {
  for (const LinkRecord* r = entity->Links; r; r = r->next)
    if (r == record) return true;
  return false;
}

bool IsDeleted(const EntData* e) { return e && e->Header.Deleted; }

// The link records a removal has handled. Most entities have a few links:
// those are searched in place, and only a long chain gets a hash set.
class HandledRecords {
 public:
  void Add(const LinkRecord* r) {
    if (count_ < few_.size()) {
      few_[count_++] = r;
      return;
    }
    if (many_.empty()) many_.insert(few_.begin(), few_.end());
    many_.insert(r);
  }
  bool Contains(const LinkRecord* r) const {
    if (!many_.empty()) return many_.contains(r);
    return std::find(few_.begin(), few_.begin() + static_cast<std::ptrdiff_t>(count_), r) !=
           few_.begin() + static_cast<std::ptrdiff_t>(count_);
  }

 private:
  std::array<const LinkRecord*, 16> few_{};
  std::size_t count_ = 0;
  std::unordered_set<const LinkRecord*> many_;
};

// Entities whose links are being removed; a cyclic chain read from a damaged
// file reaches an entity again while it is still in this set. Never
// destroyed: entities held in statics drop their links at exit, possibly
// after a set first made during exit would be gone.
FlatCounter<const EntData*, FlatPointerHash>& RemovalsInProgress() {
  static auto* inProgress = new FlatCounter<const EntData*, FlatPointerHash>;
  return *inProgress;
}

const LinkChainTake* gChainTake = nullptr;

// The entity with its dependants, theirs and so on, when none of their
// records points outside them, to nothing, to its own entity or in no known
// direction; true then. Larger sets are not looked at.
constexpr std::size_t kMostTakenAtOnce = 16;
using TakenSet = std::array<EntData*, kMostTakenAtOnce>;

bool ClosedDependencyTree(EntData* entity, TakenSet* tree, std::size_t* count) {
  const auto holds = [&](const EntData* e) {
    return std::find(tree->begin(), tree->begin() + static_cast<std::ptrdiff_t>(*count), e) !=
           tree->begin() + static_cast<std::ptrdiff_t>(*count);
  };
  (*tree)[0] = entity;
  *count = 1;
  for (std::size_t i = 0; i < *count; ++i) {
    const EntData* x = (*tree)[i];
    for (const LinkRecord* r = x->Links; r; r = r->next) {
      if (!r->other || r->other == x) return false;
      if (r->direction != LinkDirection::kToChild && r->direction != LinkDirection::kToParent) return false;
      const bool dependant = r->direction == LinkDirection::kToChild &&
                             (r->flag == LinkFlag::kDependency || r->flag == LinkFlag::kFeatureHistory);
      if (!dependant || holds(r->other)) continue;
      if (*count == tree->size()) return false;
      (*tree)[(*count)++] = r->other;
    }
  }
  for (std::size_t i = 0; i < *count; ++i)
    for (const LinkRecord* r = (*tree)[i]->Links; r; r = r->next)
      if (!holds(r->other)) return false;
  return true;
}

void CutLinks(EntData* entity, bool recordUndo, bool reduce);

// Hands the chains of a closed tree to the history; one that cannot be
// handed over is cut, as are the rest after it.
bool TakeClosedTree(EntData* entity, bool reduce) {
  TakenSet tree;
  std::size_t count = 0;
  if (!ClosedDependencyTree(entity, &tree, &count)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (gChainTake->Take(tree[i])) continue;
    for (std::size_t j = i; j < count; ++j) CutLinks(tree[j], true, reduce);
    break;
  }
  return true;
}

void RecordLinksForUndo(EntData* entity) {
  if (gUndoRecorder) gUndoRecorder->RecordLinks(entity);
}

// A walk along links, depth first, with a stack of its own: dependency
// chains run as deep as a file makes them. Each frame holds the record of
// its entity to look at next.
struct LinkFrame {
  EntData* entity;
  LinkRecord* next;
};

void VisitLinks(EntData* entity, bool recordUndo, bool withFeatureParents,
                std::unordered_set<const EntData*>& visited) {
  if (!entity || !visited.insert(entity).second) return;
  std::vector<LinkFrame> frames{{entity, entity->Links}};
  while (!frames.empty()) {
    LinkRecord* r = frames.back().next;
    if (!r) {
      frames.pop_back();
      continue;
    }
    frames.back().next = r->next;
    EntData* x = r->other;
    if (!x) continue;
    const bool dependant = r->direction == LinkDirection::kToChild &&
                           (r->flag == LinkFlag::kDependency || r->flag == LinkFlag::kFeatureHistory);
    const bool featureParent =
        withFeatureParents && r->direction == LinkDirection::kToParent && r->flag == LinkFlag::kFeatureHistory;
    if (!dependant && !featureParent) continue;
    if (x->IsVisible()) x->Draw(5);
    if (dependant || (x->Header.Kind == EntKind::kSolid && x->Header.Member)) {
      if (recordUndo && gUndoRecorder)
        gUndoRecorder->RecordFlag(x, 1);
      else
        x->Header.Deleted = 2;
    }
    if (dependant && visited.insert(x).second) frames.push_back({x, x->Links});
  }
}

void MarkWithAncestors(EntData* entity, std::unordered_set<const EntData*>& visited) {
  std::vector<EntData*> open{entity};
  while (!open.empty()) {
    EntData* x = open.back();
    open.pop_back();
    if (!x || !visited.insert(x).second) continue;
    x->Header.SetSelected(1);
    // Pushed last to first: the first parent is marked first, as before.
    std::vector<EntData*> parents;
    for (LinkRecord* r = x->Links; r; r = r->next)
      if (r->direction == LinkDirection::kToParent) parents.push_back(r->other);
    open.insert(open.end(), parents.rbegin(), parents.rend());
  }
}

}  // namespace

namespace {

// Links parent to child with a pair of records, the parent's (down) and the
// child's (up), a fresh id for linkId 0; false (nothing made) when memory
// ran out.
bool AddLinkPair(EntData* parent, EntData* child, std::uint8_t kind, std::int16_t linkId, std::uint8_t flag) {
  LinkRecord* down = NewRecord();
  LinkRecord* up = NewRecord();
  if (!down || !up) {
    FreeRecord(down);
    FreeRecord(up);
    return false;
  }
  const LinkChainEnd parentEnd = LINK_FindChainEnd(parent);
  const std::int16_t id = linkId ? linkId : FreshLinkId(parentEnd);
  for (LinkRecord* r : {down, up}) {
    r->kind = kind;
    r->flag = flag;
    r->linkId = id;
  }
  down->direction = LinkDirection::kToChild;
  down->other = child;
  down->otherId = child->Header.EntityId;
  up->direction = LinkDirection::kToParent;
  up->other = parent;
  up->otherId = parent->Header.EntityId;
  LINK_AppendAtChainEnd(parent, parentEnd, down);
  AppendRecord(child, up);
  return true;
}

}  // namespace

void LINK_AddLink(EntData* parent, EntData* child, std::uint8_t kind, std::int16_t linkId, std::uint8_t flag) {
  if (!parent || !child || parent == child) return;
  AddLinkPair(parent, child, kind, linkId, flag);
}

void LINK_AddLinksTo(const std::vector<EntData*>& parents, EntData* child, std::uint8_t kind, std::uint8_t flag) {
  if (!child) return;
  for (EntData* parent : parents) {
    if (!parent || parent == child) continue;
    if (!AddLinkPair(parent, child, kind, 0, flag)) return;
  }
}

void LINK_AddOneWay(EntData* holder, EntData* other, std::int16_t linkId, std::uint8_t kind) {
  if (!holder) return;
  LinkRecord* r = NewRecord();
  if (!r) return;
  r->kind = kind;
  r->direction = LinkDirection::kToChild;
  r->flag = LinkFlag::kDependency;
  r->linkId = linkId;
  r->other = other;
  r->otherId = other ? other->Header.EntityId : 0;
  AppendRecord(holder, r);
}

void LINK_AddWithData(EntData* holder, EntData* other, LinkRecord templ) {
  if (!holder || holder == other) return;
  LinkRecord* r = NewRecord();
  if (!r) return;
  r->kind = templ.kind;
  r->direction = templ.direction;
  r->flag = templ.flag;
  const LinkChainEnd end = LINK_FindChainEnd(holder);
  r->linkId = templ.linkId ? templ.linkId : FreshLinkId(end);
  r->other = other;
  r->otherId = other ? other->Header.EntityId : 0;
  if (templ.dataLength > 0 && templ.data) {
    r->data = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(templ.dataLength)];
    if (r->data) {
      std::memcpy(r->data, templ.data, static_cast<std::size_t>(templ.dataLength));
      r->dataLength = templ.dataLength;
    }
  }
  LINK_AppendAtChainEnd(holder, end, r);
}

void LINK_CopyRecord(const LinkRecord* source, LinkRecord* target) {
  if (!source || !target) return;
  LINK_ForgetKeptEnd(target);
  *target = *source;
  target->endKept = false;
  target->next = nullptr;
  target->data = nullptr;
  target->dataLength = 0;
  if (source->dataLength > 0 && source->data) {
    target->data = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(source->dataLength)];
    if (target->data) {
      std::memcpy(target->data, source->data, static_cast<std::size_t>(source->dataLength));
      target->dataLength = source->dataLength;
    }
  }
}

LinkRecord* LINK_CopyChain(const LinkRecord* chain) {
  LinkRecord* head = nullptr;
  LinkRecord** tail = &head;
  for (const LinkRecord* r = chain; r; r = r->next) {
    LinkRecord* copy = NewRecord();
    if (!copy) break;
    LINK_CopyRecord(r, copy);
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}

void LINK_FreeChain(LinkRecord* chain) {
  while (chain) {
    LinkRecord* next = chain->next;
    FreeRecord(chain);
    chain = next;
  }
}

bool LINK_GetPLink(const LinkRecord* chain, std::uint8_t kind, int n, EntData** out) {
  if (out) *out = nullptr;
  int seen = 0;
  for (const LinkRecord* r = chain; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent || !KindMatches(r, kind)) continue;
    if (++seen == n) {
      if (out) *out = r->other;
      return r->other != nullptr;
    }
  }
  return false;
}

bool LINK_GetCLink(const LinkRecord* chain, std::uint8_t kind, int n, EntData** out) {
  if (out) *out = nullptr;
  int seen = 0;
  for (const LinkRecord* r = chain; r; r = r->next) {
    if (r->direction != LinkDirection::kToChild || !r->other || !KindMatches(r, kind)) continue;
    if (++seen == n) {
      if (out) *out = r->other;
      return true;
    }
  }
  return false;
}

void LINK_ForEachPLink(EntData* entity, std::uint8_t kind, LinkVisitFn fn, void* userData) {
  if (!entity || !fn) return;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent || r->other == entity) continue;
    if (kind != LINK_ALL && r->kind != kind) continue;
    if (!fn(r->other, userData)) return;
  }
}

void LINK_ForEachCLink(const LinkRecord* chain, std::uint8_t kind, LinkVisitFn fn, void* userData) {
  if (!fn) return;
  for (const LinkRecord* r = chain; r; r = r->next) {
    if (r->direction != LinkDirection::kToChild) continue;
    if (kind != LINK_ALL && r->kind != kind) continue;
    if (!fn(r->other, userData)) return;
  }
}

bool LINK_Matches(const LinkRecord* record, std::uint8_t direction, std::uint8_t selector) {
  if (!record || !record->other || IsDeleted(record->other) || record->direction != direction) return false;
  switch (selector) {
    case LINK_HISTORY_ONLY:
      return record->flag == LinkFlag::kFeatureHistory;
    case LINK_ALL_BUT_HISTORY:
      return record->flag != LinkFlag::kFeatureHistory;
    case LINK_ALL:
      return true;
    default:
      return record->kind == selector;
  }
}

LinkRecord* LINK_FindNext(EntData* entity, LinkRecord* after, std::uint8_t direction, std::uint8_t selector,
                          EntData** out) {
  if (out) *out = nullptr;
  if (!entity) return nullptr;
  for (LinkRecord* r = after ? after->next : entity->Links; r; r = r->next) {
    if (!LINK_Matches(r, direction, selector)) continue;
    if (out) *out = r->other;
    return r;
  }
  return nullptr;
}

int LINK_CollectLinked(zolList* list, EntData* entity, std::uint8_t direction, std::uint8_t selector) {
  if (!list) return 0;
  list->Clear();
  if (!entity) return 0;
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (LINK_Matches(r, direction, selector)) list->Add(r->other);
  return list->Count();
}

int LINK_CountMatching(EntData* entity, std::uint8_t direction, std::uint8_t selector) {
  if (!entity) return 0;
  int count = 0;
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (LINK_Matches(r, direction, selector)) ++count;
  return count;
}

namespace {

// The n-th feature-history record of a direction whose entity is alive.
bool NthLiveHistoryLink(EntData* entity, std::uint8_t direction, int n, EntData** out) {
  int seen = 0;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != direction || r->flag != LinkFlag::kFeatureHistory) continue;
    if (!r->other || IsDeleted(r->other)) continue;
    if (++seen == n) {
      if (out) *out = r->other;
      return true;
    }
  }
  return false;
}

}  // namespace

bool LINK_GetFlaggedPLink(EntData* entity, int n, EntData** out) {
  if (out) *out = nullptr;
  return entity && NthLiveHistoryLink(entity, LinkDirection::kToParent, n, out);
}

bool GetSplitPiece(EntData* entity, int n, EntData** out, bool viaSplit) {
  if (out) *out = nullptr;
  if (!entity) return false;
  if (viaSplit) {
    EntData* split = nullptr;
    if (LINK_GetCLink(entity->Links, LINK_SOLID_SPLIT, 1, &split) && split->Header.Kind == EntKind::kSolid &&
        split->Header.SubType == kSolidSplitSubType && !IsDeleted(split)) {
      EntData* piece = nullptr;
      if (!LINK_GetCLink(split->Links, LINK_SOLID_SPLIT, n, &piece) || IsDeleted(piece)) return false;
      if (out) *out = piece;
      return true;
    }
  }
  return NthLiveHistoryLink(entity, LinkDirection::kToChild, n, out);
}

LinkRecord* LINK_FindLink(const EntData* other, EntData* entity, std::uint8_t kind) {
  if (!entity) return nullptr;
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (r->kind == kind && r->other == other) return r;
  return nullptr;
}

LinkRecord* LINK_FindLinkTo(EntData* entity, const EntData* other) {
  if (!entity) return nullptr;
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (r->other == other) return r;
  return nullptr;
}

std::int16_t LINK_CountLinks(const EntData* entity) {
  if (!entity) return 0;
  std::int16_t count = 0;
  for (const LinkRecord* r = entity->Links; r; r = r->next) ++count;
  return count;
}

void LINK_Unchain(EntData* entity, LinkRecord* record) {
  if (!entity || !record) return;
  LINK_ForgetChainEnd(entity);
  for (LinkRecord** at = &entity->Links; *at; at = &(*at)->next) {
    if (*at == record) {
      *at = record->next;
      record->next = nullptr;
      return;
    }
  }
}

void LINK_ReplaceSource(EntData* oldSource, EntData* newSource, EntData* dependant) {
  if (!oldSource || !newSource || !dependant || oldSource == newSource || newSource == dependant) return;
  LinkRecord* up = dependant->Links;
  while (up && !(up->direction == LinkDirection::kToParent && up->other == oldSource)) up = up->next;
  if (!up) return;
  LinkRecord* down = oldSource->Links;
  while (down && !(down->direction == LinkDirection::kToChild && down->other == dependant && down->kind == up->kind &&
                   down->linkId == up->linkId))
    down = down->next;
  up->other = newSource;
  up->otherId = newSource->Header.EntityId;
  if (down) {
    LINK_Unchain(oldSource, down);
    AppendRecord(newSource, down);
  }
}

bool LINK_RemoveLinkTo(const EntData* target, EntData* holder) {
  LinkRecord* r = LINK_FindLinkTo(holder, target);
  if (!r) return false;
  LINK_Unchain(holder, r);
  FreeRecord(r);
  return true;
}

void LINK_Unlink(EntData* a, EntData* b) {
  if (!a || !b) return;
  while (LINK_RemoveLinkTo(b, a)) {
  }
  while (LINK_RemoveLinkTo(a, b)) {
  }
}

LinkChainTake::LinkChainTake(LinkTakeFn take, void* context) : take_(take), context_(context), outer_(gChainTake) {
  gChainTake = this;
}

LinkChainTake::~LinkChainTake() { gChainTake = outer_; }

void LINK_RemoveLinks(EntData* entity, bool recordUndo, bool reduce) {
  if (!entity || !entity->Links) return;
  // Only a removal that no other has started: an outer one may be walking a
  // chain of the tree.
  if (recordUndo && gChainTake && RemovalsInProgress().Size() == 0 && TakeClosedTree(entity, reduce)) return;
  CutLinks(entity, recordUndo, reduce);
}

namespace {

void CutLinks(EntData* entity, bool recordUndo, bool reduce) {
  if (!entity || !entity->Links) return;
  auto& inProgress = RemovalsInProgress();
  // Reached again through a cycle: the outer call finishes this entity.
  if (inProgress.Contains(entity)) return;
  if (!inProgress.Add(entity)) {
    Log::Warning("Out of memory: the links of an entity were kept");
    return;
  }
  if (recordUndo) RecordLinksForUndo(entity);

  LINK_RemoveLinkTo(nullptr, entity);
  // A damaged file may link an entity to itself more than once: all of
  // those go before the walk, which takes each pair's two records apart.
  bool toItself = false;
  while (LINK_RemoveLinkTo(entity, entity)) toItself = true;
  if (toItself) Log::Warning("A link of an entity to itself was dropped");

  HandledRecords processed;
  LinkRecord* r = entity->Links;
  while (r && !r->other) r = r->next;
  while (r) {
    delete[] r->data;
    r->data = nullptr;
    r->dataLength = 0;
    LinkRecord* next = r->next;
    EntData* other = r->other;
    // Whether the pair's removal takes this very record out of the chain
    // and nothing else: then the walk goes on at the next one without
    // looking the chain through, which a group of many members would cost
    // for each of them.
    bool onlyThisUnchained = false;
    const auto removePair = [&] {
      onlyThisUnchained = LINK_FindLinkTo(entity, other) == r;
      if (LINK_RemoveLinkTo(other, entity))
        LINK_RemoveLinkTo(entity, other);
      else
        onlyThisUnchained = false;
    };
    if (other && r->direction == LinkDirection::kToChild) {
      if (r->flag == LinkFlag::kDependency || r->flag == LinkFlag::kFeatureHistory) {
        LINK_RemoveLinks(other, recordUndo, reduce);
        if (entity->Links == r) r->other = nullptr;
      } else if (r->flag == LinkFlag::kReference || r->flag == LinkFlag::kSharedReference) {
        if (recordUndo) RecordLinksForUndo(other);
        removePair();
      }
    } else if (other && r->direction == LinkDirection::kToParent) {
      if (recordUndo)
        RecordLinksForUndo(other);
      else if (reduce)
        ReduceToPlain(entity);
      removePair();
    } else if (other) {
      AssertFailed("unrecognised link direction", __FILE__, __LINE__);
    }
    // The recursive removal may have unchained records of this entity:
    // then the walk goes on after this record when it is still chained (its
    // next record then is the one chained after it now), otherwise from the
    // head, skipping what it has seen.
    processed.Add(r);
    r = onlyThisUnchained ? next : IsChained(entity, r) ? r->next : entity->Links;
    while (r && (!r->other || processed.Contains(r))) r = r->next;
  }
  LINK_FreeChain(entity->Links);
  entity->Links = nullptr;
  inProgress.Remove(entity);
}

}  // namespace

void LINK_ReplaceEntity(EntData* oldEntity, EntData* newEntity) {
  if (!oldEntity || !newEntity || oldEntity == newEntity || !gEntList) return;
  bool anyPointed = false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    bool changed = false;
    for (LinkRecord* r = x->Links; r; r = r->next) {
      if (r->other != oldEntity) continue;
      r->other = newEntity;
      r->otherId = newEntity->Header.EntityId;
      changed = true;
    }
    if (changed) {
      anyPointed = true;
      LINK_MarkOutOfDate(0, x);
    }
  }
  if (!anyPointed) return;
  if (newEntity->Links) Log::Warning("The replacing entity's own links were dropped");
  LINK_FreeChain(newEntity->Links);
  newEntity->Links = oldEntity->Links;
  oldEntity->Links = nullptr;
  LINK_MarkOutOfDate(0, newEntity);
}

bool LINK_IsPropagationTarget(EntData* child) {
  if (!child) return false;
  const int kind = child->Header.Kind;
  if (kind == EntKind::kRenderProps || kind == EntKind::kModelRenderProps) return false;
  if (kind == EntKind::kSolid && child->Header.SubType == kSolidSketchDriven)
    return LINK_GetCLink(child->Links, LINK_ALL, 1, nullptr);
  if (globals && globals->SketchMode && kind == EntKind::kSolid && child->Header.SubType == kSolidSubtypeSketchSolid)
    return false;
  return true;
}

bool LINK_MarkOutOfDate(short opt, EntData* entity) {
  if (opt != 0 && opt != 1) AssertFailed("opt == 0 || opt == 1", __FILE__, __LINE__);
  if (globals && !globals->LinkUpdateEnabled) return false;
  if (!entity || entity->Header.Deleted) return false;
  if (entity->Header.OutOfDate) return true;
  bool marked = false;
  if (opt == 1) {
    entity->Header.SetOutOfDate(1);
    marked = true;
  }
  // The dependants, theirs and so on, each marked before its own are looked
  // at, with a stack of this walk's own.
  std::vector<EntData*> open{entity};
  while (!open.empty()) {
    EntData* x = open.back();
    open.pop_back();
    const std::size_t first = open.size();
    for (LinkRecord* r = x->Links; r; r = r->next) {
      if (r->direction != LinkDirection::kToChild || !LINK_IsPropagationTarget(r->other)) continue;
      if (r->other->Header.OutOfDate || r->other->Header.Deleted) continue;
      r->other->Header.SetOutOfDate(1);
      marked = true;
      open.push_back(r->other);
    }
    // The first dependant's own come first.
    std::reverse(open.begin() + static_cast<std::ptrdiff_t>(first), open.end());
  }
  if (!marked) return true;
  if (globals && globals->OutOfDateNotice != 2) {
    // The data-entry bar's out-of-date indicator follows once the bar exists.
    if (!globals->SketchMode) MenuEnableItem(kEditMenuId, kResolveLinksItem, true);
    if (globals->OutOfDateNotice == 1) globals->OutOfDateNotice = 2;
  }
  return true;
}

namespace {

// Each source is brought up to date after its own sources, depth first with
// a stack of this walk's own.
bool UpdateSources(EntData* entity, std::unordered_set<const EntData*>& visited) {
  bool ok = true;
  std::vector<LinkFrame> frames{{entity, entity->Links}};
  while (!frames.empty()) {
    LinkRecord* r = frames.back().next;
    if (!r) {
      EntData* done = frames.back().entity;
      frames.pop_back();
      if (!frames.empty() && done->Header.OutOfDate && !done->Regenerate()) ok = false;
      continue;
    }
    frames.back().next = r->next;
    EntData* source = r->other;
    if (r->direction != LinkDirection::kToParent || !source || source->Header.Deleted) continue;
    if (!visited.insert(source).second) continue;
    frames.push_back({source, source->Links});
  }
  return ok;
}

}  // namespace

bool LINK_UpdateChildren(EntData* entity) {
  if (!entity) return false;
  std::unordered_set<const EntData*> visited{entity};
  return UpdateSources(entity, visited);
}

bool CountOutOfDate(int* count) {
  if (count) *count = 0;
  if (!gEntList) return false;
  int found = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || x->Header.Deleted || !x->Header.OutOfDate) continue;
    ++found;
    if (!count) return true;
  }
  if (count) *count = found;
  return found > 0;
}

void LINK_VisitLinks(EntData* entity, bool recordUndo, bool withFeatureParents) {
  // Most entities of a large deletion have no links: no visit set for them.
  if (!entity || !entity->Links) return;
  std::unordered_set<const EntData*> visited;
  VisitLinks(entity, recordUndo, withFeatureParents, visited);
}

void LINK_MarkWithAncestors(EntData* entity) {
  std::unordered_set<const EntData*> visited;
  MarkWithAncestors(entity, visited);
}

namespace {

struct WalkFrame {
  EntData* entity;
  LinkRecord* record;
};

// Removes the pair that record (a direction-1 record of parent) belongs to.
void CutPair(EntData* parent, LinkRecord* record, std::vector<WalkFrame>& frames) {
  EntData* child = record->other;
  LinkRecord* partner = nullptr;
  for (LinkRecord* r = child->Links; r; r = r->next)
    if (r->direction == LinkDirection::kToParent && r->other == parent && r->kind == record->kind &&
        r->linkId == record->linkId)
      partner = r;
  for (WalkFrame& f : frames)
    if (f.record == record || (partner && f.record == partner)) f.record = f.record->next;
  if (partner) {
    LINK_Unchain(child, partner);
    FreeRecord(partner);
  }
  LINK_Unchain(parent, record);
  FreeRecord(record);
}

}  // namespace

int LINK_BreakCycles(EntListClass* list) {
  if (!list) list = gEntList;
  if (!list) return 0;
  enum : char { kUnseen = 0, kOnPath = 1, kDone = 2 };
  std::unordered_map<const EntData*, char> state;
  std::vector<WalkFrame> frames;
  int cut = 0;
  for (EntListElement* e = list->Head(); e; e = e->Next()) {
    EntData* start = e->GetEnt();
    if (!start || state[start] != kUnseen) continue;
    state[start] = kOnPath;
    frames.push_back({start, start->Links});
    while (!frames.empty()) {
      WalkFrame& top = frames.back();
      LinkRecord* r = top.record;
      if (!r) {
        state[top.entity] = kDone;
        frames.pop_back();
        continue;
      }
      top.record = r->next;
      if (r->direction != LinkDirection::kToChild || !r->other) continue;
      const char seen = state[r->other];
      if (seen == kOnPath) {
        Log::Warning("A cyclic link between entities " + std::to_string(top.entity->Header.EntityId) + " and " +
                     std::to_string(r->other->Header.EntityId) + " was cut");
        CutPair(top.entity, r, frames);
        ++cut;
      } else if (seen == kUnseen) {
        state[r->other] = kOnPath;
        frames.push_back({r->other, r->other->Links});
      }
    }
  }
  return cut;
}

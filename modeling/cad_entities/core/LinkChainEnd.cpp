#include "cad_entities/core/LinkChainEnd.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "cad_entities/core/EntData.h"

namespace {

// Shorter chains are walked.
constexpr int kKeptFrom = 8;

// The records of one kind pointing to the holder's parents, in chain order.
struct KeptParents {
  std::uint8_t kind = 0;
  std::vector<LinkRecord*> records;
};

struct KeptEnd {
  LinkRecord* last = nullptr;
  int highestId = -1;
  // Only the kinds asked for, each gathered on its first query.
  std::vector<KeptParents> parents;
};

bool PointsToParentOfKind(const LinkRecord* r, std::uint8_t kind) {
  return r->direction == LinkDirection::kToParent && r->kind == kind;
}

// A record now linked after the kept last one.
void TakeIn(KeptEnd& kept, LinkRecord* record) {
  kept.last = record;
  kept.highestId = std::max(kept.highestId, static_cast<int>(record->linkId));
  // A kind that cannot take the record in is gathered again when next asked.
  for (auto p = kept.parents.begin(); p != kept.parents.end();) {
    if (PointsToParentOfKind(record, p->kind)) {
      try {
        p->records.push_back(record);
      } catch (const std::bad_alloc&) {
        p = kept.parents.erase(p);
        continue;
      }
    }
    ++p;
  }
}

// Records linked after the kept last one by hand.
void CatchUp(KeptEnd& kept) {
  while (kept.last->next) TakeIn(kept, kept.last->next);
}

// By the chain's first record, with the one asked for last: appends mostly
// come one after another to the same holder. Never destroyed: entities held
// in statics drop their links at exit, possibly after a table first made
// during exit would be gone.
struct KeptEndTable {
  std::unordered_map<const LinkRecord*, KeptEnd> ends;
  const LinkRecord* lastHead = nullptr;
  KeptEnd* lastEnd = nullptr;
};

KeptEndTable& Kept() {
  static auto* table = new KeptEndTable;
  return *table;
}

KeptEnd* KeptFor(LinkRecord* head) {
  if (!head || !head->endKept) return nullptr;
  KeptEndTable& table = Kept();
  if (table.lastHead == head) return table.lastEnd;
  const auto found = table.ends.find(head);
  if (found == table.ends.end()) {
    head->endKept = false;
    return nullptr;
  }
  table.lastHead = head;
  table.lastEnd = &found->second;
  return table.lastEnd;
}

}  // namespace

LinkChainEnd LINK_FindChainEnd(EntData* holder) {
  LinkChainEnd end;
  if (KeptEnd* kept = KeptFor(holder->Links)) {
    CatchUp(*kept);
    end.slot = &kept->last->next;
    end.highestId = kept->highestId;
    return end;
  }
  end.slot = &holder->Links;
  while (*end.slot) {
    end.highestId = std::max(end.highestId, static_cast<int>((*end.slot)->linkId));
    ++end.walked;
    end.slot = &(*end.slot)->next;
  }
  return end;
}

void LINK_AppendAtChainEnd(EntData* holder, const LinkChainEnd& end, LinkRecord* record) {
  LINK_ForgetKeptEnd(record);
  record->next = nullptr;
  *end.slot = record;
  LinkRecord* head = holder->Links;
  if (head == record) return;
  if (KeptEnd* kept = KeptFor(head)) {
    TakeIn(*kept, record);
    return;
  }
  if (end.walked + 1 < kKeptFrom) return;
  // Without room the chain is walked as before.
  try {
    Kept().ends[head] = KeptEnd{record, std::max(end.highestId, static_cast<int>(record->linkId))};
    head->endKept = true;
  } catch (const std::bad_alloc&) {
  }
}

const std::vector<LinkRecord*>* LINK_ParentRecordsOfKind(EntData* holder, std::uint8_t kind) {
  LinkRecord* head = holder ? holder->Links : nullptr;
  if (!head) return nullptr;
  KeptEnd* kept = KeptFor(head);
  if (!kept) {
    // Kept from the length at which an append would keep it.
    int length = 0, highestId = -1;
    LinkRecord* last = head;
    for (LinkRecord* r = head; r; r = r->next, ++length) {
      highestId = std::max(highestId, static_cast<int>(r->linkId));
      last = r;
    }
    if (length < kKeptFrom) return nullptr;
    try {
      KeptEnd& made = Kept().ends[head];
      made = KeptEnd{last, highestId, {}};
      head->endKept = true;
      kept = &made;
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  CatchUp(*kept);
  for (const KeptParents& p : kept->parents)
    if (p.kind == kind) return &p.records;
  try {
    KeptParents gathered{kind, {}};
    for (LinkRecord* r = head; r; r = r->next)
      if (PointsToParentOfKind(r, kind)) gathered.records.push_back(r);
    kept->parents.push_back(std::move(gathered));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return &kept->parents.back().records;
}

void LINK_ForgetKeptEnd(LinkRecord* record) {
  if (!record || !record->endKept) return;
  KeptEndTable& table = Kept();
  table.ends.erase(record);
  if (table.lastHead == record) table.lastHead = nullptr;
  record->endKept = false;
}

void LINK_ForgetChainEnd(EntData* holder) {
  if (holder) LINK_ForgetKeptEnd(holder->Links);
}

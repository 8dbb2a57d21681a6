#include "cad_entities/core/LinkChainEnd.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "cad_entities/core/EntData.h"

namespace {

// Shorter chains are walked.
constexpr int kKeptFrom = 8;

struct KeptEnd {
  LinkRecord* last = nullptr;
  int highestId = -1;
};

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
    // Records linked after the kept last one by hand are taken in.
    while (kept->last->next) {
      kept->last = kept->last->next;
      kept->highestId = std::max(kept->highestId, static_cast<int>(kept->last->linkId));
    }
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
    kept->last = record;
    kept->highestId = std::max(kept->highestId, static_cast<int>(record->linkId));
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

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

// By the chain's first record. Never destroyed: entities held in statics
// drop their links at exit, possibly after a map first made during exit
// would be gone.
std::unordered_map<const LinkRecord*, KeptEnd>& KeptEnds() {
  static auto* ends = new std::unordered_map<const LinkRecord*, KeptEnd>;
  return *ends;
}

KeptEnd* KeptFor(LinkRecord* head) {
  if (!head || !head->endKept) return nullptr;
  const auto found = KeptEnds().find(head);
  if (found != KeptEnds().end()) return &found->second;
  head->endKept = false;
  return nullptr;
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
    KeptEnds()[head] = KeptEnd{record, std::max(end.highestId, static_cast<int>(record->linkId))};
    head->endKept = true;
  } catch (const std::bad_alloc&) {
  }
}

void LINK_ForgetKeptEnd(LinkRecord* record) {
  if (!record || !record->endKept) return;
  KeptEnds().erase(record);
  record->endKept = false;
}

void LINK_ForgetChainEnd(EntData* holder) {
  if (holder) LINK_ForgetKeptEnd(holder->Links);
}

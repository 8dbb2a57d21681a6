#pragma once
// Brings the entities a walk over a long list will reach next into the cache
// while the walk works on the current one: a large document's entities lie far
// apart, and waiting for each in turn costs more than the work done on it.
// Only for walks that take no element out of the list while they run but
// the one they stand on.
#include "cad_entities/core/EntList.h"

// Asks for the first lines of an entity, where the header, links and point
// references lie. Never reads it: a pointer to an entity already gone is
// harmless here.
inline void PrefetchEntity(const EntData* entity) {
  const auto* bytes = reinterpret_cast<const char*>(entity);
  for (int line = 0; line < 3; ++line) __builtin_prefetch(bytes + line * 64);
}

// Asks only for the front of an entity, from its start to its state flags
// (the class, links, kind, owner, deleted and selected bytes): a walk that
// reads nothing else of most entities leaves the bandwidth for the rest to
// the steps after it. Never reads it.
inline void PrefetchEntityFront(const EntData* entity) {
  __builtin_prefetch(entity, 1);
  __builtin_prefetch(&entity->Header.Drawn, 1);
}

// Elements fetched ahead of a walk over a list or an array of entities.
constexpr int kEntityLookahead = 8;

// The second step for a walk that also works on an entity's defining points
// and extents: reads where they lie, so the entity must still exist and
// should already be fetched (by PrefetchEntity, a lookahead earlier).
inline void PrefetchEntityParts(const EntData* entity) {
  if (!entity) return;
  if (entity->Pts) __builtin_prefetch(entity->Pts);
  if (const auto* extents = reinterpret_cast<const char*>(entity->Extents)) {
    __builtin_prefetch(extents);
    __builtin_prefetch(extents + 64);
  }
}

class EntListLookahead {
 public:
  // What of each entity is fetched.
  enum class Fetch { kEntity, kFront };
  // Which way the walk goes.
  enum class Toward { kTail, kHead };

  explicit EntListLookahead(const EntListElement* start, Fetch fetch = Fetch::kEntity, Toward toward = Toward::kTail)
      : lead_(start), fetch_(fetch), toward_(toward) {
    for (int i = 0; i < kEntityLookahead && lead_; ++i) Step();
  }

  // Called once per element walked.
  void Step() {
    if (!lead_) return;
    if (const EntData* e = lead_->GetEnt()) {
      if (fetch_ == Fetch::kFront)
        PrefetchEntityFront(e);
      else
        PrefetchEntity(e);
    }
    lead_ = toward_ == Toward::kTail ? lead_->Next() : lead_->Prev();
  }

 private:
  const EntListElement* lead_;
  Fetch fetch_;
  Toward toward_;
};

#pragma once
// Brings the entities a walk over a long list will reach next into the cache
// while the walk works on the current one: a large document's entities lie far
// apart, and waiting for each in turn costs more than the work done on it.
// Only for walks that take no element out of the list while they run.
#include "cad_entities/core/EntList.h"

class EntListLookahead {
 public:
  // Elements fetched ahead of the walk; each covers the first lines of its
  // entity, where the header, links and point references lie.
  static constexpr int kDistance = 8;
  static constexpr int kLines = 3;

  explicit EntListLookahead(const EntListElement* start) : lead_(start) {
    for (int i = 0; i < kDistance && lead_; ++i) Step();
  }

  // Called once per element walked.
  void Step() {
    if (!lead_) return;
    if (const EntData* e = lead_->GetEnt()) {
      const auto* bytes = reinterpret_cast<const char*>(e);
      for (int line = 0; line < kLines; ++line) __builtin_prefetch(bytes + line * 64);
    }
    lead_ = lead_->Next();
  }

 private:
  const EntListElement* lead_;
};

#pragma once
// The list lookahead of walks that add whole-entity records to a selection
// set: besides the entity ahead it fetches the index slots such a record of
// it would use, so that a long walk does not wait for them one at a time.
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/SelectSet.h"

class SelectLookahead {
 public:
  SelectLookahead(const EntListElement* start, const SelectSet& set) : lead_(start), set_(set) {
    for (int i = 0; i < kEntityLookahead && lead_; ++i) Step();
  }

  // Called once per element walked.
  void Step() {
    if (!lead_) return;
    if (const EntData* e = lead_->GetEnt()) {
      PrefetchEntity(e);
      set_.PrefetchWhole(e);
    }
    lead_ = lead_->Next();
  }

 private:
  const EntListElement* lead_;
  const SelectSet& set_;
};

#pragma once
// The list lookahead of walks that add whole-entity records to a selection
// set: besides the entity ahead it fetches the index slots such a record of
// it would use, so that a long walk does not wait for them one at a time.
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/SelectSet.h"

class SelectLookahead {
 public:
  // What is fetched besides each entity: with kScreenRect also the screen
  // rectangle of its extents, which lie apart from it.
  enum class Fetch { kEntity, kScreenRect };

  SelectLookahead(const EntListElement* start, const SelectSet& set, Fetch fetch = Fetch::kEntity)
      : lead_(start), near_(start), set_(set), fetch_(fetch) {
    for (int i = 0; i < kEntityLookahead && lead_; ++i) Lead();
    for (int i = 0; i < kEntityLookahead / 2 && near_; ++i) Near();
  }

  // Called once per element walked.
  void Step() {
    Lead();
    Near();
  }

 private:
  void Lead() {
    if (!lead_) return;
    if (const EntData* e = lead_->GetEnt()) {
      PrefetchEntity(e);
      set_.PrefetchWhole(e);
    }
    lead_ = lead_->Next();
  }

  // Half the lookahead behind the lead, its entity fetched by now, reads
  // where the extents lie.
  void Near() {
    if (fetch_ != Fetch::kScreenRect || !near_) return;
    if (const EntData* e = near_->GetEnt(); e && e->Extents) __builtin_prefetch(&e->Extents->ScreenMinX);
    near_ = near_->Next();
  }

  const EntListElement* lead_;
  const EntListElement* near_;
  const SelectSet& set_;
  Fetch fetch_;
};

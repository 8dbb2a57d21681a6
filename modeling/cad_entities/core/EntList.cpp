#include "cad_entities/core/EntList.h"

EntListClass::~EntListClass() { Clear(true); }

EntData* EntListClass::NextAfter(const EntData* ent) const {
  if (!ent) return head_ ? head_->GetEnt() : nullptr;
  for (const EntListElement* e = head_; e; e = e->Next())
    if (e->GetEnt() == ent) return e->Next() ? e->Next()->GetEnt() : nullptr;
  return nullptr;
}

bool EntListClass::Append(EntData* ent) {
  if (!ent || ent->Kind() == 0) return false;
  auto* element = new EntListElement(this, ent);
  element->previous_ = tail_;
  if (tail_)
    tail_->next_ = element;
  else
    head_ = element;
  tail_ = element;
  return true;
}

void EntListClass::Clear(bool deleteEntities) {
  EntListElement* e = head_;
  while (e) {
    EntListElement* next = e->next_;
    if (deleteEntities) delete e->ent_;
    delete e;
    e = next;
  }
  head_ = tail_ = nullptr;
}

int EntListClass::Count() const {
  int n = 0;
  for (const EntListElement* e = head_; e; e = e->Next()) ++n;
  return n;
}

/*
 * Collects the visible selected entities, and paints one entity green for as long as its
 * VerifyHighlight object lives.
 */
#include "cad_entities/core/commands/VerifySelection.h"

#include "cad_entities/core/EntList.h"

std::vector<EntData*> VerifyVisibleSelection() {
  std::vector<EntData*> out;
  if (!gEntList) return out;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt(); e && e->IsVisible() && e->Header.Selected) out.push_back(e);
  return out;
}

VerifyHighlight::VerifyHighlight(EntData* e) : e_(e), color_(e->GetColor()) {
  e_->SetColor(0, 255, 0);
  e_->Header.Selected = 0;
  e_->Draw(1);
}

VerifyHighlight::~VerifyHighlight() {
  e_->SetColor(color_);
  // Set to 1 whatever it was before, so highlight only selected entities.
  e_->Header.Selected = 1;
  e_->Draw(1);
}

#pragma once
// What the Verify commands share: the visible selected entities in list
// order, and the green highlight of the entity a report is about.
#include <vector>

#include "cad_entities/core/EntData.h"

std::vector<EntData*> VerifyVisibleSelection();

// Colours the entity green and unselected; gives colour and selection back
// when it goes, however the report ended.
class VerifyHighlight {
 public:
  explicit VerifyHighlight(EntData* e);
  ~VerifyHighlight();
  VerifyHighlight(const VerifyHighlight&) = delete;
  VerifyHighlight& operator=(const VerifyHighlight&) = delete;

 private:
  EntData* e_;
  RGBColor color_;
};

/*
 * Keeps the selection list and each entity's selected byte in agreement during a step, and counts
 * nested steps in gDepth. With XformEntity running inside XformEntities the depth goes 1, 2, 1,
 * and DropUnselected runs only at 0.
 */
#include "misc/transform/TransformSelection.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"

namespace {

int gDepth = 0;

}  // namespace

void StepUnselect(EntData* entity) {
  if (!entity) return;
  if (gSelect) gSelect->Unselect(entity, 1, 0, 0);
  entity->Header.Selected = 0;
}

void StepSelect(EntData* entity) {
  if (!entity) return;
  if (gSelect) gSelect->Select(entity, 0, 1, 0);
  entity->Header.Selected = 1;
}

void StepSelectNew(EntData* entity) {
  if (!entity) return;
  if (gSelect) gSelect->SelectNew(entity, 1);
  entity->Header.Selected = 1;
}

SelectionStep::SelectionStep() { ++gDepth; }

SelectionStep::~SelectionStep() {
  if (--gDepth == 0 && gSelect) gSelect->DropUnselected();
}

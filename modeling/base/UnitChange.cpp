#include "base/UnitChange.h"

namespace {

UnitChangeHooks gUnitChangeHooks;

void Run(void (*operation)()) {
  if (operation) operation();
}

}  // namespace

UnitChangeHooks SetUnitChangeHooks(const UnitChangeHooks& hooks) {
  const UnitChangeHooks previous = gUnitChangeHooks;
  gUnitChangeHooks = hooks;
  return previous;
}

void NotifyUnitsChanged() {
  Run(gUnitChangeHooks.reloadPenPopups);
  Run(gUnitChangeHooks.updateTextSizePresets);
  Run(gUnitChangeHooks.updateDimensionPresets);
  Run(gUnitChangeHooks.refreshEditDialog);
  Run(gUnitChangeHooks.showCoordinates);
}

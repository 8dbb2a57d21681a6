#include "base/UnitChange.h"

namespace {

UnitChangeHooks gHooks;

void Run(void (*operation)()) {
  if (operation) operation();
}

}  // namespace

UnitChangeHooks SetUnitChangeHooks(const UnitChangeHooks& hooks) {
  const UnitChangeHooks previous = gHooks;
  gHooks = hooks;
  return previous;
}

void NotifyUnitsChanged() {
  Run(gHooks.reloadPenPopups);
  Run(gHooks.updateTextSizePresets);
  Run(gHooks.updateDimensionPresets);
  Run(gHooks.refreshEditDialog);
  Run(gHooks.showCoordinates);
}

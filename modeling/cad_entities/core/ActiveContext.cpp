/*
 * Decides whether an entity belongs to the sheet or to the drawing view being edited, by comparing
 * its owner id with the active view held in the global context.
 */
#include "cad_entities/core/ActiveContext.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"

namespace {
AttachToActiveViewFn gAttach = nullptr;

const EntData* ActiveViewEntity() { return globals ? static_cast<const EntData*>(globals->ActiveAuxView) : nullptr; }
}  // namespace

bool IsEntityInActiveContext(const EntData* entity) {
  if (!entity) return false;
  const EntData* view = ActiveViewEntity();
  if (!view) return entity->Header.Owner == 0;
  if (view->Header.Deleted) return false;
  return entity->Header.Owner == view->Header.EntityId;
}

bool IsDrawingContextActive() { return ActiveViewEntity() != nullptr; }

void SetAttachToActiveViewHook(AttachToActiveViewFn fn) { gAttach = fn; }

void AttachToActiveView(EntData* entity) {
  // No active view is checked for here; that is left to the installed hook.
  if (entity && gAttach) gAttach(entity);
}

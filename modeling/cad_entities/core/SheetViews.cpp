/*
 * Finds the view through which a sheet's entity is measured, and swaps the global current view for
 * a scope. The view and scale lookups are installed function pointers; without them GetSheetView
 * gives null and SheetScale 1.0. FindOwnerSheetView matches the owner's id and hands the owner to
 * GetSheetView.
 */
#include "cad_entities/core/SheetViews.h"

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkRecord.h"
#include "display/view/View.h"

namespace {
SheetViewFn gSheetViewLookup = nullptr;
SheetScaleFn gSheetScaleLookup = nullptr;

// The owner among the entities that link the entity to it.
EntData* LinkedOwner(const EntData* entity) {
  for (const LinkRecord* l = entity->Links; l; l = l->next)
    if (l->other && l->other != entity && l->other->Header.EntityId == entity->Header.Owner) return l->other;
  return nullptr;
}
}  // namespace

void SetSheetViewLookup(SheetViewFn fn) { gSheetViewLookup = fn; }

ViewClass* GetSheetView(EntData* sheet) {
  if (!sheet) return nullptr;
  if (!gSheetViewLookup) {
    static bool reported = false;
    if (!reported) Log::Warning("Views of auxiliary views are not available: owned entities use the current view");
    reported = true;
    return nullptr;
  }
  return gSheetViewLookup(sheet);
}

ViewClass* FindOwnerSheetView(const EntData* entity) {
  if (!entity || !entity->Header.Owner) return nullptr;
  // A linked owner settles the result even when its view is null; the list is walked only when no
  // link leads to the owner.
  if (EntData* owner = LinkedOwner(entity)) return GetSheetView(owner);
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt(); x && x != entity && x->Header.EntityId == entity->Header.Owner)
      return GetSheetView(x);
  return nullptr;
}

void SetSheetScaleLookup(SheetScaleFn fn) { gSheetScaleLookup = fn; }

double SheetScale(const EntData* sheet) { return gSheetScaleLookup ? gSheetScaleLookup(sheet) : 1.0; }

ViewClass* WindowView() { return gWinView ? gWinView : gCurView; }

// The old view is saved for a null argument too, so the destructor also undoes any change of
// gCurView made inside the scope.
CurrentViewScope::CurrentViewScope(ViewClass* view) : saved_(gCurView) {
  if (view) gCurView = view;
}

CurrentViewScope::~CurrentViewScope() { gCurView = saved_; }

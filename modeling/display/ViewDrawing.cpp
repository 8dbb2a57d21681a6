/*
 * Passes a view and mode to the installed drawer function, or logs a trace line when there is
 * none.
 */
#include "display/ViewDrawing.h"

#include "base/Log.h"

namespace {
ViewEntitiesDrawer gDrawer = nullptr;
}

void SetViewEntitiesDrawer(ViewEntitiesDrawer drawer) { gDrawer = drawer; }

void DrawViewEntities(ViewClass* view, short mode, short) {
  if (gDrawer) {
    gDrawer(view, mode);
    return;
  }
  Log::Trace("View entities not drawn: entity drawing is not installed");
}

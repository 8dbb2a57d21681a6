/*
 * Rebuilds the view and font menus together, and hooks their updates to group closing, stored-view
 * changes, window view switches and document refreshes.
 */
#include "ui/commands/ListedMenus.h"

#include "base/MenuState.h"
#include "cad_entities/core/EntFonts.h"
#include "display/view/StoredViews.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/ViewWindowMenus.h"
#include "undo/UndoManager.h"

namespace {

void (*gPreviousRefresh)() = nullptr;

void RefreshForDocument() {
  if (gPreviousRefresh) gPreviousRefresh();
  RefreshListedMenus();
}

}  // namespace

void RefreshListedMenus() {
  BuildViewMenus();
  UpdateViewMenu();
  MarkFontsInUse();
  BuildFontMenus();
}

void InstallListedMenuHooks() {
  SetGroupClosedHook([] {
    MarkFontsInUse();
    BuildFontMenus();
  });
  SetStoredViewsChangedHook(BuildViewMenus);
  SetWindowViewSwitchedHook([] { UpdateViewMenu(); });
  MenuStateHooks menus = GetMenuStateHooks();
  // Without this test a second install would save RefreshForDocument as its own predecessor, and
  // it would call itself without end.
  if (menus.refreshForDocument != RefreshForDocument) {
    gPreviousRefresh = menus.refreshForDocument;
    menus.refreshForDocument = RefreshForDocument;
    SetMenuStateHooks(menus);
  }
}

#pragma once
// What the rest of the program reaches of the Design Explorer, the modeless
// tool window with the Feature Tree and Layer Manager tabs: its controller,
// its pages and the notifications that keep the feature tree in step with
// the selection. Every entry does nothing while the explorer or the page it
// concerns does not exist.
#include <cstdint>

#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DELayerMgrCtlPg.h"

// The controller of the modeless-dialog command codes: 1 show (and, with a
// page id, select that page), -6 build hidden, 0 destroy, -1 hide, -2 toggle,
// -3 ask, -4 enable, -5 disable, 99 show when it was open at the last quit,
// 100 remember whether it is open. 1 when the explorer exists and is open
// afterwards, else -1.
std::int16_t DesignExplorerCommand(std::int16_t code, std::int32_t pageId);
// Un-collapses the explorer; with fit moves it into the screen's work area,
// without hides it.
void ReshowDesignExplorer(std::int16_t fit);
// The layer tree and the feature tree refreshed after an open or when a
// window's document becomes current.
void DesignExplorerNotifyAndRefresh();
// The page with the id (0 the first), the explorer built (and with show
// shown) first; null when it cannot be built.
zolCtlPage* DesignExplorerGetPage(std::int32_t pageId, std::int16_t show);
// Makes sure the explorer exists (show 0 keeps it hidden) and answers its
// layer manager page.
zolDELayerMgrCtlPgC* DesignExplorerOpen(short show);

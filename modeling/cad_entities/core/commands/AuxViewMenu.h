#pragma once
// The context menu of a drawing view of a sheet: properties, delete, align
// to another view, recentre, change view, refit, flatten to the sheet and
// fit. The menu and the point it opens at are built here; what its items do
// to the view belongs to the drawing views, which install it.
#include <cstdint>

class PopupMenuBuilder;

constexpr int kAuxViewMenuId = 33;
constexpr int kAuxViewMenuItems = 8;

namespace AuxViewItem {
constexpr int kProperties = 1;
constexpr int kDelete = 2;
constexpr int kAlign = 3;
constexpr int kRecentre = 4;
constexpr int kChangeView = 5;
constexpr int kRefit = 6;
constexpr int kFlatten = 7;
constexpr int kFit = 8;
}  // namespace AuxViewItem

// The view's frame on the screen: its camera rectangle in the client
// coordinates of the current drawing window.
struct AuxViewFrame {
  short left = 0, right = 0, top = 0, bottom = 0;
};

// What the menu reaches of the drawing views and the drawing window. Each
// hook may be null: without the frame a press given in screen coordinates
// counts (the view is the active one) and a press on the tab does not;
// without a mapping the point is taken as it is; without the commands an
// item says it is not available.
struct AuxViewMenuHooks {
  bool (*frame)(void* view, AuxViewFrame* out) = nullptr;
  bool (*screenToClient)(short* x, short* y) = nullptr;
  bool (*clientToScreen)(short* x, short* y) = nullptr;
  // Runs the item on the view; false when it could not.
  bool (*runItem)(void* view, int item) = nullptr;
  // After the menu ran: the view is marked changed and the screen extents
  // are refreshed.
  void (*viewChanged)(void* view) = nullptr;
};
void SetAuxViewMenuHooks(const AuxViewMenuHooks& hooks);

// The width and height of the tab at a frame's top-left corner that opens
// the menu.
constexpr short kAuxViewTabWidth = 20;
constexpr short kAuxViewTabHeight = 10;

// Whether a press at (x, y) is on the view: x below -1 gives the screen
// point (-x, y), which must lie strictly inside the frame; otherwise (x, y)
// is in client coordinates and must lie on the tab. The screen point to
// open the menu at goes to *screenX, *screenY.
bool AuxViewMenuPoint(void* view, short x, short y, short* screenX, short* screenY);

// Items 1 to 8 with their texts.
void BuildAuxViewMenu(PopupMenuBuilder& builder);

// The menu of the drawing view for a press at (x, y) (as for
// AuxViewMenuPoint): shown and its choice run. 1 when the press was on the
// view, else 0.
std::int16_t AuxViewContextMenu(void* view, short x, short y);

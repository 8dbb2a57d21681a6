#include "owned_windows.h"

#include "window_table.h"

namespace plat::detail {
namespace {

// The shown, enabled window owned by owner, directly or through its own
// owned windows, that was made last; null when there is none.
WindowRecord* LastEnabledOwned(Wnd owner) {
  WindowRecord* found = nullptr;
  for (const Wnd wnd : AllWindows()) {
    WindowRecord* rec = Find(wnd);
    if (!rec || rec->destroying || rec->kind != WindowKind::Popup || rec->parent != owner || !rec->outer) continue;
    if (!rec->outer->isVisible()) continue;
    if (rec->outer->isEnabled()) found = rec;
    if (WindowRecord* deeper = LastEnabledOwned(wnd)) found = deeper;
  }
  return found;
}

}  // namespace

bool BringOwnedWindowForward(const QWidget& disabledTop) {
  const WindowRecord* top = FindByWidget(&disabledTop);
  if (!top || top->outer != &disabledTop) return false;
  WindowRecord* owned = LastEnabledOwned(top->id);
  if (!owned) return false;
  owned->outer->raise();
  owned->outer->activateWindow();
  return true;
}

}  // namespace plat::detail

#pragma once
// Top-level windows owned by other top-level windows (dialogs, palettes).
#include <QWidget>

namespace plat::detail {

// A press on a window that a modal dialog disabled: the shown, enabled
// window owned by its top-level window (the one made last, as the modal
// dialog is) comes to the front and takes the focus. False when there is
// none.
bool BringOwnedWindowForward(const QWidget& disabledTop);

}  // namespace plat::detail

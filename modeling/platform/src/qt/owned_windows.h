#pragma once
// Top-level windows owned by other top-level windows (dialogs, palettes).
#include <QWidget>

#include "plat/types.h"

namespace plat::detail {

// A press on a window that a modal dialog disabled: the shown, enabled
// window owned by its top-level window (the one made last, as the modal
// dialog is) comes to the front and takes the focus. False when there is
// none.
bool BringOwnedWindowForward(const QWidget& disabledTop);

// Tells the window system that the top-level widget w belongs to the
// program's window owner (its top-level window), or, with no owner, to the
// program's main window: it is kept above that window, shown in front of it
// and minimised with it. Nothing when there is no such window.
// A window minimised on its own (a palette, a tool window) must not take
// the owner down with it, which an X11 window manager does for a window
// transient for another; such a window is made transient for the
// program's whole window group instead, which keeps it above the program's
// windows and minimises it with them.
void KeepAboveOwner(QWidget& w, Wnd owner, bool minimisedAlone = false);

}  // namespace plat::detail

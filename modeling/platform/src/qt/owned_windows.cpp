#include "owned_windows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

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

// The program's main window: the first shown frame, else the first frame.
QWidget* MainWindow() {
  QWidget* hidden = nullptr;
  for (const Wnd wnd : AllWindows()) {
    const WindowRecord* rec = Find(wnd);
    if (!rec || rec->destroying || rec->kind != WindowKind::Frame || !rec->outer) continue;
    if (rec->outer->isVisible()) return rec->outer;
    if (!hidden) hidden = rec->outer;
  }
  return hidden;
}

// ICCCM 4.1.2.6: a window transient for the root window is transient for
// its group (Qt puts every window of the program in one group).
void MakeGroupTransient(QWidget& w) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !w.windowHandle() || !w.isVisible()) return;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
  if (!screen.rem) return;
  const xcb_window_t root = screen.data->root;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root);
  xcb_flush(connection);
}

// The toolkit names the owner in WM_TRANSIENT_FOR each time the window is
// shown; the group takes its place once the window is up. The window
// manager restores the group's windows with the owner but minimises only
// the owner's direct ones: the owned window follows its owner down itself.
class GroupTransientKeeper : public QObject {
 public:
  GroupTransientKeeper(QWidget& owned, QWidget& owner) : QObject(&owned), owned_(&owned), owner_(&owner) {
    owned.installEventFilter(this);
    owner.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == owned_ && event->type() == QEvent::Show) {
      QTimer::singleShot(0, this, [this] {
        if (owned_) MakeGroupTransient(*owned_);
      });
    } else if (watched == owner_ && event->type() == QEvent::WindowStateChange && owner_->isMinimized() &&
               owned_ && owned_->isVisible() && !owned_->isMinimized()) {
      owned_->showMinimized();
    }
    return false;
  }

 private:
  QPointer<QWidget> owned_, owner_;
};

constexpr const char* kOwnerProperty = "plat.keptAbove";

void SetTransientParent(QWidget& w, QWidget& top) {
  top.winId();
  if (w.windowHandle() && top.windowHandle()) w.windowHandle()->setTransientParent(top.windowHandle());
}

// Names the owner when the window's native window is made (before it is
// mapped): making it at once costs round trips to the window system for
// each palette and dialog, shown or not.
class TransientOnCreate : public QObject {
 public:
  explicit TransientOnCreate(QWidget& owned) : QObject(&owned), owned_(&owned) { owned.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == owned_ && event->type() == QEvent::WinIdChange && owned_->internalWinId())
      if (auto* top = qobject_cast<QWidget*>(owned_->property(kOwnerProperty).value<QObject*>()))
        SetTransientParent(*owned_, *top);
    return false;
  }

 private:
  QPointer<QWidget> owned_;
};

}  // namespace

void KeepAboveOwner(QWidget& w, Wnd owner, bool minimisedAlone) {
  const WindowRecord* rec = owner ? Find(owner) : nullptr;
  QWidget* top = rec && rec->outer ? rec->outer->window() : MainWindow();
  if (!top || top == &w) return;
  const bool watched = w.property(kOwnerProperty).isValid();
  w.setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(top));
  if (w.internalWinId())
    SetTransientParent(w, *top);
  else if (!watched)
    new TransientOnCreate(w);
  if (minimisedAlone && QGuiApplication::platformName() == QLatin1String("xcb"))
    new GroupTransientKeeper(w, *top);
}

bool BringOwnedWindowForward(const QWidget& disabledTop) {
  const WindowRecord* top = FindByWidget(&disabledTop);
  if (!top || top->outer != &disabledTop) return false;
  WindowRecord* owned = LastEnabledOwned(top->id);
  // A window disabled beside the modal one (a modeless dialog of the same
  // owner) brings forward what its disabled owner waits for.
  for (const WindowRecord* up = top; !owned && up && up->parent;) {
    WindowRecord* owner = Find(up->parent);
    if (!owner || owner->destroying || !owner->outer || owner->outer->isEnabled()) break;
    owned = LastEnabledOwned(owner->id);
    up = owner;
  }
  if (!owned) return false;
  // A tool window minimised on its own comes back too.
  if (owned->outer->isMinimized()) owned->outer->showNormal();
  owned->outer->raise();
  owned->outer->activateWindow();
  return true;
}

}  // namespace plat::detail

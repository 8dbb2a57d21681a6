// Window classes, creation, destruction and the window queries.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "app.h"
#include "capture_target.h"
#include "controls.h"
#include "owned_windows.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "popup_geometry.h"
#include "qt_rect.h"
#include "queue.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

std::map<Wnd, Wnd> gActiveMdiChild;  // MDI client -> its active child

// A top-level window is placed by the corner of the window manager's frame
// around it, where GetWindowRect reads it; a child by its rectangle in its
// parent's client area. Until the toolkit has made the window its frame is
// not known, and the rectangle is the client area's.
// A drop-down list's rectangle also holds the list it drops: the closed box
// keeps the toolkit's own height at the rectangle's top, as a native one does.
void Place(QWidget& w, const Rect& rect) {
  if (!w.isWindow() || !w.testAttribute(Qt::WA_WState_Created)) {
    QRect place = ToQRect(rect);
    // A box with a size hint 24 high, given a rectangle 200 high, becomes 24 high; a rectangle 10
    // high is kept as it is.
    if (qobject_cast<QComboBox*>(&w)) place.setHeight(std::min(place.height(), w.sizeHint().height()));
    w.setGeometry(place);
    return;
  }
  // For a created top-level window, move places the frame's corner, whereas setGeometry would put
  // the client area there and shift the window by the frame's thickness.
  w.resize(rect.Width(), rect.Height());
  w.move(rect.left, rect.top);
}

// The open, not minimised drawing windows share the area in full-height
// columns (vertical tiling) or full-width rows (horizontal tiling), in the
// order they were opened.
void TileSubWindows(QMdiArea* area, bool horizontal) {
  QList<QMdiSubWindow*> tiled;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
    if (sub->isVisible() && !sub->isMinimized()) tiled.append(sub);
  if (tiled.isEmpty()) return;
  const QRect whole = area->viewport()->rect();
  const int n = static_cast<int>(tiled.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = tiled[i];
    if (sub->isMaximized()) sub->showNormal();
    QRect place;
    if (horizontal) {
      // Both edges are worked out from the whole height, so neighbours meet exactly and rounding
      // leaves no gap at the end. With a height of 100 and three windows the edges are 0, 33, 66
      // and 100, giving rows of 33, 33 and 34.
      const int top = whole.top() + whole.height() * i / n, bottom = whole.top() + whole.height() * (i + 1) / n;
      place = QRect(whole.left(), top, whole.width(), bottom - top);
    } else {
      const int left = whole.left() + whole.width() * i / n, right = whole.left() + whole.width() * (i + 1) / n;
      place = QRect(left, whole.top(), right - left, whole.height());
    }
    sub->setGeometry(place);
  }
}

// The minimised drawing windows in rows along the bottom of the area, left
// to right.
void ArrangeMinimizedSubWindows(QMdiArea* area) {
  const QRect whole = area->viewport()->rect();
  // QRect::bottom is the last row inside the area, so one more gives the edge below it. From here
  // on y is the lower edge of the current row, and rows stack upwards.
  int x = whole.left(), y = whole.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isVisible() || !sub->isMinimized()) continue;
    const QSize size = sub->size();
    // In an area 500 wide, windows 200 wide go to 0 and 200; a third would end at 600, so it
    // starts the next row up. The first test lets a window wider than the area still take a row of
    // its own, instead of wrapping without end.
    if (x > whole.left() && x + size.width() > whole.right() + 1) {
      x = whole.left();
      y -= rowHeight;
      rowHeight = 0;
    }
    // The first window of a row sets the step up to the next row.
    if (rowHeight == 0) rowHeight = size.height();
    sub->move(x, y - rowHeight);
    x += size.width();
  }
}

// Window procedure of the built-in MDI client class. The messages that name a drawing window carry
// its handle in wParam; what is not handled here falls through to DefWindowProc.
std::intptr_t MdiClientProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  WindowRecord* rec = Find(wnd);
  auto* area = rec ? qobject_cast<QMdiArea*>(rec->outer.data()) : nullptr;
  if (!area) return 0;
  switch (message) {
    case WM_MDIGETACTIVE: {
      // The entry may be missing, when nothing was activated yet, or hold 0, after the active
      // child was destroyed; both answer 0.
      auto it = gActiveMdiChild.find(wnd);
      return it == gActiveMdiChild.end() ? 0 : it->second;
    }
    case WM_MDIACTIVATE:
      if (WindowRecord* child = Find(static_cast<Wnd>(wParam)))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->outer.data())) area->setActiveSubWindow(sub);
      return 0;
    case WM_MDITILE:
      TileSubWindows(area, wParam == MDITILE_HORIZONTAL);
      return 0;
    case WM_MDIICONARRANGE:
      ArrangeMinimizedSubWindows(area);
      return 0;
    case WM_MDICASCADE:
      area->cascadeSubWindows();
      return 0;
    case WM_MDIDESTROY:
      DestroyWindow(static_cast<Wnd>(wParam));
      return 0;
    default:
      return DefWindowProc(wnd, message, wParam, lParam);
  }
}

// A window going while it holds the keyboard hands it to its parent, as in
// Win32. Left to the toolkit, the keyboard would go to the next widget that
// takes it, perhaps one of the layer's own (a scroll bar) whose keys reach
// no window of the program: no shortcut would answer until a click.
void GiveFocusToParent(const WindowRecord& rec) {
  if (rec.kind != WindowKind::Child && rec.kind != WindowKind::MdiChild) return;
  QWidget* focus = QApplication::focusWidget();
  // Focus on a widget deep inside the window, such as the edit field of a control, counts as held
  // by the window. Focus elsewhere is left alone.
  if (!focus || !rec.outer || (focus != rec.outer && !rec.outer->isAncestorOf(focus))) return;
  const WindowRecord* parent = Find(rec.parent);
  // When a parent takes its children down with it, it is already marked as destroying and has
  // handed the keyboard on itself, so the children must not give it back.
  if (parent && !parent->destroying && parent->client) parent->client->setFocus(Qt::OtherFocusReason);
}

// Turns the toolkit's activation signal into WM_MDIACTIVATE for both windows concerned, with the
// old handle in wParam and the new one in lParam. Going from window 3 to window 5 posts (3, 5) to
// each of them.
void WatchMdiActivation(QMdiArea* area, Wnd mdi) {
  QObject::connect(area, &QMdiArea::subWindowActivated, [mdi](QMdiSubWindow* sub) {
    const Wnd now = sub ? WidgetHandle(sub) : 0;
    Wnd& active = gActiveMdiChild[mdi];
    // The signal may come again for the same window; only a real change is passed on.
    if (now == active) return;
    const Wnd before = active;
    // Stored before the messages go out, so a handler that asks with WM_MDIGETACTIVE gets the new
    // child.
    active = now;
    // The old window may be on its way out, and IsWindow is already false for one that is being
    // destroyed.
    if (before && IsWindow(before)) PostMessage(before, WM_MDIACTIVATE, before, now);
    if (now) PostMessage(now, WM_MDIACTIVATE, before, now);
  });
}

// The order of the tests decides. The class name comes first, then the parent: whatever is created
// in an MDI client becomes an MDI child, even with WS_CHILD or WS_POPUP set. WS_CHILD wins over
// WS_POPUP, and a style with neither gives a frame.
WindowKind KindFor(const WindowClass& cls, std::uint32_t style, std::uint32_t exStyle, const WindowRecord* parent) {
  if (cls.name == kMdiClientClass) return WindowKind::MdiClient;
  if (parent && (parent->kind == WindowKind::MdiClient || (exStyle & WS_EX_MDICHILD))) return WindowKind::MdiChild;
  if (style & WS_CHILD) return WindowKind::Child;
  if (style & WS_POPUP) return WindowKind::Popup;
  return WindowKind::Frame;
}

// The client area with the window's scroll bars right of it and below it,
// 0 to 100 each; the user's moves reach the window as WM_HSCROLL and
// WM_VSCROLL.
QWidget* AddScrollBars(WindowRecord& rec, QWidget* client) {
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The layout makes the client a child of content, so both go when content is deleted. The bars
  // take cells (0, 1) and (1, 0), and the corner between them stays empty.
  grid->addWidget(client, 0, 0);
  for (const bool vertical : {false, true}) {
    if (!(rec.style & (vertical ? WS_VSCROLL : WS_HSCROLL))) continue;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, content);
    bar->setRange(0, 100);
    bar->setPageStep(10);
    // A click on the bar must not take the keyboard from the client area.
    bar->setFocusPolicy(Qt::NoFocus);
    WatchScrollActions(bar, rec.id, 0, vertical, true);
    if (vertical) {
      grid->addWidget(bar, 0, 1);
      rec.vScroll = bar;
    } else {
      grid->addWidget(bar, 1, 0);
      rec.hScroll = bar;
    }
  }
  return content;
}

// Makes the widgets for the record's kind and sets outer and client, which the steps after the
// switch and the rest of the layer rely on. The id, class, kind and styles must be filled in
// beforehand, since widgets and watchers are given the id here. The record is not yet in the
// table, so Find does not know it during this call.
void BuildWidgets(WindowRecord& rec, const WindowRecord* parent, const Rect& rect, const char* title) {
  const QString caption = QString::fromUtf8(title ? title : "");
  switch (rec.kind) {
    case WindowKind::Frame: {
      auto* frame = new QMainWindow;
      auto* client = new SurfaceWidget(rec.id, frame);
      frame->setCentralWidget(client);
      rec.outer = frame;
      rec.client = client;
      break;
    }
    case WindowKind::MdiClient: {
      auto* area = new QMdiArea(parent ? parent->client.data() : nullptr);
      // The drawing windows sit inside the viewport, not directly in the area, so it carries the
      // handle too and a search up the widget tree finds the MDI client there.
      TagWidget(area->viewport(), rec.id);
      WatchMdiActivation(area, rec.id);
      rec.outer = area;
      rec.client = area;
      break;
    }
    case WindowKind::MdiChild: {
      auto* area = qobject_cast<QMdiArea*>(parent->outer.data());
      // Made without a parent because addSubWindow wraps the content in a sub-window and takes it
      // over.
      auto* client = new SurfaceWidget(rec.id, nullptr);
      QWidget* content = client;
      if (rec.style & (WS_HSCROLL | WS_VSCROLL)) content = AddScrollBars(rec, client);
      QMdiSubWindow* sub = area->addSubWindow(content);
      // addSubWindow sets this attribute on the sub-windows it makes. With it off, closing does
      // not delete the widget, and that is left to DestroyWindow.
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      rec.outer = sub;
      rec.client = client;
      break;
    }
    case WindowKind::Child: {
      if (rec.cls->makeWidget) {
        QWidget* control = rec.cls->makeWidget(rec, parent ? parent->client.data() : nullptr, caption);
        rec.outer = control;
        rec.client = control;
        break;
      }
      auto* client = new SurfaceWidget(rec.id, parent ? parent->client.data() : nullptr);
      rec.outer = client;
      rec.client = client;
      break;
    }
    case WindowKind::Popup: {
      auto* client = new SurfaceWidget(rec.id, nullptr);
      // An owned window is a dialog to the window system, which keeps it
      // above its owner; a plain window would be covered by the owner's
      // next click.
      Qt::WindowFlags flags = (rec.exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : parent ? Qt::Dialog : Qt::Window;
      // A caption takes both of its bits: a thin border alone (palettes,
      // tips) has no title bar.
      if ((rec.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
      if (rec.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
      if (rec.exStyle & WS_EX_NOACTIVATE) {
        flags |= Qt::WindowDoesNotAcceptFocus;
        client->setAttribute(Qt::WA_ShowWithoutActivating);
      }
      client->setWindowFlags(flags);
      // Owned windows are not toolkit children: a child would be disabled
      // together with its owner during a modal run.
      if (parent && parent->outer) KeepAboveOwner(*client, parent->id, rec.exStyle & WS_EX_TOOLWINDOW);
      rec.outer = client;
      rec.client = client;
      break;
    }
  }
  rec.outer->setWindowTitle(caption);
  if (!rec.cls->icon.isNull()) rec.outer->setWindowIcon(rec.cls->icon);
  Place(*rec.outer, rect);
  TagWidget(rec.outer, rec.id);
  // The watch starts after Place, so the pop-up already has its first rectangle when it begins.
  if (rec.kind == WindowKind::Popup) WatchPopupGeometry(rec);
}

}  // namespace

// Runs ahead of each registration and creation, so it must stand being called again: the MDI
// client class is added only while its name is free.
void RegisterBuiltinClasses() {
  RegisterControlClasses();
  if (!FindClass(kMdiClientClass)) AddClass(WindowClass{kMdiClientClass, MdiClientProc, 0, 0, 0, 0, 0});
}

}  // namespace detail

using namespace detail;

bool RegisterClass(const char* name, WndProc proc, std::uint32_t classStyle, int extraBytes, int cursor,
                   int bkColorRole) {
  if (!name || !*name || extraBytes < 0) return false;
  // The built-in classes go in first, so a program that registers the MDI client's name is refused
  // by AddClass instead of replacing it.
  RegisterBuiltinClasses();
  return AddClass(WindowClass{name, proc, classStyle, extraBytes, cursor, bkColorRole, 0}) != nullptr;
}

bool UnregisterClass(const char* name) { return name && RemoveClass(name); }

namespace {

// A null icon stands for every failure: no data, a size beyond int, or bytes the toolkit cannot
// decode. Callers test isNull and then leave the old icon in place.
QIcon IconFromImageData(const std::uint8_t* png, std::size_t size) {
  QPixmap picture;
  if (!png || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !picture.loadFromData(png, static_cast<uint>(size)))
    return {};
  return QIcon(picture);
}

// Focus given to a window of a hidden top-level window activates that
// window when it shows, even shown without activation.
constexpr const char* kActivateOnShow = "plat.activateOnShow";

// Shown without activation for this one show only, as the system does; a
// window that never takes activation keeps it for every show.
void ShowWithoutActivating(WindowRecord& rec, bool on) {
  on = on || (rec.exStyle & WS_EX_NOACTIVATE) != 0;
  rec.outer->setAttribute(Qt::WA_ShowWithoutActivating, on);
  // The toolkit notes the attribute on the native window at a show and
  // never takes it back itself.
  if (QWindow* native = rec.outer->windowHandle()) native->setProperty("_q_showWithoutActivating", on);
}

}  // namespace

bool SetClassIcon(const char* name, const std::uint8_t* png, std::size_t size) {
  // The application has to exist before the picture is decoded, because a QPixmap needs one.
  if (!name || !EnsureApplicationForWindows()) return false;
  WindowClass* cls = FindClass(name);
  const QIcon icon = IconFromImageData(png, size);
  if (!cls || icon.isNull()) return false;
  cls->icon = icon;
  // Windows already open get the icon here; later ones pick it up from the class in BuildWidgets.
  for (Wnd wnd : AllWindows())
    if (WindowRecord* rec = Find(wnd); rec && rec->cls == cls && rec->outer) rec->outer->setWindowIcon(icon);
  return true;
}

bool SetProgramIcon(const std::uint8_t* png, std::size_t size) {
  if (!EnsureApplicationForWindows()) return false;
  const QIcon icon = IconFromImageData(png, size);
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}

// Checks everything first, then builds the widgets, enters the record in the table, sends
// WM_CREATE and shows the window last. A refusal before the record is made returns 0 and leaves no
// handle used up.
Wnd CreateWindow(const char* cls, const char* title, std::uint32_t style, std::uint32_t exStyle, Rect rect,
                 Wnd parentOrOwner, int childId) {
  if (!EnsureApplicationForWindows() || !cls) return 0;
  RegisterBuiltinClasses();
  WindowClass* wc = FindClass(cls);
  if (!wc) return 0;
  WindowRecord* parent = parentOrOwner ? Find(parentOrOwner) : nullptr;
  // A handle that names no window is an error; 0 simply means no parent or owner.
  if (parentOrOwner && !parent) return 0;
  const WindowKind kind = KindFor(*wc, style, exStyle, parent);
  if ((kind == WindowKind::Child || kind == WindowKind::MdiClient) && !parent) return 0;

  auto rec = std::make_unique<WindowRecord>();
  rec->id = NextHandle();
  rec->cls = wc;
  rec->kind = kind;
  rec->style = style;
  rec->exStyle = exStyle;
  rec->childId = childId;
  rec->parent = parentOrOwner;
  // One slot for each byte offset plus a spare, so the vector is never empty and size() - 1 in
  // GetWindowLong cannot wrap around. With 8 extra bytes there are 9 slots, and offsets 0 to 7 are
  // accepted. Each slot holds a whole value, so neighbouring offsets do not overlap.
  rec->extra.assign(static_cast<std::size_t>(wc->extraBytes) + 1, 0);
  BuildWidgets(*rec, parent, rect, title);
  // In the table before WM_CREATE, so that calls the handler makes with the new handle find the
  // record.
  WindowRecord* added = Add(std::move(rec));
  // Counted before WM_CREATE as well, because DestroyWindow takes one off again when creation is
  // refused.
  ++wc->windows;
  const Wnd wnd = added->id;
  if (style & WS_DISABLED) added->outer->setEnabled(false);

  // An answer of -1 refuses the window, which then goes the normal way out, WM_DESTROY included.
  // The handler may also destroy the window itself, so the code below goes by the handle and no
  // longer touches added.
  if (SendMessage(wnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(wnd);
    return 0;
  }
  if (style & WS_VISIBLE) ShowWindow(wnd, SW_SHOW);
  return wnd;
}

// The window is hidden and told first, its children follow, and its record and widget go last, so
// a WM_DESTROY handler can still query the window and its children. False means the handle is
// unknown or the window is already being destroyed.
bool DestroyWindow(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || rec->destroying) return false;
  // Set before any message goes out: a handler that calls DestroyWindow again for this window gets
  // false instead of a second round.
  rec->destroying = true;
  // Must come before hide, after which the toolkit would already have moved the keyboard
  // elsewhere.
  GiveFocusToParent(*rec);
  if (rec->outer) rec->outer->hide();
  SendMessage(wnd, WM_DESTROY, 0, 0);
  // The parent field also holds the owner of a top-level window, so owned dialogs and palettes go
  // down with their owner here.
  for (Wnd child : Children(wnd)) DestroyWindow(child);
  KillTimersOf(wnd);
  // The program's handlers have run since the first lookup and the old pointer may be stale, so
  // the record is looked up afresh.
  rec = Find(wnd);
  if (!rec) return true;
  if (rec->cls) --rec->cls->windows;
  // Taken out now, because Remove frees the record that holds it.
  QWidget* outer = rec->outer.data();
  Remove(wnd);
  for (auto& [mdi, active] : gActiveMdiChild)
    if (active == wnd) active = 0;
  if (outer) {
    // The widget lives on until the event loop deletes it. Without its handle, late events find no
    // window through it.
    TagWidget(outer, 0);
    // Deletion is put off because this call may come from inside one of the widget's own event
    // handlers.
    outer->deleteLater();
  }
  return true;
}

bool IsWindow(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && !rec->destroying;
}

std::intptr_t DefWindowProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case WM_SETCURSOR: {
      // A child lets its parent choose first.
      const WindowRecord* rec = Find(wnd);
      // The message climbs from child to parent for as long as each procedure passes it on here,
      // and stops at the first window that is not a child.
      if (rec && rec->kind == WindowKind::Child && rec->parent)
        return SendMessage(rec->parent, WM_SETCURSOR, wParam, lParam);
      return 0;
    }
    case DM_SETDEFID:
      if (WindowRecord* rec = Find(wnd)) rec->defId = static_cast<int>(wParam);
      return 1;
    case DM_GETDEFID: {
      const WindowRecord* rec = Find(wnd);
      // An id of 0 counts as no default button. Otherwise DC_HASDEFID goes along with the id, so
      // the caller can tell the two answers apart.
      return rec && rec->defId ? MakeLParam(rec->defId, DC_HASDEFID) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
    case WM_PAINT: {
      Rect update;
      EndPaint(wnd, BeginPaint(wnd, &update));
      return 0;
    }
    default:
      return 0;
  }
}

// Returns the procedure that was in force, for the new one to pass messages on to: the window's
// own replacement, else the class's, else DefWindowProc. A null result therefore means failure and
// nothing else.
WndProc SetWindowProc(Wnd wnd, WndProc proc) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !proc) return nullptr;
  WndProc old = rec->proc ? rec->proc : rec->cls ? rec->cls->proc : nullptr;
  if (!old) old = DefWindowProc;
  rec->proc = proc;
  return old;
}

std::intptr_t GetWindowLong(Wnd wnd, int byteOffset) {
  const WindowRecord* rec = Find(wnd);
  // GWLP_USERDATA is a negative offset, so it has to be caught before the range check refuses it.
  if (rec && byteOffset == GWLP_USERDATA) return rec->userData;
  if (!rec || byteOffset < 0 || static_cast<std::size_t>(byteOffset) >= rec->extra.size() - 1) return 0;
  return rec->extra[static_cast<std::size_t>(byteOffset)];
}

std::intptr_t SetWindowLong(Wnd wnd, int byteOffset, std::intptr_t value) {
  WindowRecord* rec = Find(wnd);
  if (rec && byteOffset == GWLP_USERDATA) return std::exchange(rec->userData, value);
  // 0 is returned for a bad window or offset, and equally when the old value was 0.
  if (!rec || byteOffset < 0 || static_cast<std::size_t>(byteOffset) >= rec->extra.size() - 1) return 0;
  std::intptr_t& slot = rec->extra[static_cast<std::size_t>(byteOffset)];
  const std::intptr_t old = slot;
  slot = value;
  return old;
}

int GetClassName(Wnd wnd, char* buf, int size) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->cls || !buf || size <= 0) return 0;
  // Leaves room for the closing zero. "Button" into a buffer of 4 gives "But" and returns 3; a
  // buffer of 1 gets an empty string and returns 0.
  const int n = std::min(static_cast<int>(rec->cls->name.size()), size - 1);
  std::memcpy(buf, rec->cls->name.data(), static_cast<std::size_t>(n));
  buf[n] = '\0';
  return n;
}

std::uint32_t GetWindowStyle(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec ? rec->style : 0;
}

int GetDlgCtrlID(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec ? rec->childId : 0;
}

// Looks at direct children only, not deeper. If several share an id, the one created first is
// found.
Wnd GetDlgItem(Wnd parent, int id) {
  for (Wnd child : Children(parent))
    if (const WindowRecord* rec = Find(child); rec && !rec->destroying && rec->childId == id) return child;
  return 0;
}

// Matches the class name exactly, letter case included, and returns the oldest such window, child
// windows among them.
Wnd FindWindow(const char* cls) {
  if (!cls) return 0;
  for (Wnd wnd : AllWindows()) {
    const WindowRecord* rec = Find(wnd);
    if (rec && !rec->destroying && rec->cls && rec->cls->name == cls) return wnd;
  }
  return 0;
}

Rect WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Right and bottom are the last pixels inside, as QRect gives them below, so this stands for a
  // screen of 1280 by 1024.
  if (!screen) return {0, 0, 1279, 1023};
  const QRect r = screen->availableGeometry();
  return {r.left(), r.top(), r.right(), r.bottom()};
}

Wnd GetParent(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec ? rec->parent : 0;
}

std::int64_t NativeWindowId(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  QWidget* top = rec && rec->outer ? rec->outer->window() : nullptr;
  // The id means something to callers only under X11; other platforms answer 0. Asking for winId
  // makes the toolkit create the native window if there is none yet.
  if (!top || QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
  return static_cast<std::int64_t>(top->winId());
}

Wnd GetFocusWindow() {
  QWidget* focus = QApplication::focusWidget();
  // The focus may be on an inner widget that carries no handle, so the search climbs to the
  // nearest one that does. A widget whose tag was reset to 0 is passed over too.
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (Wnd wnd = WidgetHandle(w)) return wnd;
  return 0;
}

bool ShowWindow(Wnd wnd, int cmd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer) return false;
  const bool wasVisible = rec->outer->isVisible();
  // Read before the property is cleared below. SetFocus leaves it on a hidden top-level window to
  // ask for activation at the next show.
  const bool activate = rec->outer->isWindow() && rec->outer->property(kActivateOnShow).toBool();
  if (cmd != SW_HIDE && rec->outer->isWindow()) {
    rec->outer->setProperty(kActivateOnShow, QVariant());
    // A pending activation outweighs the two commands that show without activating. The attribute
    // is set again at each show, so one quiet show does not affect the next.
    ShowWithoutActivating(*rec, !activate && (cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWNA));
  }
  switch (cmd) {
    case SW_HIDE: rec->outer->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: rec->outer->showMinimized(); break;
    case SW_SHOWMAXIMIZED: rec->outer->showMaximized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: rec->outer->showNormal(); break;
    // SW_SHOW, SW_SHOWNA and SW_SHOWNOACTIVATE all end here; the attribute set above makes the
    // difference between them.
    default: rec->outer->show(); break;
  }
  if (activate && cmd != SW_HIDE) rec->outer->activateWindow();
  // Posted only when the visible state really changed, so showing a shown window, or a child of a
  // hidden parent, sends nothing.
  if (rec->outer->isVisible() != wasVisible) PostMessage(wnd, WM_SHOWWINDOW, rec->outer->isVisible() ? 1 : 0, 0);
  return wasVisible;
}

bool IsWindowVisible(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->outer && rec->outer->isVisible();
}

bool IsIconic(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->outer && rec->outer->isMinimized();
}

bool IsZoomed(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->outer && rec->outer->isMaximized();
}

bool GetNormalWindowRect(Wnd wnd, Rect* rect) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer || !rect || !rec->outer->isWindow()) return false;
  QWidget* w = rec->outer;
  if (!w->isMaximized() && !w->isMinimized() && !w->isFullScreen()) return GetWindowRect(wnd, rect);
  // The toolkit's normal geometry leaves out the frame, so both corners are shifted by the frame's
  // offset. If the client area now starts 4 right of and 30 below the window's corner, the offset
  // is (-4, -30), and a normal geometry of 300 by 200 at (104, 130) gives 100, 100, 400, 300.
  const QRect normal = w->normalGeometry();
  if (!normal.isValid() || normal.isEmpty()) return false;
  // The frame's offset from the client area, as the window has it now.
  const QPoint frame = w->pos() - w->geometry().topLeft();
  *rect = {normal.x() + frame.x(), normal.y() + frame.y(), normal.x() + frame.x() + normal.width(),
           normal.y() + frame.y() + normal.height()};
  return true;
}

bool EnableWindow(Wnd wnd, bool enable) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer) return false;
  const bool wasDisabled = !rec->outer->isEnabled();
  if (!enable) detail::CancelCaptureInside(wnd);
  rec->outer->setEnabled(enable);
  // Equal values mean a change: it was disabled and is now enabled, or it was enabled and is now
  // disabled. A call that alters nothing sends no WM_ENABLE.
  if (wasDisabled == enable) SendMessage(wnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

// Also false when the window itself is enabled but sits in a disabled parent.
// IsWindowEnabledItself leaves the parent out, since the toolkit sets WA_ForceDisabled only on a
// widget disabled in its own right.
bool IsWindowEnabled(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->outer && rec->outer->isEnabled();
}

bool IsWindowEnabledItself(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->outer && !rec->outer->testAttribute(Qt::WA_ForceDisabled);
}

bool MoveWindow(Wnd wnd, Rect rect, bool repaint) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer) return false;
  {
    // Lives for the placement only; the braces end it before the surface is seen to and the
    // repaint is asked for.
    ProgramPlacement placing(*rec);
    Place(*rec->outer, rect);
  }
  EnsureSurface(*rec);
  if (repaint) InvalidateRect(wnd, nullptr, true);
  return true;
}

bool GetClientRect(Wnd wnd, Rect* rect) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client || !rect) return false;
  *rect = {0, 0, rec->client->width(), rec->client->height()};
  return true;
}

bool SetWindowText(Wnd wnd, const char* text) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer) return false;
  // A built-in control shows its text inside itself, so it gets WM_SETTEXT; other windows have a
  // title. Null text counts as empty in both cases.
  if (rec->cls && rec->cls->makeWidget) return SendMessage(wnd, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text ? text : "")) != 0;
  rec->outer->setWindowTitle(QString::fromUtf8(text ? text : ""));
  return true;
}

bool SetFocus(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client) return false;
  rec->client->setFocus(Qt::OtherFocusReason);
  // As on the system, the focus brings its top-level window activation:
  // at once when it is shown, else when it shows.
  QWidget* top = rec->client->window();
  const WindowRecord* topRec = FindByWidget(top);
  // Nothing more to do when the top-level window is active already, and one with WS_EX_NOACTIVATE
  // gets the focus without being activated.
  if (top == QApplication::activeWindow() || (topRec && (topRec->exStyle & WS_EX_NOACTIVATE))) return true;
  if (top->isVisible())
    top->activateWindow();
  else
    top->setProperty(kActivateOnShow, true);
  return true;
}

Wnd GetForegroundWindow() {
  const QWidget* active = QApplication::activeWindow();
  const WindowRecord* rec = active ? FindByWidget(active) : nullptr;
  // A toolkit window that is not a record's outer widget, such as a dialog of the toolkit's own,
  // gives 0.
  return rec && rec->outer == active ? rec->id : 0;
}

bool SetForegroundWindow(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->outer) return false;
  // For a child, the top-level window around it is the one raised and activated.
  QWidget* top = rec->outer->window();
  top->raise();
  top->activateWindow();
  return true;
}

bool ClientToScreen(Wnd wnd, Point* point) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client || !point) return false;
  // Goes by the place last given to the top-level window, so the answer is right straight after a
  // move and for hidden windows. ScreenToClient is the exact reverse.
  const QPoint p = WidgetToScreen(*rec->client, QPoint(point->x, point->y));
  *point = {p.x(), p.y()};
  return true;
}

bool ScreenToClient(Wnd wnd, Point* point) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client || !point) return false;
  const QPoint p = ScreenToWidget(*rec->client, QPoint(point->x, point->y));
  *point = {p.x(), p.y()};
  return true;
}

}  // namespace plat

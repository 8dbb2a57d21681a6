// Interception of toolkit input for the program's windows: mouse, wheel and
// key events become queued messages; close requests become WM_CLOSE.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "app.h"
#include "capture_target.h"
#include "plat/capture.h"
#include "key_table.h"
#include "owned_windows.h"
#include "plat/log.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "queue.h"
#include "window_table.h"

namespace plat::detail {
namespace {

std::uintptr_t MkState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  std::uintptr_t mk = 0;
  if (buttons & Qt::LeftButton) mk |= MK_LBUTTON;
  if (buttons & Qt::RightButton) mk |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) mk |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) mk |= MK_SHIFT;
  if (mods & Qt::ControlModifier) mk |= MK_CONTROL;
  return mk;
}

std::uint32_t ButtonMessage(Qt::MouseButton button, QEvent::Type type, bool dblClks) {
  int index = 0;  // left, right, middle
  if (button == Qt::RightButton)
    index = 1;
  else if (button == Qt::MiddleButton)
    index = 2;
  else if (button != Qt::LeftButton)
    return 0;
  const std::uint32_t down = WM_LBUTTONDOWN + static_cast<std::uint32_t>(index) * 3;
  switch (type) {
    case QEvent::MouseButtonPress: return down;
    case QEvent::MouseButtonRelease: return down + 1;
    case QEvent::MouseButtonDblClick: return dblClks ? down + 2 : down;
    default: return 0;
  }
}

Point ToPoint(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

bool IsControl(const WindowRecord& rec) { return rec.cls && rec.cls->makeWidget; }

// A native control's events are kept and handed back to the widget that
// received them when their message is dispatched.
std::uint32_t KeepForControl(const WindowRecord& rec, QObject* receiver, QEvent* e, const std::string& text) {
  if (!IsControl(rec)) return text.empty() ? 0 : KeepKeyText(text);
  return KeepInput(text, receiver, e->clone());
}

bool QueueMouse(WindowRecord& rec, QObject* obj, QMouseEvent* e) {
  std::uint32_t message = WM_MOUSEMOVE;
  if (e->type() != QEvent::MouseMove) {
    const bool dblClks = rec.cls && (rec.cls->style & CS_DBLCLKS);
    message = ButtonMessage(e->button(), e->type(), dblClks);
    if (!message) return true;
  }
  Point client = ToPoint(e->position());
  if (auto* inner = qobject_cast<QWidget*>(obj); inner && inner != rec.client && rec.client) {
    const QPoint p = inner->mapTo(rec.client, QPoint(client.x, client.y));
    client = {p.x(), p.y()};
  }
  const Point screen = ToPoint(e->globalPosition());
  NoteCursor(screen);
  const Wnd target = CaptureTarget(rec.id, &client);
  Msg m = MakeMsg(target, message, MkState(e->buttons(), e->modifiers()), MakeLParam(client.x, client.y), screen);
  m.cookie = target == rec.id ? KeepForControl(rec, obj, e, {}) : 0;
  Enqueue(m);
  return true;
}

// The pointer left a window of the program: wherever it went, the window
// hears of it, also when it went to no window of the program at all.
bool QueueLeave(WindowRecord& rec) {
  if (!rec.client) return false;
  const QPoint cursor = QCursor::pos();
  const QPoint client = rec.client->mapFromGlobal(cursor);
  Enqueue(MakeMsg(rec.id, WM_MOUSELEAVE, 0, MakeLParam(client.x(), client.y()), Point{cursor.x(), cursor.y()}));
  return false;
}

bool QueueWheel(WindowRecord& rec, QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  if (delta == 0) return true;
  const Point screen = ToPoint(e->globalPosition());
  const std::uintptr_t wParam =
      MkState(e->buttons(), e->modifiers()) | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta)) << 16);
  Enqueue(MakeMsg(rec.id, WM_MOUSEWHEEL, wParam, MakeLParam(screen.x, screen.y), screen));
  return true;
}

bool QueueKey(WindowRecord& rec, QObject* obj, QKeyEvent* e) {
  const int vk = VirtualKeyFromQt(e->key(), e->modifiers());
  const bool press = e->type() == QEvent::KeyPress;
  if (vk == 0) {
    // A character whose key has no key number (one of the keyboard layout's
    // own) goes to a control as text, and to a window of the program as its
    // character alone.
    if (!press || IsControl(rec) || e->text().isEmpty()) return false;
    const QPoint cursor = QCursor::pos();
    for (const char32_t code : e->text().toUcs4())
      if (code >= 32 && code != 127)
        Enqueue(MakeMsg(rec.id, WM_CHAR, static_cast<std::uintptr_t>(code), 1, Point{cursor.x(), cursor.y()}));
    return true;
  }
  SetKeyDown(vk, press);
  const bool alt = e->modifiers() & Qt::AltModifier;
  std::uint32_t message = press ? WM_KEYDOWN : WM_KEYUP;
  if (alt && vk != VK_MENU) message = press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  std::intptr_t lParam = 1 | static_cast<std::intptr_t>((e->nativeScanCode() & 0xFF) << 16);
  if (press && e->isAutoRepeat()) lParam |= 1L << 30;
  if (!press) lParam |= (1L << 30) | (1L << 31);
  const QPoint cursor = QCursor::pos();
  Msg m = MakeMsg(rec.id, message, static_cast<std::uintptr_t>(vk), lParam, Point{cursor.x(), cursor.y()});
  m.cookie = KeepForControl(rec, obj, e, press ? e->text().toStdString() : std::string());
  Enqueue(m);
  return true;
}

// Escape that closes a menu opened from the frame's bar leaves the keyboard
// with the bar, in its keyboard mode, or with the frame itself, and neither
// takes a shortcut: a key typed with Ctrl then is the frame's, as it is with
// the drawing window holding the keyboard, and the bar lets it go.
bool ShortcutPastFrame(QWidget& receiver, QKeyEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier) && e->key() != Qt::Key_Control) return false;
  WindowRecord* frame = FindByWidget(receiver.window());
  if (!frame || frame->destroying || frame->kind != WindowKind::Frame || frame->outer != receiver.window()) return false;
  if (qobject_cast<QMenuBar*>(&receiver) && receiver.hasFocus()) receiver.clearFocus();
  return QueueKey(*frame, &receiver, e);
}

// A key pressed in a pop-up menu belongs to the menu (Escape closing it,
// Enter choosing an entry): its release, which reaches the window below once
// the menu has gone, is not passed on, or a dialog would take an Escape it
// never saw pressed as its own and close.
std::set<int> gMenuKeys;

bool ReleaseOfMenuKey(QObject* obj, QKeyEvent* e) {
  const int vk = VirtualKeyFromQt(e->key(), e->modifiers());
  if (vk == 0 || e->isAutoRepeat()) return false;
  const bool inMenu = qobject_cast<QMenu*>(obj) != nullptr;
  if (e->type() == QEvent::KeyPress) {
    if (inMenu) gMenuKeys.insert(vk);
    return false;
  }
  return gMenuKeys.erase(vk) != 0 && !inMenu;
}

// The trace's name of a receiver: the program's window (handle and class),
// or the toolkit's own widget.
std::string Described(const QObject* obj) {
  if (const WindowRecord* rec = FindByWidget(obj); rec && rec->cls)
    return "window " + std::to_string(rec->id) + " (" + rec->cls->name + ")";
  return std::string("toolkit ") + (obj ? obj->metaObject()->className() : "nothing");
}

std::string HeldKeys(Qt::KeyboardModifiers mods) {
  std::string held = "held";
  for (const auto& [vk, name, mod] : {std::tuple{VK_CONTROL, " Ctrl", Qt::ControlModifier},
                                       std::tuple{VK_MENU, " Alt", Qt::AltModifier},
                                       std::tuple{VK_SHIFT, " Shift", Qt::ShiftModifier}}) {
    if (mods & mod) held += name;
    if (KeyDown(vk) != bool(mods & mod)) held += std::string(" (layer:") + name + (KeyDown(vk) ? " down)" : " up)");
  }
  return held == "held" ? "held none" : held;
}

void TraceKey(const QObject* obj, const QKeyEvent* e, const char* outcome) {
  if (!InputTrace()) return;
  TraceInput(std::string(e->type() == QEvent::KeyPress ? "press" : "release") + " key " +
             std::to_string(VirtualKeyFromQt(e->key(), e->modifiers())) + (e->isAutoRepeat() ? " (repeat)" : "") +
             " at " + Described(obj) + ", " + HeldKeys(e->modifiers()) + ": " + outcome);
}

void TraceFocus(const QObject* obj, QEvent::Type type) {
  if (!InputTrace() || !obj->isWidgetType()) return;
  TraceInput(std::string(type == QEvent::FocusIn ? "focus to " : "focus leaves ") + Described(obj));
}

// A press given to any widget: Ctrl's own starts a Ctrl press, another key's
// or a button's while Ctrl is held makes it part of a shortcut or Ctrl+click.
void NotePress(Qt::KeyboardModifiers mods, bool ctrlKey, bool autoRepeat, int key) {
  if (ctrlKey) {
    if (!autoRepeat) NoteCtrlPress();
    return;
  }
  const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta;
  if (!modifier && key != Qt::Key_unknown && (KeyDown(VK_CONTROL) || (mods & Qt::ControlModifier))) NotePressWithCtrl();
}

// Shift, Ctrl or Alt let go where the program never heard of it (a box took
// the keyboard while the window system was still showing it): the next key
// or button event, which comes with the modifiers really held, says it is up.
void ForgetModifiersLetGoUnseen(Qt::KeyboardModifiers mods, int vk) {
  if (!EventModifiersTold()) return;
  for (const auto& [key, mod] : {std::pair{VK_SHIFT, Qt::ShiftModifier}, std::pair{VK_CONTROL, Qt::ControlModifier},
                                 std::pair{VK_MENU, Qt::AltModifier}})
    if (key != vk && KeyDown(key) && !(mods & mod)) {
      SetKeyDown(key, false);
      if (InputTrace()) TraceInput("key " + std::to_string(key) + " was let go unseen: it is up");
    }
}

// Which keys are held, from every key the program is given, whichever
// widget it goes to: a key released over a menu or a toolkit dialog is up
// for the program's windows too.
void NoteKey(const QKeyEvent* e) {
  const int vk = VirtualKeyFromQt(e->key(), e->modifiers());
  ForgetModifiersLetGoUnseen(e->modifiers(), vk);
  if (e->type() == QEvent::KeyPress) NotePress(e->modifiers(), vk == VK_CONTROL, e->isAutoRepeat(), e->key());
  if (vk != 0 && !(e->type() == QEvent::KeyRelease && e->isAutoRepeat())) SetKeyDown(vk, e->type() == QEvent::KeyPress);
}

// The window system may go on giving keys to a window the program has hidden
// (a progress box shown and hidden at once, before the window manager had
// moved the keyboard to it): they belong to the nearest shown owner, to the
// widget of it that last took the keyboard.
QWidget* KeyboardOfShownOwner(QObject* obj) {
  auto* widget = qobject_cast<QWidget*>(obj);
  if (!widget || widget->window()->isVisible()) return nullptr;
  const WindowRecord* hidden = FindByWidget(widget->window());
  for (Wnd owner = hidden ? hidden->parent : 0; owner;) {
    const WindowRecord* rec = Find(owner);
    if (!rec || !rec->outer) return nullptr;
    QWidget* top = rec->outer->window();
    if (top->isVisible()) {
      QWidget* focus = top->focusWidget();
      return focus && focus->isVisible() ? focus : top;
    }
    owner = rec->parent;
  }
  return nullptr;
}

class InputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Leave:
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        TraceFocus(obj, event->type());
        return false;
      case QEvent::ApplicationStateChange:
        // Keys released while another program has the keyboard are never
        // heard of: none is held when the keyboard comes back.
        if (obj == QCoreApplication::instance() && QGuiApplication::applicationState() != Qt::ApplicationActive) {
          ForgetKeysDown();
          TraceInput("the program lost the keyboard: no key is held");
        }
        return false;
      case QEvent::Show:
        // A modal window of the toolkit's own (a file, colour or printer
        // dialog, a plain message box) takes every press: a capture held
        // would keep them from it.
        if (const auto* widget = qobject_cast<QWidget*>(obj); widget && widget->isWindow() && widget->isModal())
          if (const Wnd holder = GetCapture()) CancelCaptureInside(holder);
        return false;
      case QEvent::Close: {
        WindowRecord* rec = FindByWidget(obj);
        if (!rec || rec->outer != obj || rec->destroying) return false;
        event->ignore();
        PostMessage(rec->id, WM_CLOSE, 0, 0);  // the program decides
        return true;
      }
      default:
        return false;
    }
    if (Redelivering()) return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      ForgetModifiersLetGoUnseen(static_cast<QMouseEvent*>(event)->modifiers(), 0);
      NotePress(static_cast<QMouseEvent*>(event)->modifiers(), false, false, 0);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      NoteKey(static_cast<QKeyEvent*>(event));
      return FilterKey(obj, static_cast<QKeyEvent*>(event));
    }
    WindowRecord* rec = Intercepted(obj);
    if (!rec) return false;
    if (event->type() == QEvent::Leave) return !IsControl(*rec) && obj == rec->client && QueueLeave(*rec);
    // A disabled window takes no input: a press on it brings forward the
    // modal dialog that disabled it.
    if (const auto* widget = qobject_cast<QWidget*>(obj); widget && !widget->isEnabled()) {
      if (event->type() == QEvent::MouseButtonPress) BringOwnedWindowForward(*widget->window());
      return true;
    }
    if (event->type() == QEvent::Wheel) return IsControl(*rec) ? false : QueueWheel(*rec, static_cast<QWheelEvent*>(event));
    return QueueMouse(*rec, obj, static_cast<QMouseEvent*>(event));
  }

 private:
  // The program's window whose input the event is; none for the toolkit's
  // own widgets and the MDI client, whose input the toolkit runs.
  static WindowRecord* Intercepted(QObject* obj) {
    WindowRecord* rec = FindByWidget(obj);
    if (!rec || rec->destroying) return nullptr;
    // Inner parts of a control (a list's viewport) are tagged with its handle.
    if (rec->client != obj && !IsControl(*rec)) return nullptr;
    return rec->kind == WindowKind::MdiClient ? nullptr : rec;
  }

  static bool FilterKey(QObject* obj, QKeyEvent* e) {
    if (ReleaseOfMenuKey(obj, e)) {
      TraceKey(obj, e, "kept from the window below (its press was a menu's)");
      return true;
    }
    if (QWidget* holder = KeyboardOfShownOwner(obj)) {
      TraceKey(obj, e, "passed on to its owner (the window is hidden)");
      holder->window()->activateWindow();
      QKeyEvent passed(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
      QCoreApplication::sendEvent(holder, &passed);
      return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(obj);
        widget && (qobject_cast<QMenuBar*>(obj) || widget == widget->window()) && ShortcutPastFrame(*widget, e)) {
      TraceKey(obj, e, "queued for the frame");
      return true;
    }
    WindowRecord* rec = Intercepted(obj);
    if (!rec) {
      TraceKey(obj, e, "left to the toolkit");
      return false;
    }
    if (const auto* widget = qobject_cast<QWidget*>(obj); widget && !widget->isEnabled()) {
      TraceKey(obj, e, "dropped (the window is disabled)");
      return true;
    }
    const bool queued = QueueKey(*rec, obj, e);
    TraceKey(obj, e, queued ? "queued" : "left to the toolkit");
    return queued;
  }
};

}  // namespace

void InstallInputFilter() {
  static InputFilter* filter = nullptr;
  if (filter || !QCoreApplication::instance()) return;
  filter = new InputFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace plat::detail

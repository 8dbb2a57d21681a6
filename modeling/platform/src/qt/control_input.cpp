// Re-delivery of queued keys and clicks to the native controls.
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <memory>

#include "controls.h"
#include "key_table.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "queue.h"
#include "window_table.h"

namespace plat::detail {
namespace {

bool IsKeyMessage(std::uint32_t m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

bool IsEdit(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }

Qt::KeyboardModifiers CurrentModifiers() {
  Qt::KeyboardModifiers mods;
  if (AsyncKeyState(VK_SHIFT) & 0x8000) mods |= Qt::ShiftModifier;
  if (AsyncKeyState(VK_CONTROL) & 0x8000) mods |= Qt::ControlModifier;
  if (AsyncKeyState(VK_MENU) & 0x8000) mods |= Qt::AltModifier;
  return mods;
}

std::unique_ptr<QEvent> RebuildKey(std::uint32_t message, std::uintptr_t wParam) {
  const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const int key = QtKeyFromVirtualKey(static_cast<int>(wParam & 0xFF));
  if (key == 0) return nullptr;
  return std::make_unique<QKeyEvent>(press ? QEvent::KeyPress : QEvent::KeyRelease, key, CurrentModifiers());
}

std::unique_ptr<QEvent> RebuildMouse(QWidget* target, QWidget* control, std::uint32_t message, std::uintptr_t mk,
                                     std::intptr_t lParam) {
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  const std::uint32_t index = message == WM_MOUSEMOVE ? 0 : (message - WM_LBUTTONDOWN) / 3;
  const std::uint32_t step = message == WM_MOUSEMOVE ? 0 : (message - WM_LBUTTONDOWN) % 3;
  if (message != WM_MOUSEMOVE) {
    button = index == 0 ? Qt::LeftButton : index == 1 ? Qt::RightButton : Qt::MiddleButton;
    type = step == 0 ? QEvent::MouseButtonPress : step == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
  }
  Qt::MouseButtons buttons;
  if (mk & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (mk & MK_RBUTTON) buttons |= Qt::RightButton;
  if (mk & MK_MBUTTON) buttons |= Qt::MiddleButton;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
  if (type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(button);
  Qt::KeyboardModifiers mods;
  if (mk & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (mk & MK_CONTROL) mods |= Qt::ControlModifier;
  const QPointF local = QPointF(target->mapFrom(control, QPoint(PointX(lParam), PointY(lParam))));
  return std::make_unique<QMouseEvent>(type, local, QPointF(target->mapToGlobal(local.toPoint())), button, buttons,
                                       mods);
}

// Keys whose meaning in an edit control comes with their character message.
bool TypedAsCharacter(const QWidget* w, int key) {
  return IsEdit(w) && (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                       key == Qt::Key_Backtab);
}

}  // namespace

bool IsInputMessage(std::uint32_t message) {
  return IsKeyMessage(message) || (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK);
}

std::intptr_t ControlInput(Wnd wnd, QWidget* w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
    NotifyParentOfPress(wnd, w, message, lParam);
  QObject* receiver = nullptr;
  QEvent* event = nullptr;
  std::unique_ptr<QEvent> rebuilt;
  KeptInput* kept = DispatchedInput();
  if (kept && kept->event && kept->receiver && WidgetHandle(kept->receiver) == wnd) {
    receiver = kept->receiver;
    event = kept->event.get();
  } else if (IsKeyMessage(message)) {
    rebuilt = RebuildKey(message, wParam);
    receiver = w;
  } else {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    QWidget* target = area ? area->viewport() : w;
    rebuilt = RebuildMouse(target, w, message, wParam, lParam);
    receiver = target;
  }
  if (rebuilt) event = rebuilt.get();
  if (!event || !receiver) return 0;
  if (!TabInputAllowed(wnd, w, event)) return 0;
  if (auto* key = dynamic_cast<QKeyEvent*>(event); key && IsEdit(w)) {
    if (TypedAsCharacter(w, key->key())) return 0;
    // The character message types the text; the key only edits and moves.
    QKeyEvent bare(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count());
    Redeliver(receiver, &bare);
    return 0;
  }
  Redeliver(receiver, event);
  return 0;
}

}  // namespace plat::detail

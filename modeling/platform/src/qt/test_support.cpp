// Test helpers: a fixed application and synthetic input.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "app.h"
#include "key_table.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "queue.h"
#include "window_table.h"

namespace plat::test {
namespace {

QWidget* ClientOf(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  return rec ? rec->client.data() : nullptr;
}

Qt::KeyboardModifiers Modifiers(std::uintptr_t mk) {
  Qt::KeyboardModifiers mods;
  if (mk & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (mk & MK_CONTROL) mods |= Qt::ControlModifier;
  return mods;
}

Qt::MouseButtons Buttons(std::uintptr_t mk) {
  Qt::MouseButtons b;
  if (mk & MK_LBUTTON) b |= Qt::LeftButton;
  if (mk & MK_RBUTTON) b |= Qt::RightButton;
  if (mk & MK_MBUTTON) b |= Qt::MiddleButton;
  return b;
}

}  // namespace

void ToolkitWarning(const std::string& text) { qWarning("%s", text.c_str()); }

// The platform is chosen through the environment, which Qt reads when the application is created.
// An application that already exists keeps its platform, so a request for gl succeeds only if that
// one is xcb.
bool EnsureApplication(bool gl) {
  if (!QCoreApplication::instance()) {
    if (gl) {
      // Without a display the xcb plug-in would end the process, so this is reported as a failure
      // instead.
      if (!std::getenv("DISPLAY")) return false;
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
  }
  return detail::EnsureApplicationForWindows() && (!gl || QGuiApplication::platformName() == "xcb");
}

// Runs the message loop until pred holds and returns its last result. pred is tested once before
// any message and again after each one. The clock is read between messages, so a slow handler can
// overrun the time-out.
bool RunUntil(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // A watchdog timer keeps GetMessage from waiting past the time-out.
  const std::uint32_t watchdog = SetTimer(0, 0, 10, nullptr);
  bool ok = pred();
  while (!ok && clock.elapsed() < timeoutMs) {
    Msg msg;
    // A false result ends the loop early, with pred still unmet.
    if (!GetMessage(msg)) break;
    TranslateMessage(msg);
    DispatchMessage(msg);
    ok = pred();
  }
  KillTimer(0, watchdog);
  return ok;
}

// Sends the press straight to the client widget, so its handlers have run when this returns. The
// event carries no modifiers, even while a test holds Ctrl through an earlier Key call;
// KeyWithModifiers puts Ctrl into the event itself.
void Key(Wnd wnd, int vk, const std::string& text, bool autoRepeat) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  QKeyEvent e(QEvent::KeyPress, detail::QtKeyFromVirtualKey(vk), Qt::NoModifier, QString::fromStdString(text),
              autoRepeat);
  QApplication::sendEvent(w, &e);
}

void KeyUp(Wnd wnd, int vk) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  QKeyEvent e(QEvent::KeyRelease, detail::QtKeyFromVirtualKey(vk), Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
    // The toolkit keeps the modifiers of the last key press, which for a
    // modifier key is that modifier: a press without a key number (queued as
    // nothing) leaves none held.
    QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(w, &none);
  }
}

void ModifiersComeWithEvents(int told) { detail::SetEventModifiersTold(told); }

void KeyWithModifiers(Wnd wnd, int vk, bool press, bool ctrl) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, detail::QtKeyFromVirtualKey(vk),
              ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Plays a whole Ctrl shortcut on the frame or on its menu bar, and not on the client widget as the
// other key helpers do. It does nothing when the outer widget is not a QMainWindow.
void CtrlKeyOnFrame(Wnd frame, int vk, bool onMenuBar) {
  const detail::WindowRecord* rec = detail::Find(frame);
  auto* main = rec ? qobject_cast<QMainWindow*>(rec->outer.data()) : nullptr;
  QWidget* receiver = main && onMenuBar ? static_cast<QWidget*>(main->menuBar()) : main;
  if (!receiver) return;
  if (onMenuBar) receiver->setFocus(Qt::MenuBarFocusReason);
  const int control = Qt::Key_Control, key = detail::QtKeyFromVirtualKey(vk);
  // The key goes down and up while Ctrl is held, and all four events carry the Ctrl modifier.
  for (const auto& [type, code] : {std::pair{QEvent::KeyPress, control}, std::pair{QEvent::KeyPress, key},
                                   std::pair{QEvent::KeyRelease, key}, std::pair{QEvent::KeyRelease, control}}) {
    QKeyEvent e(type, code, Qt::ControlModifier);
    QApplication::sendEvent(receiver, &e);
  }
  // As after KeyUp: the toolkit holds no modifier once Ctrl is let go.
  QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
  QApplication::sendEvent(receiver, &none);
}

// Builds the Qt event that belongs to a mouse message and delivers it at once. A message outside
// the switch, WM_MOUSEMOVE among them, becomes a move without a button.
void Mouse(Wnd wnd, std::uint32_t message, Point client, std::uintptr_t mk) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  switch (message) {
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case WM_MBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
    case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    default: break;
  }
  const QPointF local(client.x, client.y);
  // mk gives the buttons held at the time of the event. Qt counts a button as held during its own
  // press but not during its release, so WM_LBUTTONDOWN goes with MK_LBUTTON and WM_LBUTTONUP
  // without it.
  QMouseEvent e(type, local, w->mapToGlobal(local), button, Buttons(mk), Modifiers(mk));
  QApplication::sendEvent(w, &e);
}

std::int64_t WindowIconKey(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || !rec->outer) return 0;
  const QIcon icon = rec->outer->windowIcon();
  // The key serves to compare icons: it stays the same as long as the window keeps the same icon.
  // Zero means no icon or no window.
  return icon.isNull() ? 0 : icon.cacheKey();
}

void Leave(Wnd wnd) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

void Wheel(Wnd wnd, Point client, int delta) {
  QWidget* w = ClientOf(wnd);
  if (!w) return;
  const QPointF local(client.x, client.y);
  // The turn goes in as an angle, where 120 is one notch of a usual wheel and positive values turn
  // away from the user. The pixel distance stays empty.
  QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

namespace {

// Finds the window whose native handle is the transient parent of the given one; 0 means that
// nothing keeps it above another.
Wnd KeptAboveOf(const QWindow* window) {
  if (!window || !window->transientParent()) return 0;
  // Only these kinds are stacked by their transient parent on X11.
  const Qt::WindowType type = window->type();
  if (type != Qt::Dialog && type != Qt::Tool && type != Qt::Sheet) return 0;
  for (Wnd other : detail::AllWindows()) {
    const detail::WindowRecord* owner = detail::Find(other);
    if (owner && owner->outer && owner->outer->isWindow() && owner->outer->windowHandle() == window->transientParent())
      return other;
  }
  return 0;
}

}  // namespace

// The native window has to exist before its transient parent can be read, so asking may create it.
Wnd KeptAbove(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  // The owner is named when the native window is made.
  if (rec && rec->outer && rec->outer->isWindow()) rec->outer->winId();
  return KeptAboveOf(rec && rec->outer ? rec->outer->windowHandle() : nullptr);
}

bool AsksForFrame(Wnd wnd) {
  const detail::WindowRecord* rec = detail::Find(wnd);
  // Reads the flags asked of the toolkit, not what a window manager draws. Child windows and
  // unknown ids give false.
  return rec && rec->outer && rec->outer->isWindow() && !rec->outer->windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool ShownWithoutActivating(Wnd wnd) {
  const detail::WindowRecord* rec = detail::Find(wnd);
  const QWindow* native = rec && rec->outer ? rec->outer->windowHandle() : nullptr;
  // Qt sets this property on the native window from the widget's attribute, so the answer is false
  // until that window has been made.
  return native && native->property("_q_showWithoutActivating").toBool();
}

void CloseBox(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || !rec->outer) return;
  QCloseEvent e;
  // Runs the widget's close handling alone. Unlike QWidget::close, sending the event does not hide
  // the window, so what happens next is up to the handler.
  QApplication::sendEvent(rec->outer, &e);
}

void UserPlaceWindow(Wnd wnd, Rect rect) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || !rec->outer) return;
  QWidget* w = rec->outer;
  const QPoint frame = w->geometry().topLeft() - w->pos();  // the window manager's frame
  // The rectangle's corner places the frame, its size is that of the area inside. With a frame 4
  // wide and 24 high at the top, {100, 100, 300, 200} puts the inner area at 104, 124 with 200 by
  // 100.
  w->setGeometry(rect.left + frame.x(), rect.top + frame.y(), rect.right - rect.left, rect.bottom - rect.top);
}

void ProcessToolkitEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Objects given to deleteLater can stay pending after processEvents when no event loop is
  // running, so their deletion is forced here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Must be called before the message box opens, because the box then blocks its caller and just the
// timer can still reach it. keptAbove has to stay valid until the timer fires. Without a visible
// box that has the button, nothing is pressed.
void PressMessageBoxButtonLater(int id, int ms, Wnd* keptAbove) {
  QTimer::singleShot(ms, [id, keptAbove] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      // Read before the click, since the click may close the box and take its native window away.
      if (keptAbove) *keptAbove = KeptAboveOf(box->windowHandle());
      for (QAbstractButton* button : box->buttons()) {
        const auto standard = box->standardButton(button);
        const int answer = standard == QMessageBox::Ok       ? IDOK
                           : standard == QMessageBox::Cancel ? IDCANCEL
                           : standard == QMessageBox::Yes    ? IDYES
                           : standard == QMessageBox::No     ? IDNO
                                                             : 0;
        if (answer == id) {
          button->click();
          return;
        }
      }
    }
  });
}

// Describes the texts in child controls under top that have less room than they need. Visibility
// is judged relative to top, so the check also works while top itself is not shown.
std::vector<std::string> CutTexts(Wnd top) {
  std::vector<std::string> cut;
  const detail::WindowRecord* topRec = detail::Find(top);
  QWidget* topWidget = topRec ? topRec->outer.data() : nullptr;
  if (!topWidget) return cut;
  for (const Wnd wnd : detail::AllWindows()) {
    const detail::WindowRecord* rec = detail::Find(wnd);
    QWidget* w = rec && rec->kind == detail::WindowKind::Child ? rec->client.data() : nullptr;
    if (!w || w == topWidget || !topWidget->isAncestorOf(w) || !w->isVisibleTo(topWidget)) continue;
    QString text;
    int needed = 0;
    // A label with a picture, like a button with an icon further down, leaves text empty and is
    // passed over.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
      text = label->text();
      needed = label->sizeHint().width();
      // A text that wraps its words needs its longest word across and its
      // wrapped lines in its height.
      if (label->wordWrap()) {
        needed = 0;
        // Words cannot be broken, so the widest one sets the least width: with words of 30, 55 and
        // 20 pixels it is 55.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
          needed = std::max(needed, label->fontMetrics().horizontalAdvance(word));
      }
      // Its lines, one under the other, stand whole in its height too.
      const int tall = label->wordWrap() ? label->heightForWidth(w->width()) : label->sizeHint().height();
      if (!text.isEmpty() && tall > w->height()) {
        cut.push_back("\"" + text.toStdString() + "\" needs " + std::to_string(tall) + " of " +
                      std::to_string(w->height()) + " pixels in height");
        // A label too low is reported once and not measured for width as well.
        continue;
      }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      text = static_cast<QAbstractButton*>(w)->text();
      // The size hint includes the box or circle beside the text.
      needed = w->sizeHint().width();
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      text = box->title();
      // The title stands between short stretches of the frame at both ends.
      needed = box->fontMetrics().horizontalAdvance(text) + 2 * box->fontMetrics().averageCharWidth();
    } else if (auto* button = qobject_cast<QPushButton*>(w); button && button->icon().isNull()) {
      text = button->text();
      QString shown = text;
      // The ampersand marks the shortcut letter and is not drawn, so "&Close" is measured as
      // "Close".
      shown.remove(QLatin1Char('&'));
      needed = button->fontMetrics().horizontalAdvance(shown) + 4;
    }
    // An exact fit passes: a need of 64 is fine in 64 pixels and reported in 63.
    if (text.isEmpty() || needed <= w->width()) continue;
    cut.push_back("\"" + text.toStdString() + "\" needs " + std::to_string(needed) + " of " +
                  std::to_string(w->width()) + " pixels");
  }
  return cut;
}

}  // namespace plat::test

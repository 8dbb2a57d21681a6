// The trackbar, scroll bar and tab controls.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include <cstring>

#include "controls.h"
#include "key_table.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat::detail {
namespace {

// Posted by a tab control to itself when the user changed the tab, so that
// TCN_SELCHANGE is sent from the pump and not from inside the toolkit's signal.
constexpr std::uint32_t kTabChangedNotice = 0x8010;

}  // namespace

// Turns the user's actions on a slider into WM_VSCROLL or WM_HSCROLL messages posted to receiver.
// It listens to actions and not to value changes, so a position set with setValue sends nothing
// back to the program that set it.
void WatchScrollActions(QAbstractSlider* slider, Wnd receiver, Wnd control, bool vertical, bool programMoves) {
  const std::uint32_t message = vertical ? WM_VSCROLL : WM_HSCROLL;
  const auto post = [=](std::uint16_t code, int position) {
    // Checked at the moment of posting, because the connection can outlive the window; with no
    // control id the receiver itself is checked. The position shares wParam with the code and
    // keeps 16 bits, so 300 arrives as 300 but 70000 as 4464.
    if (receiver && IsWindow(control ? control : receiver))
      PostMessage(receiver, message, code | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(position)) << 16),
                  control);
  };
  // Qt emits this signal after it has moved sliderPosition but before it has taken that over as
  // the value. Writing value() back below therefore cancels the step: a bar at 40 with step 1
  // stands at 41 here, returns to 40, and the receiver gets SB_LINEDOWN.
  QObject::connect(slider, &QAbstractSlider::actionTriggered, [=](int action) {
    std::uint16_t code = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      // A drag carries its position and returns before the reset below, so the thumb follows the
      // pointer even with programMoves set.
      case QAbstractSlider::SliderMove: post(SB_THUMBTRACK, slider->sliderPosition()); return;
      default: return;
    }
    // A scroll bar moves only when the program sets its position.
    if (programMoves) slider->setSliderPosition(slider->value());
    post(code, 0);
  });
  // The end of a drag gives the final position first and then the closing code.
  QObject::connect(slider, &QAbstractSlider::sliderReleased, [=] {
    post(SB_THUMBPOSITION, slider->sliderPosition());
    post(SB_ENDSCROLL, 0);
  });
}

namespace {

QWidget* MakeTrackbar(WindowRecord& rec, QWidget* parent, const QString&) {
  const bool vertical = rec.style & TBS_VERT;
  auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  // Qt puts the minimum of a vertical slider at the bottom unless its appearance is inverted.
  if (vertical) slider->setInvertedAppearance(true);  // the first position at the top
  // The order matters: TBS_NOTICKS wins over TBS_BOTH, and TBS_BOTH over TBS_TOP. With none of
  // them the ticks stand below, or on the right of a vertical bar.
  if (rec.style & TBS_NOTICKS)
    slider->setTickPosition(QSlider::NoTicks);
  else if (rec.style & TBS_BOTH)
    slider->setTickPosition(QSlider::TicksBothSides);
  else
    slider->setTickPosition((rec.style & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow);
  // Starting values, which hold until TBM_ messages change them.
  slider->setRange(0, 100);
  slider->setSingleStep(1);
  slider->setPageStep(20);
  // The trackbar moves by itself and the parent is told afterwards, hence false.
  WatchScrollActions(slider, rec.parent, rec.id, vertical, false);
  return slider;
}

QWidget* MakeScrollBar(WindowRecord& rec, QWidget* parent, const QString&) {
  const bool vertical = rec.style & SBS_VERT;
  auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  bar->setRange(0, 100);
  // Passing true leaves steps and pages to the program: the bar stays put until SBM_SETPOS answers
  // the posted message.
  WatchScrollActions(bar, rec.parent, rec.id, vertical, true);
  return bar;
}

QWidget* MakeTabControl(WindowRecord& rec, QWidget* parent, const QString&) {
  auto* tabs = new QTabBar(parent);
  tabs->setExpanding(false);
  const Wnd wnd = rec.id;
  // Captures the id and not the record, which may be gone when the signal comes. The signal is
  // also raised by changes the program makes, so TabControlProc blocks signals around its own.
  QObject::connect(tabs, &QTabBar::currentChanged, [wnd](int) { PostMessage(wnd, kTabChangedNotice, 0, 0); });
  return tabs;
}

std::intptr_t TrackbarProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const WindowRecord* rec = Find(wnd);
  auto* slider = rec ? qobject_cast<QSlider*>(rec->client.data()) : nullptr;
  // Without a slider behind the id the message gets the common control handling.
  if (!slider) return ControlProc(wnd, message, wParam, lParam);
  const int value = static_cast<int>(lParam);
  switch (message) {
    case TBM_GETPOS: return slider->value();
    // Qt bounds the value to the range, so 150 in a range of 0 to 100 becomes 100.
    case TBM_SETPOS: slider->setValue(value); return 0;
    case TBM_GETRANGEMIN: return slider->minimum();
    case TBM_GETRANGEMAX: return slider->maximum();
    // Either end pushes the other along when they would cross. From 0 to 100, a minimum of 150
    // gives 150 to 150, and a maximum of 300 after it gives 150 to 300.
    case TBM_SETRANGEMIN: slider->setMinimum(value); return 0;
    case TBM_SETRANGEMAX: slider->setMaximum(value); return 0;
    case TBM_GETLINESIZE: return slider->singleStep();
    case TBM_GETPAGESIZE: return slider->pageStep();
    case TBM_SETLINESIZE: {
      const int old = slider->singleStep();
      slider->setSingleStep(value);
      return old;
    }
    case TBM_SETPAGESIZE: {
      const int old = slider->pageStep();
      slider->setPageStep(value);
      return old;
    }
    default: return ControlProc(wnd, message, wParam, lParam);
  }
}

std::intptr_t ScrollBarProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const WindowRecord* rec = Find(wnd);
  auto* bar = rec ? qobject_cast<QScrollBar*>(rec->client.data()) : nullptr;
  if (!bar) return ControlProc(wnd, message, wParam, lParam);
  switch (message) {
    case SBM_GETPOS: return bar->value();
    case SBM_SETPOS: {
      const int old = bar->value();
      // This completes a step that WatchScrollActions had held back. The value is bounded to the
      // range, so the range has to be set first.
      bar->setValue(static_cast<int>(static_cast<std::intptr_t>(wParam)));
      return old;
    }
    case SBM_SETRANGEREDRAW:
      bar->setRange(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
      return 1;
    case SBM_GETRANGE:
      // Either pointer may be null when the caller wants just one end.
      if (wParam) *reinterpret_cast<int*>(wParam) = bar->minimum();
      if (lParam) *reinterpret_cast<int*>(lParam) = bar->maximum();
      return 1;
    default: return ControlProc(wnd, message, wParam, lParam);
  }
}

std::intptr_t TabControlProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const WindowRecord* rec = Find(wnd);
  auto* tabs = rec ? qobject_cast<QTabBar*>(rec->client.data()) : nullptr;
  if (!tabs) return ControlProc(wnd, message, wParam, lParam);
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const auto valid = [&](int i) { return i >= 0 && i < tabs->count(); };
  switch (message) {
    case kTabChangedNotice: {
      // The header lives on this stack frame, so the notification must be sent and not posted.
      // Nothing reads rec after the send, since the parent's handler may destroy the control.
      NotifyHeader header{wnd, static_cast<std::uintptr_t>(rec->childId), TCN_SELCHANGE};
      return SendMessage(rec->parent, WM_NOTIFY, header.id, reinterpret_cast<std::intptr_t>(&header));
    }
    case TCM_GETITEMCOUNT: return tabs->count();
    case TCM_INSERTITEM: {
      if (!lParam) return -1;
      // The first tab put into an empty bar becomes current, which would otherwise be announced as
      // a change by the user.
      const QSignalBlocker block(tabs);
      // An index outside the bar appends: with three tabs, both -1 and 9 become 3.
      const int at = index < 0 || index > tabs->count() ? tabs->count() : index;
      return tabs->insertTab(at, QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
    }
    case TCM_DELETEITEM: {
      if (!valid(index)) return 0;
      // Removing the current tab selects another one, and that must stay silent too.
      const QSignalBlocker block(tabs);
      tabs->removeTab(index);
      return 1;
    }
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TabItemText*>(lParam);
      if (!valid(index) || !item || !item->buffer || item->size <= 0) return 0;
      const QByteArray text = tabs->tabText(index).toUtf8();
      // One byte is kept for the terminator, so a buffer of 4 receives "Gen" from "General". Sizes
      // of zero or less were refused above, which keeps size - 1 from wrapping around.
      const auto n = std::min<std::size_t>(static_cast<std::size_t>(text.size()), static_cast<std::size_t>(item->size - 1));
      std::memcpy(item->buffer, text.constData(), n);
      item->buffer[n] = '\0';
      return 1;
    }
    case TCM_GETCURSEL: return tabs->currentIndex();
    case TCM_SETCURSEL: {
      if (!valid(index)) return -1;
      const int old = tabs->currentIndex();
      // A selection made by the program sends no TCN_SELCHANGE.
      const QSignalBlocker block(tabs);
      tabs->setCurrentIndex(index);
      return old;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<Rect*>(lParam);
      if (!r) return 0;
      const int bar = tabs->sizeHint().height();
      // A non-zero wParam turns a page area into the control's rectangle, zero does the reverse.
      // With a bar 24 high, {0, 0, 200, 100} becomes {2, 24, 198, 98}, and the other way leads
      // back to the same numbers.
      if (wParam) {
        *r = {r->left - 2, r->top - bar, r->right + 2, r->bottom + 2};
      } else {
        *r = {r->left + 2, r->top + bar, r->right - 2, r->bottom - 2};
      }
      return 0;
    }
    default: return ControlProc(wnd, message, wParam, lParam);
  }
}

// Asks the parent with TCN_SELCHANGING whether the tab may change; a non-zero answer refuses. No
// target, the same tab or no parent counts as allowed without asking.
bool AskTabChange(Wnd wnd, int from, int to) {
  if (to < 0 || to == from) return true;
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->parent) return true;
  NotifyHeader header{wnd, static_cast<std::uintptr_t>(rec->childId), TCN_SELCHANGING};
  return SendMessage(rec->parent, WM_NOTIFY, header.id, reinterpret_cast<std::intptr_t>(&header)) == 0;
}

}  // namespace

// Tells whether an input event may go on to the tab bar. The parent hears of a key press before
// the change of tab it may cause; widgets that are not tab bars pass at once.
bool TabInputAllowed(Wnd wnd, QWidget* w, const QEvent* event) {
  auto* tabs = qobject_cast<QTabBar*>(w);
  if (!tabs) return true;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (const WindowRecord* rec = Find(wnd); rec && rec->parent) {
      TabKeyDown notice;
      notice.header = {wnd, static_cast<std::uintptr_t>(rec->childId), TCN_KEYDOWN};
      notice.virtualKey = static_cast<std::uint16_t>(VirtualKeyFromQt(key->key(), key->modifiers()));
      SendMessage(rec->parent, WM_NOTIFY, notice.header.id, reinterpret_cast<std::intptr_t>(&notice));
    }
    // The handler of TCN_KEYDOWN may have destroyed the control, so this check must come before
    // tabs is used again.
    if (!IsWindow(wnd)) return false;
    int to = -1;
    if (key->key() == Qt::Key_Left) to = tabs->currentIndex() - 1;
    if (key->key() == Qt::Key_Right) to = tabs->currentIndex() + 1;
    // Other keys leave to at -1, as does Left on the first tab, and AskTabChange lets these pass
    // unasked. Right on the last of three tabs gives 3, which the count check lets pass.
    return to >= tabs->count() || AskTabChange(wnd, tabs->currentIndex(), to);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return true;
    // A press beside the tabs gives -1 from tabAt and passes without a question.
    return AskTabChange(wnd, tabs->currentIndex(), tabs->tabAt(mouse->position().toPoint()));
  }
  return true;
}

void RegisterRangeAndTabClasses() {
  const std::tuple<const char*, WndProc, QWidget* (*)(WindowRecord&, QWidget*, const QString&)> classes[] = {
      {kTrackbarClass, TrackbarProc, MakeTrackbar},
      {kScrollBarClass, ScrollBarProc, MakeScrollBar},
      {kTabControlClass, TabControlProc, MakeTabControl}};
  // Each procedure expects the widget type its maker builds and hands over to ControlProc when it
  // finds another.
  for (const auto& [name, proc, make] : classes) {
    WindowClass cls{name, proc, 0, 0, 0, 0, 0};
    cls.makeWidget = make;
    AddClass(std::move(cls));
  }
}

}  // namespace plat::detail

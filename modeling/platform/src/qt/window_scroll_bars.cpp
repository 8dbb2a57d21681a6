// The scroll bars of windows made with WS_HSCROLL or WS_VSCROLL.
#include <QScrollBar>
#include <QSignalBlocker>

#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {
namespace {

// Null for an unknown window, for a window made without that bar, for a bar the toolkit has
// deleted (the QPointer clears itself) and for other codes such as SB_CTL. Callers need this one
// check.
QScrollBar* Bar(Wnd wnd, int bar) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return qobject_cast<QScrollBar*>(bar == SB_HORZ ? rec->hScroll.data() : rec->vScroll.data());
}

}  // namespace

bool SetScrollRange(Wnd wnd, int bar, int minPos, int maxPos) {
  QScrollBar* b = Bar(wnd, bar);
  if (!b || minPos > maxPos) return false;
  // A narrower range can push the current value to its edge; with signals blocked, listeners do
  // not take that for scrolling.
  const QSignalBlocker quiet(b);
  b->setRange(minPos, maxPos);
  return true;
}

int SetScrollPos(Wnd wnd, int bar, int pos) {
  QScrollBar* b = Bar(wnd, bar);
  if (!b) return -1;
  const int previous = b->value();
  // The program's own setting is no move of the user's.
  const QSignalBlocker quiet(b);
  // The toolkit clamps the value: in 0 to 100, asking for 150 leaves the bar at 100.
  b->setValue(pos);
  b->setSliderPosition(b->value());
  return previous;
}

int GetScrollPos(Wnd wnd, int bar) {
  const QScrollBar* b = Bar(wnd, bar);
  return b ? b->value() : -1;
}

bool EnableScrollBars(Wnd wnd, bool enable) {
  bool any = false;
  for (const int bar : {SB_HORZ, SB_VERT})
    if (QScrollBar* b = Bar(wnd, bar)) {
      b->setEnabled(enable);
      any = true;
    }
  return any;
}

bool IsScrollBarEnabled(Wnd wnd, int bar) {
  const QScrollBar* b = Bar(wnd, bar);
  return b && b->isEnabled();
}

}  // namespace plat

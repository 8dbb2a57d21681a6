// The window manager moves and sizes pop-up windows without asking, so the
// proposals the program could veto arrive only afterwards: the handler's
// answer is applied as a second change, which the program then knows of.
#include "popup_geometry.h"

#include <algorithm>

#include <QEvent>
#include <QObject>

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "window_table.h"

namespace plat::detail {
namespace {

int gPlacing = 0;  // depth of program placements under way

// The rectangle GetWindowRect reports for a top-level window.
Rect WindowRectOf(const QWidget& w) { return {w.x(), w.y(), w.x() + w.width(), w.y() + w.height()}; }

std::uintptr_t SizingEdge(const QRect& before, const QRect& after) {
  const bool left = before.left() != after.left(), top = before.top() != after.top();
  const bool right = before.right() != after.right();
  if (top) return left ? WMSZ_TOPLEFT : right ? WMSZ_TOPRIGHT : WMSZ_TOP;
  if (left) return after.height() != before.height() ? WMSZ_BOTTOMLEFT : WMSZ_LEFT;
  if (after.height() == before.height()) return WMSZ_RIGHT;
  return right ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM;
}

void UserChangedGeometry(WindowRecord& rec) {
  QWidget* w = rec.outer;
  const QRect before = rec.known;
  const QRect after = w->geometry();
  if (after == before) return;
  const Wnd wnd = rec.id;
  const Rect proposed = WindowRectOf(*w);
  Rect answer = proposed;
  rec.known = after;  // the messages below may place the window again
  if (after.size() != before.size())
    SendMessage(wnd, WM_SIZING, SizingEdge(before, after), reinterpret_cast<std::intptr_t>(&answer));
  else
    SendMessage(wnd, WM_MOVING, 0, reinterpret_cast<std::intptr_t>(&answer));
  WindowRecord* still = Find(wnd);
  if (!still || still->destroying || !still->outer) return;
  if (answer.left != proposed.left || answer.top != proposed.top || answer.right != proposed.right ||
      answer.bottom != proposed.bottom) {
    ProgramPlacement placing(*still);
    w->move(answer.left, answer.top);
    w->resize(std::max(answer.right - answer.left, 1), std::max(answer.bottom - answer.top, 1));
  }
  if (still->known.topLeft() != before.topLeft())
    PostMessage(wnd, WM_MOVE, 0, MakeLParam(still->known.left(), still->known.top()));
}

class PopupGeometryFilter : public QObject {
 public:
  PopupGeometryFilter(Wnd wnd, QObject* parent) : QObject(parent), wnd_(wnd) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override {
    if ((event->type() != QEvent::Move && event->type() != QEvent::Resize) || gPlacing) return false;
    WindowRecord* rec = Find(wnd_);
    if (rec && !rec->destroying && rec->outer == obj && !rec->outer->isMinimized()) UserChangedGeometry(*rec);
    return false;
  }

 private:
  Wnd wnd_;
};

}  // namespace

void WatchPopupGeometry(WindowRecord& rec) {
  if (!rec.outer) return;
  rec.known = rec.outer->geometry();
  rec.outer->installEventFilter(new PopupGeometryFilter(rec.id, rec.outer));
}

ProgramPlacement::ProgramPlacement(WindowRecord& rec) : rec_(rec) { ++gPlacing; }

ProgramPlacement::~ProgramPlacement() {
  --gPlacing;
  if (rec_.outer) rec_.known = rec_.outer->geometry();
}

}  // namespace plat::detail

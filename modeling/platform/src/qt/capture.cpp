// Mouse capture: the holder's widget grabs the mouse, and the input filter
// addresses mouse messages of other windows to the holder.
#include "plat/capture.h"

#include <QGuiApplication>

#include "capture_target.h"
#include "plat/win32_values.h"
#include "plat/pump.h"
#include "window_table.h"

namespace plat {
namespace {

Wnd gCapture = 0;

QWidget* WidgetOf(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || rec->destroying) return nullptr;
  return rec->client ? rec->client.data() : rec->outer.data();
}

}  // namespace

Wnd SetCapture(Wnd wnd) {
  QWidget* widget = WidgetOf(wnd);
  if (!widget) return 0;
  const Wnd previous = GetCapture();
  if (previous && previous != wnd)
    if (QWidget* old = WidgetOf(previous); old && QWidget::mouseGrabber() == old) old->releaseMouse();
  gCapture = wnd;
  // The off-screen platform of headless runs cannot grab; the filter still redirects.
  if (widget->isVisible() && QGuiApplication::platformName() != "offscreen") widget->grabMouse();
  return previous;
}

bool ReleaseCapture() {
  const Wnd holder = GetCapture();
  gCapture = 0;
  if (!holder) return false;
  if (QWidget* widget = WidgetOf(holder); widget && QWidget::mouseGrabber() == widget) widget->releaseMouse();
  return true;
}

Wnd GetCapture() {
  if (gCapture && !WidgetOf(gCapture)) gCapture = 0;
  return gCapture;
}

namespace detail {

Wnd CaptureTarget(Wnd receiver, Point* client) {
  const Wnd holder = GetCapture();
  if (!holder || holder == receiver) return receiver;
  QWidget* from = WidgetOf(receiver);
  QWidget* to = WidgetOf(holder);
  if (!to) return receiver;
  if (client && from) {
    const QPoint p = ScreenToWidget(*to, WidgetToScreen(*from, QPoint(client->x, client->y)));
    *client = {p.x(), p.y()};
  }
  return holder;
}

void CancelCaptureInside(Wnd window) {
  const Wnd holder = GetCapture();
  if (!holder || !window) return;
  bool inside = holder == window;
  for (const WindowRecord* r = Find(holder); !inside && r && r->kind != WindowKind::Frame &&
                                             r->kind != WindowKind::Popup && r->parent;
       r = Find(r->parent))
    inside = r->parent == window;
  if (!inside) return;
  SendMessage(holder, WM_CANCELMODE, 0, 0);
  if (GetCapture() == holder) ReleaseCapture();
}

}  // namespace detail
}  // namespace plat

// Update regions, device contexts on window surfaces, and WM_PAINT.
#include <map>

#include <QPainter>

#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "gdi_state.h"
#include "qt_rect.h"
#include "queue.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

// Holds the window behind each open surface dc. NewDc adds the entry; CloseSurfaceDc and ReleaseDC
// remove it, after which WindowFromDC answers 0 for that dc.
std::map<Dc, Wnd> gDcs;

Dc NewDc(Wnd wnd) {
  const Dc dc = NextDcId();
  gDcs[dc] = wnd;
  return dc;
}

void Repaint(WindowRecord& rec, const QRect& area) {
  // repaint() paints before it returns, where update() would wait for the event loop; a hidden
  // client is skipped.
  if (rec.client && rec.client->isVisible()) rec.client->repaint(area);
}

}  // namespace

Dc OpenSurfaceDc(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return 0;
  return NewDc(wnd);
}

void CloseSurfaceDc(Dc dc) {
  ForgetDc(dc);
  gDcs.erase(dc);
}

}  // namespace detail

using namespace detail;

// Sends nothing itself: it grows the update region and wakes the pump, and TakeNext makes up a
// WM_PAINT for as long as a visible window's region is not empty.
bool InvalidateRect(Wnd wnd, const Rect* rect, bool) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return false;
  const QRect all = rec->surface.rect();
  // The & binds before the ?:, so a given rectangle is clipped to the surface. On a 100 by 50
  // surface, {90, 40, 120, 60} adds the 10 by 10 square at (90, 40).
  rec->update += rect ? ToQRect(*rect) & all : all;
  WakePump();
  return true;
}

bool ValidateRect(Wnd wnd, const Rect* rect) {
  WindowRecord* rec = Find(wnd);
  if (!rec) return false;
  if (rect)
    rec->update -= ToQRect(*rect);
  else
    rec->update = QRegion();
  return true;
}

bool GetUpdateRect(Wnd wnd, Rect* rect) {
  WindowRecord* rec = Find(wnd);
  if (!rec) return false;
  const QRect b = rec->update.boundingRect();
  // QRect's right() is left + width - 1, so the exclusive edges are worked out from width and
  // height. An empty region gives four zeros.
  if (rect) *rect = {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  return !rec->update.isEmpty();
}

bool UpdateWindow(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec) return false;
  if (!rec->update.isEmpty()) SendMessage(wnd, WM_PAINT, 0, 0);
  return true;
}

bool InvalidateRectNow(Wnd wnd, const Rect* rect, bool erase) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return false;
  const QRect area = (rect ? ToQRect(*rect) : rec->surface.rect()) & rec->surface.rect();
  if (area.isEmpty()) return true;
  if (erase && rec->cls && rec->cls->bkColorRole > 0) {
    // A QImage takes one active painter at a time, so painting on the surface is ended before the
    // temporary painter fills the background.
    EndPaintingOn(&rec->surface);
    QPainter(&rec->surface).fillRect(area, SurfaceBackground(*rec));
  }
  rec->update += area;
  SendMessage(wnd, WM_PAINT, 0, 0);
  // A window that paints nothing for the message still shows the erase.
  Repaint(*rec, area);
  return true;
}

Dc GetDC(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return 0;
  return NewDc(wnd);
}

bool ReleaseDC(Wnd wnd, Dc dc) {
  auto it = gDcs.find(dc);
  if (it == gDcs.end() || it->second != wnd) return false;
  ForgetDc(dc);
  gDcs.erase(it);
  FlushSurface(wnd, nullptr);
  return true;
}

Dc BeginPaint(Wnd wnd, Rect* update) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return 0;
  const QRect b = rec->update.boundingRect();
  if (update) *update = {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  // Emptied before the handler draws: otherwise WM_PAINT would come again at once, while an area
  // invalidated during the painting still earns a new message.
  rec->update = QRegion();
  return NewDc(wnd);
}

bool EndPaint(Wnd wnd, Dc dc) { return ReleaseDC(wnd, dc); }

Wnd WindowFromDC(Dc dc) {
  auto it = gDcs.find(dc);
  return it == gDcs.end() ? 0 : it->second;
}

ImageView GetSurface(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return {};
  QImage& img = rec->surface;
  // The view borrows the surface's own pixels, so it holds good just as long as that image is
  // neither replaced nor resized.
  return {img.width(), img.height(), static_cast<int>(img.bytesPerLine()), img.bits()};
}

int WindowDpiX(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client) return 0;
  return rec->client->logicalDpiX();
}

void FlushSurface(Wnd wnd, const Rect* rect) {
  WindowRecord* rec = Find(wnd);
  if (!rec) return;
  Repaint(*rec, rect ? ToQRect(*rect) : rec->surface.rect());
}

}  // namespace plat

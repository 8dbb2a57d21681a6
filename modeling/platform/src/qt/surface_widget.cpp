/*
 * Shows a program-drawn window from an image kept in its WindowRecord, so a paint event merely
 * copies the exposed part. Showing, resizing and painting first go through EnsureSurface, which
 * replaces the image when the client size has changed. The widget holds a window id and looks the
 * record up each time, because the record may already be gone.
 */
#include "surface_widget.h"

#include <QPainter>
#include <QPaintEvent>

#include "gdi_state.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "window_table.h"

namespace plat::detail {

SurfaceWidget::SurfaceWidget(Wnd wnd, QWidget* parent) : QWidget(parent), wnd_(wnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  TagWidget(this, wnd);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  WindowRecord* rec = Find(wnd_);
  QPainter p(this);
  if (!rec) {
    p.fillRect(event->rect(), Qt::white);
    return;
  }
  EnsureSurface(*rec);
  EndPaintingOn(&rec->surface);
  p.drawImage(event->rect(), rec->surface, event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
  WindowRecord* rec = Find(wnd_);
  if (!rec || rec->destroying) return;
  EnsureSurface(*rec);
  PostMessage(wnd_, WM_SIZE, SIZE_RESTORED, MakeLParam(width(), height()));
}

void SurfaceWidget::showEvent(QShowEvent*) {
  if (WindowRecord* rec = Find(wnd_)) EnsureSurface(*rec);
}

QColor SurfaceBackground(const WindowRecord& rec) {
  // The role is stored plus one, so that zero can mean no background.
  if (!rec.cls || rec.cls->bkColorRole <= 0) return Qt::white;
  const std::uint32_t c = SysColor(rec.cls->bkColorRole - 1);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool EnsureSurface(WindowRecord& rec) {
  if (!rec.client) return false;
  const QSize size = rec.client->size().expandedTo(QSize(1, 1));
  if (rec.surface.size() == size) return true;
  QImage next(size, QImage::Format_RGB32);
  next.fill(SurfaceBackground(rec));
  QRegion fresh(0, 0, size.width(), size.height());
  const bool redrawAll = rec.cls && (rec.cls->style & (CS_HREDRAW | CS_VREDRAW));
  if (!rec.surface.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, rec.surface);
    // Growing from 100 by 50 to 120 by 50 adds just the new strip, 20 wide, to the update region.
    // With either redraw style the whole client area is added, though the old pixels are still
    // copied.
    if (!redrawAll) fresh -= QRegion(0, 0, rec.surface.width(), rec.surface.height());
  }
  // Painting on the old image must end before that image is replaced.
  EndPaintingOn(&rec.surface);
  rec.surface = std::move(next);
  rec.update = (rec.update + fresh) & QRegion(0, 0, size.width(), size.height());
  return true;
}

}  // namespace plat::detail

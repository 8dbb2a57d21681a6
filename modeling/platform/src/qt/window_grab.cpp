// Capturing a window with its controls as a bitmap of the drawing layer.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "plat/gdi.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {

namespace {

// Returns 0 when the picture is empty or cannot be converted. The view points into the local
// image, so its pixel pointer is good only until this returns.
std::int32_t PixmapBitmap(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return 0;
  ImageView view;
  view.width = image.width();
  view.height = image.height();
  view.stride = static_cast<int>(image.bytesPerLine());
  view.bits = image.bits();
  return CreateBitmapFromPixels(view);
}

}  // namespace

std::int32_t detail::GrabWidgetBitmap(QWidget* w) { return w ? PixmapBitmap(w->grab()) : 0; }

std::int32_t CaptureWindowImage(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  // A window already in DestroyWindow counts as gone, though its record is still in the table.
  if (!rec || rec->destroying || !rec->outer) return 0;
  return detail::GrabWidgetBitmap(rec->outer);
}

std::int32_t CaptureScreenImage(const Rect& rect) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || rect.IsEmpty()) return 0;
  // Window id 0 stands for the whole screen, and the rectangle counts from that screen's corner.
  return PixmapBitmap(screen->grabWindow(0, rect.left, rect.top, rect.Width(), rect.Height()));
}

}  // namespace plat

// Capturing a window with its controls as a bitmap of the drawing layer.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "plat/gdi.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {

std::int32_t detail::GrabWidgetBitmap(QWidget* w) {
  if (!w) return 0;
  QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return 0;
  ImageView view;
  view.width = image.width();
  view.height = image.height();
  view.stride = static_cast<int>(image.bytesPerLine());
  view.bits = image.bits();
  return CreateBitmapFromPixels(view);
}

std::int32_t CaptureWindowImage(Wnd wnd) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || rec->destroying || !rec->outer) return 0;
  return detail::GrabWidgetBitmap(rec->outer);
}

}  // namespace plat

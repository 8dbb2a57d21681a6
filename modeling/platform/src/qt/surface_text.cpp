// Text on window surfaces.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "plat/surface_text.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace {

QFont SansFont(int pixelHeight, bool bold) {
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setFamily("Sans Serif");
  // Qt accepts only pixel sizes above zero, so zero and negative heights become 1.
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setBold(bold);
  return font;
}

}  // namespace

Point SurfaceTextExtent(const char* text, int pixelHeight, bool bold) {
  if (!text) return {};
  const QFontMetrics metrics(SansFont(pixelHeight, bold));
  // The height is that of the font's line, the same for "a" and "Ag". The font is the one
  // DrawSurfaceText uses, so the measured width fits the drawn text.
  return {metrics.horizontalAdvance(QString::fromUtf8(text)), metrics.height()};
}

bool DrawSurfaceText(Wnd wnd, Point origin, Rect clip, const char* text, int pixelHeight, bool bold,
                     std::uint32_t rgb) {
  detail::WindowRecord* rec = detail::Find(wnd);
  if (!rec || !detail::EnsureSurface(*rec) || !text) return false;
  QPainter painter(&rec->surface);
  painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
  const QFont font = SansFont(pixelHeight, bold);
  painter.setFont(font);
  // Red is in bits 16 to 23 here, so 0xFF0000 is red; the top byte is ignored.
  painter.setPen(QColor::fromRgb(rgb));
  const QFontMetrics metrics(font);
  // Qt draws from the baseline while origin is the top left corner: with y at 10 and an ascent of
  // 12 the baseline lies at 22.
  painter.drawText(QPoint(origin.x, origin.y + metrics.ascent()), QString::fromUtf8(text));
  return true;
}

}  // namespace plat

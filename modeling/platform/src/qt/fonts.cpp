// Font families and glyph outlines from the toolkit's font database.
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>

#include "gdi_state.h"
#include "plat/font.h"

namespace plat {

std::vector<FontFamily> FontFamilies() {
  std::vector<FontFamily> out;
  for (const QString& family : QFontDatabase::families()) {
    QFont font(family);
    font.setPixelSize(12);
    const QRawFont raw = QRawFont::fromFont(font);
    out.push_back({family.toStdString(), raw.isValid() && !raw.fontTable("glyf").isEmpty()});
  }
  return out;
}

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }
GlyphPoint At(const QPointF& p, bool on) { return {Round(p.x()), Round(-p.y()), on}; }

}  // namespace

bool OutlineGlyph(const FontSpec& spec, char32_t ch, GlyphOutline* out) {
  if (!out) return false;
  *out = {};
  QFont font = detail::MakeQFont(spec);
  font.setStyleStrategy(QFont::PreferOutline);
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return false;
  const QString text = QString::fromUcs4(&ch, 1);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  if (glyphs.size() != 1) return false;
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  out->advance = advances.isEmpty() ? 0 : Round(advances[0].x());
  const QPainterPath path = raw.pathForGlyph(glyphs[0]);
  std::vector<GlyphPoint>* contour = nullptr;
  QPointF start, last;
  auto close = [&] {
    if (!contour) return;
    // The closing line back to the start is the repeated start point.
    if (contour->size() > 1) {
      const GlyphPoint s = At(start, true);
      const GlyphPoint& e = contour->back();
      if (e.onCurve && e.x == s.x && e.y == s.y) contour->pop_back();
    }
    if (contour->empty()) {
      out->contours.pop_back();
    } else {
      contour->push_back(At(start, true));
    }
    contour = nullptr;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        close();
        out->contours.emplace_back();
        contour = &out->contours.back();
        start = last = QPointF(e.x, e.y);
        break;
      case QPainterPath::LineToElement:
        if (contour) contour->push_back(At(QPointF(e.x, e.y), true));
        last = QPointF(e.x, e.y);
        break;
      case QPainterPath::CurveToElement: {
        if (!contour || i + 2 >= path.elementCount()) return false;
        const QPointF c1(e.x, e.y);
        const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
        // Outlines made of quadratics come back degree-elevated: the one
        // control point is p0 + 1.5 (c1 - p0).
        const QPointF q = last + 1.5 * (c1 - last);
        contour->push_back(At(q, false));
        contour->push_back(At(end, true));
        last = end;
        i += 2;
        break;
      }
      default: break;
    }
  }
  close();
  return true;
}

}  // namespace plat

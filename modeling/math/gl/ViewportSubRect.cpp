#include "math/gl/ViewportSubRect.h"

namespace {

double Fraction(double part, double span) { return span != 0.0 ? part / span : 0.0; }

}  // namespace

ClippedSubRect GL_ClipSubRect(int x0, int y0, int x1, int y1, int w, int h) {
  ClippedSubRect r;
  const int x0c = x0 < 0 ? 0 : x0;
  const int y0c = y0 < 0 ? 0 : y0;
  if (x0c > w || y0c > h || x1 < 0 || x1 < x0c || y1 < 0 || y1 < y0c) return r;
  const int x1c = x1 >= w ? w - 1 : x1;
  const int y1c = y1 >= h ? h - 1 : y1;
  const double spanX = x1 - x0, spanY = y1 - y0;
  r.valid = true;
  r.fL = Fraction(x0c - x0, spanX);
  r.fT = Fraction(y0c - y0, spanY);
  r.fR = Fraction(x1 - x1c, spanX);
  r.fB = Fraction(y1 - y1c, spanY);
  r.x = x0c;
  r.y = h - y1c;
  r.width = x1c - x0c;
  r.height = y1c - y0c;
  return r;
}

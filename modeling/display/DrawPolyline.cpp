// The pen polyline and the point marks: the choice of output, thick lines
// as filled bands, and the conversion of line weights to device pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/PostScriptOut.h"
#include "display/view/ModelWindowData.h"
#include "math/gl/GLDraw.h"
#include "preferences/DrawingPrefs.h"
#include "windows/system/Printer.h"

namespace {

constexpr double kMitreLimit = 4.0;  // in half-widths

// Growth of point marks drawn in the highlight mode.
int HighlightGrowth(short mode, int factor) {
  // Zero except in mode 10, so callers can add it to a base size: with SelectSize 3 and factor 2,
  // an OpenGL marker grows from 4 to 10.
  return mode == 10 && gSelectPrefs ? factor * gSelectPrefs->SelectSize : 0;
}

void FillScreenQuad(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& d) {
  short xs[4], ys[4];
  const Pt3D* corners[4] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; ++i) DrawOut::ToScreen(*corners[i], &xs[i], &ys[i]);
  FillPolygonPattern(1, 4, xs, ys, DrawOut::DeviceMode());
}

void FillScreenTriangle(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  short xs[3], ys[3];
  const Pt3D* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) DrawOut::ToScreen(*corners[i], &xs[i], &ys[i]);
  FillPolygonPattern(1, 3, xs, ys, DrawOut::DeviceMode());
}

// The offset of a band's side for a segment direction: the direction
// turned a quarter to the left in the view plane, half the width long.
Pt3D SideOffset(const Pt3D& d, double half) {
  const double len = std::hypot(d.x, d.y);
  if (len < 1e-14) return {0, 0, half};
  // For d = (3,4) and half = 5 the offset is (-4,3).
  return {-d.y * half / len, d.x * half / len, 0};
}

double Cross2(const Pt3D& a, const Pt3D& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

namespace DrawUtil {

// On the 2D device model points are projected in place, so points holds view coordinates
// afterwards; callers that still need theirs pass a copy.
void DrawPolyline(int n, Pt3D* points, const Pen* pen, short pointMode) {
  if (!gCurView || n < 1 || !points) return;
  if (globals) globals->SegmentCount += n - 1;
  bool styled = false, arrows = false;
  Pt3D ends[4];
  if (pen) {
    // A printed pen counts as styled even without a pattern, so that DrawStyled2D can turn its
    // weight into a band.
    styled = pen->GetPattern() != 0 || DrawOut::Printing();
    // The heads need a shaft: a single point has none.
    arrows = (pen->IsStartArrowShown() || pen->IsEndArrowShown()) && n >= 2;
    if (arrows) {
      // Saved before the projection below overwrites the points, because DrawPenArrows receives
      // them with the caller's pointMode. With two points, both pairs are the same segment.
      ends[0] = points[0];
      ends[1] = points[1];
      ends[2] = points[n - 2];
      ends[3] = points[n - 1];
    }
  }
  if (DrawOut::PostScript()) {
    // The heads go with the line, as paths of the pen's colour.
    WritePenPolylinePS(n, points, pen);
    return;
  } else {
    const bool gl = DrawOut::InGL() && !DrawOut::Printing();
    if (!gl && pointMode == kModelPoints) ViewClass::Project(gCurView, n, points, 0);
    if (styled && !DrawOut::InGL()) {
      DrawStyled2D(pen, points, n);
    } else if (styled && gl) {
      DrawPatternedGL(pen, points, n);
    } else if (gl) {
      GL_DrawPolyline(points, n);
      DrawOut::MarkDrawn();
    } else {
      Draw2DPolyline(n, points);
    }
  }
  if (arrows) DrawPenArrows(pen, ends, 4, pointMode);
}

// Expects projected points and returns n - 1 however much of the line is visible.
int Draw2DPolyline(int n, const Pt3D* points) {
  if (!gCurView || n < 1 || !points) return n - 1;
  short x = 0, y = 0;
  DrawOut::ToScreen(points[0], &x, &y);
  MoveTo2D(x, y);
  // Segments within one pixel add nothing to a line already drawn there;
  // only a polyline that is all one pixel sets it.
  bool drewLine = false;
  for (int i = 0; i + 1 < n; ++i) {
    // Clipping changes the ends it is given, and the next segment needs the unclipped joint.
    Pt3D a = points[i], b = points[i + 1];
    std::uint8_t moved = 0;
    if (!ClipSegmentToView(&a, &b, &moved)) continue;
    DrawOut::MarkDrawn();
    // A start that was not moved is the joint where the pen already stands, so the line simply
    // goes on from there.
    if (moved) {
      DrawOut::ToScreen(a, &x, &y);
      MoveTo2D(x, y);
    }
    const short fromX = x, fromY = y;
    DrawOut::ToScreen(b, &x, &y);
    if (x != fromX || y != fromY) {
      LineTo2D(x, y);
      drewLine = true;
    } else if (!drewLine && i + 2 == n) {
      LineTo2D(x, y);
    }
  }
  return n - 1;
}

void DrawStyled2D(const Pen* pen, const Pt3D* points, int n) {
  if (!gCurView || n < 1 || !points) return;
  if (pen && pen->GetPattern() != 0) {
    double list[kDashListSize];
    if (PenDashList(pen, list))
      DrawDashed2D(n, points, list, PenBandWidth(pen));
    else
      Draw2DPolyline(n, points);
    return;
  }
  // A negative weight becomes a band only in print; on the screen a pen without a pattern stays a
  // thin line.
  if (pen && pen->GetWeight() < 0 && DrawOut::Printing())
    DrawBand2D(points, n, std::fabs(PenBandWidth(pen)));
  else
    Draw2DPolyline(n, points);
}

void DrawPatternedGL(const Pen* pen, const Pt3D* points, int n) {
  if (!gCurView || !pen || pen->GetPattern() == 0 || n < 1 || !points) return;
  double list[kDashListSize];
  if (PenDashList(pen, list)) {
    DrawDashedGL(n, points, list);
  } else {
    std::vector<Pt3D> copy(points, points + n);
    // The null pen keeps DrawPolyline from coming back here, and the copy leaves the caller's
    // points alone.
    DrawPolyline(n, copy.data(), nullptr, kModelPoints);
  }
}

// The sign carries the meaning. A positive weight comes back as it is, and DrawDashed2D then draws
// thin. Otherwise the width in pixels is measured in the view plane and returned negative, which
// asks for a band: if four pixels span 0.5 view units, the result is -0.5.
double PenBandWidth(const Pen* pen) {
  if (!pen || !gCurView) return 0;
  const double w = pen->GetWeight();
  if (w > 0) return w;
  SetPenWidth(1);
  const short p = WidthToPixels(w);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  gCurView->ScreenToPlaneD(0, 0, &x0, &y0, nullptr);
  gCurView->ScreenToPlaneD(p, 0, &x1, &y1, nullptr);
  return -std::hypot(x1 - x0, y1 - y0);
}

short WidthToPixels(double inches) {
  if (!gCurView) return 0;
  double f = GetLogPixelsX();
  // Printing() is true only when globals exists, so it can be read here without a check.
  if (DrawOut::Printing()) f *= globals->PrintScale * CurrentPageSetup().scale;
  return LineWidthPixels(inches, f);
}

void DrawBand2D(const Pt3D* points, int n, double width) {
  if (!gCurView || n < 2 || !points || !std::isfinite(width)) return;
  std::vector<Pt3D> q(points, points + n);
  short sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
  // Measures the width in pixels: a band under two pixels wide is drawn as a thin line.
  DrawOut::ToScreen({width, 0, 0}, &sx0, &sy0);
  DrawOut::ToScreen({0, 0, 0}, &sx1, &sy1);
  if (std::abs(sx0 - sx1) < 2) {
    Draw2DPolyline(n, q.data());
    return;
  }
  if (n == 2) {
    std::uint8_t moved = 0;
    // Only a two-point band is clipped to the view; longer paths keep their joints and just need
    // finite points.
    if (!ClipSegmentToView(&q[0], &q[1], &moved)) return;
  } else if (!std::all_of(q.begin(), q.end(), DrawOut::Finite)) {
    return;
  }
  const double h = width / 2;
  Pt3D d = q[1] - q[0];
  Pt3D o = SideOffset(d, h);
  // a and b are the left and right corners where the next quad starts; each joint replaces them.
  Pt3D a = q[0] + o, b = q[0] - o;
  for (int i = 0; i + 2 < n; ++i) {
    const Pt3D& v = q[i + 1];
    const Pt3D d2 = q[i + 2] - v;
    const Pt3D o2 = SideOffset(d2, h);
    const double den = Cross2(d, d2);
    // The limit scales with both lengths, so the test depends on the angle and not on the size;
    // den == 0 catches segments without length.
    const bool parallel = std::fabs(den) < 1e-12 * std::hypot(d.x, d.y) * std::hypot(d2.x, d2.y) || den == 0;
    Pt3D j = v + o2;
    bool mitre = true;
    if (!parallel) {
      // Finds where the left sides of the two segments cross. For (0,0), (10,0), (10,10) and width
      // 2, a is (0,1), t is 0.9 and j is (9,1), about 1.4 from v against a limit of 4. Its mirror
      // image through v, k, is (11,-1).
      const double t = Cross2(v + o2 - a, d2) / den;
      j = a + t * d;
      mitre = std::hypot(j.x - v.x, j.y - v.y) <= kMitreLimit * std::fabs(h);
    } else if (Pt3DDot(d, d2) < 0) {
      mitre = false;  // the line turns back on itself
    }
    if (mitre) {
      const Pt3D k = v - (j - v);
      FillScreenQuad(b, a, j, k);
      a = j;
      b = k;
    } else {
      // A bevel: end this segment square and fill the outer corner.
      FillScreenQuad(b, a, v + o, v - o);
      if (!parallel) {
        // den > 0 is a left turn, so the open corner lies on the right, the -o side.
        if (den > 0)
          FillScreenTriangle(v, v - o, v - o2);
        else
          FillScreenTriangle(v, v + o, v + o2);
      }
      a = v + o2;
      b = v - o2;
    }
    d = d2;
    o = o2;
  }
  const Pt3D& last = q[n - 1];
  o = SideOffset(last - q[n - 2], h);
  FillScreenQuad(b, a, last + o, last - o);
  DrawOut::MarkDrawn();
}

void DrawDot(const Pt3D* point, short mode) {
  if (!gCurView || !point || !DrawOut::Finite(*point)) return;
  if (!DrawOut::InGL() || DrawOut::Printing()) {
    short x = 0, y = 0;
    DrawOut::ModelToScreen(*point, &x, &y);
    if (DrawOut::StrictlyInsideScreen(x, y)) DrawDot2D(x, y, mode);
  } else {
    GL_DrawPointMarker(static_cast<short>(mode == 10 ? HighlightGrowth(mode, 2) + 4 : 4), *point);
  }
}

void DrawMarker(const Pt3D* point, short mode) {
  if (!gCurView || !point || !DrawOut::Finite(*point)) return;
  const int e = HighlightGrowth(mode, 2);
  if (!DrawOut::InGL() || DrawOut::Printing()) {
    int a = 3;
    // Keeps the mark's size in proportion on paper: with PrintScale 4 this gives 9 pixels instead
    // of 3.
    if (DrawOut::Printing()) a = static_cast<int>(std::lround(3 * globals->PrintScale * 0.75));
    short x = 0, y = 0;
    DrawOut::ModelToScreen(*point, &x, &y);
    if (!DrawOut::StrictlyInsideScreen(x, y)) return;
    const int r = a + e;
    const short xs[4] = {static_cast<short>(x - r), x, static_cast<short>(x + r), x};
    const short ys[4] = {y, static_cast<short>(y - r), y, static_cast<short>(y + r)};
    FillPolygonPattern(1, 4, xs, ys, mode);
  } else {
    GL_DrawPointMarker(static_cast<short>(e + 4), *point);
  }
}

void DrawTickMark(const Pt3D* point) {
  if (!gCurView || !point || !DrawOut::Finite(*point)) return;
  if (!DrawOut::InGL() || DrawOut::Printing()) {
    short x = 0, y = 0;
    DrawOut::ModelToScreen(*point, &x, &y);
    // Only the 2D branch tests the screen; OpenGL gets the marker wherever the point lies.
    if (DrawOut::StrictlyInsideScreen(x, y)) InvertTick(x, y);
  } else {
    GL_DrawPointMarker(4, *point);
  }
}

void DrawArrowAt(const Pt3D* point) {
  if (!gCurView || !point || !DrawOut::Finite(*point)) return;
  short x = 0, y = 0;
  DrawOut::ModelToScreen(*point, &x, &y);
  // Tested for both outputs, unlike in DrawTickMark, so a point off the screen gets no marker in
  // OpenGL either.
  if (!DrawOut::StrictlyInsideScreen(x, y)) return;
  // Inverted on the 2D device, so a second drawing takes it away.
  if (!DrawOut::InGL() || DrawOut::Printing())
    InvertTick(x, y);
  else
    GL_DrawPointMarker(4, *point);
}

}  // namespace DrawUtil

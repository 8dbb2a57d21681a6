// The pen polyline in PostScript output: the pen's colour, weight and dash
// pattern as the stroke's, and its arrowheads as filled or stroked paths.
#include <cmath>
#include <vector>

#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/PostScriptOut.h"

namespace {

constexpr double kPostScriptPointsPerInch = 72;
constexpr double kMaxPoints = 400;

// The pen's stroke without its pattern.
PSStroke SolidStroke(const Pen* pen) {
  PSStroke stroke;
  if (!pen) return stroke;
  stroke.color = pen->GetColor();
  // A weight above 0 is device pixels, a point each on the page; below 0
  // inches; 0 the thinnest line.
  const double w = pen->GetWeight();
  if (std::isfinite(w) && w != 0) stroke.width = std::fmin(w < 0 ? -w * kPostScriptPointsPerInch : w, kMaxPoints);
  return stroke;
}

void HeadPS(const Pen* pen, const Pt3D& tip, const Pt3D& from, short kind) {
  const Pt3D normal = DrawOut::ViewNormal();
  const double length = pen->GetArrowLength(), width = pen->GetArrowWidth();
  if (!std::isfinite(length) || !std::isfinite(width)) return;
  const PSStroke stroke = SolidStroke(pen);
  if (kind == 7 || kind == 8) {
    if (DrawOut::Finite(tip)) PS_Circle(tip, length / 2, stroke, kind == 7);
    return;
  }
  Pt3D p[DrawUtil::kArrowHeadPoints];
  int n = 0;
  if (kind == 9 || kind == 10)
    DrawUtil::DatumPoints(&tip, &from, &normal, length, &n, p);
  else
    DrawUtil::ArrowHeadPoints(&tip, &from, &normal, length, width, kind, &n, p);
  if (n == 0) return;
  switch (kind) {
    case 1:
    case 3: PS_Outline(4, p, stroke, kind == 1); break;
    case 2: PS_Outline(3, p + 1, stroke, true); break;
    case 5:
    case 6: PSWritePolyline(2, p, stroke); break;
    case 9:
    case 10: PS_Outline(3, p, stroke, kind == 9); break;
    case 11: {
      const Pt3D bar1[2] = {p[1], p[2]}, bar2[2] = {p[4], p[5]};
      PSWritePolyline(2, bar1, stroke);
      PSWritePolyline(2, bar2, stroke);
      break;
    }
    default: break;
  }
}

}  // namespace

namespace DrawUtil {
namespace {

// The pen's stroke: its colour, its weight and its dash list as a dash array.
PSStroke PenStrokePS(const Pen* pen) {
  PSStroke stroke = SolidStroke(pen);
  double list[kDashListSize];
  if (!PenDashList(pen, list)) return stroke;
  if (!PSDashArray(list, PS_PointsPerUnit(), &stroke.dashes, &stroke.dashOffset)) return stroke;
  // Dots are dashes of no length: only round caps show them.
  for (std::size_t i = 0; i < stroke.dashes.size(); i += 2)
    if (stroke.dashes[i] == 0) stroke.roundCaps = true;
  return stroke;
}

void WritePenArrowsPS(const Pen* pen, const Pt3D* points, int count) {
  if (!gCurView || !pen || !points || count < 2 || !PSFileOpen()) return;
  if (pen->IsStartArrowShown()) HeadPS(pen, points[0], points[1], pen->GetStartArrowStyle());
  if (pen->IsEndArrowShown()) HeadPS(pen, points[count - 1], points[count - 2], pen->GetEndArrowStyle());
}

}  // namespace

void WritePenPolylinePS(int n, const Pt3D* points, const Pen* pen) {
  if (!pen) {
    PSWritePolyline(n, points);
    return;
  }
  PSWritePolyline(n, points, PenStrokePS(pen));
  if (n >= 2) WritePenArrowsPS(pen, points, n);
}

}  // namespace DrawUtil

#include "cad_entities/core/draw/SectionDimenDraw.h"

#include <cstdlib>
#include <vector>

#include "dimensions/AlignedSectionDimen.h"
#include "dimensions/SectionDimen.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"

namespace {

void Arrow(DimenClass& d, const Pt3D& tip, const Pt3D& from, short mode) {
  const Pt3D normal = d.Style.ZAxis;
  DrawUtil::DrawArrowHead(&tip, &from, &normal, d.Style.ArrowLength, d.Style.ArrowHeight,
                          static_cast<short>(d.Style.ArrowType & 0xFF), static_cast<short>(std::abs(mode)));
}

void Line(DimenClass& d, Pt3D a, Pt3D b) {
  Pt3D line[2] = {a, b};
  DrawUtil::DrawPolyline(2, line, &d.Header.Pen, DrawUtil::kModelPoints);
}

}  // namespace

void DrawSectionDimen(DimenClass& d, short mode) {
  if (!d.DispPts || d.NumDispPts < SectionDimen::kDisplayPoints || !d.HasPoints() || d.NumDefPts < 3) return;
  const bool alt = d.Style.AltLayout != 0;
  const int order[4] = {alt ? 4 : 0, 1, 2, alt ? 5 : 3};
  Pt3D q[4];
  for (int i = 0; i < 4; ++i) q[i] = Pt3D(&d.DispPts[order[i]]);
  if (alt) {
    Arrow(d, q[1], q[0], mode);
    Arrow(d, q[2], q[3], mode);
  } else {
    Arrow(d, q[0], q[1], mode);
    Arrow(d, q[3], q[2], mode);
  }
  DrawUtil::DrawPolyline(4, q, &d.Header.Pen, DrawUtil::kModelPoints);
  if (alt) return;
  const Pt3D p0 = d.Pts[0], p2 = d.Pts[2];
  const int previous = SetPenWidth(2);
  Line(d, p0 - 0.05 * (p2 - p0), p0 + 0.05 * (p2 - p0));
  Line(d, p2 - 0.05 * (p0 - p2), p2 + 0.05 * (p0 - p2));
  SetPenWidth(previous);
}

void DrawDetailDimen(DimenClass& d, short) {
  if (!d.DispPts || d.NumDispPts < 2) return;
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(d.NumDispPts));
  for (int i = 0; i < d.NumDispPts; ++i) points.emplace_back(&d.DispPts[i]);
  DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), &d.Header.Pen, DrawUtil::kModelPoints);
}

void DrawAlignedSectionDimen(DimenClass& d, short mode) {
  if (!d.DispPts || d.NumDispPts < AlignedSectionDimen::kDisplayPoints) return;
  const int count = AlignedSectionDimen::PathCount(d);
  if (count == 0) return;
  Pt3D q[4];
  for (int i = 0; i < 4; ++i) q[i] = Pt3D(&d.DispPts[i]);
  Arrow(d, q[1], q[0], mode);
  Arrow(d, q[2], q[3], mode);
  std::vector<Pt3D> path(d.Pts, d.Pts + count);
  DrawUtil::DrawPolyline(count, path.data(), &d.Header.Pen, DrawUtil::kModelPoints);
  Line(d, q[0], q[1]);
  Line(d, q[2], q[3]);
}

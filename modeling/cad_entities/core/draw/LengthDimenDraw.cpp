/*
 * Draws a dimension from its line points, the last six of which are read as three pairs counted
 * back from the end: one line that needs no test, then two witness lines that ShowsWitness can
 * turn off. The arrowheads go over these, and the segments of the broken line come last.
 */
#include "cad_entities/core/draw/LengthDimenDraw.h"

#include <cstdlib>

#include "dimensions/LengthDimen.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"

void DrawLengthDimen(DimenClass& d, short mode) {
  const int m = d.HasPoints() && d.NumDefPts >= 4 ? d.NumDefPts : (d.DispPts ? d.NumDispPts : 0);
  if (m < 6) return;
  auto segment = [&](int i, int j) {
    Pt3D line[2];
    if (!LengthDimen::GetLinePoint(d, i, &line[0]) || !LengthDimen::GetLinePoint(d, j, &line[1])) return;
    DrawUtil::DrawPolyline(2, line, &d.Header.Pen, DrawUtil::kModelPoints);
  };
  segment(m - 6, m - 5);
  if (LengthDimen::ShowsWitness(d, true)) segment(m - 4, m - 3);
  if (LengthDimen::ShowsWitness(d, false)) segment(m - 2, m - 1);
  const int previous = SetPenWidth(1);
  const Pt3D normal = d.Style.ZAxis;
  auto head = [&](int tip, int from) {
    Pt3D a, b;
    if (!LengthDimen::GetLinePoint(d, tip, &a) || !LengthDimen::GetLinePoint(d, from, &b)) return;
    DrawUtil::DrawArrowHead(&a, &b, &normal, d.Style.ArrowLength, d.Style.ArrowHeight,
                            static_cast<short>(d.Style.ArrowType & 0xFF), static_cast<short>(std::abs(mode)));
  };
  // With m = 10 the lines run 4-5, 6-7 and 8-9, and the heads have their tips at points 0 and 5,
  // directed from 1 and 4.
  head(0, 1);
  head(m - 5, m - 6);
  SetPenWidth(previous);
  for (LengthDimen::Segment& s : LengthDimen::BrokenLine(d)) {
    Pt3D line[2] = {s.a, s.b};
    DrawUtil::DrawPolyline(2, line, &d.Header.Pen, DrawUtil::kModelPoints);
  }
}

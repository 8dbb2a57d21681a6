/*
 * Draws a centre mark as separate two-point lines, each entry of kSegments giving the indices of
 * the display points it joins.
 */
#include "cad_entities/core/draw/CenterMarkDraw.h"

#include "dimensions/CenterMark.h"
#include "display/DrawUtil.h"

void DrawCenterMark(DimenClass& d, short) {
  if (!d.DispPts || d.NumDispPts < CenterMark::kDisplayPoints) return;
  for (const auto& s : CenterMark::kSegments) {
    Pt3D line[2] = {Pt3D(&d.DispPts[s[0]]), Pt3D(&d.DispPts[s[1]])};
    DrawUtil::DrawPolyline(2, line, &d.Header.Pen, DrawUtil::kModelPoints);
  }
}

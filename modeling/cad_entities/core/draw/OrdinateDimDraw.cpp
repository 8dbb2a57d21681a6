/*
 * Draws an ordinate's leader as one polyline of its display points, then a text frame for
 * tolerance types 7 and 8; text-only ordinates and those with too few display points draw nothing.
 */
#include "cad_entities/core/draw/OrdinateDimDraw.h"

#include "dimensions/OrdinateDim.h"
#include "display/DrawUtil.h"

void DrawOrdinateDim(DimenClass& d, short) {
  if (d.Header.SubType == OrdinateDim::kTextOnly) return;
  if (!d.DispPts || d.NumDispPts < OrdinateDim::kDisplayPoints) return;
  Pt3D leader[OrdinateDim::kDisplayPoints];
  for (int i = 0; i < OrdinateDim::kDisplayPoints; ++i) leader[i] = Pt3D(&d.DispPts[i]);
  DrawUtil::DrawPolyline(OrdinateDim::kDisplayPoints, leader, &d.Header.Pen, DrawUtil::kModelPoints);
  const int type = d.Style.ToleranceType;
  Pt3D box[5];
  // Type 7 draws the five-point box, type 8 only the edge between corners 0 and 3.
  if ((type == 7 || type == 8) && d.TextBox(0x20, box)) {
    if (type == 7) {
      DrawUtil::DrawPolyline(5, box, &d.Header.Pen, DrawUtil::kModelPoints);
    } else {
      Pt3D lower[2] = {box[0], box[3]};
      DrawUtil::DrawPolyline(2, lower, &d.Header.Pen, DrawUtil::kModelPoints);
    }
  }
}

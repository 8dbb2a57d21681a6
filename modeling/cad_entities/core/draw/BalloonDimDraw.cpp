/*
 * Draws the leader with its arrowhead at the tip, then the landing, then the outline that
 * BalloonDim::ShapeOf gives, which may have a circle, polylines or both. Display points 0, 1 and 2
 * are the tip, the elbow and the landing's end.
 */
#include "cad_entities/core/draw/BalloonDimDraw.h"

#include <cstdlib>
#include <vector>

#include "cad_entities/curves/CircleGeometry.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimItemPlacement.h"
#include "display/DrawUtil.h"

namespace {
constexpr int kCirclePoints = 32;
}

void DrawBalloonDim(DimenClass& d, short mode) {
  // Guards the reads of the display points below; a dimension without them draws nothing.
  if (!d.DispPts || d.NumDispPts < BalloonDim::kDisplayPoints) return;
  Pt3D tip(&d.DispPts[0]), elbow(&d.DispPts[1]), landing(&d.DispPts[2]);
  Pt3D leader[2] = {elbow, tip};
  DrawUtil::DrawPolyline(2, leader, &d.Header.Pen, DrawUtil::kModelPoints);
  // One unit normal serves the arrowhead and the circle, so both lie in the dimension's plane.
  const Pt3D normal = DimUnit(d.Style.ZAxis);
  DrawUtil::DrawArrowHead(&tip, &elbow, &normal, d.Style.ArrowLength, d.Style.ArrowHeight,
                          static_cast<short>(d.Style.ArrowType & 0xFF), static_cast<short>(std::abs(mode)));
  Pt3D land[2] = {elbow, landing};
  DrawUtil::DrawPolyline(2, land, &d.Header.Pen, DrawUtil::kModelPoints);
  BalloonDim::Shape shape = BalloonDim::ShapeOf(d);
  if (shape.hasCircle) {
    std::vector<Pt3D> circle(kCirclePoints);
    ApproximateArc(&shape.centre, shape.radius, &normal, kCirclePoints, circle.data());
    DrawUtil::DrawPolyline(kCirclePoints, circle.data(), &d.Header.Pen, DrawUtil::kModelPoints);
  }
  for (auto& line : shape.lines)
    DrawUtil::DrawPolyline(static_cast<int>(line.size()), line.data(), &d.Header.Pen, DrawUtil::kModelPoints);
}

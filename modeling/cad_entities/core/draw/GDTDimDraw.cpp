#include "cad_entities/core/draw/GDTDimDraw.h"

#include <cstdlib>
#include <vector>

#include "dimensions/GDTDim.h"
#include "display/DrawUtil.h"

namespace {

constexpr short kHollowCircle = 8;

void Draw(std::vector<Pt3D> points, const Pen& pen) {
  // The 2D device projects the points in place: they are a copy.
  DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), &pen, DrawUtil::kModelPoints);
}

}  // namespace

void GDTDimDraw::DrawFrame(DimenClass& dimension, short mode) {
  GDTDim::Lines lines;
  if (!GDTDim::FrameLines(dimension, &lines)) return;
  Pen pen = dimension.Header.Pen;
  pen.SetFlag2(false);
  pen.SetFlag3(false);
  const DimStyle& s = dimension.Style;
  const short arrowMode = static_cast<short>(std::abs(mode));
  if (lines.Leader) {
    Draw({lines.Elbow, lines.Tip}, pen);
    DrawUtil::DrawArrowHead(&lines.Tip, &lines.Elbow, &s.ZAxis, s.ArrowLength, s.ArrowHeight, s.ArrowType, arrowMode);
    Draw({lines.Elbow, lines.Anchor}, pen);
    if (lines.AllAround) {
      const double size = 2 * lines.CircleRadius;
      DrawUtil::DrawArrowHead(&lines.Elbow, &lines.Tip, &s.ZAxis, size, size, kHollowCircle, arrowMode);
    }
  }
  for (const std::vector<Pt3D>& points : lines.Frame) Draw(points, pen);
}

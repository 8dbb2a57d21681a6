#include "cad_entities/core/draw/RadialDimenDraw.h"

#include <cstdlib>
#include <vector>

#include "dimensions/DimenClass.h"
#include "dimensions/RadialDimen.h"
#include "display/DrawUtil.h"

void DrawRadialDimen(DimenClass& d, short mode) {
  if (!d.DispPts || d.NumDispPts < 3) return;
  std::vector<Pt3D> dp;
  for (int i = 0; i < d.NumDispPts; ++i) dp.emplace_back(&d.DispPts[i]);
  const Pt3D normal = d.Style.ZAxis;
  const short arrowMode = static_cast<short>(std::abs(mode));
  auto head = [&](int tip, int from) {
    DrawUtil::DrawArrowHead(&dp[static_cast<std::size_t>(tip)], &dp[static_cast<std::size_t>(from)], &normal,
                            d.Style.ArrowLength, d.Style.ArrowHeight, static_cast<short>(d.Style.ArrowType & 0xFF),
                            arrowMode);
  };
  switch (d.Header.SubType) {
    case RadialDimen::kRadialOut: head(1, 0); break;
    case RadialDimen::kDiameterOut: head(0, 1), head(2, 1); break;
    default: head(0, 1); break;
  }
  std::vector<Pt3D> line = dp;
  DrawUtil::DrawPolyline(static_cast<int>(line.size()), line.data(), &d.Header.Pen, DrawUtil::kModelPoints);
  const int type = d.Style.ToleranceType;
  Pt3D box[5];
  if ((type == 7 || type == 8) && d.TextBox(0x40, box)) {
    if (type == 7) {
      DrawUtil::DrawPolyline(5, box, &d.Header.Pen, DrawUtil::kModelPoints);
    } else {
      Pt3D lower[2] = {box[3], box[0]};
      DrawUtil::DrawPolyline(2, lower, &d.Header.Pen, DrawUtil::kModelPoints);
    }
  }
}

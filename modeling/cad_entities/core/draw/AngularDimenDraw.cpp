/*
 * Draws an angular dimension from points worked out beforehand: DispPts holds an arc of n points
 * and, in an extension case, a second run of n right after it. The arrowheads sit at the two ends
 * of the first run, both runs are broken around the value's box, and the witness lines come from
 * WitnessPts.
 */
#include "cad_entities/core/draw/AngularDimenDraw.h"

#include <cstdlib>
#include <vector>

#include "dimensions/AngularDimen.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimenClass.h"
#include "display/DrawUtil.h"

namespace {

// The arc from first for count points, broken where the value text sits.
void DrawArc(DimenClass& d, int first, int count, const Pt3D* box) {
  std::vector<Pt3D> arc;
  for (int i = first; i < first + count; ++i) arc.emplace_back(&d.DispPts[i]);
  if (!box) {
    DrawUtil::DrawPolyline(count, arc.data(), &d.Header.Pen, DrawUtil::kModelPoints);
    return;
  }
  // A run of count points has count - 1 segments; each is tested and drawn by itself, so the gap
  // can fall anywhere along the arc.
  for (int i = 0; i + 1 < count; ++i) {
    Pt3D segment[2] = {arc[static_cast<std::size_t>(i)], arc[static_cast<std::size_t>(i + 1)]};
    if (AngularArcSegmentShown(segment[0], segment[1], box))
      DrawUtil::DrawPolyline(2, segment, &d.Header.Pen, DrawUtil::kModelPoints);
  }
}

}  // namespace

void DrawAngularDimen(DimenClass& d, short mode) {
  const int n = AngularDimen::ArcCount(d);
  // Each arrowhead takes its direction from the neighbouring point, so one point is not enough;
  // with n = 2 each end is the other's neighbour.
  if (n >= 2) {
    const Pt3D normal = d.Style.ZAxis;
    const short kind = static_cast<short>(d.Style.ArrowType & 0xFF), arrowMode = static_cast<short>(std::abs(mode));
    const Pt3D first(&d.DispPts[0]), second(&d.DispPts[1]), last(&d.DispPts[n - 1]), beforeLast(&d.DispPts[n - 2]);
    DrawUtil::DrawArrowHead(&first, &second, &normal, d.Style.ArrowLength, d.Style.ArrowHeight, kind, arrowMode);
    DrawUtil::DrawArrowHead(&last, &beforeLast, &normal, d.Style.ArrowLength, d.Style.ArrowHeight, kind, arrowMode);
    Pt3D box[5];
    const bool broken = DimItemBox(d, DimenClass::kSlotValue, box);
    DrawArc(d, 0, n, broken ? box : nullptr);
    if (AngularDimen::ExtensionCase(d) != 0) DrawArc(d, n, n, broken ? box : nullptr);
  }
  auto witness = [&](int a) {
    // witness(0) joins points 0 and 1, witness(2) joins points 2 and 3.
    Pt3D line[2] = {d.WitnessPts[static_cast<std::size_t>(a)], d.WitnessPts[static_cast<std::size_t>(a + 1)]};
    DrawUtil::DrawPolyline(2, line, &d.Header.Pen, DrawUtil::kModelPoints);
  };
  if (d.DispPts && d.NumDispPts > 0) {
    if (d.Style.WitnessStart) witness(0);
    if (d.Style.WitnessEnd) witness(2);
  }
}

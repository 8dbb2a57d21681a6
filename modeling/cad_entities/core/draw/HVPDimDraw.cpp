// The lines of a linear dimension: both arrowed halves of the dimension
// line, its plain segments, the witness lines, and the frame round the
// texts of tolerance types 7 (box) and 8 (underline).
#include <cstdlib>

#include "display/DrawUtil.h"
#include "dimensions/HVPDim.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kA1 = 0, kB1 = 1, kA2 = 2, kB2 = 3, kE1 = 4, kE2 = 5;

void HVPDimDrawSegment(const Pt3D& a, const Pt3D& b, const Pen* pen) {
  if (Pt3DCoincide(a, b)) return;
  Pt3D points[2] = {a, b};
  DrawUtil::DrawPolyline(2, points, pen, DrawUtil::kModelPoints);
}

void ArrowHead(const DimenClass& d, const Pt3D& tip, const Pt3D& from, short mode) {
  const int oldWidth = SetPenWidth(1);
  DrawUtil::DrawArrowHead(&tip, &from, &d.Style.ZAxis, d.Style.ArrowLength, d.Style.ArrowHeight,
                          d.Style.ArrowType, mode);
  SetPenWidth(oldWidth);
}

}  // namespace

void HVPDim::DrawGeometry(DimenClass& d, short mode) {
  if (!d.Pts || d.NumDefPts < 2) return;
  EnsureLaidOut(d);
  const short m = static_cast<short>(std::abs(mode));
  // The lines take the dimension's pen without its own line arrows.
  Pen pen = d.Header.Pen;
  pen.SetFlag2(false);
  pen.SetFlag3(false);
  const auto& p = d.DimLinePts;
  ArrowHead(d, p[kA1], p[kB1], m);
  HVPDimDrawSegment(p[kA1], p[kB1], &pen);
  ArrowHead(d, p[kB2], p[kA2], m);
  HVPDimDrawSegment(p[kA2], p[kB2], &pen);
  HVPDimDrawSegment(p[kA1], p[kE1], &pen);
  HVPDimDrawSegment(p[kA2], p[kE2], &pen);
  if (d.Style.WitnessStart) HVPDimDrawSegment(d.WitnessPts[0], d.WitnessPts[1], &pen);
  if (d.Style.WitnessEnd) HVPDimDrawSegment(d.WitnessPts[2], d.WitnessPts[3], &pen);
  if (d.Style.ToleranceType != 7 && d.Style.ToleranceType != 8) return;
  Pt3D box[5];
  if (!d.TextBox(0x20, box)) return;
  if (d.Style.ToleranceType == 7) {
    DrawUtil::DrawPolyline(5, box, &pen, DrawUtil::kModelPoints);
  } else {
    HVPDimDrawSegment(box[3], box[0], &pen);
  }
}

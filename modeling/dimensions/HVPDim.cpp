/*
 * Lays out, transforms and explodes linear dimensions: horizontal, vertical or, for other
 * subtypes, along the line between the two measured points. Directions gives the offset direction,
 * LayoutLines derives the witness and dimension lines from it, and Rebuild then builds, places and
 * fits the texts. The signed Style.FirstOffset and the third definition point, where the text
 * sits, both describe how far out the line lies, so after a move of the text point alone
 * OffsetFromTextPoint brings the offset up to date. The common code reaches all this through the
 * kLinearOps table.
 */
#include "dimensions/HVPDim.h"

#include <cmath>
#include <utility>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/LinearDimGeometry.h"
#include "display/view/View.h"
#include "math/Xform3D.h"

namespace {

constexpr int kP0 = 0, kP1 = 1, kP2 = 2;
constexpr int kA1 = 0, kB1 = 1, kA2 = 2, kB2 = 3, kE1 = 4, kE2 = 5;

bool HasTwoPoints(const DimenClass& d) { return d.Pts && d.NumDefPts >= 2; }
bool HasThreePoints(const DimenClass& d) { return d.Pts && d.NumDefPts == 3; }

void ClearConstruction(DimenClass& d) {
  d.WitnessPts.fill(Pt3D{0, 0, 0});
  d.DimLinePts.fill(Pt3D{0, 0, 0});
}

void LayoutFromTwoPoints(DimenClass& d, const Pt3D& o) {
  const Pt3D p0 = d.Pts[kP0], p1 = d.Pts[kP1];
  const double f = d.Style.FirstOffset, g = d.Style.ExtensionGap, x = d.Style.ExtensionOver;
  double t = 0;
  const Pt3D q1 = lineardim::Foot(p1, p0, o, &t), q0 = lineardim::Foot(p0, p1, o);
  Pt3D& a1 = d.DimLinePts[kA1];
  Pt3D& b1 = d.DimLinePts[kB1];
  d.WitnessPts[0] = p0 + lineardim::ScaledTo(o, g);
  d.WitnessPts[2] = p1 + lineardim::ScaledTo(o, g);
  // The offset counts from the point lying farther out, so that a positive one clears both.
  // Horizontal example: p0 (0,0), p1 (10,4) and offset 5 give t > 0, b1 = (10,9) and a1 = (0,9).
  if (t > 0) {
    d.WitnessPts[1] = q1 + lineardim::ScaledTo(o, f) + lineardim::ScaledTo(o, x);
    d.WitnessPts[3] = p1 + lineardim::ScaledTo(o, f) + lineardim::ScaledTo(o, x);
    b1 = p1 + lineardim::ScaledTo(o, f);
    a1 = lineardim::Foot(b1, p0, o);
  } else {
    d.WitnessPts[1] = p0 + lineardim::ScaledTo(o, f) + lineardim::ScaledTo(o, x);
    d.WitnessPts[3] = q0 + lineardim::ScaledTo(o, f) + lineardim::ScaledTo(o, x);
    a1 = p0 + lineardim::ScaledTo(o, f);
    b1 = lineardim::Foot(a1, p1, o);
  }
  // The middle of the line becomes the text point and the dimension has three points from now on,
  // so later layouts take the three-point path.
  const Pt3D three[3] = {p0, p1, lineardim::Mid(a1, b1)};
  d.AssignPoints(three, 3);
  HVPDim::OffsetFromTextPoint(d);
}

void LayoutFromThreePoints(DimenClass& d, Pt3D o) {
  const Pt3D p0 = d.Pts[kP0], p1 = d.Pts[kP1], p2 = d.Pts[kP2];
  const double f = d.Style.FirstOffset, g = d.Style.ExtensionGap, x = d.Style.ExtensionOver;
  const double d0 = Pt3DDistance(lineardim::Foot(p2, p0, o), p0), d1 = Pt3DDistance(lineardim::Foot(p2, p1, o), p1);
  Pt3D& a1 = d.DimLinePts[kA1];
  Pt3D& b1 = d.DimLinePts[kB1];
  // The text point only decides which measured point is nearer to the line; the distance itself
  // comes from FirstOffset. With p0 (0,0), p1 (10,4) and text at (5,9), d0 = 9 and d1 = 5, so the
  // offset counts from p1.
  if (d0 >= d1) {
    b1 = p1 + lineardim::ScaledTo(o, f);
    a1 = lineardim::Foot(b1, p0, o);
    // A negative offset puts the line on the other side. Turning o makes the gap and the overshoot
    // below point towards the line instead of away from it.
    if (Pt3DDot(b1 - p1, o) < 0) o = -1.0 * o;
  } else {
    a1 = p0 + lineardim::ScaledTo(o, f);
    b1 = lineardim::Foot(a1, p1, o);
    if (Pt3DDot(a1 - p0, o) < 0) o = -1.0 * o;
  }
  d.WitnessPts[0] = p0 + lineardim::ScaledTo(o, g);
  d.WitnessPts[2] = p1 + lineardim::ScaledTo(o, g);
  d.WitnessPts[1] = a1 + lineardim::ScaledTo(o, x);
  d.WitnessPts[3] = b1 + lineardim::ScaledTo(o, x);
}

// Tolerances beside the value take their share of the text height.
void SizeTolerances(DimenClass& d) {
  const int type = d.Style.ToleranceType;
  // TolTextSizePct is used as a factor: a font height of 3 and 0.5 give tolerances of 1.5, and 1
  // needs no resizing.
  if (d.Style.TolTextSizePct == 1 || (type != 3 && type != 4 && type != 13)) return;
  TextClass* upper = d.GetItem(DimenClass::kSlotUpper);
  TextClass* lower = d.GetItem(DimenClass::kSlotLower);
  if (!d.GetItem(DimenClass::kSlotValue) || !upper || !lower) return;
  upper->SetSize(d.Style.FontHeight * d.Style.TolTextSizePct, true);
  lower->SetSize(d.Style.FontHeight * d.Style.TolTextSizePct, true);
}

}  // namespace

HVPDim::HVPDim() {
  // Zero line ends mark a dimension not laid out yet; EnsureLaidOut tests for them.
  WitnessPts.fill(Pt3D{0, 0, 0});
  for (int i = 0; i < 4; ++i) DimLinePts[static_cast<std::size_t>(i)] = Pt3D{0, 0, 0};
}

HVPDim::HVPDim(const DimStyle& style) : DimenClass(style) {
  WitnessPts.fill(Pt3D{0, 0, 0});
  for (int i = 0; i < 4; ++i) DimLinePts[static_cast<std::size_t>(i)] = Pt3D{0, 0, 0};
}

HVPDim::~HVPDim() = default;

bool HVPDim::Directions(const DimenClass& d, Pt3D* along, Pt3D* offset) {
  if (!HasTwoPoints(d)) return false;
  const Pt3D span = d.Pts[kP1] - d.Pts[kP0];
  const Pt3D& x = d.Style.XAxis;
  const Pt3D& y = d.Style.YAxis;
  Pt3D dir, off;
  switch (d.Header.SubType) {
    case kSubtypeHorizontal:
      dir = x;
      // The offset points to the left of the way from the first point to the second, seen with z
      // towards the viewer. A horizontal dimension whose second point lies on the -x side
      // therefore gets -y.
      off = Pt3DDot(span, x) < 0 ? -1.0 * y : y;
      break;
    case kSubtypeVertical:
      dir = y;
      // The same rule for vertical ones: going up, left is -x.
      off = Pt3DDot(span, y) >= 0 ? -1.0 * x : x;
      break;
    default:
      dir = lineardim::UnitOf(span);
      off = Pt3DCross(d.Style.ZAxis, dir);
      break;
  }
  if (along) *along = dir;
  if (offset) *offset = off;
  return true;
}

void HVPDim::OffsetFromTextPoint(DimenClass& d) {
  if (!HasThreePoints(d)) return;
  Pt3D o;
  Directions(d, nullptr, &o);
  const Pt3D p0 = d.Pts[kP0], p1 = d.Pts[kP1], p2 = d.Pts[kP2];
  const Pt3D f0 = lineardim::Foot(p2, p0, o), f1 = lineardim::Foot(p2, p1, o);
  const double d0 = Pt3DDistance(f0, p0), d1 = Pt3DDistance(f1, p1);
  const Pt3D v = d0 >= d1 ? f1 - p1 : f0 - p0;
  // Keeps the smaller distance, signed by the side of the text. For points (0,0) and (10,4) with
  // offset direction +y, text at (5,-3) gives distances 3 and 7 and so an offset of -3.
  d.Style.FirstOffset = d0 >= d1 ? d1 : d0;
  if (Pt3DDot(lineardim::UnitOf(v), o) < 0) d.Style.FirstOffset = -std::fabs(d.Style.FirstOffset);
}

bool HVPDim::LayoutLines(DimenClass& d) {
  Pt3D o;
  if (!Directions(d, nullptr, &o)) {
    ClearConstruction(d);
    return false;
  }
  if (d.NumDefPts == 2) LayoutFromTwoPoints(d, o);
  else LayoutFromThreePoints(d, o);
  Pt3D& a1 = d.DimLinePts[kA1];
  Pt3D& b1 = d.DimLinePts[kB1];
  // Measured points may lie at different depths; bringing b1 into the plane through a1 keeps the
  // line, and the length Measure takes from it, within the dimension's plane.
  b1 = lineardim::ProjectToPlane(b1, d.Style.ZAxis, a1);
  // Both parts start out as the whole line, so they must be set after b1 has been projected.
  d.DimLinePts[kA2] = a1;
  d.DimLinePts[kB2] = b1;
  d.DimLinePts[kE1] = a1;
  d.DimLinePts[kE2] = a1;
  return true;
}

double HVPDim::Measure(const DimenClass& d) {
  if (!HasTwoPoints(d)) return 0;
  const Pt3D& n = d.Style.ZAxis;
  const Pt3D& a1 = d.DimLinePts[kA1];
  // Runs from the start of the first part to the end of the second, the ends that carry the arrows
  // in Explode.
  return Pt3DDistance(lineardim::ProjectToPlane(a1, n, a1), lineardim::ProjectToPlane(d.DimLinePts[kB2], n, a1));
}

int HVPDim::Rebuild(DimenClass& d, bool reattach) {
  if (reattach) Reassociate(d);
  // Lines come first because Measure reads their ends. The tolerances are resized before
  // PlaceTexts, so that texts are placed at their final size. The result is 1 even when there are
  // too few points.
  if (!LayoutLines(d)) return 1;
  d.BuildValueText();
  d.RefreshTextItems();
  SizeTolerances(d);
  PlaceTexts(d);
  FitLineToText(d);
  for (int i = 0; i < DimenClass::kSlots; ++i)
    if (TextClass* item = d.GetItem(i)) item->Regenerate();
  return 1;
}

void HVPDim::EnsureLaidOut(DimenClass& d) {
  if (Pt3DCoincide(d.DimLinePts[kA1], Pt3D{0, 0, 0}) && Pt3DCoincide(d.DimLinePts[kB1], Pt3D{0, 0, 0}))
    Rebuild(d, true);
}

double HVPDim::TextParameter(DimenClass& d) {
  LayoutLines(d);
  if (!HasThreePoints(d)) return 0;
  const Pt3D& a1 = d.DimLinePts[kA1];
  // A fraction of the line: 0 at its start and 1 at its end.
  return lineardim::FootParam(d.Pts[kP2], a1, d.DimLinePts[kB1] - a1);
}

void HVPDim::KeepTextParameter(DimenClass& d, double t, const Pt3D& shift) {
  if (!HasThreePoints(d)) return;
  // With one referenced point the line changes its length, and the text keeps its fraction: t =
  // 0.25 on a line from (0,9) to (20,9) gives (5,9). With more references the text point moves by
  // the plain shift.
  if (d.NumPointRefs == 1) {
    LayoutLines(d);
    const Pt3D& a1 = d.DimLinePts[kA1];
    d.Pts[kP2] = a1 + t * (d.DimLinePts[kB1] - a1);
  } else {
    d.Pts[kP2] = d.Pts[kP2] + shift;
  }
}

void HVPDim::ProjectTextPoint(DimenClass& d) {
  if (!gCurView || !HasThreePoints(d)) return;
  // Slides the text point along the view direction back into the dimension's plane; without a
  // current view it stays as it is.
  Pt3DLinePlaneIntersect(&d.Pts[kP2], d.Pts[kP2], gCurView->ViewDirection(), d.Style.ZAxis, d.Pts[kP0]);
}

void HVPDim::Transform(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  // A dimension referenced at every point or selected as a whole moves rigidly, whatever the
  // request asked for.
  if (d.NumPointRefs == d.NumDefPts || d.Header.TestBits(EntBits::kSelectedByAll, 0)) mode = kXformAllPoints;
  const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
  if (mode == kXformReferencedPoints && d.Pts && d.NumDefPts > 0) {
    if (d.NumPointRefs > 0 && d.PointRefs) {
      // Has to be taken before the points move, since it lays out the lines from their old
      // positions.
      const double t = TextParameter(d);
      bool movedText = false;
      for (int i = 0; i < d.NumPointRefs; ++i) {
        const int index = d.PointRefs[i].index;
        if (index < 0 || index >= d.NumDefPts) continue;
        d.Pts[index] = d.Pts[index] + shift;
        movedText = movedText || index == kP2;
      }
      // A text point moved by reference sets a new offset; otherwise the offset stays and the text
      // follows the line.
      if (movedText) OffsetFromTextPoint(d);
      else KeepTextParameter(d, t, shift);
    } else if (d.NumDefPts == 3) {
      d.Pts[kP2] = d.Pts[kP2] + shift;
      ProjectTextPoint(d);
      OffsetFromTextPoint(d);
    } else {
      // Without references or a text point to move alone, the request falls through to the full
      // transform below.
      mode = kXformAllPoints;
    }
  } else if (mode == kXformReferencedPoints) {
    mode = kXformAllPoints;
  }
  if (mode != kXformReferencedPoints) {
    if (d.Pts && d.NumDefPts > 0) Xform3D::TransformPoints(d.NumDefPts, d.Pts, request.xform);
    d.TurnPlane(request.xform);
    // The offset is a length in the style, not a point, so TransformPoints does not reach it: 5
    // scaled by 2 must become 10.
    if (request.xform.GetType() == XformType::kScale) d.Style.FirstOffset *= request.xform.GetScale();
    d.TransformTexts(request);
  }
  d.Regenerate();
}

void HVPDim::AddExtents(const DimenClass& d, Pt3D& min, Pt3D& max, short flags) {
  if (!HasTwoPoints(d)) return;
  Pt3DListBounds(d.WitnessPts.data(), 4, 0, flags, &min, &max);
  Pt3DListBounds(d.DimLinePts.data(), 4, 0, flags, &min, &max);
  if (d.Style.ArrowType != 6) return;
  // Arrow type 6 widens the box at both corners by a step of length 0.1 along its diagonal.
  const Pt3D grow = lineardim::ScaledTo(max - min, 0.1);
  min = min - grow;
  max = max + grow;
}

namespace {

// A line of the explode: the dimension's attributes, an arrowhead at its
// start or end or none.
void AppendLine(const DimenClass& d, const Pt3D& a, const Pt3D& b, int arrowEnd, std::vector<EntData*>& list) {
  LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
  if (!line) return;
  CopyEntityData(&d, line);
  Pen& pen = line->Header.Pen;
  // The copied attributes may bring arrow flags along; clearing them keeps witness lines plain and
  // leaves one arrowhead at most.
  pen.SetFlag2(false);
  pen.SetFlag3(false);
  if (arrowEnd != 0) {
    const auto kind = static_cast<std::uint8_t>(d.Style.ArrowType);
    if (arrowEnd == 1) pen.SetValue2(kind), pen.SetFlag2(true);
    else pen.SetValue3(kind), pen.SetFlag3(true);
    pen.ArrowLength = static_cast<float>(d.Style.ArrowLength);
    pen.ArrowWidth = static_cast<float>(d.Style.ArrowHeight);
  }
  list.push_back(line);
}

int RebuildRow(DimenClass& d) { return HVPDim::Rebuild(d, true); }

void DisplayRow(DimenClass& d, int level) {
  // Level 900 keeps the lines as they are; other levels rebuild without attaching the points anew.
  if (level != 900) HVPDim::Rebuild(d, false);
}

void TransformRow(DimenClass& d, const XformRequest& request) { HVPDim::Transform(d, request); }

const DimTypeOps kLinearOps = [] {
  DimTypeOps ops;
  ops.regenerate = RebuildRow;
  ops.buildDisplayPoints = DisplayRow;
  ops.transform = TransformRow;
  ops.addExtents = HVPDim::AddExtents;
  ops.explode = HVPDim::Explode;
  ops.measure = HVPDim::Measure;
  return ops;
}();

}  // namespace

void HVPDim::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  if (!HasTwoPoints(d)) return;
  // Each part carries one arrowhead, the first at its start and the second at its end, so together
  // they show both.
  AppendLine(d, d.DimLinePts[kA1], d.DimLinePts[kB1], 1, list);
  AppendLine(d, d.DimLinePts[kA2], d.DimLinePts[kB2], 2, list);
  if (d.Style.WitnessStart) AppendLine(d, d.WitnessPts[0], d.WitnessPts[1], 0, list);
  if (d.Style.WitnessEnd) AppendLine(d, d.WitnessPts[2], d.WitnessPts[3], 0, list);
}

const DimTypeOps* LinearDimTypeOps() { return &kLinearOps; }

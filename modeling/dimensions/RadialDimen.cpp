/*
 * Builds radius and diameter dimensions from three points: the centre, the arrow point on the
 * curve, and the leader end where the text goes. A full Regenerate completes missing points,
 * refits them to the measured curve, and then rebuilds the texts; BuildDisplayPoints turns the
 * result into a leader polyline that Explode cuts into lines. The leader's shape is kept in the
 * style as two lengths, FirstOffset along the radial direction and NextOffset along X, so it can
 * be rebuilt when the curve changes. MovePoint updates these lengths when the leader end is
 * dragged.
 */
#include "dimensions/RadialDimen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenEdges.h"
#include "drafting/AuxViewSourceCurve.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kRadialDimenPlaceHorizontal = 1, kRadialDimenPlaceBreakIn = 2, kRadialDimenPlaceOver = 3, kRadialDimenPlaceUnder = 4;
constexpr char kDiameterSign[] = "\xC3\x98";
constexpr int kRadialDimenLineSubtypeViewEdge = 2;

// Gives the first curve found for the dimension, or null when there is none; callers test for
// this.
EntData* RadialDimenMeasuredCurve(const DimenClass& d) {
  EntData* curve = nullptr;
  FindMeasuredCurves(&d, &curve, nullptr);
  return curve;
}

bool IsDiameter(const DimenClass& d) { return d.Header.SubType == 94 || d.Header.SubType == 95; }

Pt3D P(const DimenClass& d, int i) { return d.Pts[i]; }

// The leader end from the centre and the arrow point, with the stored run
// and shoulder; the shoulder goes to +X when the radial direction does not
// point to -X.
Pt3D LeaderEnd(const DimenClass& d, const Pt3D& p0, const Pt3D& p1) {
  // For centre (0, 0), arrow point (3, 4) and offsets 5 and 2, the direction is (0.6, 0.8), the
  // elbow falls on (6, 8) and the leader ends at (8, 8).
  const Pt3D u = DimUnit(p1 - p0);
  const double s = Pt3DDot(u, d.Style.XAxis) >= 0 ? 1.0 : -1.0;
  return p1 + d.Style.FirstOffset * u + (s * d.Style.NextOffset) * d.Style.XAxis;
}

// Whether the curve closes on itself: a whole circle or ellipse has no arc ends.
bool IsWholeCurve(EntData* curve) {
  // The small margin lets a sweep that rounding left just under 360 degrees still count as whole.
  // Curves that are neither circle nor ellipse count as open.
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) return circle->GetEndAngle() - circle->GetStartAngle() >= 360 - 1e-9;
  if (auto* ellipse = dynamic_cast<EllipseClass*>(curve))
    return ellipse->GetEndAngle() - ellipse->GetStartAngle() > kEllipseWholeSweep;
  return false;
}

bool RadialDimenHasItem(const DimenClass& d, int slot) { return d.GetItem(slot) != nullptr; }

double ItemAngle(const DimenClass& d, int slot) {
  const TextClass* item = d.GetItem(slot);
  return item ? item->GetAngle() : 0.0;
}

// Sets the angle and drops the old glyphs but, unlike a full turn, does not regenerate the item
// itself.
void TurnItem(DimenClass& d, int slot, double degrees) {
  TextClass* item = d.GetItem(slot);
  if (!item) return;
  item->Own.Style.angle = static_cast<float>(degrees);
  item->Glyphs.clear();
}

std::string RadialDimenAlternateValue(const DimenClass& d) {
  // The alternate value uses the other system: inches for a metric dimension, millimetres for the
  // rest.
  const LengthUnit unit = IsMetricUnit(d.GetUnit(true)) ? kUnitInch : kUnitMillimetre;
  const std::string number = FormatDimNumber(unit, false, d.GetMeasuredValue(), DimNumberKind::kLength,
                                             d.Style.DecimalPlaces, d.Style.DimLeadingZeros != 0,
                                             d.Style.DimTrailingZeros != 0);
  return (IsDiameter(d) ? std::string(kDiameterSign) : std::string("R")) + number;
}

// Both parts must exist, so callers can use the numerator and denominator items without testing
// them for null.
bool RadialDimenStacked(const DimenClass& d) {
  return (d.IsStackedFraction() || d.Style.ToleranceType == 10) && RadialDimenHasItem(d, DimenClass::kSlotNumerator) &&
         RadialDimenHasItem(d, DimenClass::kSlotDenominator);
}

}  // namespace

RadialDimen::RadialDimen() { Header.SetSubType(kRadialIn); }

RadialDimen::RadialDimen(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kRadialIn);
  if (style.DimFlags & DimFlag::kProportional) Header.SetBits(EntBits::kProportional);
  else Header.ClearBits(EntBits::kProportional);
}

RadialDimen::~RadialDimen() = default;

double RadialDimen::Measure(const DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 2) return 0;
  double r = (P(d, 1) - P(d, 0)).Length();
  // On an ellipse the distance snaps to the nearer half axis. With half axes 10 and 6, a distance
  // of 9 gives 10, while 8 is a tie and gives 6.
  if (auto* ellipse = dynamic_cast<EllipseClass*>(RadialDimenMeasuredCurve(d))) {
    const double a = ellipse->GetMajorRadius(), b = ellipse->GetMinorRadius();
    const double minor = std::min(a, b), major = std::max(a, b);
    r = std::abs(r - major) < std::abs(r - minor) ? major : minor;
  }
  return IsDiameter(d) ? 2 * r : r;
}

// Gives the centre and radius of a curve. The point is both input and output for an ellipse, where
// it moves onto the curve; for a circle or a view edge it is left as it was. Returns false for a
// null argument or a curve it cannot fit.
bool RadialDimen::FitCurve(EntData* curve, Pt3D* centre, Pt3D* point, double* radius) {
  if (!curve || !centre || !point || !radius) return false;
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) {
    circle->GetCenter(centre);
    *radius = circle->GetRadius();
    return true;
  }
  if (auto* ellipse = dynamic_cast<EllipseClass*>(curve)) {
    ellipse->GetCenter(centre);
    // Long enough to cross the ellipse from its centre whatever its size.
    const double reach = 2 * std::max(std::abs(ellipse->GetMajorRadius()), std::abs(ellipse->GetMinorRadius()));
    const Pt3D towards = DimUnit(*point - *centre);
    // A point lying on the centre gives no direction, so no ray is cast.
    if (reach > 0 && Pt3DDot(towards, towards) > 0) {
      const Pt3D ends[2] = {*centre, *centre + reach * towards};
      std::unique_ptr<LineClass> ray(new (std::nothrow) LineClass(ends, 2));
      Pt3D hits[10];
      // If the ray cannot be made or finds no crossing, the point stays and the radius below is
      // its plain distance from the centre.
      if (ray && IntersectCurves(ellipse, ray.get(), 0, hits, 10) >= 1) *point = hits[0];
    }
    *radius = (*point - *centre).Length();
    return true;
  }
  if (curve->Header.Kind == EntKind::kLine && curve->Header.SubType == kRadialDimenLineSubtypeViewEdge) {
    // The normal and sweep are asked for because the call fills them, but only the centre and
    // radius are passed on.
    Pt3D normal;
    double sweep = 0;
    return AuxViewSourceEdgeData(curve, centre, radius, &normal, &sweep) == kAuxViewCircularEdge;
  }
  return false;
}

void RadialDimen::CompletePoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts >= 3 || d.NumDefPts < 1) return;
  // Two points are taken as centre and arrow point, so only the leader end is missing and no curve
  // is needed.
  if (d.NumDefPts == 2) {
    const Pt3D p[3] = {P(d, 0), P(d, 1), LeaderEnd(d, P(d, 0), P(d, 1))};
    d.AssignPoints(p, 3);
    return;
  }
  // A single point is taken as a pick on the curve; the centre comes from the fit. Without a
  // usable curve the dimension keeps its one point.
  EntData* curve = RadialDimenMeasuredCurve(d);
  Pt3D centre, onCurve = P(d, 0);
  double radius = 0;
  if (!curve || !FitCurve(curve, &centre, &onCurve, &radius)) return;
  const Pt3D p[3] = {centre, onCurve, LeaderEnd(d, centre, onCurve)};
  d.AssignPoints(p, 3);
}

// Brings the arrow point of an inside dimension back onto an open arc. Whole curves are left
// alone, since each direction from their centre meets them.
void RadialDimen::KeepOnArc(DimenClass& d) {
  const int s = d.Header.SubType;
  if ((s != kRadialIn && s != kDiameterIn) || !d.HasPoints() || d.NumDefPts < 2) return;
  EntData* curve = RadialDimenMeasuredCurve(d);
  auto* arc = dynamic_cast<CurveClass*>(curve);
  if (!arc || !CurveClass::IsCurve(curve) || IsWholeCurve(curve)) return;
  Pt3D foot;
  double t = 0;
  arc->ClosestPoint(0, P(d, 1), &foot, nullptr, &t);
  // Parameters 0 and 1 are the arc's ends, so a nearest point strictly between them means the
  // arrow already lies on the arc.
  if (t > 0 && t < 1) return;
  Pt3D middle;
  if (!arc->Evaluate(0, 0.5, &middle, nullptr)) return;
  // Cutting the list to the arc's middle makes CompletePoints derive the centre and leader again.
  // If that fit fails, one point remains, so the caller has to check the count again.
  d.AssignPoints(&middle, 1);
  CompletePoints(d);
}

// Finds where the radial line meets the shoulder, a line through the leader end along X. With
// points (0, 0), (3, 4) and (8, 8) the elbow is (6, 8).
Pt3D RadialDimen::LeaderElbow(const DimenClass& d) {
  const Pt3D p0 = P(d, 0), p1 = P(d, 1), p2 = P(d, 2);
  const Pt3D u = DimUnit(p1 - p0);
  // Within about 8 degrees of X the two lines are nearly parallel and would meet far away or not
  // at all, so the arrow point serves as the elbow.
  if (std::abs(Pt3DDot(u, d.Style.XAxis)) > 0.99) return p1;
  Pt3D elbow;
  return DimLinesMeet(p0, p1, p2, p2 + d.Style.XAxis, 0.0001, &elbow) ? elbow : p1;
}

// Purpose 2 asks for the end of the drawn leader, other values for the text's anchor. They differ
// for text over or under, where the drawn line runs on to the far end of the text box.
Pt3D RadialDimen::TextAnchor(const DimenClass& d, int purpose) {
  const Pt3D p0 = P(d, 0), p1 = P(d, 1), p2 = P(d, 2);
  switch (d.Style.TextPlacement) {
    case kRadialDimenPlaceBreakIn: return DimFoot(p2, p0, p1);
    case kRadialDimenPlaceOver:
    case kRadialDimenPlaceUnder: {
      if (purpose != 2) return DimFoot(p2, p0, p1);
      Pt3D box[5];
      if (!d.TextBox(0, box)) return DimFoot(p2, p0, p1);
      const bool right = Pt3DDot(DimUnit(p1 - p0), d.Style.XAxis) >= 0;
      return DimFoot(right ? box[3] : box[0], p0, p1);
    }
    default: return p2;
  }
}

// With full set, the points are completed, flattened and refitted before the texts are built;
// without it, only the texts are redone. Returns 0 when the measured curve cannot be fitted, and
// then the texts are not rebuilt.
int RadialDimen::Regenerate(DimenClass& d, bool full) {
  if (full) {
    if (d.NumDefPts < 3) CompletePoints(d);
    if (d.HasPoints() && d.NumDefPts >= 3) {
      const Pt3D normal = DimUnit(d.Style.ZAxis), origin = P(d, 0);
      // The origin was copied before the loop, so the plane stays fixed while the points are
      // overwritten.
      for (int i = 0; i < d.NumDefPts; ++i) Pt3DProjectToPlane(&d.Pts[i], P(d, i), normal, origin);
      if (EntData* curve = RadialDimenMeasuredCurve(d)) {
        // A curve that cannot be fitted leaves the points as they are.
        Pt3D trialCentre, trialPoint = P(d, 1);
        double trialRadius = 0;
        if (!FitCurve(curve, &trialCentre, &trialPoint, &trialRadius)) return 0;
        KeepOnArc(d);
        // KeepOnArc can leave a single point behind, so the count is tested again before the
        // leader is read.
        if (d.NumDefPts >= 3) {
          const Pt3D elbow = LeaderElbow(d);
          // The three directions of the old leader are taken before any point is overwritten; they
          // carry its shape over to the new fit.
          Pt3D s = P(d, 1) - P(d, 0), e = P(d, 2) - elbow, g = elbow - P(d, 1);
          Pt3D centre, onCurve = P(d, 1);
          double radius = 0;
          if (!FitCurve(curve, &centre, &onCurve, &radius)) return 0;
          s = DimUnit(s), e = DimUnit(e), g = DimUnit(g);
          // sign1 keeps the shoulder on its side of X, and sign2 tells whether the leader leaves
          // the arrow point outwards or back towards the centre.
          const double sign1 = Pt3DDot(e, d.Style.XAxis) < 0 ? -1 : 1;
          const double sign2 = Pt3DDot(s, g) < 0 ? -1 : 1;
          d.Pts[0] = centre;
          d.Pts[1] = centre + radius * s;
          // Uses the point 1 just written above. With centre (0, 0), radius 5, s (0.6, 0.8),
          // offsets 5 and 2, sign2 -1 and sign1 1, point 1 is (3, 4) and point 2 is (2, 0).
          d.Pts[2] = P(d, 1) + (sign2 * d.Style.FirstOffset) * s + (sign1 * d.Style.NextOffset) * d.Style.XAxis;
        }
      }
    }
  }
  d.BuildValueText();
  d.RefreshTextItems();
  BuildText(d);
  return 1;
}

// Places the texts from the inside out: value, tolerances, fraction, suffix, prefix, then the
// stacked alternate value. Each step measures boxes left by the steps before it, so they cannot be
// reordered freely. Needs three points and a value item.
void RadialDimen::BuildText(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 3 || !RadialDimenHasItem(d, DimenClass::kSlotValue)) return;
  const Pt3D p0 = P(d, 0), p1 = P(d, 1), p2 = P(d, 2);
  const Pt3D X = d.Style.XAxis, Y = d.Style.YAxis, N = d.Style.ZAxis;
  const int placement = d.Style.TextPlacement;
  const Pt3D elbow = LeaderElbow(d);
  const int type = d.Style.ToleranceType;
  auto moveAll = [&](const Pt3D& by) { d.MoveItems(-1, by); };
  auto boxOf = [&](int flags, Pt3D out[5]) { return d.TextBox(flags, out) != 0; };
  Pt3D B[5], C[5];

  // Dual side: the alternate value in brackets after the value.
  if (d.Style.StandardCode == 6 || type == 12) {
    // The brackets are appended to the text already there, so the value text must be rebuilt
    // before each call, as Regenerate does; otherwise they would pile up.
    TextClass* value = d.GetItem(DimenClass::kSlotValue);
    value->SetText(value->GetText() + " [" + RadialDimenAlternateValue(d) + "]");
    value->Regenerate();
  }

  // Purpose 1 does not look at the text box, so this anchor stays valid while the texts move.
  const Pt3D a1 = TextAnchor(d, 1);
  switch (placement) {
    case kRadialDimenPlaceHorizontal: {
      SetDimTextAngle(d, 0);
      DimItemBox(d, DimenClass::kSlotValue, B);
      const Pt3D q = DimUnit(p2 - elbow);
      const double w = (B[3] - B[0]).Length(), h = 0.5 * DimItemSize(d, DimenClass::kSlotValue);
      // Half a text size is kept clear of the leader end. With a width of 10 and a size of 4, text
      // on the left starts 12 before point 2 and so ends 2 before it.
      const Pt3D target = Pt3DDot(q, X) >= 0 ? p2 + h * X : p2 - (w + h) * X;
      moveAll(target - DimMid(B[0], B[1]));
      break;
    }
    case kRadialDimenPlaceBreakIn:
    case kRadialDimenPlaceOver:
    case kRadialDimenPlaceUnder: {
      Pt3D u = DimUnit(p1 - p0);
      const double g = Pt3DDot(u, X);
      // Turns the text direction round when it would read towards -X, or downwards when nearly
      // vertical. For (-0.6, 0.8) the text runs along (0.6, -0.8), while g stays -0.6 and selects
      // the right-hand edge for the anchor.
      if (g < 0 || (std::abs(g) < 0.0001 && Pt3DDot(u, Y) < 0)) u = -1.0 * u;
      SetDimTextAngle(d, Pt3DAngleDegrees(X, Pt3D{0, 0, 0}, u, N));
      if (boxOf(0, C)) moveAll(g >= 0 ? a1 - DimMid(C[0], C[1]) : a1 - DimMid(C[2], C[3]));
      // The block first sits centred on the line. For a height of 4 it spans -2 to 2, and one full
      // height upwards takes it to 2 to 6.
      if (placement != kRadialDimenPlaceBreakIn && boxOf(0, C)) moveAll(placement == kRadialDimenPlaceOver ? C[1] - C[0] : C[0] - C[1]);
      break;
    }
    default: break;
  }

  // Tolerances beside the value, then the block back on the anchor.
  const bool left = Pt3DDot(DimUnit(a1 - p1), X) < 0;
  // Puts the block back on the anchor after tolerances have changed its size, by its right edge
  // when the text lies to the left. The shift for text under the line is repeated here because
  // re-anchoring cancels it.
  auto blockToAnchor = [&] {
    if (boxOf(0x01 | 0x02, C)) moveAll(left ? a1 - DimMid(C[2], C[3]) : a1 - DimMid(C[0], C[1]));
    if (placement == kRadialDimenPlaceUnder && boxOf(0, C)) moveAll(C[0] - C[1]);
  };
  bool placedTolerance = false;
  if ((type == 3 || type == 4 || type == 13) && RadialDimenHasItem(d, DimenClass::kSlotUpper) &&
      RadialDimenHasItem(d, DimenClass::kSlotLower)) {
    double ascent = 0, descent = 0;
    const double size = DimItemSize(d, DimenClass::kSlotUpper);
    // Only the ascent is used: the lower tolerance drops by 1.1 times it, leaving a small gap
    // beneath the middle of the value.
    d.GetItem(DimenClass::kSlotUpper)->SplitAscentDescent(&ascent, &descent, true);
    DimItemBox(d, DimenClass::kSlotValue, B);
    const Pt3D m = DimMid(B[2], B[3]), u = DimUnit(B[1] - B[0]);
    TurnItem(d, DimenClass::kSlotUpper, ItemAngle(d, DimenClass::kSlotValue));
    TurnItem(d, DimenClass::kSlotLower, ItemAngle(d, DimenClass::kSlotValue));
    PlaceDimItem(d, DimenClass::kSlotUpper, m + (0.1 * size) * u);
    PlaceDimItem(d, DimenClass::kSlotLower, m - (1.1 * ascent) * u);
    blockToAnchor();
    placedTolerance = true;
  } else if (type == 5 && RadialDimenHasItem(d, DimenClass::kSlotUpper)) {
    DimItemBox(d, DimenClass::kSlotValue, B);
    // Both the height and the anchor are read before the items move, so the two values end up one
    // height above and one below the same place.
    const Pt3D v = B[1] - B[0], anchor = DimItemAnchor(d, DimenClass::kSlotValue);
    TurnItem(d, DimenClass::kSlotUpper, ItemAngle(d, DimenClass::kSlotValue));
    PlaceDimItem(d, DimenClass::kSlotUpper, anchor - v);
    PlaceDimItem(d, DimenClass::kSlotValue, anchor + v);
    blockToAnchor();
    placedTolerance = true;
  }
  // Re-anchoring also cancelled the shift for text over the line, so it is applied again, but only
  // if a tolerance was placed.
  if (placedTolerance && placement == kRadialDimenPlaceOver && boxOf(0, C)) moveAll(C[1] - C[0]);

  // Stacked fraction after the whole number.
  if (RadialDimenStacked(d)) {
    d.GetItem(DimenClass::kSlotNumerator)->SetSize(0.6666 * d.Style.FontHeight, true);
    d.GetItem(DimenClass::kSlotDenominator)->SetSize(0.6666 * d.Style.FontHeight, true);
    // The box is read after the fraction parts were resized, and they are stacked at the middle of
    // its right edge.
    if (boxOf(0x01 | 0x02 | 0x04 | 0x08, C)) {
      const Pt3D m = DimMid(C[2], C[3]), u = DimUnit(C[2] - C[3]);
      const double s = DimItemSize(d, DimenClass::kSlotNumerator);
      TurnItem(d, DimenClass::kSlotNumerator, ItemAngle(d, DimenClass::kSlotValue));
      TurnItem(d, DimenClass::kSlotDenominator, ItemAngle(d, DimenClass::kSlotValue));
      PlaceDimItem(d, DimenClass::kSlotNumerator, m + (0.1 * s) * u);
      PlaceDimItem(d, DimenClass::kSlotDenominator, m - (1.1 * s) * u);
    }
  }

  // The sign of this direction along X tells on which side of the leader the text grows, and so
  // whether the suffix or the prefix has to push the block.
  const Pt3D along = placement == kRadialDimenPlaceHorizontal ? DimUnit(p2 - elbow) : DimUnit(p1 - p0);
  if (RadialDimenHasItem(d, DimenClass::kSlotSuffix)) {
    const double w5 = DimItemWidth(d, DimenClass::kSlotSuffix), s5 = DimItemSize(d, DimenClass::kSlotSuffix);
    DimItemBox(d, DimenClass::kSlotValue, B);
    if (boxOf(0x01 | 0x02, C)) {
      // For two stacked values the suffix is centred on the pair, lowered by half its size;
      // otherwise it stands on the value's lower edge line at the end of the block.
      const Pt3D at = type == 5 ? DimMid(C[2], C[3]) + (0.5 * s5) * DimUnit(B[0] - B[1]) : DimFoot(C[3], B[0], B[3]);
      TurnItem(d, DimenClass::kSlotSuffix, ItemAngle(d, DimenClass::kSlotValue));
      PlaceDimItem(d, DimenClass::kSlotSuffix, at);
      // A suffix containing \P goes back by the value's width on its own. Any other suffix, on a
      // leader towards -X, pushes the whole block back by its width so that it does not run into
      // the leader.
      if (d.ItemText(DimenClass::kSlotSuffix).find("\\P") != std::string::npos)
        d.MoveItems(DimenClass::kSlotSuffix, B[0] - B[3]);
      else if (Pt3DDot(along, X) < 0)
        moveAll(w5 * DimUnit(C[0] - C[3]));
    }
  }
  if (RadialDimenHasItem(d, DimenClass::kSlotPrefix)) {
    const double w6 = DimItemWidth(d, DimenClass::kSlotPrefix);
    DimItemBox(d, DimenClass::kSlotValue, B);
    const double h0 = (B[1] - B[0]).Length();
    const Pt3D right = DimUnit(B[3] - B[0]);
    if (boxOf(0x01 | 0x02, C)) {
      Pt3D at;
      if (type == 5) {
        at = DimMid(C[0], C[1]) + (0.5 * h0) * DimUnit(B[0] - B[1]);
      } else {
        Pt3D corner = C[0];
        // With no whole number in front of a stacked fraction, the prefix keeps an extra tenth of
        // the value's height away.
        if (RadialDimenStacked(d) && d.ItemText(DimenClass::kSlotValue).empty()) corner = corner - (0.1 * h0) * right;
        at = DimFoot(corner, B[0], B[3]);
      }
      TurnItem(d, DimenClass::kSlotPrefix, ItemAngle(d, DimenClass::kSlotValue));
      // A prefix 10 wide starts 10.5 before the block. On a leader towards +X the block then moves
      // 10.5 forward, so the prefix begins where the block did.
      PlaceDimItem(d, DimenClass::kSlotPrefix, at - (1.05 * w6) * right);
      if (Pt3DDot(along, X) >= 0) moveAll((1.05 * w6) * right);
    }
  }

  // Dual stacked: the alternate value centred under the block.
  if (d.Style.StandardCode == 7 || type == 11) {
    TextClass* alternate = d.SetItem(DimenClass::kSlotAlternate, " ");
    if (alternate) {
      TurnItem(d, DimenClass::kSlotAlternate, ItemAngle(d, DimenClass::kSlotValue));
      alternate->SetText(alternate->GetText() + "[" + RadialDimenAlternateValue(d) + "]");
      alternate->Regenerate();
      if (boxOf(0x10, C)) {
        const double s7 = DimItemSize(d, DimenClass::kSlotAlternate), w7 = DimItemWidth(d, DimenClass::kSlotAlternate);
        // Centres the alternate value below the block: for a size of 5 and a width of 12 it goes 6
        // down from the middle of the lower edge and 6 back.
        PlaceDimItem(d, DimenClass::kSlotAlternate,
                     DimMid(C[0], C[3]) + (1.2 * s7) * DimUnit(C[0] - C[1]) + (0.5 * w7) * DimUnit(C[0] - C[3]));
      }
      Pt3D D[5];
      // The block has grown downwards, so it is centred again, this time on the leader end itself.
      if (boxOf(0, D)) moveAll(left ? p2 - DimMid(D[2], D[3]) : p2 - DimMid(D[0], D[1]));
    }
  }
}

void RadialDimen::BuildDisplayPoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 3) {
    d.AssignDisplayPoints(nullptr, kDispPolyline, 0);
    return;
  }
  const Pt3D p0 = P(d, 0), p1 = P(d, 1);
  const Pt3D a2 = TextAnchor(d, 2);
  Pt3D e = LeaderElbow(d);
  // An elbow on the arrow point would give a leg of no length, so the middle of the leader is
  // used. The number of points stays the same, which Explode depends on.
  if (Pt3DCoincide(e, p1)) e = DimMid(p1, a2);
  Pt3D points[5];
  int n = 0;
  // Outside subtypes put the line through the centre first. For a diameter the opposite point
  // mirrors the arrow: centre (2, 1) and arrow (5, 5) give (-1, -3). The result has 3, 4 or 5
  // points.
  switch (d.Header.SubType) {
    case kRadialOut: points[n++] = p0; break;
    case kDiameterOut: points[n++] = 2.0 * p0 - p1, points[n++] = p0; break;
    default: break;
  }
  points[n++] = p1, points[n++] = e, points[n++] = a2;
  d.AssignDisplayPoints(points, kDispPolyline, n);
}

// Moves one point and keeps the leader consistent with the style. An index out of range is
// ignored, and moving the centre leaves the other points where they are.
void RadialDimen::MovePoint(DimenClass& d, int index, const Pt3D& offset) {
  if (!d.HasPoints() || index < 0 || index >= d.NumDefPts) return;
  d.Pts[index] = d.Pts[index] + offset;
  if (d.NumDefPts < 3) return;
  if (index == 2) {
    // A drag may leave the dimension plane, so the point is brought back along the view direction,
    // which keeps it in the same place on screen.
    if (gCurView)
      Pt3DLinePlaneIntersect(&d.Pts[2], P(d, 2), gCurView->ViewDirection(), DimUnit(d.Style.ZAxis), P(d, 0));
    // The elbow is found from the moved end, and both lengths are stored so that later rebuilds
    // give this leader again.
    const Pt3D elbow = LeaderElbow(d);
    d.Style.FirstOffset = (elbow - P(d, 1)).Length();
    d.Style.NextOffset = (elbow - P(d, 2)).Length();
  } else if (index == 1) {
    // Moving the arrow point carries the leader end along, with the stored lengths and the new
    // radial direction.
    const Pt3D u = DimUnit(P(d, 1) - P(d, 0));
    const double s = Pt3DDot(u, d.Style.XAxis) > 0 ? 1.0 : -1.0;
    d.Pts[2] = P(d, 1) + d.Style.FirstOffset * u + (s * d.Style.NextOffset) * d.Style.XAxis;
  }
}

void RadialDimen::Transform(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  const int n = d.HasPoints() ? d.NumDefPts : 0;
  // Marks each referenced point once, so duplicate references do not shift it twice and indices
  // out of range drop out.
  std::vector<bool> referenced(static_cast<std::size_t>(std::max(n, 0)), false);
  for (int i = 0; i < d.NumPointRefs; ++i)
    if (d.PointRefs[i].index >= 0 && d.PointRefs[i].index < n) referenced[static_cast<std::size_t>(d.PointRefs[i].index)] = true;
  const bool allReferenced = n > 0 && std::all_of(referenced.begin(), referenced.end(), [](bool b) { return b; });
  // When each point is referenced, the dimension moves as a whole, so the full matrix is applied
  // instead of just its translation.
  if (allReferenced || (d.Header.BitFlags & EntBits::kSelectedByAll)) mode = kXformAllPoints;
  if (mode == kXformReferencedPoints) {
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    const bool any = std::any_of(referenced.begin(), referenced.end(), [](bool b) { return b; });
    // With no point referenced, the shift is taken as a drag of the leader end.
    if (!any) {
      MovePoint(d, 2, shift);
    } else {
      for (int i = 0; i < n; ++i) {
        if (!referenced[static_cast<std::size_t>(i)]) continue;
        // Moving point 1 has already rebuilt point 2, so shifting it again would move the leader
        // end twice.
        if (i == 2 && n > 1 && referenced[1]) continue;
        MovePoint(d, i, shift);
      }
    }
  } else {
    if (n > 0) Xform3D::TransformPoints(n, d.Pts, request.xform);
    d.TurnPlane(request.xform);
    d.TransformTexts(request);
  }
  d.Regenerate();
}

// Works from the stored display points and adds nothing when there are fewer than three.
void RadialDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  if (!d.DispPts || d.NumDispPts < 3) return;
  auto dp = [&](int i) { return Pt3D(&d.DispPts[i]); };
  auto add = [&](int a, int b, bool arrow) {
    if (a < d.NumDispPts && b < d.NumDispPts)
      if (EntData* line = MakeDimLine(d, dp(a), dp(b), arrow)) list.push_back(line);
  };
  // The indices follow the order in which BuildDisplayPoints stores the points. Lines with an
  // arrow start at a point on the curve; an outside diameter has two, both running to the centre.
  switch (d.Header.SubType) {
    case kRadialOut: add(1, 0, true), add(1, 2, false), add(2, 3, false); break;
    case kDiameterOut: add(0, 1, true), add(2, 1, true), add(2, 3, false), add(3, 4, false); break;
    default: add(0, 1, true), add(1, 2, false); break;
  }
}

const DimTypeOps& RadialDimen::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) {
      const int done = Regenerate(d, true);
      // When the curve could not be fitted, the earlier display points are kept.
      if (done) BuildDisplayPoints(d);
      return done;
    };
    o.buildDisplayPoints = [](DimenClass& d, int level) {
      // Level 900 keeps the texts as they stand; other levels redo them first, without refitting
      // the points, because the leader end can depend on the text box.
      if (level != 900) Regenerate(d, false);
      BuildDisplayPoints(d);
    };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    o.measure = [](const DimenClass& d) { return Measure(d); };
    return o;
  }();
  return ops;
}

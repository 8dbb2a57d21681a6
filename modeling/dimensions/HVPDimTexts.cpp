// Where the texts of a linear dimension go: the value at the text point by
// the placement, then the stacked fraction, tolerances or limits, suffix,
// dual-stacked alternate value and prefix around it.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/LengthUnits.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/HVPDim.h"
#include "dimensions/LinearDimGeometry.h"
#include "math/Pt3DGeometry.h"

using namespace lineardim;

namespace {

constexpr int kA1 = 0, kB1 = 1;
constexpr double kStackedShift = 0.66 * 0.3;
constexpr double kStackedSize = 0.6666;

enum Placement : std::uint8_t { kHorizontal = 1, kBreakIn = 2, kOver = 3, kUnder = 4, kMiddle = 5 };

bool Stacked(const DimenClass& d) { return d.IsStackedFraction() || d.Style.ToleranceType == 10; }

Pt3D Along(const Pt3D& axis, double length) { return ScaledTo(axis, length); }

// Every text's rotation, with the subtype the orientation rule gives it.
void SetTextAngle(DimenClass& d, double degrees) {
  const std::uint8_t subtype = d.TextSubtype();
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = d.GetItem(i);
    if (!item) continue;
    item->Own.Style.SetAngle(static_cast<float>(degrees));
    item->Header.SetSubType(subtype);
    item->Glyphs.clear();
  }
}

void TakeRotation(const DimenClass& d, TextClass* item) {
  const TextClass* value = d.GetItem(DimenClass::kSlotValue);
  if (!item || !value) return;
  item->Own.Style.SetAngle(value->GetAngle());
  item->Header.SetSubType(value->Header.SubType);
  item->Glyphs.clear();
}

bool Box(const DimenClass& d, int flags, Pt3D box[5]) { return d.TextBox(flags, box) != 0; }

// The measured value in the other unit system: inches for a metric
// dimension, else millimetres.
std::string AlternateValue(const DimenClass& d) {
  const LengthUnit unit = IsMetricUnit(d.GetUnit(true)) ? kUnitInch : kUnitMillimetre;
  return FormatDimNumber(unit, false, d.GetMeasuredValue(), DimNumberKind::kLength, d.Style.DecimalPlaces,
                         d.Style.DimLeadingZeros != 0, d.Style.DimTrailingZeros != 0);
}

void AppendDualSide(DimenClass& d) {
  if (d.Style.ValueIsMeasured != 1 || (d.Style.StandardCode != 6 && d.Style.ToleranceType != 12)) return;
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  if (value) value->SetText(value->GetText() + " [" + AlternateValue(d) + "]");
}

Pt3D HorizontalTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  const double stacked = Stacked(d) ? kStackedShift * h : 0;
  Pt3D q = a - Along(s.XAxis, w / 2);
  switch (s.TextPlacement) {
    case kOver: q = q + Along(s.YAxis, s.TextOffset + stacked); break;
    case kUnder: q = q - Along(s.YAxis, h) - Along(s.YAxis, s.TextOffset + stacked); break;
    case kHorizontal:
    case kBreakIn:
    case kMiddle: q = q - Along(s.YAxis, h / 2); break;
    default: break;
  }
  SetTextAngle(d, 0);
  return q;
}

Pt3D VerticalTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  const double stacked = Stacked(d) ? kStackedShift * h : 0;
  Pt3D q;
  double angle = 90;
  switch (s.TextPlacement) {
    case kBreakIn: q = a - Along(s.YAxis, w / 2) + Along(s.XAxis, h / 2); break;
    case kOver: q = a - Along(s.XAxis, s.TextOffset + stacked) - Along(s.YAxis, w / 2); break;
    case kUnder: q = a + Along(s.XAxis, s.TextOffset + h + stacked) - Along(s.YAxis, w / 2); break;
    default:
      // Placement 1 and 5, and any unknown placement (which keeps its stored value).
      q = a - Along(s.YAxis, h / 2) - Along(s.XAxis, w / 2);
      angle = 0;
      break;
  }
  SetTextAngle(d, angle);
  return q;
}

Pt3D AlignedTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  Pt3D dir = d.DimLinePts[kB1] - d.DimLinePts[kA1];
  Pt3D side = Pt3DCross(dir, s.ZAxis);
  dir = UnitOf(dir);
  const double g = Pt3DDot(dir, s.XAxis);
  if (g < 0 || (std::abs(g) < 0.0001 && Pt3DDot(dir, s.YAxis) < 0)) dir = -1.0 * dir;
  const double r = Pt3DAngleDegrees(s.XAxis, Pt3D{0, 0, 0}, dir, s.ZAxis);
  const double gs = Pt3DDot(side, s.YAxis);
  if (gs < 0 || (std::abs(gs) < 0.0001 && Pt3DDot(side, s.XAxis) > 0)) side = -1.0 * side;
  side = UnitOf(side);
  Pt3D q = a;
  double angle = r;
  switch (s.TextPlacement) {
    case kHorizontal:
    case kMiddle:
      q = a - Along(s.XAxis, w / 2) - Along(s.YAxis, h / 2);
      angle = 0;
      break;
    case kBreakIn: q = a - (w / 2) * dir - (h / 2) * side; break;
    case kOver: q = a - (w / 2) * dir + s.TextOffset * side; break;
    case kUnder: q = a - (w / 2) * dir - s.TextOffset * side - h * side; break;
    default: angle = 0; break;
  }
  SetTextAngle(d, angle);
  return q;
}

void PlaceStackedFraction(DimenClass& d) {
  TextClass* numerator = d.GetItem(DimenClass::kSlotNumerator);
  TextClass* denominator = d.GetItem(DimenClass::kSlotDenominator);
  if (!Stacked(d) || !numerator || !denominator) return;
  numerator->SetSize(kStackedSize * d.Style.FontHeight, true);
  denominator->SetSize(kStackedSize * d.Style.FontHeight, true);
  if (numerator->GetText().empty()) return;
  Pt3D c[5], n[5];
  if (!Box(d, kWithoutPrefix | kWithoutSuffix | kWithoutNumerator | kWithoutDenominator, c)) return;
  const Pt3D m = Mid(c[kLR], c[kUR]);
  const Pt3D up = c[kUR] - c[kLR];
  SlotBox(numerator, n);
  const double hn = Pt3DDistance(n[kUL], n[kLL]);
  PlaceText(numerator, m + ScaledTo(up, 0.1 * hn));
  PlaceText(denominator, m - ScaledTo(up, 1.1 * hn));
  const Pt3D left = Mid(c[kLL], c[kUL]);
  const Pt3D centre = Mid(m, left);
  SlotBox(numerator, n);
  const Pt3D f1 = Foot(Mid(n[kLL], n[kLR]), centre, left - centre);
  const Pt3D f2 = Foot(Anchor(numerator), centre, left - centre);
  MoveTexts(d, -1, f2 - f1);
}

void PlaceValueText(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  if (!value) return;
  const Pt3D a = d.NumDefPts == 2 ? Mid(d.DimLinePts[kA1], d.DimLinePts[kB1]) : d.Pts[2];
  Pt3D b[5];
  if (!Box(d, kValueBlock, b)) return;
  const double w = Pt3DDistance(b[kLR], b[kLL]), h = Pt3DDistance(b[kUL], b[kLL]);
  Pt3D q;
  switch (d.Header.SubType) {
    case HVPDim::kSubtypeHorizontal: q = HorizontalTextOrigin(d, a, w, h); break;
    case HVPDim::kSubtypeVertical: q = VerticalTextOrigin(d, a, w, h); break;
    default: q = AlignedTextOrigin(d, a, w, h); break;
  }
  value->AssignPoints(&q, 1);
  PlaceStackedFraction(d);
}

void PlaceTolerances(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  TextClass* upper = d.GetItem(DimenClass::kSlotUpper);
  TextClass* lower = d.GetItem(DimenClass::kSlotLower);
  const int type = d.Style.ToleranceType;
  if (type == 3 || type == 4 || type == 13) {
    if (!value || !upper || !lower) return;
    const double s1 = upper->GetSize(true);
    double ascent = 0, descent = 0;
    upper->SplitAscentDescent(&ascent, &descent, true);
    Pt3D b[5];
    SlotBox(value, b);
    const Pt3D m = Mid(b[kUR], b[kLR]);
    const Pt3D up = b[kUL] - b[kLL];
    PlaceText(upper, m + ScaledTo(up, 0.1 * s1));
    PlaceText(lower, m - ScaledTo(up, 1.1 * (s1 - descent)));
    if (d.Style.TextPlacement == kOver) {
      Pt3D c[5];
      if (!Box(d, kWithoutAffixes, c)) return;
      const Pt3D f = Foot(Anchor(lower), Anchor(value), c[kLR] - c[kLL]);
      MoveTexts(d, -1, f - Anchor(lower));
    } else if (d.Style.TextPlacement == kUnder) {
      // The value was hung by the height of the whole block; the block
      // comes up by what the upper tolerance adds above the value.
      Pt3D b1[5];
      SlotBox(upper, b1);
      const Pt3D r = Anchor(value) + up;
      const Pt3D f = Foot(b1[kUL], r, b1[kLR] - b1[kLL]);
      MoveTexts(d, -1, b1[kUL] - f);
    }
    return;
  }
  if (type != 5 || !value || !upper) return;
  Pt3D b[5];
  SlotBox(value, b);
  const Pt3D v = b[kUL] - b[kLL];
  PlaceText(upper, Anchor(value) - v);
  PlaceText(value, Anchor(value) + v);
  Pt3D c[5];
  if (Box(d, kWithoutAffixes, c)) MoveTexts(d, -1, d.Pts[2] - Mid(c[kLL], c[kUR]));
}

bool HasBreak(const TextClass* item) { return item->GetText().find("\\P") != std::string::npos; }

void PlaceSuffix(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  TextClass* suffix = d.GetItem(DimenClass::kSlotSuffix);
  if (!value || !suffix) return;
  const double w5 = suffix->MeasureWidth(), s5 = suffix->GetSize(true);
  Pt3D b[5], c[5];
  SlotBox(value, b);
  if (!Box(d, kWithoutAffixes, c)) return;
  const Pt3D p = d.Style.ToleranceType == 5 ? Mid(c[kUR], c[kLR]) + ScaledTo(b[kLL] - b[kUL], 0.5 * s5)
                                           : Foot(c[kLR], b[kLL], b[kLR] - b[kLL]);
  PlaceText(suffix, p);
  TakeRotation(d, suffix);
  if (HasBreak(suffix)) MoveTexts(d, DimenClass::kSlotSuffix, b[kLL] - b[kLR]);
  else MoveTexts(d, -1, ScaledTo(c[kLL] - c[kLR], w5 / 2));
}

void PlaceDualStacked(DimenClass& d) {
  if ((d.Style.StandardCode != 7 && d.Style.ToleranceType != 11) || !d.GetItem(DimenClass::kSlotValue)) return;
  TextClass* alternate = d.SetItem(DimenClass::kSlotAlternate, " ");
  if (!alternate) return;
  TakeRotation(d, alternate);
  alternate->SetText(alternate->GetText() + "[" + AlternateValue(d) + "]");
  Pt3D c[5];
  if (!Box(d, kWithoutAlternate, c)) return;
  const double s7 = alternate->GetSize(true), w7 = alternate->MeasureWidth();
  PlaceText(alternate, Mid(c[kLL], c[kLR]) + ScaledTo(c[kLL] - c[kUL], 1.2 * s7) + ScaledTo(c[kLL] - c[kLR], w7 / 2));
  Pt3D all[5];
  if (Box(d, 0, all)) MoveTexts(d, -1, d.Pts[2] - Mid(all[kLL], all[kUR]));
}

void PlacePrefix(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  TextClass* prefix = d.GetItem(DimenClass::kSlotPrefix);
  if (!value || !prefix) return;
  const double w6 = prefix->MeasureWidth(), s6 = prefix->GetSize(true);
  Pt3D b[5], c[5];
  SlotBox(value, b);
  if (!Box(d, kWithoutAffixes, c)) return;
  const Pt3D p = d.Style.ToleranceType == 5 ? Mid(c[kLL], c[kUL]) + ScaledTo(b[kLL] - b[kUL], 0.5 * s6)
                                           : Foot(c[kLL], b[kLL], b[kLR] - b[kLL]);
  PlaceText(prefix, p + ScaledTo(b[kLL] - b[kLR], 1.05 * w6));
  TakeRotation(d, prefix);
  MoveTexts(d, -1, ScaledTo(c[kLR] - c[kLL], w6 / 2));
  if (HasBreak(prefix)) MoveTexts(d, DimenClass::kSlotPrefix, b[kLL] - b[kLR]);
}

}  // namespace

void HVPDim::PlaceTexts(DimenClass& d) {
  if (!d.Pts || d.NumDefPts < 3) return;
  AppendDualSide(d);
  PlaceValueText(d);
  PlaceTolerances(d);
  PlaceSuffix(d);
  PlaceDualStacked(d);
  PlacePrefix(d);
  if (d.Style.ToleranceType > 1 && d.Style.TextPlacement == kMiddle)
    for (int i = 0; i < DimenClass::kSlots; ++i)
      if (TextClass* item = d.GetItem(i)) item->Header.SetSubType(TextClass::kScreen);
}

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

namespace {

constexpr int kHVPDimTextsA1 = 0, kHVPDimTextsB1 = 1;
// Share of the text height by which a stacked fraction widens the gap between text and line: at a
// height of 10 the gap grows by 1.98.
constexpr double kStackedShift = 0.66 * 0.3;
constexpr double kStackedSize = 0.6666;

enum HVPDimTextsPlacement : std::uint8_t { kHVPDimTextsHorizontal = 1, kHVPDimTextsBreakIn = 2, kHVPDimTextsOver = 3, kHVPDimTextsUnder = 4, kHVPDimTextsMiddle = 5 };

bool Stacked(const DimenClass& d) { return d.IsStackedFraction() || d.Style.ToleranceType == 10; }

Pt3D HVPDimTextsAlong(const Pt3D& axis, double length) { return lineardim::ScaledTo(axis, length); }

// Every text's rotation, with the subtype the orientation rule gives it.
void SetTextAngle(DimenClass& d, double degrees) {
  // Empty slots are skipped here, so a text that enters its slot later takes its angle and subtype
  // from the value through TakeRotation. The glyphs are dropped because they were built for the
  // previous angle.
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
  // The bracket is appended to whatever the value text holds, so that text must be built afresh
  // before each placing pass, or a second bracket follows the first.
  if (d.Style.ValueIsMeasured != 1 || (d.Style.StandardCode != 6 && d.Style.ToleranceType != 12)) return;
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  if (value) value->SetText(value->GetText() + " [" + AlternateValue(d) + "]");
}

// Returns the lower left corner that puts a text block of width w and height h at the point a, and
// turns all texts to angle 0. With w 10, h 4, TextOffset 1, no stacked fraction and a at (0, 0),
// placement over gives (-5, 1), under (-5, -5) and the inline ones (-5, -2).
Pt3D HorizontalTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  const double stacked = Stacked(d) ? kStackedShift * h : 0;
  Pt3D q = a - HVPDimTextsAlong(s.XAxis, w / 2);
  switch (s.TextPlacement) {
    case kHVPDimTextsOver: q = q + HVPDimTextsAlong(s.YAxis, s.TextOffset + stacked); break;
    case kHVPDimTextsUnder: q = q - HVPDimTextsAlong(s.YAxis, h) - HVPDimTextsAlong(s.YAxis, s.TextOffset + stacked); break;
    case kHVPDimTextsHorizontal:
    case kHVPDimTextsBreakIn:
    case kHVPDimTextsMiddle: q = q - HVPDimTextsAlong(s.YAxis, h / 2); break;
    default: break;
  }
  SetTextAngle(d, 0);
  return q;
}

// The upright counterpart of HorizontalTextOrigin. Text turned by 90 degrees reads upwards and has
// its top towards minus X, so its origin is the lower right corner of the area it covers. With w
// 10, h 4, TextOffset 1 and a at (0, 0), break-in gives (2, -5), over (-1, -5) and under (5, -5),
// which covers x from 1 to 5.
Pt3D VerticalTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  const double stacked = Stacked(d) ? kStackedShift * h : 0;
  Pt3D q;
  double angle = 90;
  switch (s.TextPlacement) {
    case kHVPDimTextsBreakIn: q = a - HVPDimTextsAlong(s.YAxis, w / 2) + HVPDimTextsAlong(s.XAxis, h / 2); break;
    case kHVPDimTextsOver: q = a - HVPDimTextsAlong(s.XAxis, s.TextOffset + stacked) - HVPDimTextsAlong(s.YAxis, w / 2); break;
    case kHVPDimTextsUnder: q = a + HVPDimTextsAlong(s.XAxis, s.TextOffset + h + stacked) - HVPDimTextsAlong(s.YAxis, w / 2); break;
    default:
      // Placement 1 and 5, and any unknown placement (which keeps its stored value).
      q = a - HVPDimTextsAlong(s.YAxis, h / 2) - HVPDimTextsAlong(s.XAxis, w / 2);
      // These placements keep the text level and centred on a, so width counts along X and height
      // along Y again.
      angle = 0;
      break;
  }
  SetTextAngle(d, angle);
  return q;
}

// Works in the line's own frame: dir is the reading direction and side the text's upward
// direction. Both are turned round where needed so that the text is not upside down, whichever
// measured point comes first.
Pt3D AlignedTextOrigin(DimenClass& d, const Pt3D& a, double w, double h) {
  const DimStyle& s = d.Style;
  Pt3D dir = d.DimLinePts[kHVPDimTextsB1] - d.DimLinePts[kHVPDimTextsA1];
  Pt3D side = Pt3DCross(dir, s.ZAxis);
  dir = lineardim::UnitOf(dir);
  const double g = Pt3DDot(dir, s.XAxis);
  // A line running from (10, 0) to (0, 0) has g = -1 and is reversed, so its text reads left to
  // right at angle 0. For a line along the Y axis g is 0 and the Y component decides, which makes
  // the text read upwards.
  if (g < 0 || (std::abs(g) < 0.0001 && Pt3DDot(dir, s.YAxis) < 0)) dir = -1.0 * dir;
  const double r = Pt3DAngleDegrees(s.XAxis, Pt3D{0, 0, 0}, dir, s.ZAxis);
  const double gs = Pt3DDot(side, s.YAxis);
  // Keeps side pointing towards plus Y. For a line along the Y axis it is turned to minus X, which
  // is the top side of text that reads upwards.
  if (gs < 0 || (std::abs(gs) < 0.0001 && Pt3DDot(side, s.XAxis) > 0)) side = -1.0 * side;
  side = lineardim::UnitOf(side);
  Pt3D q = a;
  double angle = r;
  switch (s.TextPlacement) {
    case kHVPDimTextsHorizontal:
    case kHVPDimTextsMiddle:
      q = a - HVPDimTextsAlong(s.XAxis, w / 2) - HVPDimTextsAlong(s.YAxis, h / 2);
      angle = 0;
      break;
    case kHVPDimTextsBreakIn: q = a - (w / 2) * dir - (h / 2) * side; break;
    case kHVPDimTextsOver: q = a - (w / 2) * dir + s.TextOffset * side; break;
    // The origin is the text's lower edge, so under the line it drops by the gap and the full
    // height: 5 for a TextOffset of 1 and h of 4.
    case kHVPDimTextsUnder: q = a - (w / 2) * dir - s.TextOffset * side - h * side; break;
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
  // The numerator and denominator have new sizes but no new positions yet, so they are left out of
  // the box they are placed against.
  if (!Box(d, lineardim::kWithoutPrefix | lineardim::kWithoutSuffix | lineardim::kWithoutNumerator | lineardim::kWithoutDenominator, c)) return;
  const Pt3D m = lineardim::Mid(c[lineardim::kLR], c[lineardim::kUR]);
  const Pt3D up = c[lineardim::kUR] - c[lineardim::kLR];
  lineardim::SlotBox(numerator, n);
  const double hn = Pt3DDistance(n[lineardim::kUL], n[lineardim::kLL]);
  // Both parts start at the right edge of the block, spaced from its mid height. With hn = 2 the
  // numerator's lower edge is 0.2 above the middle and the denominator's 2.2 below it, which
  // leaves 0.2 on either side for a denominator of equal height.
  lineardim::PlaceText(numerator, m + lineardim::ScaledTo(up, 0.1 * hn));
  lineardim::PlaceText(denominator, m - lineardim::ScaledTo(up, 1.1 * hn));
  const Pt3D left = lineardim::Mid(c[lineardim::kLL], c[lineardim::kUL]);
  const Pt3D centre = lineardim::Mid(m, left);
  // The numerator has moved, so its box is read again. The difference of the two feet is half its
  // width, and shifting all texts left by that much keeps the widened block centred.
  lineardim::SlotBox(numerator, n);
  const Pt3D f1 = lineardim::Foot(lineardim::Mid(n[lineardim::kLL], n[lineardim::kLR]), centre, left - centre);
  const Pt3D f2 = lineardim::Foot(lineardim::Anchor(numerator), centre, left - centre);
  lineardim::MoveTexts(d, -1, f2 - f1);
}

void PlaceValueText(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  if (!value) return;
  const Pt3D a = d.NumDefPts == 2 ? lineardim::Mid(d.DimLinePts[kHVPDimTextsA1], d.DimLinePts[kHVPDimTextsB1]) : d.Pts[2];
  Pt3D b[5];
  // Only the lengths of the box's edges are used, so it can be measured before the value is moved
  // to its new place.
  if (!Box(d, lineardim::kValueBlock, b)) return;
  const double w = Pt3DDistance(b[lineardim::kLR], b[lineardim::kLL]), h = Pt3DDistance(b[lineardim::kUL], b[lineardim::kLL]);
  Pt3D q;
  switch (d.Header.SubType) {
    case HVPDim::kSubtypeHorizontal: q = HorizontalTextOrigin(d, a, w, h); break;
    case HVPDim::kSubtypeVertical: q = VerticalTextOrigin(d, a, w, h); break;
    default: q = AlignedTextOrigin(d, a, w, h); break;
  }
  value->AssignPoints(&q, 1);
  // Has to follow the value's placing, since the fraction is set against the value's box.
  PlaceStackedFraction(d);
}

// Types 3, 4 and 13 put the upper and lower texts to the right of the value; type 5 stacks the
// value over the upper text and does not use the lower slot. Other types leave the texts as they
// are.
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
    lineardim::SlotBox(value, b);
    const Pt3D m = lineardim::Mid(b[lineardim::kUR], b[lineardim::kLR]);
    const Pt3D up = b[lineardim::kUL] - b[lineardim::kLL];
    lineardim::PlaceText(upper, m + lineardim::ScaledTo(up, 0.1 * s1));
    // The drop comes from the upper text's size and descent, not from the lower text's own.
    lineardim::PlaceText(lower, m - lineardim::ScaledTo(up, 1.1 * (s1 - descent)));
    if (d.Style.TextPlacement == kHVPDimTextsOver) {
      Pt3D c[5];
      if (!Box(d, lineardim::kWithoutAffixes, c)) return;
      // The lower tolerance may hang below the value's baseline towards the dimension line. The
      // whole block moves until the lower text stands on that baseline: if it hung 1.5 below,
      // everything rises by 1.5.
      const Pt3D f = lineardim::Foot(lineardim::Anchor(lower), lineardim::Anchor(value), c[lineardim::kLR] - c[lineardim::kLL]);
      lineardim::MoveTexts(d, -1, f - lineardim::Anchor(lower));
    } else if (d.Style.TextPlacement == kHVPDimTextsUnder) {
      // The value was hung by the height of the whole block; the block
      // comes up by what the upper tolerance adds above the value.
      Pt3D b1[5];
      lineardim::SlotBox(upper, b1);
      const Pt3D r = lineardim::Anchor(value) + up;
      const Pt3D f = lineardim::Foot(b1[lineardim::kUL], r, b1[lineardim::kLR] - b1[lineardim::kLL]);
      lineardim::MoveTexts(d, -1, b1[lineardim::kUL] - f);
    }
    return;
  }
  if (type != 5 || !value || !upper) return;
  Pt3D b[5];
  lineardim::SlotBox(value, b);
  const Pt3D v = b[lineardim::kUL] - b[lineardim::kLL];
  // The upper text is placed first because its position is taken from the value's anchor before
  // the value moves. With a value height of 3 the two anchors end up 6 apart, and the pair is then
  // centred on the text point.
  lineardim::PlaceText(upper, lineardim::Anchor(value) - v);
  lineardim::PlaceText(value, lineardim::Anchor(value) + v);
  Pt3D c[5];
  if (Box(d, lineardim::kWithoutAffixes, c)) lineardim::MoveTexts(d, -1, d.Pts[2] - lineardim::Mid(c[lineardim::kLL], c[lineardim::kUR]));
}

bool HasBreak(const TextClass* item) { return item->GetText().find("\\P") != std::string::npos; }

// The suffix starts at the right end of the value with its tolerances, but on the value's own
// baseline, since a lower tolerance can pull the box's lower edge down. Type 5 has two rows, so
// there the suffix is centred on the block's mid height instead.
void PlaceSuffix(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  TextClass* suffix = d.GetItem(DimenClass::kSlotSuffix);
  if (!value || !suffix) return;
  const double w5 = suffix->MeasureWidth(), s5 = suffix->GetSize(true);
  Pt3D b[5], c[5];
  lineardim::SlotBox(value, b);
  if (!Box(d, lineardim::kWithoutAffixes, c)) return;
  const Pt3D p = d.Style.ToleranceType == 5 ? lineardim::Mid(c[lineardim::kUR], c[lineardim::kLR]) + lineardim::ScaledTo(b[lineardim::kLL] - b[lineardim::kUL], 0.5 * s5)
                                           : lineardim::Foot(c[lineardim::kLR], b[lineardim::kLL], b[lineardim::kLR] - b[lineardim::kLL]);
  lineardim::PlaceText(suffix, p);
  TakeRotation(d, suffix);
  // A suffix with a line break goes back by the value's width, so its next line can run beneath
  // the value, and the block stays put. Otherwise all texts move left by half the suffix width, 2
  // for a width of 4, to stay centred.
  if (HasBreak(suffix)) lineardim::MoveTexts(d, DimenClass::kSlotSuffix, b[lineardim::kLL] - b[lineardim::kLR]);
  else lineardim::MoveTexts(d, -1, lineardim::ScaledTo(c[lineardim::kLL] - c[lineardim::kLR], w5 / 2));
}

void PlaceDualStacked(DimenClass& d) {
  if ((d.Style.StandardCode != 7 && d.Style.ToleranceType != 11) || !d.GetItem(DimenClass::kSlotValue)) return;
  TextClass* alternate = d.SetItem(DimenClass::kSlotAlternate, " ");
  if (!alternate) return;
  TakeRotation(d, alternate);
  alternate->SetText(alternate->GetText() + "[" + AlternateValue(d) + "]");
  Pt3D c[5];
  if (!Box(d, lineardim::kWithoutAlternate, c)) return;
  const double s7 = alternate->GetSize(true), w7 = alternate->MeasureWidth();
  // Centres the alternate value beneath the block: with a size of 5 and a width of 20 its origin
  // is 6 below the lower edge and 10 left of the middle. The enlarged block is then centred on the
  // text point again.
  lineardim::PlaceText(alternate, lineardim::Mid(c[lineardim::kLL], c[lineardim::kLR]) + lineardim::ScaledTo(c[lineardim::kLL] - c[lineardim::kUL], 1.2 * s7) + lineardim::ScaledTo(c[lineardim::kLL] - c[lineardim::kLR], w7 / 2));
  Pt3D all[5];
  if (Box(d, 0, all)) lineardim::MoveTexts(d, -1, d.Pts[2] - lineardim::Mid(all[lineardim::kLL], all[lineardim::kUR]));
}

void PlacePrefix(DimenClass& d) {
  TextClass* value = d.GetItem(DimenClass::kSlotValue);
  TextClass* prefix = d.GetItem(DimenClass::kSlotPrefix);
  if (!value || !prefix) return;
  const double w6 = prefix->MeasureWidth(), s6 = prefix->GetSize(true);
  Pt3D b[5], c[5];
  lineardim::SlotBox(value, b);
  if (!Box(d, lineardim::kWithoutAffixes, c)) return;
  const Pt3D p = d.Style.ToleranceType == 5 ? lineardim::Mid(c[lineardim::kLL], c[lineardim::kUL]) + lineardim::ScaledTo(b[lineardim::kLL] - b[lineardim::kUL], 0.5 * s6)
                                           : lineardim::Foot(c[lineardim::kLL], b[lineardim::kLL], b[lineardim::kLR] - b[lineardim::kLL]);
  // The factor leaves a gap of 5 percent: a prefix 10 wide starts 10.5 left of the block. All
  // texts then move right by 5 to make up for the added width.
  lineardim::PlaceText(prefix, p + lineardim::ScaledTo(b[lineardim::kLL] - b[lineardim::kLR], 1.05 * w6));
  TakeRotation(d, prefix);
  lineardim::MoveTexts(d, -1, lineardim::ScaledTo(c[lineardim::kLR] - c[lineardim::kLL], w6 / 2));
  // Unlike the suffix, a prefix with a line break moves in addition to the centring shift, not in
  // place of it.
  if (HasBreak(prefix)) lineardim::MoveTexts(d, DimenClass::kSlotPrefix, b[lineardim::kLL] - b[lineardim::kLR]);
}

}  // namespace

// Needs the line laid out beforehand, because sloping text takes its direction from DimLinePts,
// and needs the third point as the text point. The order matters: the dual value widens the value
// text before it is measured, and each later step measures the block the earlier ones have left.
void HVPDim::PlaceTexts(DimenClass& d) {
  if (!d.Pts || d.NumDefPts < 3) return;
  AppendDualSide(d);
  PlaceValueText(d);
  PlaceTolerances(d);
  PlaceSuffix(d);
  PlaceDualStacked(d);
  PlacePrefix(d);
  // Comes last because SetTextAngle and TakeRotation write the subtype too and would overwrite
  // this one.
  if (d.Style.ToleranceType > 1 && d.Style.TextPlacement == kHVPDimTextsMiddle)
    for (int i = 0; i < DimenClass::kSlots; ++i)
      if (TextClass* item = d.GetItem(i)) item->Header.SetSubType(TextClass::kScreen);
}

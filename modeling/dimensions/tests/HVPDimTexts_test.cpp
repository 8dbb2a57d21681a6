// Where the texts of linear dimensions go and how the dimension line gives
// way to them. Points are worked out by hand from the texts' widths w (the
// stroke font's, read from the texts) and the style's defaults: text height
// 0.25 (box margin 0.125), text offset 0.0625, line offset 0.375, arrow
// leader 0.25, arrow length 0.1875.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dimensions/HVPDim.h"
#include "dimensions/tests/linear_dim_fixture.h"

namespace {

using lineartest::Anchor;
using lineartest::ExpectPoint;
using lineartest::MakeLinear;
using lineartest::Width;

constexpr int kValue = DimenClass::kSlotValue;

// The text is centred on the text point, so the anchor lies half a width back along the reading
// direction. Across the line an inline text 0.25 high drops by half its height: 0.375 - 0.125 =
// 0.25. Over adds the text offset, 0.375 + 0.0625 = 0.4375, and under takes off offset and height,
// 0.375 - 0.0625 - 0.25 = 0.0625. An upright text turned by 90 degrees has its up direction on -X,
// so the same shifts appear in x with the opposite sign.
TEST(HVPDimTexts, TheValueSitsByKindAndPlacement) {
  struct Case {
    const char* name;
    int subtype;
    int placement;
    Pt3D p1, p2;
    Pt3D at, perWidth;  // the value's anchor: at + w * perWidth
    double angle;
  };
  const double r = std::sqrt(0.5);
  // Unit vectors along the 45 degree line and to its left, the side the dimension line lies on.
  const Pt3D slope{r, r, 0}, side{-r, r, 0};
  // The middle of the measured points (0, 0) and (3, 3), moved out by the line offset.
  const Pt3D mid45 = Pt3D{1.5, 1.5, 0} + 0.375 * side;
  const Case cases[] = {
      {"horizontal, horizontal", 77, 1, {4, 0, 0}, {2, 0.375, 0}, {2, 0.25, 0}, {-0.5, 0, 0}, 0},
      {"horizontal, break in", 77, 2, {4, 0, 0}, {2, 0.375, 0}, {2, 0.25, 0}, {-0.5, 0, 0}, 0},
      {"horizontal, over", 77, 3, {4, 0, 0}, {2, 0.375, 0}, {2, 0.4375, 0}, {-0.5, 0, 0}, 0},
      {"horizontal, under", 77, 4, {4, 0, 0}, {2, 0.375, 0}, {2, 0.0625, 0}, {-0.5, 0, 0}, 0},
      {"horizontal, middle", 77, 5, {4, 0, 0}, {2, 0.375, 0}, {2, 0.25, 0}, {-0.5, 0, 0}, 0},
      {"horizontal, unknown", 77, 0, {4, 0, 0}, {2, 0.375, 0}, {2, 0.375, 0}, {-0.5, 0, 0}, 0},
      {"vertical, horizontal", 78, 1, {0, 4, 0}, {-0.375, 2, 0}, {-0.375, 1.875, 0}, {-0.5, 0, 0}, 0},
      {"vertical, break in", 78, 2, {0, 4, 0}, {-0.375, 2, 0}, {-0.25, 2, 0}, {0, -0.5, 0}, 90},
      {"vertical, over", 78, 3, {0, 4, 0}, {-0.375, 2, 0}, {-0.4375, 2, 0}, {0, -0.5, 0}, 90},
      {"vertical, under", 78, 4, {0, 4, 0}, {-0.375, 2, 0}, {-0.0625, 2, 0}, {0, -0.5, 0}, 90},
      {"vertical, unknown: as horizontal", 78, 0, {0, 4, 0}, {-0.375, 2, 0}, {-0.375, 1.875, 0}, {-0.5, 0, 0}, 0},
      {"oblique upright, horizontal", 79, 1, {0, 4, 0}, {-0.375, 2, 0}, {-0.375, 1.875, 0}, {-0.5, 0, 0}, 0},
      {"oblique upright, break in reads upwards", 79, 2, {0, 4, 0}, {-0.375, 2, 0}, {-0.25, 2, 0}, {0, -0.5, 0},
       90},
      {"oblique upright, over", 79, 3, {0, 4, 0}, {-0.375, 2, 0}, {-0.4375, 2, 0}, {0, -0.5, 0}, 90},
      {"oblique upright, under", 79, 4, {0, 4, 0}, {-0.375, 2, 0}, {-0.0625, 2, 0}, {0, -0.5, 0}, 90},
      {"oblique at 45, over", 79, 3, {3, 3, 0}, mid45, mid45 + 0.0625 * side, -0.5 * slope, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third point is the middle of the dimension line, so the text stays between the witness
    // lines and no arrowhead or leader rule shifts it.
    auto d = MakeLinear(c.subtype, {{0, 0, 0}, c.p1, c.p2}, c.placement);
    ASSERT_TRUE(d->Regenerate());
    // The width can be read only after Regenerate, which makes the text.
    const double w = Width(*d, kValue);
    // With a width of zero the perWidth part would vanish and the centring would go unchecked.
    ASSERT_GT(w, 0);
    ExpectPoint(Anchor(*d, kValue), c.at + w * c.perWidth, "value anchor");
    EXPECT_NEAR(d->GetItem(kValue)->GetAngle(), c.angle, 1e-4);
    // Placement 0 is laid out by a fallback; that choice must not be written back into the style.
    EXPECT_EQ(d->Style.TextPlacement, c.placement) << "the stored placement is kept";
  }
}

// An inline text takes its width and a margin of 0.125 on either side out of the line. With the
// text point at x = 2 the first half ends at 2 - w/2 - 0.125 = 1.875 - w/2 and the second starts
// at 2.125 + w/2.
TEST(HVPDimTexts, TheLineBreaksAroundAnInlineTextOnly) {
  struct Case {
    int placement;
    Pt3D b1, b1PerWidth, a2, a2PerWidth;
  };
  // Inline texts cut the line at the widened box's sides; over, under and
  // the middle placement let the two halves meet in the middle.
  const Case cases[] = {
      {1, {1.875, 0.375, 0}, {-0.5, 0, 0}, {2.125, 0.375, 0}, {0.5, 0, 0}},
      {2, {1.875, 0.375, 0}, {-0.5, 0, 0}, {2.125, 0.375, 0}, {0.5, 0, 0}},
      {3, {2, 0.375, 0}, {}, {2, 0.375, 0}, {}},
      {4, {2, 0.375, 0}, {}, {2, 0.375, 0}, {}},
      {5, {2, 0.375, 0}, {}, {2, 0.375, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, c.placement);
    ASSERT_TRUE(d->Regenerate());
    const double w = Width(*d, kValue);
    const auto& p = d->DimLinePts;
    ExpectPoint(p[0], {0, 0.375, 0}, "a1");
    ExpectPoint(p[1], c.b1 + w * c.b1PerWidth, "b1");
    ExpectPoint(p[2], c.a2 + w * c.a2PerWidth, "a2");
    ExpectPoint(p[3], {4, 0.375, 0}, "b2");
    // With the arrowheads inside, e1 and e2 coincide with the starts of the two halves.
    ExpectPoint(p[4], p[0], "e1");
    ExpectPoint(p[5], p[2], "e2");
    // The value is the distance between the outer ends, so the gap for the text must not shorten
    // it.
    EXPECT_NEAR(d->GetMeasuredValue(), 4, 1e-12);
  }
}

// The line's points after fitting: a1, b1, a2, b2, e1, e2.
struct Line {
  Pt3D a1, b1, a2, b2, e1, e2;
};

// Compares all six points in the order of DimLinePts and labels each, so that a failure tells
// which one is off.
void ExpectLine(const DimenClass& d, const Line& want) {
  const char* names[] = {"a1", "b1", "a2", "b2", "e1", "e2"};
  const Pt3D got[] = {want.a1, want.b1, want.a2, want.b2, want.e1, want.e2};
  for (int i = 0; i < 6; ++i) ExpectPoint(d.DimLinePts[static_cast<std::size_t>(i)], got[i], names[i]);
}

TEST(HVPDimTexts, ShortLinesTurnTheArrowheadsOutOnLeaders) {
  struct Case {
    const char* name;
    int subtype;
    double leader;
    Pt3D p1, p2;
    Line line;
  };
  const Case cases[] = {
      {"horizontal, leader 0.25", 77, 0.25, {0.3, 0, 0}, {0.15, 0.375, 0},
       {{0, 0.375, 0}, {-0.25, 0.375, 0}, {0.55, 0.375, 0}, {0.3, 0.375, 0}, {0, 0.375, 0}, {0.55, 0.375, 0}}},
      {"horizontal without a leader: three arrow lengths", 77, 0, {0.3, 0, 0}, {0.15, 0.375, 0},
       {{0, 0.375, 0}, {-0.5625, 0.375, 0}, {0.8625, 0.375, 0}, {0.3, 0.375, 0}, {0, 0.375, 0},
        {0.8625, 0.375, 0}}},
      {"vertical without a leader: none", 78, 0, {0, 0.3, 0}, {-0.375, 0.15, 0},
       {{-0.375, 0, 0}, {-0.375, 0, 0}, {-0.375, 0.3, 0}, {-0.375, 0.3, 0}, {-0.375, 0, 0}, {-0.375, 0.3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(c.subtype, {{0, 0, 0}, c.p1, c.p2}, 2);
    d->Style.ArrowLeader = c.leader;
    ASSERT_TRUE(d->Regenerate());
    ExpectLine(*d, c.line);
    // The leaders lie outside the feet and must not count towards the value.
    EXPECT_NEAR(d->GetMeasuredValue(), 0.3, 1e-12);
  }
  // The text goes to the end of the second leader: the widened box's start
  // less a tenth of its height (0.5) meets it.
  auto d = MakeLinear(77, {{0, 0, 0}, {0.3, 0, 0}, {0.15, 0.375, 0}}, 1);
  ASSERT_TRUE(d->Regenerate());
  // The widened box starts at 0.55 - 0.05 = 0.5 and the text a margin further on, at 0.625. The
  // width plays no part, because the text starts here instead of being centred.
  ExpectPoint(Anchor(*d, kValue), {0.55 - 0.05 + 0.125, 0.25, 0}, "value anchor");
}

// The line is run out to the text point at x = 3 or -1: a1 to b1 goes from the far foot to the
// text, a2 to b2 from the far foot to the near one. An inline text beyond the second foot starts
// at 3 + 0.05 + 0.125 = 3.175; beyond the first it ends at the mirrored -1.175, so a whole width
// comes off its anchor. The wide text between the feet goes out on a leader to 0.6 + 0.25 = 0.85.
TEST(HVPDimTexts, TextsOutsideTheWitnessLinesGetTheLineRunOutToThem) {
  struct Case {
    const char* name;
    int placement;
    Pt3D p1, p2;
    const char* text;
    Line line;
    int slot;  // the leftmost text
    Pt3D at, perWidth;
  };
  const Case cases[] = {
      {"beyond the second, inline: starts a gap beyond the foot", 1, {2, 0, 0}, {3, 0.375, 0}, "#",
       {{0, 0.375, 0}, {3, 0.375, 0}, {0, 0.375, 0}, {2, 0.375, 0}, {0, 0.375, 0}, {0, 0.375, 0}}, kValue,
       {3.175, 0.25, 0}, {}},
      {"beyond the second, over: ends there", 3, {2, 0, 0}, {3, 0.375, 0}, "#",
       {{0, 0.375, 0}, {3, 0.375, 0}, {0, 0.375, 0}, {2, 0.375, 0}, {0, 0.375, 0}, {0, 0.375, 0}}, kValue,
       {3.025, 0.4375, 0}, {-1, 0, 0}},
      {"beyond the first, inline", 1, {2, 0, 0}, {-1, 0.375, 0}, "#",
       {{2, 0.375, 0}, {-1, 0.375, 0}, {2, 0.375, 0}, {0, 0.375, 0}, {0, 0.375, 0}, {0, 0.375, 0}}, kValue,
       {-1.175, 0.25, 0}, {-1, 0, 0}},
      {"inside but too wide: past the second on a leader", 1, {0.6, 0, 0}, {0.3, 0.375, 0}, "WIDE #",
       {{0, 0.375, 0}, {0.85, 0.375, 0}, {0, 0.375, 0}, {0.6, 0.375, 0}, {0, 0.375, 0}, {0, 0.375, 0}},
       DimenClass::kSlotPrefix, {0.925, 0.25, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(77, {{0, 0, 0}, c.p1, c.p2}, c.placement, c.text);
    ASSERT_TRUE(d->Regenerate());
    ExpectLine(*d, c.line);
    // The width is the value's even where the slot is the prefix; that case has a zero perWidth,
    // so it does not matter there.
    ExpectPoint(Anchor(*d, c.slot), c.at + Width(*d, kValue) * c.perWidth, "text anchor");
    EXPECT_NEAR(d->GetMeasuredValue(), c.p1.x, 1e-12) << "witness to witness, in either order";
  }
}

// The length leaves 0.2 beside the widened text, less than the two arrowheads need (2 * 0.1875 =
// 0.375), so the text stays inside and the arrowheads go out on leaders of 0.25.
TEST(HVPDimTexts, ATextThatFitsWithoutItsArrowheadsPutsThemOutside) {
  for (int leader : {0, 1}) {
    SCOPED_TRACE(leader);
    // A fixed text, so that its width does not follow the length.
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, 1, "AB");
    // This first pass only makes the text, so that the length can be chosen from its width; the
    // second pass does the layout under test.
    ASSERT_TRUE(d->Regenerate());
    const double wt = Width(*d, kValue) + 0.25;
    const double l = wt + 0.2;
    d->Pts[1] = {l, 0, 0}, d->Pts[2] = {l / 2, 0.375, 0};
    d->Style.LeaderPresent = static_cast<std::int16_t>(leader);
    ASSERT_TRUE(d->Regenerate());
    const Pt3D a1{0, 0.375, 0}, a2{l + 0.25, 0.375, 0};
    Line want{a1, {-0.25, 0.375, 0}, a2, {l, 0.375, 0}, a1, a2};
    // With a leader present, e1 and e2 stop at the sides of the widened box. It is centred and 0.2
    // shorter than the line, which leaves 0.1 at each end.
    if (leader) want.e1 = {0.1, 0.375, 0}, want.e2 = {l - 0.1, 0.375, 0};
    ExpectLine(*d, want);
  }
}

TEST(HVPDimTexts, StackedFractionsLimitsAndDualValues) {
  {
    SCOPED_TRACE("stacked over a horizontal line: a further 0.198 box heights up");
    // A length of 2.25 has a fractional part, so the numerator and denominator are filled; a whole
    // length would leave nothing to stack.
    auto d = MakeLinear(77, {{0, 0, 0}, {2.25, 0, 0}, {1.125, 0.375, 0}}, 3);
    d->Style.DimFlags |= DimFlag::kStackedFraction;
    d->Style.DecimalPlaces = 2;
    ASSERT_TRUE(d->Regenerate());
    ASSERT_FALSE(d->ItemText(DimenClass::kSlotNumerator).empty());
    const double w = Width(*d, kValue), wn = Width(*d, DimenClass::kSlotNumerator);
    const double hn = 0.6666 * 0.25, y = 0.4375 + 0.198 * 0.25;
    // Fraction heights are kept in single precision.
    ExpectPoint(Anchor(*d, kValue), {1.125 - w / 2 - wn / 2, y, 0}, "whole number", 1e-6);
    // Whole number and fraction are centred as one block of width w + wn, so the fraction starts w
    // after the whole number. The numerator stands a tenth of its height above the whole number's
    // middle, and the denominator's top lies as far below it.
    ExpectPoint(Anchor(*d, DimenClass::kSlotNumerator), {1.125 + w / 2 - wn / 2, y + 0.125 + 0.1 * hn, 0},
                "numerator", 1e-6);
    ExpectPoint(Anchor(*d, DimenClass::kSlotDenominator), {1.125 + w / 2 - wn / 2, y + 0.125 - 1.1 * hn, 0},
                "denominator", 1e-6);
  }
  {
    SCOPED_TRACE("limits a text height above and below, centred on the text point");
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, 1);
    d->Style.ToleranceType = 5;
    ASSERT_TRUE(d->Regenerate());
    // Both limits start at the same x, set by the wider of the two.
    const double w = std::max(Width(*d, kValue), Width(*d, DimenClass::kSlotUpper));
    ExpectPoint(Anchor(*d, kValue), {2 - w / 2, 0.5, 0}, "upper limit");
    // With limits the value slot holds the upper limit and kSlotUpper the lower one. The block
    // runs from 0 to 0.75, and its middle is the line at 0.375.
    ExpectPoint(Anchor(*d, DimenClass::kSlotUpper), {2 - w / 2, 0, 0}, "lower limit");
  }
  {
    SCOPED_TRACE("dual side");
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, 1);
    d->Style.StandardCode = 6, d->Style.DecimalPlaces = 2, d->Style.DimTrailingZeros = 1;
    ASSERT_TRUE(d->Regenerate());
    EXPECT_EQ(d->ItemText(kValue), "4.00 [101.60]");
    // The alternate value is part of the value's own text here, so a second pass has to build that
    // text afresh and not extend it.
    ASSERT_TRUE(d->Regenerate());
    EXPECT_EQ(d->ItemText(kValue), "4.00 [101.60]") << "never appended twice";
  }
  {
    SCOPED_TRACE("dual stacked: centred under the value, the block on the text point");
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, 1);
    d->Style.StandardCode = 7, d->Style.DecimalPlaces = 2, d->Style.DimTrailingZeros = 1;
    ASSERT_TRUE(d->Regenerate());
    EXPECT_EQ(d->ItemText(DimenClass::kSlotAlternate), " [101.60]");
    const double w = Width(*d, kValue), w7 = Width(*d, DimenClass::kSlotAlternate);
    // Two rows 0.25 high with 0.05 between them make a block of 0.55, from 0.1 to 0.65, with its
    // middle at 0.375. Each row is centred by its own width.
    ExpectPoint(Anchor(*d, kValue), {2 - w / 2, 0.4, 0}, "value");
    ExpectPoint(Anchor(*d, DimenClass::kSlotAlternate), {2 - w7 / 2, 0.1, 0}, "alternate");
  }
}

TEST(HVPDimTexts, PrefixAndSuffixFlankTheValue) {
  auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, 1, "AB #CD");
  ASSERT_TRUE(d->Regenerate());
  const double w = Width(*d, kValue), w5 = Width(*d, DimenClass::kSlotSuffix),
               w6 = Width(*d, DimenClass::kSlotPrefix);
  // Prefix, value and suffix are centred together: the block starts at 2 - (w6 + w + w5) / 2 and
  // the value w6 further on. The extra 0.05 * w6 between prefix and value is left out of the
  // centring.
  const double q = 2 - w / 2 - w5 / 2 + w6 / 2;
  ExpectPoint(Anchor(*d, kValue), {q, 0.25, 0}, "value");
  ExpectPoint(Anchor(*d, DimenClass::kSlotSuffix), {q + w, 0.25, 0}, "suffix");
  ExpectPoint(Anchor(*d, DimenClass::kSlotPrefix), {q - 1.05 * w6, 0.25, 0}, "prefix");
}

// Tolerances beside the value: over the line the lower one stands on the
// value's baseline; under it the whole block stays below the line.
TEST(HVPDimTexts, TolerancesStayOnTheirSideOfTheLine) {
  const double s1 = 0.75 * 0.25;
  for (int placement : {3, 4}) {
    SCOPED_TRACE(placement);
    auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}, {2, 0.375, 0}}, placement);
    d->Style.ToleranceType = 3;
    ASSERT_TRUE(d->Regenerate());
    ASSERT_NEAR(d->GetItem(DimenClass::kSlotUpper)->GetSize(true), s1, 1e-9);
    const Pt3D value = Anchor(*d, kValue), upper = Anchor(*d, DimenClass::kSlotUpper),
               lower = Anchor(*d, DimenClass::kSlotLower);
    const double w = Width(*d, kValue);
    // With s1 = 0.1875 the upper tolerance stands 0.14375 above the value's baseline, and the
    // lower one 0.08125 below it.
    ExpectPoint(upper, value + Pt3D{w, 0.125 + 0.1 * s1, 0}, "upper beside the value's middle");
    ExpectPoint(lower, value + Pt3D{w, 0.125 - 1.1 * s1, 0}, "lower below it");
    Pt3D box[5];
    ASSERT_TRUE(d->TextBox(0, box));
    // The box takes in the tolerances as well as the value. Over the line its bottom is the lower
    // tolerance's baseline, so the value itself is raised to 0.4375 + 0.08125 = 0.51875.
    if (placement == 3) {
      EXPECT_NEAR(box[0].y, 0.4375, 1e-9) << "the lower tolerance on the first baseline";
    } else {
      EXPECT_LE(box[1].y, 0.375 - 0.0625 + 1e-9) << "the block's top clear of the line";
      // Shows why the block must be measured as a whole: the upper tolerance reaches 0.33125 above
      // the value's baseline, past the value's own 0.25, and would come too near the line if only
      // the value were kept clear.
      EXPECT_GT(upper.y + s1, value.y + 0.25) << "the upper tolerance reaches above the value";
    }
  }
}

TEST(HVPDimTexts, MiddlePlacementWithTolerancesKeepsTheTextsFacingTheViewer) {
  auto d = MakeLinear(78, {{0, 0, 0}, {0, 4, 0}, {-0.375, 2, 0}}, 5);
  d->Style.ToleranceType = 3;
  ASSERT_TRUE(d->Regenerate());
  // Each slot has a text object of its own, so the subtype has to be right on every one of them,
  // not just on the value.
  for (int slot : {0, 1, 2}) EXPECT_EQ(d->GetItem(slot)->Header.SubType, TextClass::kScreen) << slot;
}

}  // namespace

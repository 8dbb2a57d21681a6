/*
 * Checks a dimension that measures a stretch of a curve by its length along the curve and draws an
 * offset copy of that stretch. The fixture lists a curve, places a dimension by two curve
 * parameters, links the two and regenerates; the tests then read display points, defining points
 * and texts. A test that changes a style field regenerates before reading the result, unless it
 * calls a function that reads the style itself, such as the exploding or line-breaking one.
 */
#include "dimensions/LengthDimen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimItemPlacement.h"
#include "math/Xform3D.h"

namespace {

constexpr double kLengthPi = 3.14159265358979323846;

void ExpectLengthNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class LengthDimenTest : public zoltest::KernelDocumentTest {
 protected:
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    auto* line = new LineClass(points, 2);
    list_.Append(line);
    return line;
  }
  // Builds a regenerated dimension over the parameters t0 to t1. The curve argument must really be
  // a CurveClass, since the static_cast does not check it. Two defining points go in; regeneration
  // adds the third, the text point.
  LengthDimen* Length(EntData* curve, double t0, double t1, int level = 0) {
    auto* d = new LengthDimen;
    d->Style.FirstOffset = 10, d->Style.ExtensionGap = 1, d->Style.ExtensionOver = 2;
    d->Style.FontHeight = 4;
    d->AttachParam1 = t0, d->AttachParam2 = t1;
    Pt3D ends[2];
    static_cast<CurveClass*>(curve)->Evaluate(0, t0, &ends[0], nullptr);
    static_cast<CurveClass*>(curve)->Evaluate(0, t1, &ends[1], nullptr);
    d->AssignPoints(ends, 2);
    d->SetText("#");
    d->Header.DisplayLevel = static_cast<std::uint8_t>(level);
    list_.Append(d);
    // The link is the dimension's path to its curve, so it has to exist before Regenerate runs.
    LINK_AddLink(curve, d, LINK_DIM_TEXT, 0, 1);
    // A fatal ASSERT would not compile here, because it returns void and this function returns a
    // pointer.
    EXPECT_TRUE(d->Regenerate());
    return d;
  }
};

// The stretch of a line offset sideways, sampled by the display level, and
// the witness lines from the gap to past the dimension line.
TEST_F(LengthDimenTest, SamplesTheCurveStretchByDisplayLevel) {
  struct Case {
    int level, samples;
  };
  for (const Case& c : {Case{4, 250}, Case{5, 125}, Case{1, 55}, Case{0, 50}}) {
    SCOPED_TRACE(c.level);
    LengthDimen* d = Length(Line({0, 0, 0}, {100, 0, 0}), 0.2, 0.8, c.level);
    EXPECT_NEAR(d->GetMeasuredValue(), 60, 1e-9);
    EXPECT_EQ(d->ItemText(0), "60");
    // The offset line is stored as point pairs, one pair per step: 50 samples give 49 steps and 98
    // points, and the two witness lines add 4, which makes 102. The last point of the line is
    // therefore at index 2 * 50 - 3 = 97.
    ASSERT_EQ(d->NumDispPts, 2 * c.samples + 2);
    ExpectLengthNear(Pt3D(&d->DispPts[0]), {20, 10, 0}, "the line starts offset along N x T");
    ExpectLengthNear(Pt3D(&d->DispPts[1]), {20 + 60.0 / (c.samples - 1), 10, 0}, "one step on");
    ExpectLengthNear(Pt3D(&d->DispPts[2 * c.samples - 3]), {80, 10, 0}, "the line ends over the end point");
    const int m = d->NumDispPts;
    ExpectLengthNear(Pt3D(&d->DispPts[m - 4]), {20, 1, 0}, "witness 1 from the gap");
    ExpectLengthNear(Pt3D(&d->DispPts[m - 3]), {20, 12, 0}, "to past the line");
    ExpectLengthNear(Pt3D(&d->DispPts[m - 1]), {80, 12, 0}, "witness 2");
    ASSERT_EQ(d->NumDefPts, 3);
    ExpectLengthNear(d->Pts[2], {50, 10, 0}, "the text point at the middle parameter");
  }
}

TEST_F(LengthDimenTest, SwappedParametersAndArcsMeasurePositive) {
  LengthDimen* swapped = Length(Line({0, 0, 0}, {100, 0, 0}), 0.8, 0.2);
  EXPECT_NEAR(swapped->GetMeasuredValue(), 60, 1e-9);
  CircleArcSpec spec;
  spec.Radius = 10, spec.StartAngle = 0, spec.EndAngle = 90;
  CircleClass* arc = CircleClass::ConstructFromArcSpec(spec);
  list_.Append(arc);
  LengthDimen* d = Length(arc, 0, 1);
  // The helper has already built the line with offset 10, which on this radius lands on the
  // centre, so the offset is cut to 2 and the dimension rebuilt.
  d->Style.FirstOffset = 2;
  ASSERT_TRUE(d->Regenerate());
  EXPECT_NEAR(d->GetMeasuredValue(), 5 * kLengthPi, 1e-9);
  // N x T points into a counter-clockwise arc.
  ExpectLengthNear(Pt3D(&d->DispPts[0]), {8, 0, 0}, "inside the arc");
  ExpectLengthNear(Pt3D(&d->DispPts[2 * 50 - 3]), {0, 8, 0}, "to its end");
}

TEST_F(LengthDimenTest, TextPlacementsAlongTheLine) {
  // A line along +Y: its side direction (-1, 0, 0) is not the plane's Y axis.
  struct Case {
    int placement;
    Pt3D corner;  // with w and h the value text's width and height
    double wx, hx, wy, hy;
    float angle;
  };
  LengthDimen* d = Length(Line({0, 0, 0}, {0, 100, 0}), 0.2, 0.8);
  d->Style.TextOffset = 1;
  const Pt3D p2{-10, 50, 0};
  const Case cases[] = {
      {1, {-10, 50, 0}, -0.5, 0, 0, -0.5, 0},
      {2, {-10, 50, 0}, 0, 0.5, -0.5, 0, 90},
      {3, {-10 - 1, 50, 0}, 0, 0, -0.5, 0, 90},
      {4, {-10 + 1, 50, 0}, 0, 1, -0.5, 0, 90},
  };
  // In a text turned by 90 degrees the width runs along +Y and the height along -X. Centring it on
  // the text point puts its lower-left corner at x = -10 + h / 2 and y = 50 - w / 2, as placement
  // 2 expects. Placements 3 and 4 keep the offset of 1 on either side of the line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    d->Style.TextPlacement = static_cast<std::uint8_t>(c.placement);
    ASSERT_TRUE(d->Regenerate());
    ExpectLengthNear(d->Pts[2], p2, "text point");
    Pt3D box[5];
    ASSERT_TRUE(d->TextBox(0x1F, box));
    const double w = (box[3] - box[0]).Length(), h = (box[1] - box[0]).Length();
    const Pt3D want = c.corner + Pt3D{c.wx * w + c.hx * h, c.wy * w + c.hy * h, 0};
    ExpectLengthNear(DimItemAnchor(*d, 0), want, "lower-left corner");
    EXPECT_FLOAT_EQ(d->GetItem(0)->GetAngle(), c.angle);
  }
}

TEST_F(LengthDimenTest, ExplodesIntoSegmentsWitnessesAndArrowsHonouringTheWitnessFlags) {
  LengthDimen* d = Length(Line({0, 0, 0}, {100, 0, 0}), 0.2, 0.8);
  std::vector<EntData*> lines;
  LengthDimen::Explode(*d, lines);
  // The order is 49 steps, two witness lines, two arrow lines. The caller owns the entities and
  // deletes them.
  ASSERT_EQ(lines.size(), 49u + 2u + 2u);
  ExpectLengthNear(lines[49]->Pts[1], {20, 12, 0}, "witness 1");
  ExpectLengthNear(lines[51]->Pts[0], {20, 10, 0}, "the first arrow line starts at the tip");
  EXPECT_TRUE(lines[51]->Header.Pen.GetFlag2()) << "and carries the arrowhead";
  for (EntData* e : lines) delete e;
  lines.clear();

  // Explode reads the flag itself, so no regeneration is needed, and the second witness line moves
  // up to index 49.
  d->Style.WitnessStart = 0;
  LengthDimen::Explode(*d, lines);
  ASSERT_EQ(lines.size(), 49u + 1u + 2u);
  ExpectLengthNear(lines[49]->Pts[1], {80, 12, 0}, "only witness 2");
  for (EntData* e : lines) delete e;
}

TEST_F(LengthDimenTest, ADeletedCurveFreezesTheGeometry) {
  LineClass* line = Line({0, 0, 0}, {100, 0, 0});
  LengthDimen* d = Length(line, 0.2, 0.8);
  const int m = d->NumDispPts;
  // The link stays in place; the deleted flag alone makes the dimension stop measuring and keep
  // its 102 drawn points.
  line->Header.Deleted = 1;
  ASSERT_TRUE(d->Regenerate());
  EXPECT_EQ(d->GetMeasuredValue(), 0.0);
  ASSERT_EQ(d->NumDefPts, m) << "the drawn points became the defining points";
  Pt3D p;
  ASSERT_TRUE(LengthDimen::GetLinePoint(*d, m - 1, &p));
  ExpectLengthNear(p, {80, 12, 0}, "read from the defining points");
  EXPECT_FALSE(LengthDimen::GetLinePoint(*d, m, &p));
  XformRequest move;
  move.xform.Translate(0, 5, 0);
  d->Transform(move);
  ExpectLengthNear(d->Pts[0], {20, 15, 0}, "a frozen dimension still moves");
}

TEST_F(LengthDimenTest, DraggingTheTextPointSetsOffsetAndSide) {
  LengthDimen* d = Length(Line({0, 0, 0}, {100, 0, 0}), 0.2, 0.8);
  XformRequest drag;
  drag.mode = kXformReferencedPoints;
  drag.xform.Translate(0, -16, 0);
  // With no point referenced, the drag moves the text point from (50, 10) to (50, -6), which is 6
  // from the line on its other side.
  d->Transform(drag);
  EXPECT_NEAR(d->Style.FirstOffset, 6, 1e-9);
  EXPECT_TRUE(d->Style.DimFlags & 0x01) << "now below the curve";
  ExpectLengthNear(Pt3D(&d->DispPts[0]), {20, -6, 0}, "the line follows");

  // Point 1 goes from (80, 0) to (85, 3) and is put back on the line at (85, 0), parameter 0.85,
  // so the length becomes 85 - 20 = 65.
  d->AddPointRef(1, 0);
  drag.xform.Reset();
  drag.xform.Translate(5, 3, 0);
  d->Transform(drag);
  EXPECT_NEAR(d->AttachParam2, 0.85, 1e-9) << "an end point snaps back onto the curve";
  EXPECT_NEAR(d->GetMeasuredValue(), 65, 1e-9);
}

TEST_F(LengthDimenTest, ChangingTheLevelRebuildsAtOnce) {
  LengthDimen* d = Length(Line({0, 0, 0}, {100, 0, 0}), 0.2, 0.8);
  // No Regenerate call follows, so the setter has to rebuild by itself: 250 samples give 2 * 250 +
  // 2 points.
  d->SetDisplayLevel(4);
  EXPECT_EQ(d->NumDispPts, 502);
}

TEST_F(LengthDimenTest, TheLineBreaksRoundAHorizontalText) {
  LengthDimen* d = Length(Line({0, 0, 0}, {100, 0, 0}), 0.2, 0.8);
  d->Style.TextPlacement = 1;
  ASSERT_TRUE(d->Regenerate());
  Pt3D box[5];
  ASSERT_TRUE(d->TextBox(0x20, box));
  const double low = std::min(box[0].x, box[2].x), high = std::max(box[0].x, box[2].x);
  double drawn = 0;
  for (const LengthDimen::Segment& s : LengthDimen::BrokenLine(*d)) {
    // The midpoint is tested because a segment cut at the text's edge may touch the box without
    // lying under it.
    const double mid = 0.5 * (s.a.x + s.b.x);
    EXPECT_FALSE(mid > low + 1e-6 && mid < high - 1e-6) << "nothing under the text at " << mid;
    drawn += (s.b - s.a).Length();
  }
  // The segments add up to one sampling step less than the full length, 60 / 49 with 50 samples,
  // so that step is added back before comparing.
  const double last = 60.0 / 49;
  EXPECT_NEAR(drawn + last, 60 - (high - low), 1e-5) << "all but the text's width";
  d->Style.TextPlacement = 3;
  drawn = 0;
  for (const LengthDimen::Segment& s : LengthDimen::BrokenLine(*d)) drawn += (s.b - s.a).Length();
  EXPECT_NEAR(drawn + last, 60, 1e-5) << "over the line nothing is broken";
}

}  // namespace

/*
 * Checks radius and diameter dimensions on circles, arcs and ellipses. The helper does not
 * regenerate, so a test can set the style first; Regenerate then completes a single pick to
 * centre, arrow point and leader end, and the display points, texts and value follow from these. A
 * linked curve governs: a refit puts the arrow point back on it while the leader keeps its offsets
 * and side. Subtypes 92 and 93 measure a radius, 94 and 95 a diameter, and 93 and 95 also draw a
 * line through to the centre.
 */
#include "dimensions/RadialDimen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr std::uint8_t kRadialLinkMeasured = 11;
const double kRadialR2 = std::sqrt(2.0);

void ExpectRadialNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class RadialDimenTest : public zoltest::KernelDocumentTest {
 protected:
  // A listed dimension of the subtype with its points, linked to the curve
  // when one is given; leader run 0.5, shoulder 0.25, texts horizontal.
  RadialDimen* Dimension(int subtype, std::vector<Pt3D> points, EntData* curve, const char* text = "#") {
    auto* d = new RadialDimen;
    d->Header.SetSubType(static_cast<std::uint8_t>(subtype));
    d->Style.FirstOffset = 0.5;
    d->Style.NextOffset = 0.25;
    d->Style.TextPlacement = 1;
    d->AssignPoints(points.data(), static_cast<int>(points.size()));
    d->SetText(text);
    list_.Append(d);
    if (curve) LINK_AddLink(curve, d, kRadialLinkMeasured, 0, 1);
    return d;
  }
  CircleClass* Circle(double radius, double start = 0, double end = 360) {
    CircleArcSpec spec;
    spec.Radius = radius, spec.StartAngle = start, spec.EndAngle = end;
    CircleClass* c = CircleClass::ConstructFromArcSpec(spec);
    list_.Append(c);
    return c;
  }
  // The constructor takes the ratio of the axes rather than the minor radius, so major must not be
  // zero.
  EllipseClass* Ellipse(double major, double minor) {
    auto* e = new EllipseClass(Pt3D{0, 0, 0}, Pt3D{1, 0, 0}, Pt3D{0, 0, 1}, major, minor / major, 0, 360, 2);
    list_.Append(e);
    return e;
  }
  static std::vector<Pt3D> Display(const DimenClass& d) {
    std::vector<Pt3D> out;
    for (int i = 0; i < d.NumDispPts; ++i) out.emplace_back(&d.DispPts[i]);
    return out;
  }
};

// One pick on the curve completes to centre, arrow point and leader end;
// the display points follow the subtype's leader.
TEST_F(RadialDimenTest, OnePickLayoutsOnCirclesArcsAndEllipses) {
  struct Case {
    const char* name;
    int subtype;
    int curve;  // 0 circle r 2, 1 quarter arc r 2, 2 ellipse 3 x 1, 3 ellipse 20 x 12
    Pt3D pick;
    Pt3D p1, p2;
    std::vector<Pt3D> display;
    double value;
  };
  // The leader run is added to the radius, 2 + 0.5 = 2.5, and at 135 degrees each coordinate is
  // 2.5 / sqrt(2), about 1.768. The shoulder then adds 0.25 along X, towards the side the leader
  // leans to.
  const double l = 2.5 / kRadialR2;  // the elbow of a 135 degree leader
  // A leader along X has no bend, so its middle point is put halfway: 2 + (0.5 + 0.25) / 2 =
  // 2.375. Straight up or down, the shoulder goes to +X. A pick on the arc's end slides to the
  // arc's middle at 45 degrees, while a pick off the arc stays. On an ellipse the pick is brought
  // to the curve from either side: (5, 0) goes to (3, 0), and (0, 0.5) to (0, 1).
  const Case cases[] = {
      {"radius in, straight up", 92, 0, {0, 2, 0}, {0, 2, 0}, {0.25, 2.5, 0},
       {{0, 2, 0}, {0, 2.5, 0}, {0.25, 2.5, 0}}, 2},
      {"radius in, up and left", 92, 0, {-kRadialR2, kRadialR2, 0}, {-kRadialR2, kRadialR2, 0}, {-l - 0.25, l, 0},
       {{-kRadialR2, kRadialR2, 0}, {-l, l, 0}, {-l - 0.25, l, 0}}, 2},
      {"radius in at a whole circle's seam stays", 92, 0, {2, 0, 0}, {2, 0, 0}, {2.75, 0, 0},
       {{2, 0, 0}, {2.375, 0, 0}, {2.75, 0, 0}}, 2},
      {"radius out, down", 93, 0, {0, -2, 0}, {0, -2, 0}, {0.25, -2.5, 0},
       {{0, 0, 0}, {0, -2, 0}, {0, -2.5, 0}, {0.25, -2.5, 0}}, 2},
      {"diameter out, along X: no bend", 95, 0, {2, 0, 0}, {2, 0, 0}, {2.75, 0, 0},
       {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2.375, 0, 0}, {2.75, 0, 0}}, 4},
      {"diameter in, pick off the arc's end", 94, 1, {2, 0, 0}, {kRadialR2, kRadialR2, 0}, {l + 0.25, l, 0},
       {{kRadialR2, kRadialR2, 0}, {l, l, 0}, {l + 0.25, l, 0}}, 4},
      {"radius out keeps a pick off the arc", 93, 1, {-2, 0, 0}, {-2, 0, 0}, {-2.75, 0, 0},
       {{0, 0, 0}, {-2, 0, 0}, {-2.375, 0, 0}, {-2.75, 0, 0}}, 2},
      {"ellipse, pick outside", 92, 2, {5, 0, 0}, {3, 0, 0}, {3.75, 0, 0},
       {{3, 0, 0}, {3.375, 0, 0}, {3.75, 0, 0}}, 3},
      {"ellipse, pick inside", 94, 2, {0, 0.5, 0}, {0, 1, 0}, {0.25, 1.5, 0},
       {{0, 1, 0}, {0, 1.5, 0}, {0.25, 1.5, 0}}, 2},
      {"ellipse larger than ten", 92, 3, {0, 5, 0}, {0, 12, 0}, {0.25, 12.5, 0},
       {{0, 12, 0}, {0, 12.5, 0}, {0.25, 12.5, 0}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The casts give the branches one common type, which the conditional operator cannot work out
    // from CircleClass and EllipseClass pointers. A curve number other than 0, 1 or 2 ends up as
    // the large ellipse.
    EntData* curve = c.curve == 0   ? static_cast<EntData*>(Circle(2))
                     : c.curve == 1 ? static_cast<EntData*>(Circle(2, 0, 90))
                     : c.curve == 2 ? static_cast<EntData*>(Ellipse(3, 1))
                                    : static_cast<EntData*>(Ellipse(20, 12));
    RadialDimen* d = Dimension(c.subtype, {c.pick}, curve);
    ASSERT_TRUE(d->Regenerate());
    // This check is fatal because the next lines index the three points.
    ASSERT_EQ(d->NumDefPts, 3);
    ExpectRadialNear(d->Pts[0], {0, 0, 0}, "centre");
    ExpectRadialNear(d->Pts[1], c.p1, "arrow point");
    ExpectRadialNear(d->Pts[2], c.p2, "leader end");
    const std::vector<Pt3D> display = Display(*d);
    ASSERT_EQ(display.size(), c.display.size());
    for (std::size_t i = 0; i < display.size(); ++i) ExpectRadialNear(display[i], c.display[i], "display point");
    EXPECT_NEAR(d->GetMeasuredValue(), c.value, 1e-6);
  }
}

TEST_F(RadialDimenTest, EllipseValueIsTheNearerSemiAxisAndTheMinorOnATie) {
  struct Case {
    int subtype;
    double distance, value;
  };
  // The semi-axes are 3 and 1, so the tie is at distance 2. A radius at 2.9 takes 3, at 1.1 takes
  // 1 and at exactly 2 takes 1. A diameter doubles the choice: distance 2 gives 2 * 1 = 2 and
  // distance 2.5 gives 2 * 3 = 6.
  const Case cases[] = {{92, 2.9, 3}, {92, 1.1, 1}, {92, 2, 1}, {94, 2, 2}, {95, 2.5, 6}};
  EllipseClass* e = Ellipse(3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subtype << " at " << c.distance);
    RadialDimen* d = Dimension(c.subtype, {{0, 0, 0}, {c.distance, 0, 0}}, e);
    // Measure is called directly, because Regenerate would first move the arrow point onto the
    // ellipse and lose the chosen distance.
    EXPECT_NEAR(RadialDimen::Measure(*d), c.value, 1e-9);
  }
  RadialDimen* alone = Dimension(94, {{0, 0, 0}, {0, 1.5, 0}}, nullptr);
  EXPECT_NEAR(RadialDimen::Measure(*alone), 3, 1e-9) << "without a curve the points are measured";
  RadialDimen* one = Dimension(92, {{1, 0, 0}}, nullptr);
  EXPECT_EQ(RadialDimen::Measure(*one), 0);
}

// A dimension that cannot be completed to three points builds no display
// points, so nothing is drawn or exploded from points it does not have.
TEST_F(RadialDimenTest, FewerThanThreePointsBuildNoGeometry) {
  for (int subtype : {92, 93, 94, 95}) {
    SCOPED_TRACE(subtype);
    for (std::size_t count : {0u, 1u}) {
      std::vector<Pt3D> points(count, Pt3D{1, 1, 0});
      RadialDimen* d = Dimension(subtype, points, nullptr);
      // Having too few points is not an error: Regenerate still reports success and leaves the
      // point count alone.
      EXPECT_TRUE(d->Regenerate());
      EXPECT_EQ(d->NumDefPts, static_cast<int>(count));
      EXPECT_EQ(d->NumDispPts, 0);
      // The builder from the type table is called directly as well, since on this path it cannot
      // lean on a point check made by Regenerate.
      FindDimTypeOps(subtype)->buildDisplayPoints(*d, 0);
      EXPECT_EQ(d->NumDispPts, 0);
      std::vector<EntData*> lines;
      RadialDimen::Explode(*d, lines);
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(RadialDimenTest, AFailedFitLeavesThePoints) {
  // A drawing-view line whose source edge is not known cannot be fitted.
  const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
  auto* line = new LineClass(ends, 2);
  line->Header.SetSubType(2);
  list_.Append(line);
  RadialDimen* d = Dimension(92, {{0, 0, 0}, {2, 1, 0}, {3, 3, 0}}, line);
  // The result 0 reports the failed fit. The arrow point and leader end must then be exactly as
  // they were given, not partly refitted.
  EXPECT_EQ(RadialDimen::Regenerate(*d, true), 0);
  ExpectRadialNear(d->Pts[1], {2, 1, 0}, "arrow point");
  ExpectRadialNear(d->Pts[2], {3, 3, 0}, "leader end");
}

// The circle moves and grows: the dimension keeps its leader's side,
// direction and offsets.
TEST_F(RadialDimenTest, ARefitKeepsTheLeaderSideAndOffsets) {
  CircleClass* c = Circle(2);
  RadialDimen* d = Dimension(92, {{-kRadialR2, kRadialR2, 0}}, c);
  ASSERT_TRUE(d->Regenerate());
  Pt3D centre{5, 1, 0};
  c->SetRadius(4);
  c->MoveCenter(&centre);
  // The circle is rebuilt before the dimension, which takes the new centre and radius from it.
  c->Regenerate();
  ASSERT_TRUE(d->Regenerate());
  ExpectRadialNear(d->Pts[0], centre, "centre");
  // The direction stays at 135 degrees, so radius 4 gives 4 / sqrt(2) = 2 * sqrt(2) on both axes.
  // The offsets do not grow with the radius: the leader end is still 0.5 along the leader and 0.25
  // towards -X from the arrow point.
  ExpectRadialNear(d->Pts[1], centre + Pt3D{-2 * kRadialR2, 2 * kRadialR2, 0}, "arrow point");
  ExpectRadialNear(d->Pts[2], d->Pts[1] + Pt3D{-0.5 / kRadialR2 - 0.25, 0.5 / kRadialR2, 0}, "leader end");
}

TEST_F(RadialDimenTest, DragsAndTransforms) {
  struct Case {
    const char* name;
    std::vector<int> refs;
    bool whole;
    Pt3D shift;
    Pt3D p1, p2;
    double first, next;
  };
  // Radius out on a circle of radius 2, arrow point (0, -2), leader end (0.25, -2.5).
  const Case cases[] = {
      {"no reference drags the leader end", {}, false, {0.5, -0.5, 0}, {0, -2, 0}, {0.75, -3, 0}, 1, 0.75},
      {"the leader end", {2}, false, {0.5, -0.5, 0}, {0, -2, 0}, {0.75, -3, 0}, 1, 0.75},
      // Straight down the shoulder goes to -X while dragging, and the refit keeps that side.
      {"the arrow point, with the leader end", {1, 2}, false, {0, -1, 0}, {0, -2, 0}, {-0.25, -2.5, 0}, 0.5, 0.25},
      {"every point moves the whole", {0, 1, 2}, false, {1, 0, 0}, {1, -2, 0}, {1.25, -2.5, 0}, 0.5, 0.25},
      {"selected by a window", {}, true, {1, 0, 0}, {1, -2, 0}, {1.25, -2.5, 0}, 0.5, 0.25},
  };
  // In the first two rows the leader end goes from (0.25, -2.5) to (0.75, -3). That is 1 below the
  // arrow point and 0.75 beside it, and these become the new offsets. In the third row the arrow
  // point is dragged to (0, -3), off the circle, and the refit returns it to (0, -2) with the
  // offsets unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CircleClass* circle = Circle(2);
    RadialDimen* d = Dimension(93, {{0, -2, 0}}, circle);
    ASSERT_TRUE(d->Regenerate());
    for (int r : c.refs) d->AddPointRef(r, 1);
    // Selecting the whole dimension has the same effect as referencing its three points, although
    // no reference is added.
    if (c.whole) d->Header.SetBits(EntBits::kSelectedByAll);
    XformRequest request;
    request.mode = kXformReferencedPoints;
    request.xform.Translate(c.shift.x, c.shift.y, c.shift.z);
    if (c.refs.size() == 3 || c.whole) {
      // A whole move of a linked dimension is refitted to its circle, so
      // the circle moves with it.
      XformRequest move = request;
      move.mode = kXformAllPoints;
      circle->Transform(move);
    }
    // By now the circle of a whole move is already centred on (1, 0), so the refit agrees with the
    // moved points instead of pulling them back.
    d->Transform(request);
    ExpectRadialNear(d->Pts[1], c.p1, "arrow point");
    ExpectRadialNear(d->Pts[2], c.p2, "leader end");
    EXPECT_NEAR(d->Style.FirstOffset, c.first, 1e-9);
    EXPECT_NEAR(d->Style.NextOffset, c.next, 1e-9);
  }
}

TEST_F(RadialDimenTest, ACopyIsAPlainDimensionThatBehavesTheSame) {
  RadialDimen* d = Dimension(95, {{0, 2, 0}}, Circle(2));
  ASSERT_TRUE(d->Regenerate());
  Xform3D shift;
  shift.Translate(1, 0, 0);
  std::unique_ptr<EntData> copy(d->Copy(shift));
  ASSERT_NE(copy, nullptr);
  // The copy is exactly a DimenClass, so nothing it does can come from overrides in RadialDimen;
  // the value of 4 and the display points must be right without them.
  EXPECT_EQ(typeid(*copy), typeid(DimenClass));
  auto* plain = static_cast<DimenClass*>(copy.get());
  EXPECT_NEAR(plain->GetMeasuredValue(), 4, 1e-9);
  ASSERT_EQ(plain->NumDispPts, d->NumDispPts);
  for (int i = 0; i < d->NumDispPts; ++i)
    ExpectRadialNear(Pt3D(&plain->DispPts[i]), Pt3D(&d->DispPts[i]) + Pt3D{1, 0, 0}, "display point");
}

TEST_F(RadialDimenTest, ARotationTurnsPointsPlaneAndTexts) {
  // No curve is linked, so the result comes from the rotation alone and not from a refit.
  RadialDimen* d = Dimension(92, {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}}, nullptr);
  ASSERT_TRUE(d->Regenerate());
  XformRequest request;
  request.mode = kXformAllPoints;
  // A quarter turn about Z through the origin takes +X to +Y, hence (2, 0) to (0, 2). The
  // dimension's own X axis and that of its text have to turn too, or later layouts would still run
  // along the old direction.
  Xform3DRotation(Pt3D{0, 0, 0}, Pt3D{0, 0, 1}, 90, &request.xform);
  d->Transform(request);
  ExpectRadialNear(d->Pts[1], {0, 2, 0}, "arrow point");
  ExpectRadialNear(d->Style.XAxis, {0, 1, 0}, "X axis");
  ExpectRadialNear(d->GetItem(DimenClass::kSlotValue)->Own.XAxis, {0, 1, 0}, "text axis");
}

TEST_F(RadialDimenTest, ExplodesIntoLeaderLinesWithArrowheads) {
  struct Case {
    int subtype;
    std::vector<std::pair<int, int>> lines;  // display point indexes
    std::vector<bool> arrows;
  };
  // The arrowhead sits at the start of a line, so a line whose tip is the later display point is
  // listed backwards: {1, 0} for 93 and {2, 1} for 95. In 95 the two arrow lines start at opposite
  // ends of the diameter and meet at the centre.
  const Case cases[] = {
      {92, {{0, 1}, {1, 2}}, {true, false}},
      {93, {{1, 0}, {1, 2}, {2, 3}}, {true, false, false}},
      {95, {{0, 1}, {2, 1}, {2, 3}, {3, 4}}, {true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    RadialDimen* d = Dimension(c.subtype, {{0, 2, 0}}, Circle(2));
    d->Style.ArrowType = 2;
    ASSERT_TRUE(d->Regenerate());
    const std::vector<Pt3D> dp = Display(*d);
    std::vector<EntData*> lines;
    RadialDimen::Explode(*d, lines);
    // The count is checked fatally, because the loop uses the same index for the expected lines
    // and arrows.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i]->Header.Kind, EntKind::kLine);
      ExpectRadialNear(lines[i]->Pts[0], dp[static_cast<std::size_t>(c.lines[i].first)], "first point");
      ExpectRadialNear(lines[i]->Pts[1], dp[static_cast<std::size_t>(c.lines[i].second)], "second point");
      const Pen& pen = lines[i]->Header.Pen;
      EXPECT_EQ(pen.IsStartArrowShown(), c.arrows[i]);
      if (c.arrows[i]) {
        EXPECT_EQ(pen.GetStartArrowStyle(), 2);
        EXPECT_FLOAT_EQ(pen.ArrowLength, static_cast<float>(d->Style.ArrowLength));
        EXPECT_FLOAT_EQ(pen.ArrowWidth, static_cast<float>(d->Style.ArrowHeight));
      }
    }
    // The exploded lines belong to the caller.
    for (EntData* e : lines) delete e;
  }
}

// Where the value text goes: beside the leader end horizontally, or on the
// radial line turned with it.
TEST_F(RadialDimenTest, TextPlacementByStyle) {
  struct Case {
    const char* name;
    std::uint8_t placement;
    Pt3D pick;
    bool rightEnd;  // the text's right middle (else its left middle) lies at the point
    Pt3D at;
    double angle;
  };
  const double h = 0.125;  // half the text height
  const double l = 2.5 / kRadialR2;
  const Case cases[] = {
      {"horizontal, leader to the right", 1, {0, 2, 0}, false, {0.25 + h, 2.5, 0}, 0},
      {"horizontal, leader to the left", 1, {-kRadialR2, kRadialR2, 0}, true, {-l - 0.25 - h, l, 0}, 0},
      // Straight down turns the text to read upwards, beginning at the foot of the leader end.
      {"break in, straight down", 2, {0, -2, 0}, false, {0, -2.5, 0}, 90},
      {"break in, up and left: ends at the foot", 2, {-kRadialR2, kRadialR2, 0}, true, {-l - 0.125, l + 0.125, 0}, 315},
  };
  // For placement 2 the foot is the leader end dropped at right angles onto the radial line:
  // (0.25, -2.5) drops to (0, -2.5), and (-l - 0.25, l) drops to (-l - 0.125, l + 0.125). A leader
  // at 135 degrees would turn its text upside down, so the text is turned by a further 180 degrees
  // to 315.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadialDimen* d = Dimension(92, {c.pick}, Circle(2));
    d->Style.TextPlacement = c.placement;
    ASSERT_TRUE(d->Regenerate());
    Pt3D box[5];
    ASSERT_TRUE(d->TextBox(0, box));
    // Corners 0 and 1 bound the left edge and 2 and 3 the right edge, so half their sum is the
    // middle of that edge.
    ExpectRadialNear(c.rightEnd ? 0.5 * (box[2] + box[3]) : 0.5 * (box[0] + box[1]), c.at, "text block");
    EXPECT_NEAR(d->GetItem(DimenClass::kSlotValue)->GetAngle(), c.angle, 1e-4);
  }
}

TEST_F(RadialDimenTest, PrefixStartsWhereTheBlockStartedAndDualTextsCarryTheirSign) {
  // The # takes the measured value, and what stands before it goes into the prefix slot as a text
  // of its own.
  RadialDimen* d = Dimension(92, {{0, 2, 0}}, Circle(2), "R #");
  ASSERT_TRUE(d->Regenerate());
  Pt3D prefix[5], value[5];
  ASSERT_TRUE(d->GetItem(DimenClass::kSlotPrefix) != nullptr);
  const TextClass* p = d->GetItem(DimenClass::kSlotPrefix);
  p->Layout(0, p->Pts[0], prefix);
  const TextClass* v = d->GetItem(DimenClass::kSlotValue);
  v->Layout(0, v->Pts[0], value);
  ExpectRadialNear(0.5 * (prefix[0] + prefix[1]), {0.375, 2.5, 0}, "prefix start");
  // The value starts 1.05 prefix widths after the prefix, a narrower gap than the 1.1 widths of an
  // ordinate.
  ExpectRadialNear(value[0], prefix[0] + Pt3D{1.05 * p->MeasureWidth(), 0, 0}, "value after the prefix");

  struct Case {
    int subtype;
    std::uint16_t standard;
    int slot;
    const char* contains;
  };
  // The bracketed figure is the value times 25.4: radius 2 gives 50.8 and diameter 4 gives 101.6.
  // Standard 6 puts it into the value text, standard 7 into a slot of its own. The bytes C3 98 are
  // UTF-8 for the diameter sign, and the literal is split after them because the hex escape would
  // otherwise take in the digits 101.
  const Case cases[] = {{92, 6, DimenClass::kSlotValue, " [R50.8"},
                        {94, 6, DimenClass::kSlotValue, " [\xC3\x98" "101.6"},
                        {93, 7, DimenClass::kSlotAlternate, " [R50.8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    RadialDimen* dual = Dimension(c.subtype, {{0, 2, 0}}, Circle(2));
    dual->Style.StandardCode = c.standard;
    ASSERT_TRUE(dual->Regenerate());
    const std::string text = dual->ItemText(c.slot);
    EXPECT_NE(text.find(c.contains), std::string::npos) << text;
    EXPECT_EQ(text.back(), ']');
  }
}

// Tolerances beside the value, the block back on the text anchor; a
// suffix with a line break starts under the value.
TEST_F(RadialDimenTest, TolerancesAndABrokenSuffix) {
  RadialDimen* d = Dimension(92, {{0, 2, 0}}, Circle(2));
  d->Style.ToleranceType = 3;
  ASSERT_TRUE(d->Regenerate());
  Pt3D value[5], block[5];
  ASSERT_TRUE(DimItemBox(*d, DimenClass::kSlotValue, value));
  // Both tolerances hang on the middle of the value's right edge. The upper one starts a tenth of
  // its text size above that point and the lower one 1.1 ascents below it, so the pair straddles
  // the middle of the value.
  const Pt3D right = 0.5 * (value[2] + value[3]);
  const double size = d->GetItem(DimenClass::kSlotUpper)->GetSize(true);
  ExpectRadialNear(DimItemAnchor(*d, DimenClass::kSlotUpper), right + Pt3D{0, 0.1 * size, 0}, "upper tolerance");
  double ascent = 0, descent = 0;
  d->GetItem(DimenClass::kSlotUpper)->SplitAscentDescent(&ascent, &descent, true);
  ExpectRadialNear(DimItemAnchor(*d, DimenClass::kSlotLower), right - Pt3D{0, 1.1 * ascent, 0}, "lower tolerance");
  ASSERT_TRUE(d->TextBox(0x03, block));
  ExpectRadialNear(0.5 * (block[0] + block[1]), d->Pts[2], "the block starts at the leader end");

  // The doubled backslash leaves \P in the text, which is the line break code. The suffix
  // therefore begins at the value's left corner instead of after its right edge.
  RadialDimen* s = Dimension(92, {{0, 2, 0}}, Circle(2), "#\\PTYP");
  ASSERT_TRUE(s->Regenerate());
  ASSERT_TRUE(DimItemBox(*s, DimenClass::kSlotValue, value));
  ExpectRadialNear(DimItemAnchor(*s, DimenClass::kSlotSuffix), value[0], "the suffix under the value's start");
}

}  // namespace

/*
 * Checks angular dimensions built either from two linked lines and a pick (Place) or from bare
 * points (Plain). Both helpers append the dimension to the document list and regenerate it, and
 * the tests then read the measured value, flags, display points and witness points. Most of the
 * geometry puts the vertex at the origin with lines along the axes, so expected positions follow
 * from the arc radius alone. The arc occupies the first display points, and an extension arc
 * follows it.
 */
#include "dimensions/AngularDimen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kLinkMeasured = 11;
// The radius of an arc through (1,1) about the origin, and so the distance at which it meets both
// axes.
const double kR2 = std::sqrt(2.0);

void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what, double tolerance = 1e-5) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

Pt3D Disp(const DimenClass& d, int i) { return Pt3D(&d.DispPts[i]); }

class AngularDimenTest : public zoltest::KernelDocumentTest {
 protected:
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D ends[2] = {a, b};
    auto* line = new LineClass(ends, 2);
    list_.Append(line);
    return line;
  }
  // What the angular command does with two picked lines and the midpoint
  // of the picks.
  AngularDimen* Place(LineClass* first, LineClass* second, const Pt3D& pick) {
    // SetupLines comes first because it orders and reverses the lines and fills the four points
    // assigned below. The pick is stored twice, as arc point 4 and as quadrant point 5.
    // StoreArcPick runs last, once Regenerate has built the arc.
    auto* d = new AngularDimen;
    d->SetText("#");
    Pt3D p[4];
    EXPECT_TRUE(AngularDimen::SetupLines(*d, first, second, pick, p, true));
    const Pt3D six[6] = {p[0], p[1], p[2], p[3], pick, pick};
    LINK_AddLink(first, d, kLinkMeasured, 0, 1);
    LINK_AddLink(second, d, kLinkMeasured, 0, 1);
    d->AssignPoints(six, 6);
    list_.Append(d);
    EXPECT_TRUE(d->Regenerate());
    AngularDimen::StoreArcPick(*d);
    return d;
  }
  // A dimension of the points alone, as an importer makes one.
  AngularDimen* Plain(std::vector<Pt3D> points) {
    // No links are added, so the result depends on the given points alone.
    auto* d = new AngularDimen;
    d->SetText("#");
    d->AssignPoints(points.data(), static_cast<int>(points.size()));
    list_.Append(d);
    EXPECT_TRUE(d->Regenerate());
    return d;
  }
};

// The pick decides the quadrant: the lines are ordered and reversed so that
// the arc runs inside it from the first line to the second.
TEST_F(AngularDimenTest, ThePickChoosesTheQuadrant) {
  struct Case {
    Pt3D pick;
    std::int16_t flags;
    Pt3D arcStart, arcEnd;
  };
  // The first line runs along x and the second along y. For the pick (-1,1) the first ray is
  // turned to -x, and from there to +y the turn is clockwise, hence both flags. For (-1,-1) both
  // rays are turned and the way from -x to -y is counter-clockwise again.
  const Case cases[] = {
      {{1, 1, 0}, 0, {kR2, 0, 0}, {0, kR2, 0}},
      {{-1, 1, 0}, AngularDimen::kFirstReversed | AngularDimen::kClockwise, {-kR2, 0, 0}, {0, kR2, 0}},
      {{-1, -1, 0}, AngularDimen::kFirstReversed | AngularDimen::kSecondReversed, {-kR2, 0, 0}, {0, -kR2, 0}},
      {{1, -1, 0}, AngularDimen::kSecondReversed | AngularDimen::kClockwise, {kR2, 0, 0}, {0, -kR2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pick " << c.pick.x << ", " << c.pick.y);
    AngularDimen* d = Place(Line({-3, 0, 0}, {3, 0, 0}), Line({0, -3, 0}, {0, 3, 0}), c.pick);
    EXPECT_NEAR(d->GetMeasuredValue(), 90, 1e-9);
    EXPECT_EQ(d->Style.DimFlags, c.flags);
    ASSERT_EQ(AngularDimen::ArcCount(*d), 30);
    EXPECT_EQ(d->NumDispPts, 30);
    ExpectNear(Disp(*d, 0), c.arcStart, "arc start");
    ExpectNear(Disp(*d, 29), c.arcEnd, "arc end");
    const Pt3D middle = Disp(*d, 15);
    // A positive product means the same sign, so the two checks together put the arc's interior in
    // the quadrant of the pick.
    EXPECT_GT(middle.x * c.pick.x, 0);
    EXPECT_GT(middle.y * c.pick.y, 0);
    // Place passed the raw pick as point 5, so this shows that it was replaced by a point of the
    // arc, the one at index 6.
    ExpectNear(d->Pts[5], Disp(*d, 6), "the quadrant point lies on the arc");
  }
}

TEST_F(AngularDimenTest, SwappedLinesAndAPickOnALine) {
  // The second line picked first: they are swapped so the first turns counter-clockwise to the second.
  AngularDimen* swapped = Place(Line({0, -3, 0}, {0, 3, 0}), Line({-3, 0, 0}, {3, 0, 0}), {1, 1, 0});
  // After the swap the turn from +x to +y is counter-clockwise, so no other flag is set.
  EXPECT_EQ(swapped->Style.DimFlags, AngularDimen::kSwapped);
  ExpectNear(swapped->Pts[0], {-3, 0, 0}, "first line start");
  ExpectNear(swapped->Pts[3], {0, 3, 0}, "second line end");

  auto* d = new AngularDimen;
  list_.Append(d);
  Pt3D p[4];
  // The pick (-2,0) lies on the first line and names no quadrant, so the points keep their order
  // and no flag is set.
  ASSERT_TRUE(AngularDimen::SetupLines(*d, Line({-3, 0, 0}, {3, 0, 0}), Line({0, -3, 0}, {0, 3, 0}), {-2, 0, 0}, p, true));
  ExpectNear(p[0], {-3, 0, 0}, "unchanged");
  ExpectNear(p[3], {0, 3, 0}, "unchanged");
  EXPECT_EQ(d->Style.DimFlags, 0);
  EXPECT_FALSE(AngularDimen::SetupLines(*d, Line({0, 0, 0}, {1, 0, 0}), Line({0, 1, 0}, {1, 1, 0}), {0, 0.5, 0}, p, true))
      << "parallel lines have no vertex";
}

TEST_F(AngularDimenTest, ValuesAndArcPointCounts) {
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
    double value;
    int arcPoints;
  };
  // A point at distance 3 from the origin in the given direction.
  auto at = [](double degrees) {
    const double r = degrees * M_PI / 180;
    return Pt3D{3 * std::cos(r), 3 * std::sin(r), 0};
  };
  // An arc has 30 points up to 90 degrees and 60 beyond. The end for exactly 90 has an x of about
  // 1.8e-16 instead of 0, so the limit has to hold in spite of rounding. The turn of 300 degrees
  // is measured as 360 - 300 = 60.
  const Case cases[] = {
      {"45 degrees", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, at(45)}, 45, 30},
      {"exactly 90", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, at(90)}, 90, 30},
      {"just over 90", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, at(90.5)}, 90.5, 60},
      {"150 degrees", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, at(150)}, 150, 60},
      {"a reflex turn measures the smaller angle", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, at(300)}, 60, 30},
      {"an end on the vertex stands for its line's direction", {{-3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 3, 0}}, 90, 30},
      {"parallel lines", {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {3, 1, 0}}, 0, 0},
      {"three points", {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AngularDimen* d = Plain(c.points);
    EXPECT_NEAR(d->GetMeasuredValue(), c.value, 1e-9);
    EXPECT_EQ(AngularDimen::ArcCount(*d), c.arcPoints);
    // With no vertex or too few points there is no arc, and nothing may be displayed.
    if (c.arcPoints == 0) {
      EXPECT_EQ(d->NumDispPts, 0);
    }
  }
}

// Four points get the arc point on the bisector, beyond the longer line by
// the witness gap and the line offset.
TEST_F(AngularDimenTest, FourPointsAreCompletedOnTheBisector) {
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
  };
  // An end on the vertex gives the bisector through its ray point, not a
  // point on the vertex with an arc of no radius.
  const Case cases[] = {{"ends apart from the vertex", {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 3, 0}}},
                        {"an end on the vertex", {{-2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 3, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AngularDimen* d = Plain(c.points);
    ASSERT_EQ(d->NumDefPts, 6);
    // The longer line ends 3 from the vertex in both cases. The bisector lies at 45 degrees, so
    // each coordinate is the reach divided by the square root of 2. In the second case the x must
    // be positive although the first line starts at x = -2.
    const double reach = 3 + d->Style.ExtensionGap + d->Style.FirstOffset;
    ExpectNear(d->Pts[4], {reach / kR2, reach / kR2, 0}, "arc point");
    ExpectNear(d->Pts[5], d->Pts[4], "quadrant point");
  }
}

TEST_F(AngularDimenTest, ExtensionArcsReachAnArcPointOutsideTheAngle) {
  struct Case {
    const char* name;
    Pt3D arcPoint;
    int extension;
    Pt3D from, to;
  };
  // The angle spans 0 to 90 degrees. The arc point (-1,1) lies at 135 and is reached from the end
  // of the arc at (0,1.414); (1,-1) lies at -45 and is reached from its start at (1.414,0).
  const Case cases[] = {
      {"inside", {1, 1, 0}, 0, {}, {}},
      {"beyond the second ray", {-1, 1, 0}, 1, {0, kR2, 0}, {-1, 1, 0}},
      {"before the first ray", {1, -1, 0}, 2, {kR2, 0, 0}, {1, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AngularDimen* d = Plain({{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 3, 0}, c.arcPoint, {1, 1, 0}});
    EXPECT_EQ(AngularDimen::ExtensionCase(*d), c.extension);
    // The extension adds 30 points of its own, at indices 30 to 59.
    EXPECT_EQ(d->NumDispPts, c.extension ? 60 : 30);
    if (c.extension) {
      ExpectNear(Disp(*d, 30), c.from, "extension start");
      ExpectNear(Disp(*d, 59), c.to, "extension end");
    }
    // The lines end 3 from the vertex but the arc radius is only 1.414, so the witness lines run
    // inwards, past the arc by ExtensionOver.
    ExpectNear(d->WitnessPts[0], {3 + d->Style.ExtensionGap, 0, 0}, "witness 1 start");
    ExpectNear(d->WitnessPts[1], {kR2 + d->Style.ExtensionOver, 0, 0}, "witness 1 end");
    ExpectNear(d->WitnessPts[3], {0, kR2 + d->Style.ExtensionOver, 0}, "witness 2 end");
    // Starts inverted so that the first point taken in replaces both limits.
    Pt3D min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
    d->GetExtents(2, &min, &max);
    EXPECT_GE(max.x, d->WitnessPts[0].x) << "the extents hold the witness lines";
    EXPECT_GE(max.y, d->WitnessPts[2].y);
  }
}

// The arc is broken where the value text sits, tested in the text's own
// plane: a dimension in the XZ plane has texts with no extent in y.
TEST(AngularArcBreak, SegmentsInsideTheTextBoxOfAnyPlaneAreLeftOut) {
  // Covers x from 0 to 2 and z from 0 to 1; the fifth point closes the outline.
  const Pt3D box[5] = {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}, {2, 0, 0}, {0, 0, 0}};
  struct Case {
    Pt3D a, b;
    bool shown;
  };
  // One end inside the box is enough to leave a segment out, as the first case shows. The others
  // lie beyond, above and below the box.
  const Case cases[] = {
      {{0.5, 0, 0.5}, {3, 0, 0.5}, false},
      {{3, 0, 0.5}, {4, 0, 0.5}, true},
      {{0.5, 0, 5}, {0.6, 0, 5}, true},
      {{1, 0, -0.5}, {1, 0, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << " " << c.a.z);
    EXPECT_EQ(AngularArcSegmentShown(c.a, c.b, box), c.shown);
  }
}

TEST_F(AngularDimenTest, DualAndFractionStandardsBecomeTheFirst) {
  for (std::uint16_t standard : {6, 7, 8}) {
    SCOPED_TRACE(standard);
    auto* d = new AngularDimen;
    d->Style.StandardCode = standard;
    // Both settings are made before Regenerate, which has to reset them.
    d->Style.DimFlags = DimFlag::kStackedFraction;
    const Pt3D points[4] = {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    d->AssignPoints(points, 4);
    list_.Append(d);
    ASSERT_TRUE(d->Regenerate());
    EXPECT_EQ(d->Style.StandardCode, 1);
    EXPECT_FALSE(d->IsStackedFraction());
  }
}

TEST_F(AngularDimenTest, MovesTransformsAndExplodes) {
  // The arc point (1,1) gives a radius of 1.414. The drag takes it to (2,2) and so doubles the
  // radius, while the move below shifts the result by 5 in z.
  AngularDimen* d = Plain({{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 3, 0}, {1, 1, 0}, {1, 1, 0}});
  XformRequest drag;
  drag.mode = kXformReferencedPoints;
  drag.xform.Translate(1, 1, 0);
  d->Transform(drag);
  ExpectNear(d->Pts[4], {2, 2, 0}, "a drag without references moves the arc point");
  ExpectNear(d->Pts[1], {3, 0, 0}, "the lines stay");
  ExpectNear(Disp(*d, 0), {2 * kR2, 0, 0}, "the arc follows its radius");

  XformRequest move;
  move.mode = kXformAllPoints;
  move.xform.Translate(0, 0, 5);
  d->Transform(move);
  ExpectNear(d->Pts[0], {0, 0, 5}, "all points move");
  ExpectNear(Disp(*d, 29), {0, 2 * kR2, 5}, "arc end");

  std::vector<EntData*> lines;
  AngularDimen::Explode(*d, lines);
  ASSERT_EQ(lines.size(), 5u) << "arc, two arrow lines, two witness lines";
  EXPECT_EQ(lines[0]->NumDefPts, 30) << "the whole arc";
  EXPECT_TRUE(lines[1]->Header.Pen.IsStartArrowShown());
  ExpectNear(lines[1]->Pts[0], Disp(*d, 0), "first arrow tip");
  ExpectNear(lines[2]->Pts[0], Disp(*d, 29), "second arrow tip");
  // The second arrow line runs from the last arc point back to the one before, so its start arrow
  // points out of the arc.
  ExpectNear(lines[2]->Pts[1], Disp(*d, 28), "second arrow tail");
  EXPECT_FALSE(lines[3]->Header.Pen.IsStartArrowShown());
  // The exploded entities were not appended to the document, so the test frees them. The list is
  // cleared as well, or it would keep the freed pointers into the next call.
  for (EntData* e : lines) delete e;
  lines.clear();

  // Switching off one witness line leaves the arc, two arrow lines and one witness line.
  d->Style.WitnessEnd = 0;
  AngularDimen::Explode(*d, lines);
  EXPECT_EQ(lines.size(), 4u);
  for (EntData* e : lines) delete e;
}

}  // namespace

// Hatches: lines inside closed boundary loops by the even-odd rule, dashes,
// re-hatching when a boundary moves, copies, and the record in both stream
// forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/HatchClass.h"
#include "drafting/PolyClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// Lets a unique_ptr own a stdio stream, so that a failed ASSERT, which returns from the test at
// once, still closes the temporary file.
struct HatchClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using HatchClassFilePtr = std::unique_ptr<std::FILE, HatchClassFileCloser>;

// One drawn stroke of a hatch. The tests judge a hole by Middle and not by the ends, because the
// ends lie on the boundary curves themselves and rounding could put them on either side.
struct Segment {
  Pt3D a, b;
  double Length() const { return Pt3DDistance(a, b); }
  Pt3D Middle() const { return 0.5 * (a + b); }
};

// Splits the display points into strokes, two points each with nothing drawn between pairs. A null
// array gives an empty result, and a last point without a partner is ignored: with 5 points the
// loop takes 0-1 and 2-3 and stops at i = 4.
std::vector<Segment> SegmentsOf(const EntData& e) {
  std::vector<Segment> out;
  for (int i = 0; e.DispPts && i + 1 < e.NumDispPts; i += 2) out.push_back({Pt3D(&e.DispPts[i]), Pt3D(&e.DispPts[i + 1])});
  return out;
}

// Length times spacing approximates the area the lines cover, so the tests compare this sum with
// area / spacing to catch missing, doubled or overlong lines without knowing each line's place.
double TotalLength(const std::vector<Segment>& segments) {
  double sum = 0;
  for (const Segment& s : segments) sum += s.Length();
  return sum;
}

// Builds a layer whose remaining fields keep their defaults. A dash text that does not parse fails
// the running test, but the layer is still returned and the test goes on.
HatchLayer Layer(double angle, double spacing, const char* dashes = "SOLID") {
  HatchLayer layer;
  layer.Angle = angle;
  layer.Spacing = spacing;
  EXPECT_TRUE(layer.ParseDashes(dashes));
  return layer;
}

// Gives every test its own entity list and application context by pointing the two globals at
// members of the fixture. The entities the helpers append belong to that list, so a test must not
// delete them.
class HatchTest : public ::testing::Test {
 protected:
  // The old pointers are saved before they are overwritten, since TearDown has nothing else to
  // restore them from.
  void SetUp() override {
    savedList_ = gEntList;
    savedContext_ = globals;
    gEntList = &list_;
    globals = &context_;
  }
  void TearDown() override {
    // The entities go while both globals still point at the fixture's members, so anything their
    // removal looks up there is the test's own. The globals are put back afterwards because list_
    // and context_ die with the fixture.
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedContext_;
  }

  // Makes a line that is ready to bound a hatch: its points are set, then it is regenerated, then
  // appended. The returned pointer is borrowed from the list.
  LineClass* AddLine(Pt3D a, Pt3D b) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {a, b};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    list_.Append(line);
    return line;
  }
  // Four separate lines round the square, counter-clockwise.
  std::vector<LineClass*> AddSquare(double x0, double y0, double size) {
    // Side i runs from corner i to corner (i + 1) % 4, so the fourth ends on the very coordinates
    // the first began with and the loop closes without any gap.
    const Pt3D c[4] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
    std::vector<LineClass*> sides;
    for (int i = 0; i < 4; ++i) sides.push_back(AddLine(c[i], c[(i + 1) % 4]));
    return sides;
  }
  // The second point only sets the radius, here along x. Null comes back when no circle could be
  // made, so callers check it before using it as a boundary.
  EntData* AddCircle(Pt3D centre, double radius) {
    const Pt3D points[2] = {centre, centre + Pt3D{radius, 0, 0}};
    CircleClass* circle = CreateCircleCenterPoint(points);
    if (circle) list_.Append(circle);
    return circle;
  }
  // A template because a vector of LineClass pointers does not convert to a vector of EntData
  // pointers; tests with lines only and tests with mixed curves can both pass what they have.
  template <class Boundary>
  HatchClass* AddHatch(const std::vector<HatchLayer>& layers, const std::vector<Boundary*>& boundary,
                       double scale = 1.0) {
    HatchData data;
    data.SetName("Test");
    data.Layers = layers;
    data.Scale = scale;
    auto* hatch = new HatchClass(data);
    // The subtype decides where Regenerate looks for its boundary, so it is set before the
    // boundaries are added and the lines are made.
    hatch->Header.SubType = HatchClass::kSubtypeLinked;
    list_.Append(hatch);
    for (Boundary* line : boundary) EXPECT_TRUE(hatch->AddBoundary(line));
    // Success is expected of every hatch built here, including those that end up without a single
    // line. Tests therefore look at the segments to tell an empty result from a filled one.
    EXPECT_TRUE(hatch->Regenerate());
    return hatch;
  }

  EntListClass list_;
  AppContext context_;
  EntListClass* savedList_ = nullptr;
  AppContext* savedContext_ = nullptr;
};

// A positive slack widens the square and a negative one shrinks it. For the hole at 3 to 7, slack
// -1e-4 accepts only 3.0001 to 6.9999, so a point on the hole's edge does not count as inside.
bool InSquare(const Pt3D& p, double x0, double y0, double size, double slack) {
  return p.x > x0 - slack && p.x < x0 + size + slack && p.y > y0 - slack && p.y < y0 + size + slack;
}

TEST_F(HatchTest, SquareWithSquareHoleIsHatchedOnlyInsideTheRing) {
  // Both axis directions, slanted lines and a negative angle. The squares of earlier rounds stay
  // in the list, but a hatch follows only the boundaries it was given.
  const double angles[] = {0, 30, 45, 90, 135, -60};
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    std::vector<LineClass*> boundary = AddSquare(0, 0, 10);
    const std::vector<LineClass*> hole = AddSquare(3, 3, 4);
    boundary.insert(boundary.end(), hole.begin(), hole.end());
    // The hole's sides go in beside the outer ones with no mark that they are a hole; the even-odd
    // count alone must leave it empty. The expected area is 10 * 10 - 4 * 4 = 84, and the
    // tolerance of 6 allows for the lines being a coarse sample of it.
    HatchClass* hatch = AddHatch({Layer(angle, 1.0)}, boundary);
    const std::vector<Segment> segments = SegmentsOf(*hatch);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(hatch->DispPtsKind, HatchClass::kDisplayPairs);
    for (const Segment& s : segments) {
      // The ends sit on the boundary, so they need the outward slack, while the middle is tested
      // against the hole shrunk by the same amount.
      EXPECT_TRUE(InSquare(s.a, 0, 0, 10, 1e-4) && InSquare(s.b, 0, 0, 10, 1e-4));
      EXPECT_FALSE(InSquare(s.Middle(), 3, 3, 4, -1e-4)) << "a line crosses the hole at " << s.Middle().x << ","
                                                          << s.Middle().y;
      EXPECT_NEAR(s.a.z, 0, 1e-9);
    }
    // The lines cover the ring's area once at spacing 1.
    EXPECT_NEAR(TotalLength(segments), 84.0, 6.0);
  }
}

TEST_F(HatchTest, ACircleInsideTheSquareStaysEmpty) {
  for (double angle : {0.0, 45.0, 100.0}) {
    SCOPED_TRACE(angle);
    std::vector<EntData*> boundary;
    // The sides are copied one by one into a vector of EntData pointers so that the circle can
    // join them in one boundary.
    for (LineClass* side : AddSquare(0, 0, 10)) boundary.push_back(side);
    EntData* circle = AddCircle({5, 5, 0}, 2);
    ASSERT_TRUE(circle);
    boundary.push_back(circle);
    const std::vector<Segment> segments = SegmentsOf(*AddHatch({Layer(angle, 0.5)}, boundary));
    ASSERT_FALSE(segments.empty());
    for (const Segment& s : segments) EXPECT_GT(Pt3DDistance(s.Middle(), {5, 5, 0}), 2 - 1e-4);
    // The square less the circle is 100 - 12.57 = 87.43, which at spacing 0.5 makes about 174.9 of
    // line.
    EXPECT_NEAR(TotalLength(segments), (100 - 4 * M_PI) / 0.5, 8.0);
  }
}

// Whether a segment lying on the horizontal line near y covers x.
bool Covered(const std::vector<Segment>& segments, double x, double y) {
  // Both ends must lie within 0.01 of y, which leaves room for a line that was moved slightly off
  // its place. The min and max make the answer independent of the stroke's direction, and x must
  // lie strictly between the ends.
  for (const Segment& s : segments)
    if (std::fabs(s.a.y - y) < 0.01 && std::fabs(s.b.y - y) < 0.01 && std::min(s.a.x, s.b.x) < x &&
        std::max(s.a.x, s.b.x) > x)
      return true;
  return false;
}

// A line that meets the boundary far more often than a fixed buffer holds
// keeps every meeting: each of the 70 circles on the line stays empty.
TEST_F(HatchTest, ALineMeetingManyCurvesKeepsEveryMeeting) {
  std::vector<EntData*> boundary;
  const double width = 72;
  const Pt3D c[4] = {{0, 0, 0}, {width, 0, 0}, {width, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < 4; ++i) boundary.push_back(AddLine(c[i], c[(i + 1) % 4]));
  constexpr int kCircles = 70;
  for (int i = 0; i < kCircles; ++i) {
    // The line at y = 5 passes 0.3 below the centres, so each circle of radius 0.4 is cut over a
    // half chord of sqrt(0.16 - 0.09) = 0.265. Seventy circles and the two upright sides give 142
    // meetings on that one line.
    EntData* circle = AddCircle({1.5 + i, 5.3, 0}, 0.4);
    ASSERT_TRUE(circle);
    boundary.push_back(circle);
  }
  const std::vector<Segment> segments = SegmentsOf(*AddHatch({Layer(0, 1.0)}, boundary));
  for (int i = 0; i < kCircles; ++i) {
    SCOPED_TRACE(i);
    // The chord of circle i covers 1.5 + i give or take 0.265, and the next begins at 2.235 + i,
    // so 2 + i lies in the gap. Lost meetings would shift the pairing and swap filled and empty
    // stretches from there on.
    EXPECT_FALSE(Covered(segments, 1.5 + i, 5)) << "the circle's inside is hatched";
    EXPECT_TRUE(Covered(segments, 2 + i, 5)) << "the gap after the circle is left empty";
  }
}

// A line that grazes a circle meets the boundary an odd number of times;
// it is moved and tried again, so the stretch between the two circles
// stays hatched (dropping the middle meeting would leave it out).
TEST_F(HatchTest, AnOddCountOfMeetingsMovesTheLine) {
  std::vector<EntData*> boundary;
  for (LineClass* side : AddSquare(0, 0, 10)) boundary.push_back(side);
  // The line at y = 5 cuts this circle at x = 2.134 and 3.866.
  EntData* cut = AddCircle({3, 5.5, 0}, 1);
  // Its lowest point is (7, 5), so the same line only touches it. The meetings are then 0, 2.134,
  // 3.866, 7 and 10, five in all; without the one at 3.866 the pairs would be 0 to 2.134 and 7 to
  // 10, and x = 5 would stay empty.
  EntData* grazed = AddCircle({7, 6, 0}, 1);
  ASSERT_TRUE(cut && grazed);
  boundary.push_back(cut);
  boundary.push_back(grazed);
  const std::vector<Segment> segments = SegmentsOf(*AddHatch({Layer(0, 1.0)}, boundary));
  EXPECT_TRUE(Covered(segments, 1, 5));
  EXPECT_FALSE(Covered(segments, 3, 5)) << "inside the cut circle";
  EXPECT_TRUE(Covered(segments, 5, 5)) << "between the circles";
  EXPECT_TRUE(Covered(segments, 9, 5));
}

// An ellipse is met through its kernel edge, made once for all the lines.
TEST_F(HatchTest, AnEllipseInsideTheSquareStaysEmpty) {
  std::vector<EntData*> boundary;
  for (LineClass* side : AddSquare(0, 0, 10)) boundary.push_back(side);
  auto* ellipse = new EllipseClass;
  ellipse->Header.SetSubType(4);  // inside the parallelogram of three corners
  ellipse->SetStartAngle(0);
  ellipse->SetEndAngle(360);
  // The corners span a parallelogram of 6 by 4 with its middle at (5, 4), so the inscribed ellipse
  // has half axes 3 and 2.
  const Pt3D corners[3] = {{2, 6, 0}, {2, 2, 0}, {8, 2, 0}};
  ellipse->AssignPoints(corners, 3);
  ellipse->Regenerate();
  list_.Append(ellipse);
  boundary.push_back(ellipse);
  const std::vector<Segment> segments = SegmentsOf(*AddHatch({Layer(30, 0.25)}, boundary));
  ASSERT_FALSE(segments.empty());
  for (const Segment& s : segments) {
    const Pt3D m = s.Middle();
    // The left side is 1 on the ellipse and less inside it, so a stroke's middle must give at
    // least 1, less a small tolerance.
    EXPECT_GT(std::pow((m.x - 5) / 3, 2) + std::pow((m.y - 4) / 2, 2), 1 - 1e-3);
  }
  // The ellipse takes 3 * 2 * pi = 18.85 from the 100 of the square, and 81.15 / 0.25 is about
  // 324.6.
  EXPECT_NEAR(TotalLength(segments), (100 - 6 * M_PI) / 0.25, 8.0);
}

// Neighbouring hatches of one pattern line up only if the lines are counted from the pattern's
// origin and not from a corner of the boundary. The shifts move the square by fractions of the
// spacing to tell the two apart.
TEST_F(HatchTest, LinesAreAnchoredToTheOriginWhereverTheSquareLies) {
  for (double shift : {0.0, 0.3, 0.75}) {
    SCOPED_TRACE(shift);
    HatchClass* hatch = AddHatch({Layer(45, 1.0)}, AddSquare(shift, 0.2, 5));
    // The unit vector at right angles to lines of 45 degrees. A point's dot product with it is its
    // signed distance from the line through the origin, which at spacing 1 must be a whole number.
    const Pt3D across{-std::sqrt(0.5), std::sqrt(0.5), 0};
    for (const Segment& s : SegmentsOf(*hatch)) {
      const double d = Pt3DDot(s.a, across);
      EXPECT_NEAR(d, std::round(d), 2e-3) << "a line leaves the origin's family";
    }
  }
}

TEST_F(HatchTest, OpenCurvesAndEmptyLayersMakeNoLines) {
  // Three sides only: nothing closes.
  std::vector<LineClass*> open = AddSquare(0, 0, 4);
  // Removes the left side, so both ends of the remaining chain are free.
  open.pop_back();
  EXPECT_TRUE(SegmentsOf(*AddHatch({Layer(45, 0.5)}, open)).empty());
  // A closed square with an open stroke through it: the stroke takes no part.
  std::vector<LineClass*> square = AddSquare(0, 0, 4);
  // The stroke enters and leaves the square, so counting it would add a single meeting to lines it
  // crosses and upset the even-odd pairing.
  square.push_back(AddLine({-1, 2, 0}, {5, 2.5, 0}));
  const std::vector<Segment> clipped = SegmentsOf(*AddHatch({Layer(0, 0.5)}, square));
  // The area of 16 at spacing 0.5 makes 32 of line, what the square gives by itself.
  EXPECT_NEAR(TotalLength(clipped), 16.0 / 0.5, 1.0);
  // A pattern without layers: a hatch without lines.
  EXPECT_TRUE(SegmentsOf(*AddHatch({}, AddSquare(0, 0, 4))).empty());
}

// Where the boundary comes from, by subtype: section hatches (4) follow
// their linked boundary as the dialog's (1) do; a drawing-view hatch (2)
// whose first boundary is no view has none; a hatch of its own lines (3)
// draws its defining points pairwise.
TEST_F(HatchTest, TheSubtypeChoosesTheBoundary) {
  const struct {
    std::uint8_t subtype;
    bool hasBoundary;
  } cases[] = {{HatchClass::kSubtypeLinked, true},
               {HatchClass::kSubtypeSection, true},
               {HatchClass::kSubtypeDrawingView, false},
               {HatchClass::kSubtypeOwnLines, false}};
  const std::vector<LineClass*> square = AddSquare(0, 0, 4);
  // The reference length comes from a plain linked hatch on the same square, which shows that one
  // boundary can serve several hatches.
  const double linked = TotalLength(SegmentsOf(*AddHatch({Layer(0, 0.5)}, square)));
  ASSERT_GT(linked, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.subtype));
    // Every case is built as a linked hatch first and only then gets its subtype. The links to the
    // square therefore exist in all four, and the subtype alone makes the difference.
    HatchClass* hatch = AddHatch({Layer(0, 0.5)}, square);
    hatch->Header.SubType = c.subtype;
    // Pairwise drawing gives (0,0)-(1,0) and (0,1)-(0,2), 1 + 1 = 2. The step from the second to
    // the third point is not drawn; joined as a chain the points would measure more.
    const Pt3D own[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    if (c.subtype == HatchClass::kSubtypeOwnLines) hatch->AssignPoints(own, 4);
    std::vector<EntData*> boundary;
    EXPECT_EQ(hatch->CollectBoundaries(&boundary), c.hasBoundary);
    // Regenerate succeeds even for a subtype that finds no boundary, so its result says nothing
    // about whether lines were made.
    ASSERT_TRUE(hatch->Regenerate());
    const double length = TotalLength(SegmentsOf(*hatch));
    if (c.hasBoundary) {
      EXPECT_NEAR(length, linked, 1e-9);
    }
    if (c.subtype == HatchClass::kSubtypeOwnLines) {
      EXPECT_NEAR(length, 2.0, 1e-9);
    }
  }
}

// A boundary running clockwise in z = 0 faces (0, 0, -1); the hatch takes
// the positive normal.
TEST_F(HatchTest, APlaneFacingDownTakesThePositiveNormal) {
  // Up the left side first, which is clockwise seen from above and the reverse of what AddSquare
  // makes.
  const Pt3D c[4] = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
  std::vector<LineClass*> clockwise;
  for (int i = 0; i < 4; ++i) clockwise.push_back(AddLine(c[i], c[(i + 1) % 4]));
  HatchClass* hatch = AddHatch({Layer(0, 0.5)}, clockwise);
  // The normal is worked out from the boundary during the regeneration in AddHatch, so it can be
  // read only after that.
  EXPECT_NEAR(Pt3DDistance(hatch->Data().Normal, {0, 0, 1}), 0, 1e-9);
  EXPECT_FALSE(SegmentsOf(*hatch).empty());
}

TEST_F(HatchTest, DashedLinesAlignOnTheOriginAtEveryScale) {
  // "DASHED" at scale 2: dashes of 1 on [2k, 2k+1] along x.
  HatchClass* hatch = AddHatch({Layer(0, 1.0, "DASHED")}, AddSquare(0.5, 0.5, 9), 2.0);
  const std::vector<Segment> segments = SegmentsOf(*hatch);
  ASSERT_FALSE(segments.empty());
  for (const Segment& s : segments) {
    const double low = std::min(s.a.x, s.b.x), high = std::max(s.a.x, s.b.x);
    // Start of the period that holds the stroke. The small addition keeps a stroke beginning a
    // rounding error below 2 in the window that starts at 2; without it the window would be 0 and
    // the limit 1. The square starts at 0.5, so a first dash may be shorter than 1, as from 0.5 to
    // 1, but never longer.
    const double window = std::floor(low / 2 + 1e-6) * 2;
    EXPECT_LE(high, window + 1 + 1e-4) << low << " to " << high;
    EXPECT_LE(s.Length(), 1 + 1e-4);
  }
}

// Values a damaged file may bring end the line generation with few or no
// lines instead of running without end.
TEST_F(HatchTest, HostileValuesMakeFewOrNoLines) {
  // One damaged value per case, with the square's size defaulting to 4 so that only the dash cases
  // need to name a larger one.
  struct Case {
    const char* name;
    HatchLayer layer;
    double scale;
    double size = 4;
  };
  HatchLayer far = Layer(0, 1.0);
  // Near 1e20 neighbouring doubles lie thousands apart, so adding a spacing of 1 changes nothing
  // and a loop stepping that way would never move on.
  far.LineOffset = 1e20;
  // A square of 4 at this spacing would ask for about four billion lines.
  HatchLayer dense = Layer(0, 1e-9);
  HatchLayer manyLines = Layer(0, 1.0);
  manyLines.LineCount = 2000000000;
  manyLines.LineSpacing = 1e-9;
  // Every ordered comparison with this angle is false, so a loop limit derived from it cannot be
  // relied on to stop anything.
  HatchLayer notANumber = Layer(std::nan(""), 1.0);
  // Few lines but very many dashes: the period is 0.0004, so a stretch of 100 holds 250,000 of
  // them.
  HatchLayer tinyDashes = Layer(0, 50.0, "0.0002, 0.0002");
  // Both at once: about 100,000 lines with up to 250,000 dashes each, so a limit per line would
  // not be enough and the total has to be bounded.
  HatchLayer denseTinyDashes = Layer(0, 0.001, "0.0002, 0.0002");
  const Case cases[] = {
      {"far offset", far, 1.0},
      {"dense spacing", dense, 1.0},
      {"huge line count", manyLines, 1.0},
      {"angle not a number", notANumber, 1.0},
      {"scale not a number", Layer(0, 1.0), std::nan("")},
      {"dashes far shorter than the stretch", tinyDashes, 1.0, 100},
      {"many lines of very many dashes", denseTinyDashes, 1.0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchClass* hatch = AddHatch({c.layer}, AddSquare(0, 0, c.size), c.scale);
    // Only the upper bound is checked, since how many lines survive differs from case to case.
    // AddHatch has already required that the regeneration succeeds.
    EXPECT_LE(hatch->NumDispPts, static_cast<int>(HatchData::kMaxHatchPoints));
  }
}

TEST_F(HatchTest, MovingTheBoundaryHatchesTheNewPlace) {
  const std::vector<LineClass*> square = AddSquare(0, 0, 4);
  HatchClass* hatch = AddHatch({Layer(45, 0.5)}, square);
  const double before = TotalLength(SegmentsOf(*hatch));
  XformRequest move;
  move.xform.Reset();
  // The translation stands in the fourth row of the matrix, so [3][0] is the shift along x.
  move.xform.m[3][0] = 20;
  for (LineClass* side : square) side->Transform(move);
  // Transforming the sides marks the hatch through their links but does not hatch anew; that waits
  // for the regeneration below.
  EXPECT_TRUE(hatch->Header.OutOfDate) << "the boundary's change reaches the hatch";
  ASSERT_TRUE(RegenerateOutOfDate(false));
  const std::vector<Segment> after = SegmentsOf(*hatch);
  ASSERT_FALSE(after.empty());
  for (const Segment& s : after) EXPECT_TRUE(InSquare(s.a, 20, 0, 4, 1e-4) && InSquare(s.b, 20, 0, 4, 1e-4));
  // The lines keep to the origin's family: the area is covered as before.
  EXPECT_NEAR(TotalLength(after), before, 1.0);
}

TEST_F(HatchTest, CopiesAndLinesKeepTheSegmentsWithoutTheBoundary) {
  const std::vector<LineClass*> square = AddSquare(0, 0, 4);
  HatchClass* hatch = AddHatch({Layer(30, 0.5)}, square);
  const std::size_t count = SegmentsOf(*hatch).size();
  Xform3D shift;
  shift.Reset();
  shift.m[3][1] = 10;
  // The copy belongs to the caller and is not appended to the list, hence the unique_ptr.
  std::unique_ptr<EntData> copy(hatch->Copy(shift));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Header.SubType, HatchClass::kSubtypeOwnLines);
  // Each segment becomes two defining points of the copy, which it then draws pairwise.
  EXPECT_EQ(copy->NumDefPts, static_cast<int>(2 * count));
  // The sides are marked deleted before the copy is regenerated. If it still looked to the old
  // boundary, it would lose its lines or draw them in the old place instead of ten units up.
  for (LineClass* side : square) side->Header.Deleted = 1;
  copy->Regenerate();
  const std::vector<Segment> kept = SegmentsOf(*copy);
  ASSERT_EQ(kept.size(), count);
  for (const Segment& s : kept) EXPECT_TRUE(InSquare(s.a, 0, 10, 4, 1e-4));

  std::vector<EntData*> lines;
  // The result 1 means success and is not a count; the lines themselves come back through the
  // vector and are the caller's to delete.
  EXPECT_EQ(static_cast<HatchClass*>(copy.get())->ToLines(&lines), 1);
  EXPECT_EQ(lines.size(), count);
  for (EntData* line : lines) {
    EXPECT_EQ(line->Header.Kind, EntKind::kLine);
    delete line;
  }
}

TEST_F(HatchTest, RelinkTurnsTheLinesIntoOwnPointsAndDropsTheBoundary) {
  const std::vector<LineClass*> square = AddSquare(0, 0, 4);
  HatchClass* hatch = AddHatch({Layer(0, 1.0)}, square);
  const double before = TotalLength(SegmentsOf(*hatch));
  // No regeneration is called for afterwards: the length is compared directly, so the strokes on
  // display must survive the change of subtype.
  hatch->Relink(false, false);
  std::vector<EntData*> boundary;
  EXPECT_FALSE(hatch->CollectBoundaries(&boundary));
  EXPECT_EQ(hatch->Header.SubType, HatchClass::kSubtypeOwnLines);
  EXPECT_NEAR(TotalLength(SegmentsOf(*hatch)), before, 1e-4);
}

TEST_F(HatchTest, ReplacedBoundariesAreDeletedAndTheNewOnesHatched) {
  const std::vector<LineClass*> old = AddSquare(0, 0, 4);
  HatchClass* hatch = AddHatch({Layer(45, 0.5)}, old);
  // What holds the hatch keeps it through the replacement.
  LineClass* holder = AddLine({0, 0, 0}, {1, 0, 0});
  // The holder's link leads to the hatch, as the links from the sides do, so the replacement must
  // cut the links of its old boundary only and not everything that points at the hatch.
  LINK_AddLink(holder, hatch, 93, 0, 1);
  // A side marked deleted before the replacement (as a view's regenerated
  // content is) is let go too.
  old[0]->Header.Deleted = 1;
  const std::vector<LineClass*> fresh = AddSquare(10, 0, 2);
  // The range is copied into a new vector because the fresh sides are held as LineClass pointers.
  // The old sides are marked deleted and unlinked here, but remain in memory, so the loop below
  // may still read them.
  EXPECT_EQ(hatch->ReplaceBoundaries({fresh.begin(), fresh.end()}, LINK_HATCH), 1);
  for (LineClass* side : old) {
    EXPECT_TRUE(side->Header.Deleted);
    EXPECT_EQ(LINK_FindLinkTo(side, hatch), nullptr);
    // As the purge of deleted entities cuts their links.
    LINK_RemoveLinks(side, false, false);
  }
  EXPECT_NE(LINK_FindLinkTo(holder, hatch), nullptr);
  std::vector<EntData*> boundary;
  ASSERT_TRUE(hatch->CollectBoundaries(&boundary));
  // Exactly the four new sides remain, so no old side is still collected and none of the new ones
  // was linked twice.
  EXPECT_EQ(boundary.size(), fresh.size());
  ASSERT_TRUE(hatch->Regenerate());
  for (const Segment& s : SegmentsOf(*hatch)) EXPECT_TRUE(InSquare(s.a, 10, 0, 2, 1e-4));
}

TEST_F(HatchTest, WhatMayBoundAHatch) {
  LineClass* line = AddLine({0, 0, 0}, {1, 0, 0});
  auto* polygon = new PolyClass;
  list_.Append(polygon);
  auto* curves = new GroupClass;
  list_.Append(curves);
  // The group's member decides the answer: a group of curves may bound a hatch, whereas a group of
  // polygons may only be hatched.
  curves->AddMember(line);
  auto* polygons = new GroupClass;
  list_.Append(polygons);
  polygons->AddMember(polygon);
  // A plain EntData whose kind is set by hand is enough, which shows the answer for a point rests
  // on the kind in the header.
  auto* point = new EntData;
  point->Header.SetKind(EntKind::kPoint);
  list_.Append(point);
  struct Case {
    const char* name;
    EntData* entity;
    bool hatchable, boundary;
  };
  // Hatchable and boundary are separate questions, and the group of polygons is the row where they
  // differ. A null entity is a legal argument and answers no to both.
  const Case cases[] = {
      {"line", line, true, true},
      {"polygon", polygon, true, true},
      {"group of curves", curves, true, true},
      {"group of polygons", polygons, true, false},
      {"point", point, false, false},
      {"nothing", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsHatchableEntity(c.entity), c.hatchable);
    EXPECT_EQ(IsHatchBoundary(c.entity), c.boundary);
  }
}

TEST(HatchDashes, ParsingTable) {
  struct Case {
    const char* text;
    bool accepted;
    // Expected even for a rejected text: what was read before the fault stays in the layer, so a
    // caller must look at the result and not at the dash count.
    std::vector<double> dashes;
  };
  // A zero between two dashes is dropped, while a zero at the end rejects the text. Names are read
  // in either case, empty text means solid, and a ninth dash is refused with the first eight kept.
  // Products and quotients are worked out, so 2*0.25 and 1/2 both give 0.5.
  const Case cases[] = {
      {"0.25, 0, 0.25", true, {0.25, 0.25}},
      {"0.25, 0", false, {0.25}},
      {"DASHED", true, {0.5, 0.5}},
      {"solid", true, {1.0}},
      {"", true, {1.0}},
      {"0.5, wavy", false, {0.5}},
      {"1,2,3,4,5,6,7,8,9", false, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"2*0.25, 1/2", true, {0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HatchLayer layer;
    EXPECT_EQ(layer.ParseDashes(c.text), c.accepted);
    // The count is asserted before the loop indexes the dashes.
    ASSERT_EQ(layer.DashCount(), static_cast<int>(c.dashes.size()));
    for (std::size_t i = 0; i < c.dashes.size(); ++i) EXPECT_DOUBLE_EQ(layer.Dashes[i], c.dashes[i]);
  }
}

// The period is 2 and dashes lie on [2k, 2k+1] measured from the origin's foot, not from the start
// of each stretch.
TEST(HatchDashes, EmitCutsEveryPairIntoDashesOnThePeriod) {
  HatchLayer layer;
  ASSERT_TRUE(layer.ParseDashes("1, 1"));
  std::vector<Pt3D> out;
  // Two stretches of one line, 0.5 to 4.5 and 6 to 7.5; origin's foot at 0.
  layer.EmitDashes({{0.5, 3, 0}, {4.5, 3, 0}, {6, 3, 0}, {7.5, 3, 0}}, {0, 0, 0}, 1.0, &out);
  // In pairs: the stretch 0.5 to 4.5 keeps 0.5-1, 2-3 and 4-4.5, cut at both ends. The stretch 6
  // to 7.5 keeps 6-7, and its last half unit falls in a gap.
  const std::vector<double> expected = {0.5, 1, 2, 3, 4, 4.5, 6, 7};
  ASSERT_EQ(out.size(), expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i].x, expected[i], 1e-9) << i;
}

TEST(HatchBoundary, ClosedChainTable) {
  // Lines given by their ends; which of them lie in a closed loop.
  struct Case {
    const char* name;
    std::vector<std::pair<Pt3D, Pt3D>> lines;
    // One answer per line, in the order of the lines. The tail touches the loop at (1, 0, 0), but
    // its far end is free, so it is out while the three loop lines stay in.
    std::vector<bool> closed;
  };
  const Case cases[] = {
      {"triangle in any direction", {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 0, 0}}}, {true, true, true}},
      {"open chain", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}}, {false, false}},
      {"loop with a tail",
       {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 0}}, {{1, 0, 0}, {5, 5, 0}}},
       {true, true, true, false}},
      {"ends meeting on one line", {{{0, 0, 0}, {0, 0, 0}}}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<EntData>> owned;
    std::vector<EntData*> list;
    for (const auto& [a, b] : c.lines) {
      // Bare entities of kind line, never regenerated and in no list: the chain test needs only
      // the kind and the defining points.
      auto line = std::make_unique<EntData>();
      line->Header.SetKind(EntKind::kLine);
      const Pt3D ends[2] = {a, b};
      line->AssignPoints(ends, 2);
      // The raw pointer is taken before the unique_ptr is moved. The move hands over ownership
      // without moving the entity, so the pointer stays good while owned lives.
      list.push_back(line.get());
      owned.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(IsInClosedChain(list, i), c.closed[i]) << i;
  }
}

TEST(HatchRecord, RoundTripsInBothForms) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    HatchData data;
    data.SetName("Brick pattern");
    // The blank matters in the text form, where a reader that stops at white space would return
    // only the first word.
    data.Origin = {1, 2, 3};
    data.Normal = {0, 0, 1};
    data.XAxis = {0, 1, 0};
    data.YAxis = {-1, 0, 0};
    data.Scale = 0.125;
    data.Angle = 30;
    HatchLayer first = Layer(45, 2.5, "0.5, 0.25");
    first.DashOffset = 0.1;
    first.LineOffset = -0.2;
    first.LineCount = 3;
    first.LineSpacing = 0.3;
    data.Layers = {first, Layer(90, 1.0)};
    HatchClass written(data);
    HatchClassFilePtr f(std::tmpfile());
    // The text codec keeps its nesting level between calls, so it is reset before writing and
    // again before reading; a level left by an earlier record would otherwise carry over.
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveData(f.get(), mode, 10), kEntKeep);
    // A marker behind the record. Reading it back at the end shows that the loader consumed
    // neither too little nor too much, which whatever follows in a model stream depends on.
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    HatchClass read;
    ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
    const HatchData& r = read.Data();
    EXPECT_EQ(r.Name, "Brick pattern");
    EXPECT_EQ(r.Origin.y, 2);
    EXPECT_EQ(r.YAxis.x, -1);
    EXPECT_EQ(r.Scale, 0.125);
    EXPECT_EQ(r.Angle, 30);
    ASSERT_EQ(r.Layers.size(), 2u);
    EXPECT_EQ(r.Layers[0].LineCount, 3);
    // Compared exactly although 0.3 has no exact binary form, so the text form must write enough
    // digits to give the same double back.
    EXPECT_EQ(r.Layers[0].LineSpacing, 0.3);
    EXPECT_EQ(r.Layers[0].DashOffset, 0.1);
    EXPECT_EQ(r.Layers[0].LineOffset, -0.2);
    EXPECT_EQ(r.Layers[0].Dashes[1], 0.25);
    EXPECT_EQ(r.Layers[1].Angle, 90);
    char after[16] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, f.get()));
    EXPECT_STREQ(after, "AFTER\n") << "the record is read to its end";
  }
}

TEST(HatchRecord, OtherVersionsAndDamagedRecordsAreLeftToTheReader) {
  struct Case {
    const char* name;
    std::int16_t version;
    std::int32_t layers;
    bool cut;
  };
  const Case cases[] = {
      {"version 2", 2, 0, false},
      {"negative layer count", 1, -4, false},
      {"huge layer count", 1, 1000000, false},
      {"cut short", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchClassFilePtr f(std::tmpfile());
    // The record is written by hand so that it can hold values SaveData would not produce.
    const long field = ModelWriteLengthBegin(f.get(), kModelStreamBinary);
    ModelWriteShort(f.get(), kModelStreamBinary, c.version);
    ModelWriteShort(f.get(), kModelStreamBinary, 1);
    ModelWriteChar(f.get(), kModelStreamBinary, 0);
    for (int i = 0; i < 14; ++i) ModelWriteDouble(f.get(), kModelStreamBinary, 1.0);
    // No layer data follows, whatever the count says. A count that is negative or far beyond the
    // record has to be refused before it is used to reserve room or to loop.
    ModelWriteLong(f.get(), kModelStreamBinary, c.layers);
    // The cut case never completes its length field, and the stream ends where its one layer
    // should begin.
    if (!c.cut) ModelWriteLengthEnd(f.get(), kModelStreamBinary, field);
    std::rewind(f.get());
    HatchClass read;
    EXPECT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntSkip);
    // A skipped record must leave the hatch without layers, not with a part of them.
    EXPECT_EQ(read.LayerCount(), 0u);
  }
}

TEST(HatchSnapshot, PutsPatternFrameAndScaleBack) {
  HatchData data;
  data.SetName("Before");
  data.Scale = 3;
  data.Angle = 15;
  data.Layers = {Layer(10, 2), Layer(100, 3, "DASHED")};
  HatchClass hatch(data);
  // The snapshot is a flat block of bytes that holds the whole pattern, so it stays valid after
  // the hatch takes other data.
  const std::vector<std::uint8_t> flat = HatchClass::Snapshot(hatch.Data());
  HatchData other;
  other.SetName("After");
  hatch.SetData(other);
  // The result is 1 when the block was taken and 0 when it was refused, either for its size or
  // because the entity is no hatch.
  ASSERT_EQ(HatchClass::RestoreSnapshot(&hatch, flat.data(), static_cast<int>(flat.size())), 1);
  EXPECT_EQ(hatch.GetPatternName(), "Before");
  EXPECT_EQ(hatch.GetScale(true), 3);
  EXPECT_EQ(hatch.GetAngle(), 15);
  ASSERT_EQ(hatch.LayerCount(), 2u);
  // "DASHED" stands for 0.5, 0.5, so the second dash shows that a layer's dashes travel with the
  // block and not only its angle and spacing.
  EXPECT_EQ(hatch.LayerAt(1)->Dashes[1], 0.5);
  EXPECT_EQ(HatchClass::RestoreSnapshot(&hatch, flat.data(), static_cast<int>(flat.size()) - 1), 0)
      << "a block of the wrong size is refused";
  EntData notAHatch;
  EXPECT_EQ(HatchClass::RestoreSnapshot(&notAHatch, flat.data(), static_cast<int>(flat.size())), 0);
}

}  // namespace

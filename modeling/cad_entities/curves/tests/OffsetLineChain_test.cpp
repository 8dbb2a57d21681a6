// Planar offsets of chains of straight pieces: open and closed chains in
// both gap modes, either side, and the chains that are refused.
#include "cad_entities/curves/OffsetLineChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using curvetest::Owned;
using OffsetLineChainChain = std::vector<std::vector<Pt3D>>;

// Compares coordinate by coordinate; 1e-9 leaves room for the rounding in intersections and square
// roots. The text names the case in the failure message.
void OffsetLineChainExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

// Along X to (10, 0), then up to (10, 10): a left turn.
const OffsetLineChainChain kCorner = {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 10, 0}}};
// Runs counterclockwise seen from +Z, and the last piece ends on the first point, which closes the
// chain. With the normal (0, 0, 1) a positive distance therefore goes inward.
const OffsetLineChainChain kSquare = {{{0, 0, 0}, {10, 0, 0}},
                       {{10, 0, 0}, {10, 10, 0}},
                       {{10, 10, 0}, {0, 10, 0}},
                       {{0, 10, 0}, {0, 0, 0}}};

// A positive distance moves a piece to the left of its running direction, seen against the normal.
// For the corner at distance 1 the lines become y = 1 and x = 9 and meet at (9, 1); at -1 they
// become y = -1 and x = 11. Extending joins those at (11, -1), while rounding puts an arc of
// radius 1 about (10, 0) between (10, -1) and (11, 0).
TEST(OffsetLineChain, ChainsOffsetWithTheirPiecesJoined) {
  struct Case {
    const char* what;
    OffsetLineChainChain chain;
    double distance;
    std::int16_t gapMode;
    // Every piece in running order: arc or not, and its points.
    std::vector<ChainOffsetPiece> want;
  } const cases[] = {
      {"open corner, inside, pieces cut back", kCorner, 1, kChainGapExtend,
       {{false, {{0, 1, 0}, {9, 1, 0}}}, {false, {{9, 1, 0}, {9, 10, 0}}}}},
      {"open corner, outside, pieces extended", kCorner, -1, kChainGapExtend,
       {{false, {{0, -1, 0}, {11, -1, 0}}}, {false, {{11, -1, 0}, {11, 10, 0}}}}},
      {"open corner, outside, rounded", kCorner, -1, kChainGapRound,
       {{false, {{0, -1, 0}, {10, -1, 0}}},
        {true, {{10, -1, 0}, {10 + std::sqrt(0.5), -std::sqrt(0.5), 0}, {11, 0, 0}}},
        {false, {{11, 0, 0}, {11, 10, 0}}}}},
      {"open corner, inside, rounding has no gap to close", kCorner, 1, kChainGapRound,
       {{false, {{0, 1, 0}, {9, 1, 0}}}, {false, {{9, 1, 0}, {9, 10, 0}}}}},
      {"closed square, inward", kSquare, 2, kChainGapExtend,
       {{false, {{2, 2, 0}, {8, 2, 0}}},
        {false, {{8, 2, 0}, {8, 8, 0}}},
        {false, {{8, 8, 0}, {2, 8, 0}}},
        {false, {{2, 8, 0}, {2, 2, 0}}}}},
      {"a polyline's own corners are extended in either mode", {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}}, -1,
       kChainGapRound, {{false, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}}}},
      {"straight run of two pieces", {{{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {10, 0, 0}}}, 1, kChainGapRound,
       {{false, {{0, 1, 0}, {5, 1, 0}}}, {false, {{5, 1, 0}, {10, 1, 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ChainOffsetPiece> got;
    ASSERT_TRUE(OffsetPolylineChain(c.chain, {0, 0, 1}, c.distance, c.gapMode, &got));
    // Both size checks are ASSERTs because the loops index got and want with the same counters.
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].arc, c.want[i].arc) << i;
      // The count carries meaning: a straight two-point piece keeps 2 points and an arc has start,
      // middle and end. The polyline stays one piece of 3 points, so its inner corner is extended
      // to (11, -1) even in the rounding mode.
      ASSERT_EQ(got[i].points.size(), c.want[i].points.size()) << i;
      for (std::size_t k = 0; k < got[i].points.size(); ++k) OffsetLineChainExpectNear(got[i].points[k], c.want[i].points[k], c.what);
    }
  }
}

// Going outward opens a gap at each of the four corners, the one between the last side and the
// first included, so 4 sides and 4 arcs make 8 pieces.
TEST(OffsetLineChain, ClosedSquareRoundedOutwardHasAnArcAtEachCorner) {
  std::vector<ChainOffsetPiece> got;
  ASSERT_TRUE(OffsetPolylineChain(kSquare, {0, 0, 1}, -1, kChainGapRound, &got));
  ASSERT_EQ(got.size(), 8u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The result starts with a side, which puts the arcs at the odd places 1, 3, 5 and 7.
    EXPECT_EQ(got[i].arc, i % 2 == 1) << i;
    // Each piece starts where the one before it ends, round the loop.
    OffsetLineChainExpectNear(got[i].points.front(), got[(i + got.size() - 1) % got.size()].points.back(), "joined");
  }
  // Piece 1 rounds the corner (10, 0). Its middle lies at about (10.7071, -0.7071), and 0.7071
  // squared twice adds up to 1, the offset distance.
  OffsetLineChainExpectNear(got[1].points[1], {10 + std::sqrt(0.5), -std::sqrt(0.5), 0}, "arc middle at the distance");
}

// Each row breaks one condition: pieces must join end to start, have length and not run back over
// themselves, and the distance must be a number other than zero. NaN has its own row because it
// compares unequal to 0, so a test for zero alone lets it through.
TEST(OffsetLineChain, RefusesWhatCannotBeOffsetAsAChain) {
  struct Case {
    const char* what;
    OffsetLineChainChain chain;
    double distance;
  } const cases[] = {
      {"pieces that do not join", {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}}, 1},
      {"a piece of one point", {{{0, 0, 0}}}, 1},
      {"a piece of one repeated point", {{{1, 1, 0}, {1, 1, 0}}}, 1},
      {"a chain doubling back", {{{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {1, 0, 0}}}, 1},
      {"zero distance", kCorner, 0},
      {"distance not a number", kCorner, std::numeric_limits<double>::quiet_NaN()},
      {"no pieces", {}, 1},
  };
  for (const Case& c : cases) {
    // The output starts with one marker piece. A refusal has to leave it in place, so a size of 1
    // shows that the vector was neither cleared nor added to.
    std::vector<ChainOffsetPiece> got{{true, {}}};
    EXPECT_FALSE(OffsetPolylineChain(c.chain, {0, 0, 1}, c.distance, kChainGapExtend, &got)) << c.what;
    EXPECT_EQ(got.size(), 1u) << c.what << ": nothing written";
  }
}

// Same fixture as the curve pair tests, under a name for the tests that pass entities instead of
// point lists.
class OffsetLineEntities : public curvetest::CurvePairTest {};

// Checks the offset of curve entities: the outer side of a left turn gives line, arc and line as
// new entities, and chains that are not straight, not planar or empty give none.
TEST_F(OffsetLineEntities, LineChainsBecomeLinesAndArcsOthersAreRefused) {
  Owned a = curvetest::Line({0, 0, 0}, {10, 0, 0});
  Owned b = curvetest::Line({10, 0, 0}, {10, 10, 0});
  std::vector<EntData*> made;
  // The chain borrows a and b, which are used again in the refused chains below.
  ASSERT_TRUE(OffsetCurveListInPlane({a.get(), b.get()}, {0, 0, 1}, -1, kChainGapRound, &made));
  ASSERT_EQ(made.size(), 3u);
  // The new entities belong to the caller. They are wrapped before the type checks, so a failed
  // ASSERT further down still frees them.
  std::vector<Owned> owned(made.begin(), made.end());
  EXPECT_NE(dynamic_cast<LineClass*>(made[0]), nullptr);
  auto* arc = dynamic_cast<CircleClass*>(made[1]);
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->GetRadius(), 1, 1e-9);
  // The sign of the angle depends on the sense in which the arc runs, so its size alone is
  // checked: a right-angled corner needs a quarter turn.
  EXPECT_NEAR(std::fabs(arc->GetAngle()), 90, 1e-6);
  EXPECT_NE(dynamic_cast<LineClass*>(made[2]), nullptr);

  Owned circle = curvetest::Circle({0, 0, 0}, 1);
  // Starts at (10, 10, 0), where b ends, so the chain does join. What rules it out is the rise to
  // z = 5, away from the plane with normal Z.
  Owned skew = curvetest::Line({10, 10, 0}, {10, 10, 5});
  const struct {
    const char* what;
    std::vector<EntData*> chain;
  } refused[] = {
      {"a circle in the chain", {a.get(), circle.get()}},
      {"a chain out of one plane", {a.get(), b.get(), skew.get()}},
      {"an empty chain", {}},
  };
  for (const auto& c : refused) {
    std::vector<EntData*> out;
    EXPECT_FALSE(OffsetCurveListInPlane(c.chain, {0, 0, 1}, 1, kChainGapExtend, &out)) << c.what;
    // The vector starts empty, so this shows that no entity is handed over by a refusal; one that
    // was would have no owner here.
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

}  // namespace

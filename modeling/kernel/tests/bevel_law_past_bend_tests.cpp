// Bevels by points whose distance changes along an elliptic rim where the
// triangles pass its bends tighter than themselves and meet across them:
// the body less (or, along a pocket's floor, with) the union of the
// triangles, against the union worked out apart by columns or slices;
// where the union is no two stretches of triangles meeting across each
// bend, refused with the body left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/Searches.h"
#include "kernel/src/TestSwitch.h"
#include "law_bevel_bands.h"
#include "law_bevel_columns.h"
#include "sound_solid.h"

namespace {

constexpr double kBevelLawPastBendPi = std::numbers::pi;

double BevelLawPastBendVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-10, v).ok());
  return v;
}

// The upright prism from z = low to high on the exact ellipse of semi-axes
// a (along x) and b, its edges starting at the end of the minor axis.
kern::BodyPtr BevelLawPastBendOval(double a, double b, double low, double high) {
  kern::BodyPtr edge, face, body;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, low}, {0, 0, 1}, {a, 0, 0}, b / a, kBevelLawPastBendPi / 2, kBevelLawPastBendPi / 2 + 2 * kBevelLawPastBendPi, edge).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*edge, {0, 0, 0}, face).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*face).front(), {0, 0, high - low}, 0, body).ok());
  return body;
}

// The oval 4 high, or a 20 x 20 block from z = bottom to 8 with a pocket of
// the oval from z = 4 up, and the closed edge blended: the rim at z = 4
// either way. The oval alone may be drawn larger by scale (its rim at z =
// 4 scale).
kern::BodyPtr Part(bool pocket, double a, double b, double bottom = 0, double scale = 1) {
  if (!pocket) return BevelLawPastBendOval(a * scale, b * scale, 0, 4 * scale);
  kern::BodyPtr block, hole = BevelLawPastBendOval(a, b, 4, 9);
  EXPECT_TRUE(kern::Block({-10, -10, bottom}, {10, 10, 8}, block).ok());
  EXPECT_TRUE(kern::Subtract(*hole, *block).ok());
  return block;
}

kern::Ref RimOf(kern::Body& body, double height = 4) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p, q;
    if (kern::EdgePointAt(edge, 0, p).ok() && kern::EdgePointAt(edge, 0.5, q).ok() &&
        std::fabs(p.z - height) < 1e-9 * height && std::fabs(q.z - height) < 1e-9 * height)
      return edge;
  }
  ADD_FAILURE() << "no rim";
  return {};
}

// The law's points by the ellipse's angle, rising over one turn: the
// fractions run along the edge's parameter, the angle one way or the other.
std::vector<std::pair<double, double>> ByAngle(const kern::Ref& edge, const std::vector<kern::BevelAt>& law, double a,
                                               double b) {
  const auto angle = [&](double f) {
    kern::Pt p;
    EXPECT_TRUE(kern::EdgePointAt(edge, f, p).ok());
    return std::atan2(p.y / b, p.x / a);
  };
  const double start = angle(0), quarter = std::remainder(angle(0.25) - start, 2 * kBevelLawPastBendPi);
  const double sense = quarter > 0 ? 1 : -1;
  std::vector<std::pair<double, double>> points;
  for (const kern::BevelAt& d : law) points.emplace_back(start + sense * 2 * kBevelLawPastBendPi * d.fraction, d.distance);
  if (sense < 0) std::reverse(points.begin(), points.end());
  return points;
}

// The part's rim bevelled by the law: made, one sound solid off the part's
// volume by the union worked out apart by columns within `within` of it
// (the slices are off where the distance dips steeply at a bend: 1.4e-4 for
// 1.3 at the bends and 1.8 a twelfth either side), the part as it was; or,
// with mayRefuse, refused saying why. Returns whether made.
bool ExpectLawBevel(bool pocket, double a, double b, const std::vector<kern::BevelAt>& law, bool mayRefuse,
                    double bottom = 0, double within = 1e-6) {
  kern::BodyPtr part = Part(pocket, a, b, bottom);
  const kern::Ref rim = RimOf(*part);
  const double before = BevelLawPastBendVolumeOf(*part);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::VariableBevel(*part, rim, law, out);
  EXPECT_EQ(BevelLawPastBendVolumeOf(*part), before);
  if (!outcome.ok() && mayRefuse) {
    EXPECT_EQ(outcome.error, kern::err::NotDone);
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(out, nullptr);
    return false;
  }
  EXPECT_TRUE(outcome.ok()) << outcome.text;
  if (!outcome.ok()) return false;
  kerntest::ExpectSoundSolid(*out);
  const double taken = kerntest::LawBevelColumns(a, b, ByAngle(rim, law, a, b)).Taken(1e-9);
  EXPECT_NEAR(BevelLawPastBendVolumeOf(*out) - before, pocket ? taken : -taken, within * taken);
  return true;
}

// The rim's bends of 1.25 lie a quarter and three quarters along its edge
// (which starts at the end of the minor axis).
std::vector<kern::BevelAt> Dips(double atBends, double between) {
  return {{0, between}, {1.0 / 6, between}, {0.25, atBends}, {1.0 / 3, between},
          {2.0 / 3, between}, {0.75, atBends}, {5.0 / 6, between}, {1, between}};
}

// A law along the rim or along a pocket's floor (in a block from bottom
// up).
struct LawRow {
  const char* name;
  bool pocket;
  std::vector<kern::BevelAt> law;
  double bottom = 0;
};

// Where the triangles are shallowest at the bends and deepen away from
// them, the deeper of each pair lies across the bend: the distance changes
// all through the crease.
TEST(BevelLawPastBend, TakesTheUnionOfTrianglesChangingThroughTheBend) {
  ASSERT_TRUE(kern::Start().ok());
  const LawRow rows[] = {
      // The slices against the creased union of one distance.
      {"rim, one distance", false, {{0, 1.5}, {1, 1.5}}},
      {"rim, 1.4 at its bends and 1.6 a twelfth either side", false, Dips(1.4, 1.6)},
      // Steep enough that the slices are 1.4e-4 off.
      {"rim, 1.3 at its bends and 1.8 a twelfth either side", false, Dips(1.3, 1.8)},
      {"pocket's floor, 1.4 at its bends and 1.6 a twelfth either side", true, Dips(1.4, 1.6)},
  };
  for (const LawRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLawBevel(row.pocket, 5, 2.5, row.law, false);
  }
}

// Where the distance rises from the bends faster on one side than on the
// other (and to another distance), the triangles still meet across each
// bend, their crease's middle at the bend itself.
TEST(BevelLawPastBend, MeetsAtTheBendsWhereTheDistanceRisesUnevenly) {
  ASSERT_TRUE(kern::Start().ok());
  const LawRow rows[] = {
      {"pocket's floor, 1.4 at its bends, 1.6 a twelfth of the turn one way, 1.5 the other way", true,
       {{0, 1.6}, {1.0 / 6, 1.6}, {0.25, 1.4}, {1.0 / 3, 1.5}, {2.0 / 3, 1.5}, {0.75, 1.4}, {5.0 / 6, 1.6}, {1, 1.6}}},
      {"rim, 1.4 at its bends, 1.6 and 1.55 at the ends of the minor axis", false,
       {{0, 1.55}, {0.25, 1.4}, {0.5, 1.6}, {0.75, 1.4}, {1, 1.55}}},
  };
  for (const LawRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLawBevel(row.pocket, 5, 2.5, row.law, false);
  }
}

// Round a closed edge the distances run on through its seam, from the last
// point to the first: points placed clear of the seam (which a user does
// not see) take no step there.
TEST(BevelLawPastBend, AClosedEdgesDistanceRunsOnThroughItsSeam) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr part = Part(false, 5, 2.5);
  const kern::Ref rim = RimOf(*part);
  const std::vector<kern::BevelAt> points{{0.1, 1.55}, {0.25, 1.4}, {0.4, 1.55}, {0.6, 1.6}, {0.75, 1.4}, {0.9, 1.6}};
  // Half way from 1.6 at 0.9 to 1.55 at 0.1 a turn on.
  std::vector<kern::BevelAt> round(points);
  round.insert(round.begin(), {0, 1.575});
  round.push_back({1, 1.575});
  const double before = BevelLawPastBendVolumeOf(*part);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::VariableBevel(*part, rim, points, out);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  kerntest::ExpectSoundSolid(*out);
  const double taken = kerntest::LawBevelBand(5, 2.5, ByAngle(rim, round, 5, 2.5)).Taken();
  EXPECT_NEAR(BevelLawPastBendVolumeOf(*out) - before, -taken, 1e-6 * taken);
}

// A distance past the tightest bend only where the edge bends less than
// the distance folds nothing: the triangles are carried along the edge as
// where they reach no bend (the swept path, within 1e-7 measured). The
// sweep is fitted finely and in a piece between each two of the law's
// points: fitted as the library does and whole between the halves, the
// second row took 1.4e-6 too much and the third was refused as taking
// more than its region holds.
TEST(BevelLawPastBend, ShortOfTheTightBendsNothingFolds) {
  ASSERT_TRUE(kern::Start().ok());
  struct Row {
    double a, b;
    std::vector<kern::BevelAt> law;
  } const rows[] = {
      {5, 2.5, {{0, 1.6}, {0.25, 1.1}, {0.5, 1.6}, {0.75, 1.1}, {1, 1.6}}},
      {4.8735709, 2.8966892, {{0, 1.28319}, {0.25, 1.64798}, {0.5, 1.28319}, {0.75, 1.64798}, {1, 1.28319}}},
      {6, 2.5, {{0, 0.5}, {0.3, 0.9}, {0.6, 0.6}, {1, 0.5}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.a << " by " << row.b);
    kern::BodyPtr part = Part(false, row.a, row.b);
    const kern::Ref rim = RimOf(*part);
    const double before = BevelLawPastBendVolumeOf(*part);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*part, rim, row.law, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    kerntest::ExpectSoundSolid(*out);
    const double taken = kerntest::LawBevelBand(row.a, row.b, ByAngle(rim, row.law, row.a, row.b)).Taken();
    EXPECT_NEAR(BevelLawPastBendVolumeOf(*out) - before, -taken, 1e-6 * taken);
  }
}

// Where the distance changes through the tightest place of a bend, the
// triangles on its deeper side reach their own centres of curvature, where
// their neighbours take over (the union folds), and those across stop
// where they meet those centres: a wall stands over the curve of centres
// between them, down from the shallower to the deeper, from nothing at the
// tightest place to nothing where the two meet at one depth and crease on.
TEST(BevelLawPastBend, StandsAWallWhereTheDistanceChangesThroughTheTightestPlace) {
  ASSERT_TRUE(kern::Start().ok());
  const LawRow rows[] = {
      {"rim, from 1.3 at the end of the minor axis to 1.6 at the other", false, {{0, 1.3}, {0.5, 1.6}, {1, 1.3}}},
      {"rim, rising twice as fast from the bend at three quarters as it falls to it", false,
       {{0, 1.6}, {0.2, 1.6}, {0.25, 1.4}, {0.4, 1.5}, {0.6, 1.5}, {0.75, 1.35}, {0.85, 1.55}, {1, 1.6}}},
      {"pocket's floor, from 1.4 at the end of the minor axis to 1.6 at the other", true,
       {{0, 1.4}, {0.5, 1.6}, {1, 1.4}}},
      // A unit thick, the floor lets the triangles reach out through the
      // block's bottom: what lies there, apart from the edge, is no part of
      // the fill, and the union of its lumps alone with the body falls short.
      {"pocket's floor a unit thick, the same", true, {{0, 1.4}, {0.5, 1.6}, {1, 1.4}}, 3},
      // Each bend's crease on its own: walled where the distance falls
      // through the bend at three quarters, ordinary at the dip at a quarter.
      {"rim, a dip at one bend, a ramp through the other", false, {{0, 1.5}, {0.25, 1.3}, {0.5, 1.6}, {1, 1.5}}},
      // The other way round the rim the dip's partners across its crease
      // move faster than the sections they pair with.
      {"rim, the same the other way round", false, {{0, 1.5}, {0.5, 1.6}, {0.75, 1.3}, {1, 1.5}}},
      // Falling fast through each bend, 0.3 over a sixth of the turn: its
      // walls' pairs, drawn as densely as a stretch's sections, took 2.1e-6
      // of the union too much, and twice as densely 1.8e-6 too little.
      {"rim, 1.5 a sixth of the turn either side of its start, falling through both bends to 1.2", false,
       {{0, 1.2}, {1.0 / 6, 1.5}, {1.0 / 3, 1.2}, {2.0 / 3, 1.2}, {5.0 / 6, 1.5}, {1, 1.2}}},
  };
  for (const LawRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLawBevel(row.pocket, 5, 2.5, row.law, false, row.bottom);
  }
}

// Random rims of ellipses whose distance ramps through both bends: each
// made is one sound solid of the union worked out apart; a refusal says why.
TEST(BevelLawPastBend, RandomRampsMatchTheReferenceOrSayWhy) {
  ASSERT_TRUE(kern::Start().ok());
  std::mt19937 draws(2550269u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int made = 0;
  constexpr int kCases = 20;
  for (int n = 0; n < kCases; ++n) {
    const double a = uniform(3, 5), b = a * uniform(0.45, 0.6), bend = b * b / a;
    const double low = uniform(1.1 * bend, 0.5 * b), high = low * uniform(1.05, 1.2);
    SCOPED_TRACE(testing::Message() << "rim " << n << ": " << a << " by " << b << ", from " << low << " to " << high);
    made += ExpectLawBevel(false, a, b, {{0, low}, {0.5, high}, {1, low}}, true);
  }
  EXPECT_GE(made, kCases * 3 / 4);
}

// The part's rim bevelled by the law: refused saying text, the part as it
// was.
void ExpectLawRefused(kern::Body& part, const std::vector<kern::BevelAt>& law, const char* text) {
  const double before = BevelLawPastBendVolumeOf(part);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::VariableBevel(part, RimOf(part), law, out);
  EXPECT_EQ(outcome.error, kern::err::NotDone);
  EXPECT_EQ(outcome.text, text);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(BevelLawPastBendVolumeOf(part), before);
}

// Where past a wall's end the parts past the centres that cut the
// triangles run on outwards and then turn back, the union is neither two
// stretches of triangles meeting across each bend, nor one walled where the
// distance changes through it, nor a tongue between walls whose parts run
// one way past their ends: refused with the body left as it was. So is a peak off the tightest place of a bend, short of
// it by triangles that pass their centres (the peak's own or not): between
// the two they fold over their neighbours towards the peak as well as
// meeting the parts across the bend, which the refusal says.
TEST(BevelLawPastBend, RefusesDistancesFoldingOverTheirNeighbours) {
  ASSERT_TRUE(kern::Start().ok());
  const char* const folding =
      "A bevel cannot change its distance like this where it passes the tightest of a bend tighter than the distance "
      "(its triangles would fold over their neighbours): give it one distance there.";
  const char* const peakOff =
      "A bevel that peaks where it passes a bend tighter than its distance must peak at the tightest of the bend (its "
      "triangles would fold over their neighbours): move the peak there.";
  struct RefusedRow {
    const char* name;
    bool pocket;
    std::vector<kern::BevelAt> law;
    const char* text;
  };
  const RefusedRow rows[] = {
      {"rim, a peak falling over a sixth of the turn before it and a quarter after: past the wall's end on the "
       "first side the parts cutting the triangles run on outwards before they turn back",
       false, {{0, 1.2}, {1.0 / 12, 1.2}, {0.25, 1.5}, {0.5, 1.2}, {7.0 / 12, 1.2}, {0.75, 1.5}, {1, 1.2}}, folding},
      {"rim, a peak a hundredth of the turn past a bend", false,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.26, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}, peakOff},
      {"rim, a peak a two-thousandth of the turn past a bend", false,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.2505, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}, peakOff},
      // The peak's own triangles stop short of their centres, those between
      // it and the bend's tightest place pass theirs.
      {"rim, a peak a twentieth of the turn short of a bend", false,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.2, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}, peakOff},
      // A twentieth of the turn past a bend, falling a sixth either side:
      // its first sweep cannot be made at all, which is refused so too (not
      // by the lofted sections the blend went on to, folding past the bend).
      {"rim, a wide peak a twentieth of the turn past a bend", false,
       {{0, 1.2}, {0.3 - 1.0 / 6, 1.2}, {0.3, 1.5}, {0.3 + 1.0 / 6, 1.2}, {1, 1.2}}, peakOff},
      {"pocket's floor, a wide peak a twentieth of the turn past a bend", true,
       {{0, 1.2}, {0.3 - 1.0 / 6, 1.2}, {0.3, 1.5}, {0.3 + 1.0 / 6, 1.2}, {1, 1.2}}, peakOff},
      // Shallowest at the tightest place, the peaks either side are not what
      // moving there would mend.
      {"rim, a dip at a bend between peaks three hundredths of the turn either side", false,
       {{0, 1.2}, {0.15, 1.2}, {0.22, 1.5}, {0.25, 1.3}, {0.28, 1.5}, {0.35, 1.2}, {1, 1.2}}, folding},
  };
  for (const RefusedRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLawRefused(*Part(row.pocket, 5, 2.5), row.law, row.text);
  }
}

// Where the distance peaks at a bend, the triangles' parts past the centre
// of the bend reach deepest about it, between walls over the curve of the
// centres: the body less (along a pocket's floor, with) their union, one
// sound solid within 1e-6 of the union by columns. A crease at the other
// bend is made as its own distances ask (ordinary, walled or a tongue);
// where the distance stays level about a bend before falling, the tongue
// stands past an ordinary crease. Rows so marked are made again with the
// golden sections weighing two new points a step, which stop elsewhere in
// the flat of their measures (a cut's foot touching the curve of centres,
// where the offset along the tangent is nought but for its rounding, of
// either sign): made alike.
TEST(BevelLawPastBend, TakesTheTongueOfAPeakAtTheBends) {
  ASSERT_TRUE(kern::Start().ok());
  struct PeakRow {
    const char* name;
    bool pocket;
    double a, b;
    std::vector<kern::BevelAt> law;
    // The part and the distances drawn this many times larger.
    double scale = 1;
    bool eitherSearch = false;
    // How near the union by columns the bevel takes, of it.
    double within = 1e-6;
  };
  const PeakRow rows[] = {
      {"rim, 1.5 at its bends and 1.2 a twelfth either side", false, 5, 2.5, Dips(1.5, 1.2)},
      {"pocket's floor, 1.5 at its bends and 1.2 a twelfth either side", true, 5, 2.5, Dips(1.5, 1.2)},
      // The other bend's triangles pass their centres only above the body.
      {"rim, a peak at one bend, 1.2 at the other",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.25, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}},
      // A little off the tightest place the triangles between the peak and
      // that place fold over their neighbours by next to nothing: the union
      // is the peak's there. With the pit's seam in the plane where the
      // crease's halves meet, the crossing check found the two meeting.
      {"rim, a peak three ten-thousandths of the turn past a bend",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.2503, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}},
      // Short of the bend by as much: the crease's middle was found at the
      // tightest place, not at the peak, and its tongue's sweep refused.
      {"rim, a peak three ten-thousandths of the turn short of a bend",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.2497, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}},
      // A spike, 1.2 from six degrees either side of the peak on: one
      // straight run of the distances lofted round nearly the whole rim,
      // which through as few sections as a short run took 1.2e-6 too much
      // where it leaves the tight bends.
      {"rim, 1.5 only at one bend, 1.2 six degrees either side and beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2333333, 1.2}, {0.25, 1.5}, {0.2666667, 1.2}, {1, 1.2}}},
      {"rim, falling faster on one side of each bend",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.25, 1.5}, {0.3, 1.25}, {2.0 / 3, 1.2}, {0.75, 1.5}, {5.0 / 6, 1.2}, {1, 1.2}}},
      // The other bend's crease on its own: an ordinary one at a dip, walled
      // where the distance rises through it.
      {"rim, a peak at one bend, a dip at the other",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.25, 1.5}, {1.0 / 3, 1.2}, {0.5, 1.2}, {2.0 / 3, 1.5}, {0.75, 1.3}, {5.0 / 6, 1.5},
        {1, 1.2}}},
      {"rim, a peak at one bend, a ramp through the other",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.25, 1.5}, {1.0 / 3, 1.2}, {0.55, 1.3}, {0.95, 1.6}, {1, 1.2}}},
      // Points a few degrees either side of each peak, inside its tongue's
      // crease: each half's triangles change there, and so do the parts past
      // the centres across the middle that cut them.
      {"rim, falling faster within a few degrees of each bend than beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {1.0 / 6, 1.2}, {0.24, 1.46}, {0.25, 1.5}, {0.26, 1.46}, {1.0 / 3, 1.2}, {2.0 / 3, 1.2}, {0.74, 1.46},
        {0.75, 1.5}, {0.76, 1.46}, {5.0 / 6, 1.2}, {1, 1.2}},
       1,
       true},
      // Falling more slowly next to each peak than beyond, from points six
      // degrees either side (to seven places, as clicks on the rim gave
      // them): the walls stay low about the middle, and lofted through their
      // own segments their rails leave the cusp of the curve of centres apart
      // from the faces' beside them.
      // Level either side of each bend before falling: the triangles about
      // the middle meet as an ordinary crease, those at the level stretch's
      // ends pass the bend's axis, and only past them does the tongue stand,
      // its parts standing out of the crease farther past their centres the
      // longer the level stretch.
      // Drawn in inches and made in millimetres, as a part drawn so is.
      {"rim, level at the bends' distance 0.03 of the turn either side of them, falling beyond, drawn in inches",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.22, 1.5}, {0.28, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.72, 1.5}, {0.78, 1.5}, {0.8, 1.2},
        {1, 1.2}},
       25.4},
      // Level out past where the triangles stop passing their centres: those
      // beyond the tongue's ends, level, reach past the bend's axis deeper
      // than the crease, where the triangles across it have fallen (swept
      // apart, and joined finely: at the swept resolution 4.1e-6 of the
      // union was lost).
      {"rim, level at the bends' distance 0.06 of the turn either side of them, past the tongue's ends", false, 5, 2.5,
       {{0, 1.2}, {0.185, 1.2}, {0.19, 1.5}, {0.31, 1.5}, {0.315, 1.2}, {0.685, 1.2}, {0.69, 1.5}, {0.81, 1.5},
        {0.815, 1.2}, {1, 1.2}}},
      // Level so far past the tongue's ends that its parts all start past the
      // distance, above the body: fused, the tongue (thin about its ends) was
      // crossed there by the faces where the falling triangles end, and the
      // solid failed the checker. The fall starts a ninth of a sample short of
      // the crease's end: lofted across, the crease took 4e-5 of the union
      // too little.
      {"rim, level at the bends' distance 0.07 of the turn either side of them, the tongue above the body", false, 5,
       2.5,
       {{0, 1.2}, {0.175, 1.2}, {0.18, 1.5}, {0.32, 1.5}, {0.325, 1.2}, {0.675, 1.2}, {0.68, 1.5}, {0.82, 1.5},
        {0.825, 1.2}, {1, 1.2}}},
      // Level at 1.4, past the bends' radius, the tongue reaches below the
      // flat face only about the centres of curvature where the distance
      // meets the radius, by under 0.0024: fused, the joined body's faces
      // were left open about its sliver of a footprint.
      {"rim, level at 1.4 0.05 of the turn either side of the bends, the tongue barely below the body's face", false, 5,
       2.5,
       {{0, 1.2}, {0.195, 1.2}, {0.2, 1.4}, {0.3, 1.4}, {0.305, 1.2}, {0.695, 1.2}, {0.7, 1.4}, {0.8, 1.4},
        {0.805, 1.2}, {1, 1.2}}},
      // Level over a very short stretch: at this size the library's crossing
      // check found a long face of the crease over it crossing itself.
      {"rim, level at the bends' distance 0.002 of the turn either side of them, falling beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.248, 1.5}, {0.252, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.748, 1.5}, {0.752, 1.5}, {0.8, 1.2},
        {1, 1.2}}},
      // Shorter still: about the crease's middle the first mates found by
      // bisecting the cuts came out of order (the distances to the feet there
      // agree too closely), and once paired the crease's faces, lying all
      // along about the centre of curvature where the triangles' long sides
      // fold over each other, were found crossing themselves.
      {"rim, level at the bends' distance 0.001 of the turn either side of them, falling beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.249, 1.5}, {0.251, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.749, 1.5}, {0.751, 1.5}, {0.8, 1.2},
        {1, 1.2}}},
      // Shorter again: the tongue's piece where its parts stand out of the
      // crease left its start face a sliver the fuse could not join; once
      // that was mended, the cut from the body swallowed the short edge the
      // crease's middle faces leave on the wall into one vertex, and the
      // checker passed the body, measured as taking 4.1e-4 of the union too
      // much.
      {"rim, level at the bends' distance 0.0005 of the turn either side of them, falling beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.2495, 1.5}, {0.2505, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.7495, 1.5}, {0.7505, 1.5},
        {0.8, 1.2}, {1, 1.2}}},
      // Shorter again, along the pocket's floor: the crease came first as a
      // peak's tongue, its walls meeting 2.2e-4 rad off the tightest place,
      // and the fill added 1.3e-6 of the union too little; made as a level
      // bend, the lumps joined apart still lost 5.7e-7 of it to the body.
      // The crease's triangles at the level stretch's ends are cut so near
      // their centres that lofted as a longer one's it added 7.1e-7 of the
      // union too little.
      {"pocket's floor, level at the bends' distance 0.0003 of the turn either side of them, falling beyond",
       true,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.2497, 1.5}, {0.2503, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.7497, 1.5}, {0.7503, 1.5},
        {0.8, 1.2}, {1, 1.2}},
       1,
       false,
       3e-7},
      // Level over 0.0003 of the turn either side of one bend, at 1.12 of
      // its radius: at its tightest place the point at the centre of
      // curvature, where the crease and the section there reach equally
      // deep, was found uncovered by a rounding; the level bend was refused,
      // and the bevel made as a peak's tongue took 4.1e-7 of the union too
      // little (along a pocket's floor level so at the other bend too, at
      // 1.25 of its radius, 1.5e-6).
      {"rim, level 0.000308 of the turn either side of one bend, at 1.12 of its radius",
       false,
       4.520898,
       2.410230,
       {{0, 1.267118}, {0.188526, 1.159312}, {0.311474, 1.159312}, {0.696289, 1.231149}, {0.749692, 1.442682},
        {0.750308, 1.442682}, {0.803711, 1.231149}, {1, 1.267118}},
       1,
       false,
       2e-7},
      // Level at one bend well past its radius (1.25 of it), the distance
      // falling more steeply on one side than on the other beyond: the
      // crease's halves end where their triangles first reach the surface
      // between them, at places not across from each other, and their ends'
      // cuts left that surface open between them (7e-5 wide). The level bend
      // was refused; where the distance is level at the other bend too, the
      // bevel made as a peak's tongue took 1.4e-6 of the union too little.
      {"rim, level 0.00025 of the turn either side of one bend, falling unevenly beyond",
       false,
       5.5,
       2.64,
       {{0, 1.16}, {0.5, 1.12}, {0.72, 1.28}, {0.74975, 1.58}, {0.75025, 1.58}, {0.78, 1.28}, {1, 1.16}},
       1,
       false,
       3e-7},
      // At a fifth of the size the crease's lofts, fitted as loosely as at
      // full size, ran its thin wedge from the centre of curvature back over
      // its own tip: the body was made, its face there crossing itself.
      {"rim, level at the bends' distance 0.002 of the turn either side of them, falling beyond, a fifth of the size",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.248, 1.5}, {0.252, 1.5}, {0.3, 1.2}, {0.7, 1.2}, {0.748, 1.5}, {0.752, 1.5}, {0.8, 1.2},
        {1, 1.2}},
       0.2},
      // At a tenth of the size the tongue stands out of the crease by less
      // than the fuse parts faces, and the union's faces lie closer than the
      // join's resolution, which took 6.6e-5 of it too much.
      {"rim, level at the bends' distance a little either side of them, falling only to 1.4, a tenth of the size",
       false,
       5,
       2.5,
       {{0, 1.4}, {0.2, 1.4}, {0.235, 1.5}, {0.265, 1.5}, {0.3, 1.4}, {0.7, 1.4}, {0.735, 1.5}, {0.765, 1.5}, {0.8, 1.4},
        {1, 1.4}},
       0.1},
      // Falling only to 1.45 the triangles beside reach over the tips of the
      // parts past the centres again: sought from their tips, the parts stood
      // out of the crease only there. A fifth of the size fused badly too.
      {"rim, level at the bends' distance a little either side of them, falling only to 1.45, a fifth of the size",
       false,
       5,
       2.5,
       {{0, 1.45}, {0.2, 1.45}, {0.235, 1.5}, {0.265, 1.5}, {0.3, 1.45}, {0.7, 1.45}, {0.735, 1.5}, {0.765, 1.5},
        {0.8, 1.45}, {1, 1.45}},
       0.2},
      // The same union along the pocket's floor, joined to the body as a fill,
      // level at a distance nearer the bends' radius.
      {"pocket's floor, level at 1.4 a little either side of the bends, falling beyond",
       true,
       5,
       2.5,
       {{0, 1.2}, {0.2, 1.2}, {0.235, 1.4}, {0.265, 1.4}, {0.3, 1.2}, {0.7, 1.2}, {0.735, 1.4}, {0.765, 1.4}, {0.8, 1.2},
        {1, 1.2}}},
      {"rim, falling more slowly within six degrees of each bend than beyond",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.1666667, 1.2}, {0.2333333, 1.45}, {0.25, 1.5}, {0.2666667, 1.45}, {0.3333333, 1.2},
        {0.6666667, 1.2}, {0.7333333, 1.45}, {0.75, 1.5}, {0.7666667, 1.45}, {0.8333333, 1.2}, {1, 1.2}}},
      // Falling faster next to each peak than beyond, to 1.32 at a quarter
      // and 1.38 at three quarters: the sections are cut where two normals
      // of the parts past their centres nearly meet, feet the projection
      // barely resolves (found short of their centres, or past them where no
      // wall would stand); and the walls meet the pit so nearly along its
      // side that the fuse kept pieces of their crossing inside the faces
      // beside it, edges of one face alone.
      {"rim, falling faster within six degrees of each bend than beyond, to 1.32 and to 1.38",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.1666667, 1.2}, {0.2333333, 1.32}, {0.25, 1.5}, {0.2666667, 1.32}, {0.3333333, 1.2},
        {0.6666667, 1.2}, {0.7333333, 1.38}, {0.75, 1.5}, {0.7666667, 1.38}, {0.8333333, 1.2}, {1, 1.2}}},
      // To 1.25: the projection found one section's cut at a foot 2.9e-3 off
      // the pair of feet that touch on the curve of centres, holding it short
      // of that foot's centre, so that the tongue's rail there parted from
      // the triangles' and did not sew.
      {"rim, falling faster within six degrees of each bend than beyond, to 1.25",
       false,
       5,
       2.5,
       {{0, 1.2}, {0.1666667, 1.2}, {0.2333333, 1.25}, {0.25, 1.5}, {0.2666667, 1.25}, {0.3333333, 1.2},
        {0.6666667, 1.2}, {0.7333333, 1.25}, {0.75, 1.5}, {0.7666667, 1.25}, {0.8333333, 1.2}, {1, 1.2}}},
      // Along the pocket's floor, to 1.4: the fill's lumps joined to the
      // body lost a sliver of 1.7e-4 of them, short of what the join is
      // refused for; the region joined whole loses none.
      {"pocket's floor, falling faster within six degrees of each bend than beyond, to 1.4",
       true,
       5,
       2.5,
       {{0, 1.2}, {0.1666667, 1.2}, {0.2333333, 1.4}, {0.25, 1.5}, {0.2666667, 1.4}, {0.3333333, 1.2},
        {0.6666667, 1.2}, {0.7333333, 1.4}, {0.75, 1.5}, {0.7666667, 1.4}, {0.8333333, 1.2}, {1, 1.2}}},
      // To 1.38 along the floor: the join left the point where the walls of
      // each tongue close inside a face of the body as a wire of its own in
      // that face, one the checker takes for a wire that does not close.
      {"pocket's floor, falling faster within six degrees of each bend than beyond, to 1.38",
       true,
       5,
       2.5,
       {{0, 1.2}, {0.1666667, 1.2}, {0.2333333, 1.38}, {0.25, 1.5}, {0.2666667, 1.38}, {0.3333333, 1.2},
        {0.6666667, 1.2}, {0.7333333, 1.38}, {0.75, 1.5}, {0.7666667, 1.38}, {0.8333333, 1.2}, {1, 1.2}}},
      // Falling over a quarter of the turn: past the walls' ends the parts
      // cutting the triangles turn back towards the middle, parts born on
      // the walls that run under the triangles from the edge before their
      // tips (lofted along the triangles, the tongue took them twice over
      // and folded).
      {"rim, a peak falling over a quarter of the turn", false, 5, 2.5,
       {{0, 1.2}, {0.25, 1.5}, {0.5, 1.2}, {0.75, 1.5}, {1, 1.2}}},
  };
  for (const PeakRow& row : rows) {
    SCOPED_TRACE(row.name);
    const double k = row.scale;
    kern::BodyPtr part = Part(row.pocket, row.a, row.b, 0, k);
    const kern::Ref rim = RimOf(*part, 4 * k);
    const double before = BevelLawPastBendVolumeOf(*part);
    std::vector<kern::BevelAt> law = row.law;
    for (kern::BevelAt& point : law) point.distance *= k, point.right *= k;
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*part, rim, law, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    kerntest::ExpectSoundSolid(*out);
    const double taken =
        kerntest::LawBevelColumns(row.a, row.b, ByAngle(rim, row.law, row.a * k, row.b * k)).Taken(1e-9) * k * k * k;
    const double changed = BevelLawPastBendVolumeOf(*out) - before;
    EXPECT_NEAR(row.pocket ? changed : -changed, taken, row.within * taken);
    if (!row.eitherSearch) continue;
    const kern::detail::SwitchOn twoPoints(kern::detail::TwoPointSections());
    kern::BodyPtr again;
    const kern::Outcome also = kern::VariableBevel(*part, rim, law, again);
    ASSERT_TRUE(also.ok()) << also.text;
    const double changedAgain = BevelLawPastBendVolumeOf(*again) - before;
    EXPECT_NEAR(row.pocket ? changedAgain : -changedAgain, taken, row.within * taken);
  }
}

// Level over a very short stretch about a bend at a little more than its
// radius, falling only a little beyond, where the bevel's first making
// fails: through the many sections a crease takes where its triangles at
// the level stretch's ends are cut very near their centres, the rim's cut
// left the faces either side of the crease's middle with a wire running out
// to the pit and back (the body failed the check); the pocket's fill, cut
// from the body at the swept resolution, came out 3.3e-5 of the union too
// large, and its join did not hold to what the triangles hold. Each is
// made, one sound solid within 2e-7 of the union by columns, the part as it
// was.
TEST(BevelLawPastBend, MakesAShortLevelBendAgainWhereItsFirstMakingFails) {
  ASSERT_TRUE(kern::Start().ok());
  struct AgainRow {
    const char* name;
    bool pocket;
    double a, b;
    std::vector<kern::BevelAt> law;
  };
  const AgainRow rows[] = {
      {"rim of bends' radius 1.343, level at 1.488 0.00035 of the turn either side of one bend, falling to 1.254",
       false,
       5.447646512,
       2.704916389,
       {{0, 1.18965228}, {0.2, 1.18965228}, {0.7115875805, 1.253592758}, {0.7496540375, 1.488350578},
        {0.7503459625, 1.488350578}, {0.7884124195, 1.253592758}, {1, 1.18965228}}},
      {"pocket's floor of bends' radius 1.046, level at 1.203 0.00049 of the turn either side of one bend and at 1.302 "
       "0.00055 either side of the other, falling to 1.086 and 1.078",
       true,
       4.678403563,
       2.211748794,
       {{0, 1.087303592}, {0.2102259633, 1.08614898}, {0.2495117697, 1.203104283}, {0.2504882303, 1.203104283},
        {0.2897740367, 1.08614898}, {0.6837669271, 1.078300731}, {0.7494530496, 1.301866132},
        {0.7505469504, 1.301866132}, {0.8162330729, 1.078300731}, {1, 1.087303592}}},
  };
  for (const AgainRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLawBevel(row.pocket, row.a, row.b, row.law, false, 0, 2e-7);
  }
}

// Random rims of ellipses, shallowest at their bends: each made is one
// sound solid of the union worked out apart; a refusal says why.
TEST(BevelLawPastBend, RandomDipsMatchTheReferenceOrSayWhy) {
  ASSERT_TRUE(kern::Start().ok());
  std::mt19937 draws(2550004u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int made = 0;
  constexpr int kCases = 20;
  for (int n = 0; n < kCases; ++n) {
    const double a = uniform(3, 5), b = a * uniform(0.45, 0.6), bend = b * b / a;
    const double atBends = uniform(1.1 * bend, 0.55 * b), between = atBends * uniform(1.02, 1.12);
    SCOPED_TRACE(testing::Message() << "rim " << n << ": " << a << " by " << b << ", "
                                    << atBends << " at the bends, " << between << " between");
    made += ExpectLawBevel(false, a, b, Dips(atBends, between), true);
  }
  EXPECT_GE(made, kCases * 3 / 4);
}


}  // namespace


// What the sections of a lofted blend or bevel hold of the material, worked
// out from the sections alone: round the rim of an upright cylinder (flat
// traces both sides), the sections' areas and moments summed round the
// rim must give the volume of the ring they sweep (the section's area
// times the length of the circle its centroid runs round). Fills alike:
// round a pocket's floor (the section mirrored, running the other way
// round) and round a boss's foot (the section outside the bend, whose
// planes spread apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "kernel/src/SectionHeld.h"
#include "law_bevel_columns.h"

namespace {

struct HeldRow {
  const char* name;
  double top, wall;  // the distances across the top and down the wall
  bool line;         // a bevel's line between the contacts, else the quarter ellipse
  double area;       // of the section, and its centroid's reach in from the wall (below zero: out)
  double reach;
  bool out = false;  // the trace across the top runs out from the rim (a boss's foot), else in
  bool up = false;   // the wall's runs up from the rim (a fill), else down
};

void PrintTo(const HeldRow& row, std::ostream* os) { *os << row.name; }

constexpr double kQuarter = 1 - std::numbers::pi / 4;
// The quarter ellipse's section reaching 0.5 across the top: its centroid's reach from the wall.
constexpr double kReach = 0.5 * (5.0 / 6 - std::numbers::pi / 4) / kQuarter;

class SectionHeldRing : public ::testing::TestWithParam<HeldRow> {};

TEST_P(SectionHeldRing, SumsToTheRingTheSectionsSweepRoundACylindersRim) {
  const HeldRow& row = GetParam();
  constexpr double kRadius = 5;
  constexpr int kPlaces = 34;
  std::vector<std::pair<double, double>> rates;
  for (int k = 0; k <= kPlaces; ++k) {
    const double angle = 2 * std::numbers::pi * k / kPlaces;
    const gp_Vec out(std::cos(angle), std::sin(angle), 0);
    kern::detail::HeldSection section;
    section.corner = gp_Pnt(kRadius * out.X(), kRadius * out.Y(), 0);
    section.along = gp_Dir(-out.Y(), out.X(), 0);
    const gp_Vec across = row.out ? out : -out, wall(0, 0, row.up ? 1 : -1);
    section.intoLeft = gp_Dir(across);
    section.intoRight = gp_Dir(wall);
    section.onLeft = section.corner.Translated(across * row.top);
    section.onRight = section.corner.Translated(wall * row.wall);
    section.normalLeft = gp_Dir(0, 0, 1);
    section.normalRight = gp_Dir(out);
    section.pole = section.corner;
    section.line = row.line;
    const kern::detail::HeldArea held = kern::detail::HeldBySection(section);
    if (k == 0) {
      EXPECT_NEAR(held.area, row.area, 1e-5 * row.area);
      EXPECT_NEAR(held.moment.Dot(-out) / held.area, row.reach, 1e-5 * std::fabs(row.reach));
    }
    // The edge at the angle: its speed is the radius, its bend the radius's inverse in.
    rates.emplace_back(angle, kern::detail::HeldAlongEdge(held, -out / kRadius, kRadius));
  }
  const double ring = row.area * 2 * std::numbers::pi * (kRadius - row.reach);
  EXPECT_NEAR(kern::detail::HeldRound(rates), ring, 1e-5 * ring);
}

INSTANTIATE_TEST_SUITE_P(
    SectionHeld, SectionHeldRing,
    ::testing::Values(HeldRow{"quarter_ellipse", 0.5, 1.2, false, kQuarter * 0.6, kReach},
                      HeldRow{"bevel_line", 0.5, 1.2, true, 0.3, 0.5 / 3},
                      HeldRow{"pocket_floor_fill", 0.5, 1.2, false, kQuarter * 0.6, kReach, false, true},
                      HeldRow{"boss_foot_fill", 0.5, 1.2, false, kQuarter * 0.6, -kReach, true, true}),
    [](const ::testing::TestParamInfo<HeldRow>& info) { return info.param.name; });

// A bevel round the rim of an upright cylinder (radius, across the top,
// down the wall), its sections' bounds summed between places round it.
// Short of the axis, the ring it sweeps is both. Past the axis, the
// triangles fold over one another there: the part past the axis, turned
// half round, lies within the part short of it, so that the ring is the
// turn of that part alone, the most, and the sum of the sections' own
// areas and moments (the least) counts the part past the axis against it.
struct FoldRow {
  const char* name;
  double radius, top, wall;
  double least, most;  // over pi
};

void PrintTo(const FoldRow& row, std::ostream* os) { *os << row.name; }

class SectionHeldFold : public ::testing::TestWithParam<FoldRow> {};

// The bevel's triangle at the angle round the rim of such a cylinder.
std::function<std::optional<kern::detail::HeldPlace>(double)> RimTriangles(double radius, double top, double wall) {
  return [=](double angle) -> std::optional<kern::detail::HeldPlace> {
    const gp_Vec out(std::cos(angle), std::sin(angle), 0);
    kern::detail::HeldPlace place;
    kern::detail::HeldSection& section = place.section;
    section.corner = gp_Pnt(radius * out.X(), radius * out.Y(), 0);
    section.along = gp_Dir(-out.Y(), out.X(), 0);
    section.intoLeft = gp_Dir(-out);
    section.intoRight = gp_Dir(0, 0, -1);
    section.onLeft = section.corner.Translated(-out * top);
    section.onRight = section.corner.Translated(gp_Vec(0, 0, -wall));
    section.normalLeft = gp_Dir(0, 0, 1);
    section.normalRight = gp_Dir(out);
    section.pole = section.corner;
    section.line = true;
    place.bend = -out / radius;
    place.speed = radius;
    return place;
  };
}

TEST_P(SectionHeldFold, BoundsTheRingOfTrianglesFoldedPastTheAxis) {
  const FoldRow& row = GetParam();
  const auto at = RimTriangles(row.radius, row.top, row.wall);
  // Split where the panels change, and unevenly.
  const std::optional<kern::detail::HeldBounds> bounds = kern::detail::HeldBetween(at, {0, 1, 2 * std::numbers::pi}, 3);
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->least, row.least * std::numbers::pi, 1e-9);
  EXPECT_NEAR(bounds->most, row.most * std::numbers::pi, 1e-9);
  // A place that cannot be measured leaves no bounds.
  EXPECT_FALSE(kern::detail::HeldBetween([&](double angle) { return angle > 3 ? std::nullopt : at(angle); },
                                         {0, 2 * std::numbers::pi}, 3));
}

INSTANTIATE_TEST_SUITE_P(
    SectionHeld, SectionHeldFold,
    // Short: the triangle's area 0.3 times the circle its centroid runs
    // round, 2 (5 - 0.5 / 3). Past: between the axis and the top's contact
    // the chamfer's line lies 0.8 (r + 0.5) deep; r times that summed over
    // r from -0.5 to 1 (0.45), and from 0 (0.4667), twice.
    ::testing::Values(FoldRow{"short_of_the_axis", 5, 0.5, 1.2, 0.6 * (5 - 0.5 / 3), 0.6 * (5 - 0.5 / 3)},
                      FoldRow{"past_the_axis", 1, 1.5, 1.2, 0.9, 1.6 * 7 / 12}),
    [](const ::testing::TestParamInfo<FoldRow>& info) { return info.param.name; });

// Round the rim of radius 1, 1.5 across the top and 1.2 down the wall,
// what the triangles' parts past a line deeper than the axis hold, each
// point counted once for each triangle through it: the part past depth
// 1 + x under the chamfer's line (1.2 - 0.8 r), weighted by how far past
// the axis it lies, summed round the turn: 2 pi times the integral of
// x (0.4 - 0.8 x) from the line's depth past the axis to 0.5 (at the axis,
// most less least above, 1 / 30 over pi); nothing where the line lies at
// the contact or past it, and none where a place cannot be measured.
TEST(SectionHeld, SumsTheTrianglesPartsPastALineDeeperThanTheAxis) {
  const auto at = RimTriangles(1, 1.5, 1.2);
  const auto closed = [](double x) { return 0.2 * x * x - 0.8 * x * x * x / 3; };
  for (const double deeper : {0.0, 0.2, 0.5, 0.7}) {
    SCOPED_TRACE(deeper);
    const std::optional<double> held = kern::detail::HeldPastBetween(at, {0, 1, 2 * std::numbers::pi}, 3, deeper);
    ASSERT_TRUE(held);
    const double expected = 2 * std::numbers::pi * (closed(0.5) - closed(std::min(deeper, 0.5)));
    EXPECT_NEAR(*held, expected, 1e-9);
  }
  EXPECT_FALSE(kern::detail::HeldPastBetween([&](double angle) { return angle > 3 ? std::nullopt : at(angle); },
                                             {0, 2 * std::numbers::pi}, 3, 0.2));
}

// Round the rim of an upright prism on the ellipse of semi-axes a (along
// x) and b, at its angle: the triangle reaching the distance (straight
// between the law's points, rising in the angle) across the top and down
// the wall.
std::function<std::optional<kern::detail::HeldPlace>(double)> EllipseTriangles(
    double a, double b, const std::vector<std::pair<double, double>>& law) {
  return [=](double angle) -> std::optional<kern::detail::HeldPlace> {
    const double turn = 2 * std::numbers::pi;
    const double t = law.front().first + std::fmod(std::fmod(angle - law.front().first, turn) + turn, turn);
    const auto next =
        std::upper_bound(law.begin(), law.end(), t,
                         [](double value, const std::pair<double, double>& p) { return value < p.first; });
    const auto& [t1, d1] = *(next == law.end() ? next - 1 : next);
    const auto& [t0, d0] = *((next == law.end() ? next - 1 : next) - 1);
    const double d = d0 + (d1 - d0) * (t - t0) / (t1 - t0);
    const gp_Vec along(-a * std::sin(angle), b * std::cos(angle), 0);
    const double speed = along.Magnitude();
    const gp_Vec in(-b * std::cos(angle) / speed, -a * std::sin(angle) / speed, 0);
    kern::detail::HeldPlace place;
    kern::detail::HeldSection& section = place.section;
    section.corner = gp_Pnt(a * std::cos(angle), b * std::sin(angle), 0);
    section.along = gp_Dir(along);
    section.intoLeft = gp_Dir(in);
    section.intoRight = gp_Dir(0, 0, -1);
    section.onLeft = section.corner.Translated(in * d);
    section.onRight = section.corner.Translated(gp_Vec(0, 0, -d));
    section.normalLeft = gp_Dir(0, 0, 1);
    section.normalRight = gp_Dir(-in);
    section.pole = section.corner;
    section.line = true;
    place.bend = in * (a * b / (speed * speed * speed));
    place.speed = speed;
    return place;
  };
}

// The law by fractions of the turn from the end of the 5 x 2.5 ellipse's
// minor axis, in its angle.
std::vector<std::pair<double, double>> HeldLaw(const std::vector<std::pair<double, double>>& fractions) {
  std::vector<std::pair<double, double>> law;
  for (const auto& point : fractions) law.emplace_back(std::numbers::pi / 2 * (1 + 4 * point.first), point.second);
  return law;
}

struct CreaseRow {
  const char* name;
  std::vector<std::pair<double, double>> law;
  double apart;  // how far apart the bounds may lie, of the union (one distance: its crease counted twice in the most)
};

void PrintTo(const CreaseRow& row, std::ostream* os) { *os << row.name; }

class SectionHeldCrease : public ::testing::TestWithParam<CreaseRow> {};

// Round the 5 x 2.5 ellipse's rim, whose bends (of radius 1.25 at the ends
// of its major axis) the triangles pass and meet across: the bounds, turns
// at the axes' ends, hold the union worked out by columns, and lie close
// enough about it to tell a body that took half of it, or a twentieth too
// much, from one that took it.
TEST_P(SectionHeldCrease, BoundsTheUnionOfTrianglesMeetingAcrossTheBends) {
  const CreaseRow& row = GetParam();
  const double pi = std::numbers::pi;
  std::vector<double> cuts;
  for (const auto& point : row.law) cuts.push_back(point.first);
  const std::optional<kern::detail::HeldBounds> bounds = kern::detail::HeldAcrossCreases(
      EllipseTriangles(5, 2.5, row.law), cuts, {pi / 2, pi, 3 * pi / 2, 2 * pi}, true, 16);
  ASSERT_TRUE(bounds);
  const double columns = kerntest::LawBevelColumns(5, 2.5, row.law).Taken(1e-9);
  EXPECT_LE(bounds->least, columns * (1 + 1e-7));
  EXPECT_GE(bounds->most, columns * (1 - 1e-7));
  EXPECT_LT(bounds->most - bounds->least, row.apart * columns);
}

INSTANTIATE_TEST_SUITE_P(
    SectionHeld, SectionHeldCrease,
    ::testing::Values(CreaseRow{"one_distance", HeldLaw({{0, 2}, {1, 2}}), 0.01},
                      CreaseRow{"peaks_at_the_bends",
                                HeldLaw({{0, 1.2}, {1.0 / 6, 1.2}, {0.25, 1.5}, {1.0 / 3, 1.2}, {2.0 / 3, 1.2},
                                         {0.75, 1.5}, {5.0 / 6, 1.2}, {1, 1.2}}),
                                1e-4},
                      CreaseRow{"a_peak_off_a_bend",
                                HeldLaw({{0, 1.2}, {1.0 / 6, 1.2}, {0.27, 1.5}, {1.0 / 3, 1.2}, {1, 1.2}}), 1e-4},
                      CreaseRow{"a_wide_peak_short_of_a_bend",
                                HeldLaw({{0, 1.2}, {1.0 / 30, 1.2}, {0.2, 1.5}, {11.0 / 30, 1.2}, {1, 1.2}}), 1e-4}),
    [](const ::testing::TestParamInfo<CreaseRow>& info) { return info.param.name; });

// Round a circle the sections meet only at its centre: without turns the
// least is what they hold short of it (the ring of the fold above, 1.6 x
// 7 / 12 pi) and the most adds their parts past it (pi / 30).
TEST(SectionHeld, BoundsTheTrianglesRoundACircleByTheirParts) {
  const std::optional<kern::detail::HeldBounds> bounds =
      kern::detail::HeldAcrossCreases(RimTriangles(1, 1.5, 1.2), {0, 1, 2 * std::numbers::pi}, {}, true, 3);
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->least, 1.6 * 7 / 12 * std::numbers::pi, 1e-9);
  EXPECT_NEAR(bounds->most, (1.6 * 7 / 12 + 1.0 / 30) * std::numbers::pi, 1e-9);
  // A place that cannot be measured leaves no bounds, a turn's no more than another's.
  const auto at = RimTriangles(1, 1.5, 1.2);
  EXPECT_FALSE(kern::detail::HeldAcrossCreases([&](double angle) { return angle > 3 ? std::nullopt : at(angle); },
                                               {0, 2 * std::numbers::pi}, {}, true, 3));
  EXPECT_FALSE(kern::detail::HeldAcrossCreases([&](double angle) { return angle == 4 ? std::nullopt : at(angle); },
                                               {0, 2 * std::numbers::pi}, {1, 4}, true, 3));
}

}  // namespace

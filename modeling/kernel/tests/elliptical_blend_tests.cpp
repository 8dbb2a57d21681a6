// Quarter-ellipse blends: the material a convex edge loses and a concave
// edge gains, which face takes which distance, and the edges refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Chamfers.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Isolines.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Simplify.h"
#include "kernel/Splits.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "elliptical_blend_helpers.h"
#include "kernel_fixture.h"

namespace {

using kerntest::EdgeAt;
using kerntest::EllipseLength;
using kerntest::Hemisphere;
using kerntest::kQuarter;
using kerntest::RimAt;
using kerntest::VolumeOf;

bool HasEdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return true;
  }
  return false;
}

// The edge whose middle lies at z = 10 (the top rim of the bodies here).
kern::Ref TopRim(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - 10) < 1e-9) return edge;
  }
  return {};
}

// The cube [0, size]^3; notched, without [size / 2, size]^2 x [0, size]: a
// concave upright edge at (size / 2, size / 2).
kern::BodyPtr Cube(double size, bool notched) {
  kern::BodyPtr body, notch;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{size, size, size}, body).ok());
  if (notched && body) {
    EXPECT_TRUE(kern::Block(kern::Pt{size / 2, size / 2, 0}, kern::Pt{size, size, size}, notch).ok());
    EXPECT_TRUE(kern::Subtract(*notch, *body).ok());
  }
  return body;
}

struct Row {
  const char* name;
  bool notched;  // a concave upright edge at (5, 5)
  kern::Pt edge;
  double left, right;
  double change;  // of the volume
};

class EllipticalBlends : public testing::TestWithParam<Row> {};

TEST_P(EllipticalBlends, TakeOrFillTheCornerRegion) {
  const Row& row = GetParam();
  kern::BodyPtr body = Cube(10, row.notched);
  ASSERT_TRUE(body);
  kerntest::NumberItems(*body, 1, 101);
  const double before = VolumeOf(*body);
  kern::BodyPtr out;
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{EdgeAt(*body, row.edge), row.left, row.right}}, out).ok());
  EXPECT_NEAR(VolumeOf(*out) - before, row.change, 1e-4);
  EXPECT_EQ(kern::Faces(*out).size(), kern::Faces(*body).size() + 1);
  int withId = 0;
  for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
  EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
}

INSTANTIATE_TEST_SUITE_P(Edges, EllipticalBlends,
                         testing::Values(Row{"convex", false, {10, 10, 5}, 1, 2, -kQuarter * 2 * 10},
                                         Row{"convex_round", false, {10, 10, 5}, 1, 1, -kQuarter * 10},
                                         Row{"concave", true, {5, 5, 5}, 1, 3, kQuarter * 3 * 10}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// Between flat faces a distance wider than the face beside the edge has no
// place to meet it: the blend would cut through the faces beyond (a 5 / 5
// blend along a 4 block's edge kept a strip of it). Refused, the body left
// as it was; a distance up to the face's width is made.
TEST(EllipticalBlend, DistancesPastAFlatFaceBesideTheEdgeAreRefused) {
  struct PastRow {
    const char* name;
    bool notched;
    kern::Pt edge;
    double left, right;
    bool made;
  } const rows[] = {{"both_past", false, {2, 0, 4}, 5, 5, false},   {"left_past", false, {2, 0, 4}, 5, 2, false},
                    {"right_past", false, {2, 0, 4}, 2, 4.5, false}, {"within", false, {2, 0, 4}, 3.5, 3.9, true},
                    {"concave_past", true, {2, 2, 2}, 1, 2.5, false},  {"concave_within", true, {2, 2, 2}, 1.9, 1, true}};
  for (const PastRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body = Cube(4, row.notched);
    ASSERT_TRUE(body);
    const double before = VolumeOf(*body);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, {{EdgeAt(*body, row.edge), row.left, row.right}}, out);
    EXPECT_DOUBLE_EQ(VolumeOf(*body), before);
    if (!row.made) {
      EXPECT_EQ(outcome.error, kern::err::NotDone);
      EXPECT_EQ(outcome.text, "A blend distance reaches past the face beside the edge.");
      continue;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    EXPECT_NEAR(std::fabs(VolumeOf(*out) - before), kQuarter * row.left * row.right * 4, 1e-4);
  }
}

// A 10-block's top front edge, 2 on either face, run on past its end at
// x = 10 by 3 over a lower step (up to 9 high, from 10 to 20 along): the
// section's corner all along the edge and, along the run-on, its part
// deeper than 1 under the top. Run on past its other end, where there is
// nothing, it takes no more. Other edges cannot run on.
TEST(EllipticalBlend, AStraightEdgeRunsOnPastItsEndsAsAsked) {
  kern::BodyPtr body, step, cylinder;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{10, 0, 0}, kern::Pt{20, 10, 9}, step).ok());
  ASSERT_TRUE(kern::Unite(*step, *body).ok());
  const kern::Ref edge = EdgeAt(*body, {5, 0, 10});
  kern::Pt first;
  ASSERT_TRUE(kern::EdgePointAt(edge, 0, first).ok());
  const bool startsAtTheStep = first.x > 5;
  const double before = VolumeOf(*body);
  const double corner = kQuarter * 2 * 2 * 10, overStep = 3 * (kQuarter * 2 * 2 - kerntest::CornerWithin(1, 2, 2));
  struct Row {
    const char* name;
    double atStep, atFreeEnd;
    double taken;
  } const rows[] = {{"none", 0, 0, corner}, {"over the step", 3, 0, corner + overStep},
                    {"over the step and past the free end", 3, 2, corner + overStep}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::EllipticalEdge spec{edge, 2, 2};
    (startsAtTheStep ? spec.runOnStart : spec.runOnEnd) = row.atStep;
    (startsAtTheStep ? spec.runOnEnd : spec.runOnStart) = row.atFreeEnd;
    kern::BodyPtr out;
    const kern::Outcome made = kern::EllipticalBlend(*body, {spec}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_NEAR(before - VolumeOf(*out), row.taken, 1e-7 * before);
    EXPECT_TRUE(kern::IsClosed(*out));
  }
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 4}, 1, 1, 1, nullptr, cylinder).ok());
  kern::BodyPtr notched = Cube(10, true);
  struct Refused {
    const char* name;
    kern::Body* body;
    kern::Ref edge;
    double runOn;
    int error;
  } const refused[] = {{"a curved edge", cylinder.get(), RimAt(*cylinder, 4, {0, 0, 0}, 0.5, 0.5).at(0).edge, 1,
                        kern::err::NotDone},
                       {"a concave edge", notched.get(), EdgeAt(*notched, {5, 5, 5}), 1, kern::err::NotDone},
                       {"less than nothing", body.get(), edge, -1, kern::err::BadArgument}};
  for (const Refused& row : refused) {
    SCOPED_TRACE(row.name);
    kern::EllipticalEdge spec{row.edge, 0.5, 0.5};
    spec.runOnEnd = row.runOn;
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*row.body, {spec}, out);
    EXPECT_EQ(outcome.error, row.error);
    EXPECT_EQ(out, nullptr);
    if (row.error == kern::err::NotDone) {
      EXPECT_EQ(outcome.text, "Only a blend along a convex straight edge between flat faces can run on past the ends of its edge.");
    }
  }
}

TEST(EllipticalBlend, EachSideTakesItsOwnDistance) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
  const kern::Ref edge = EdgeAt(*body, {10, 10, 5});
  kern::BodyPtr a, b;
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{edge, 1, 3}}, a).ok());
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{edge, 3, 1}}, b).ok());
  // One blend leaves the face x = 10 at y = 9 and y = 7 the other.
  const bool aAt9 = HasEdgeAt(*a, {10, 9, 5});
  EXPECT_EQ(aAt9, !HasEdgeAt(*a, {10, 7, 5}));
  EXPECT_EQ(HasEdgeAt(*b, {10, 9, 5}), !aAt9);
  EXPECT_EQ(HasEdgeAt(*b, {10, 7, 5}), aAt9);
}

// Circular edges of a cylinder of radius 5 from z = 0 to 10: its top edge
// (convex), and its base edge standing on a plate (concave). The section
// turned about the axis takes (or adds) its area times the path of its
// centre, which lies c times the plane's distance in from the corner.
struct CircleRow {
  const char* name;
  bool onPlate;
  double first, second;  // the two distances, in the edge's left-right order
};

TEST(EllipticalBlend, CircularEdgesTurnTheSectionAboutTheAxis) {
  const double c = (5.0 / 6 - std::numbers::pi / 4) / kQuarter;
  // The volume the section moves with the given distance on the plane and
  // on the cylinder: outside the cylinder for the plate, inside for the top.
  auto moved = [&](double plane, double side, bool onPlate) {
    return plane * side * kQuarter * 2 * std::numbers::pi * (onPlate ? 5 + plane * c : 5 - plane * c);
  };
  const CircleRow rows[] = {{"top_round", false, 1, 1}, {"top_one_two", false, 1, 2}, {"top_two_one", false, 2, 1},
                            {"plate_round", true, 1, 1}};
  for (const CircleRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 1, 5, nullptr, body).ok());
    if (row.onPlate) {
      kern::BodyPtr plate;
      ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, -2}, kern::Pt{10, 10, 0}, plate).ok());
      ASSERT_TRUE(kern::Unite(*plate, *body).ok());
    }
    kern::Ref circle;
    for (const kern::Ref& edge : kern::Edges(*body)) {
      kern::Pt p;
      if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - (row.onPlate ? 0 : 10)) < 1e-9 &&
          std::fabs(std::hypot(p.x, p.y) - 5) < 1e-9)
        circle = edge;
    }
    ASSERT_FALSE(circle.IsNull());
    // Curved faces need a finer volume than the default's.
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, {{circle, row.first, row.second}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    const double change = std::fabs(after - before);
    EXPECT_EQ(after > before, row.onPlate);
    // Which face is left depends on the edge's direction: either order fits.
    EXPECT_TRUE(std::fabs(change - moved(row.first, row.second, row.onPlate)) < 1e-3 ||
                std::fabs(change - moved(row.second, row.first, row.onPlate)) < 1e-3)
        << change;
  }
}

// The top rim of an elliptic cylinder (semi-axes 5 and 2.5), a flat edge
// whose faces run straight away from it: the section is carried round it.
// The region's inner side is shorter than the rim, so by the theorem of
// Pappus it takes the section's area times the rim's length less 2 pi
// times the section's moment about the rim, measured across the top:
// plane^2 side (5/6 - pi/4). Without that term the volume would be over by
// some 6 % here (9 % for a bevel of equal legs).
TEST(EllipticalBlend, FlatCurvedEdgesCarryTheSectionAlong) {
  const double length = EllipseLength(5, 2.5);
  const auto removed = [&](double plane, double side) {
    return plane * side * kQuarter * length - 2 * std::numbers::pi * plane * plane * side * (5.0 / 6 - std::numbers::pi / 4);
  };
  const CircleRow rows[] = {{"round", false, 1, 1}, {"one_half", false, 1, 0.5}, {"half_one", false, 0.5, 1}};
  for (const CircleRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 0.5, 5, nullptr, body).ok());
    const kern::Ref rim = TopRim(*body);
    ASSERT_FALSE(rim.IsNull());
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, {{rim, row.first, row.second}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_TRUE(kern::IsClosed(*out));
    const double change = before - after;
    EXPECT_TRUE(std::fabs(change - removed(row.first, row.second)) < 1e-3 ||
                std::fabs(change - removed(row.second, row.first)) < 1e-3)
        << change << " " << removed(row.first, row.second) << " " << removed(row.second, row.first);
  }
}

// The region of the half-plane (r, z) across the rim of a disc of radius
// 5 meeting a circle of radius 5 (the hemisphere's meridian, the half
// cylinder's cross-section) between the disc, the circle and the given cut
// from the disc's contact (5 - d, 0) to the circle's one (at the chord d
// from the rim): its area and its first moment about r = 0, by Green's
// theorem round its boundary (the integrals of r dz and r^2 / 2 dz).
struct Region {
  double area = 0, moment = 0;
};

template <typename Cut>
Region CutFromTheRim(double d, Cut cut) {
  const double R = 5, theta = 2 * std::asin(d / (2 * R));
  const int n = 4000;
  Region region;
  const auto along = [&](auto point) {
    for (int i = 0; i < n; ++i) {
      const auto [r0, z0] = point(double(i) / n);
      const auto [r1, z1] = point(double(i + 1) / n);
      const double r = (r0 + r1) / 2;
      region.area += r * (z1 - z0);
      region.moment += r * r / 2 * (z1 - z0);
    }
  };
  // Up the circle from the rim, back down the cut (the disc adds nothing:
  // z stays 0 along it).
  along([&](double s) { return std::pair{R * std::cos(theta * s), R * std::sin(theta * s)}; });
  along([&](double s) { return cut(1 - s, R * std::cos(theta), R * std::sin(theta), theta); });
  region.area = std::fabs(region.area);
  region.moment = std::fabs(region.moment);
  return region;
}

// The volume the region takes turned round the hemisphere's rim (Pappus).
template <typename Cut>
double TakenRoundTheRim(double d, Cut cut) {
  return 2 * std::numbers::pi * CutFromTheRim(d, cut).moment;
}

// The quarter ellipse from the disc's contact to the circle's, its middle
// pole where the disc meets the circle's tangent at its contact.
std::pair<double, double> QuarterEllipse(double d, double s, double rs, double zs, double theta) {
  const double pr = 5 / std::cos(theta), ar = 5 - d, w = std::sqrt(0.5);
  const double b0 = (1 - s) * (1 - s), b1 = 2 * s * (1 - s) * w, b2 = s * s;
  const double sum = b0 + b1 + b2;
  return {(ar * b0 + pr * b1 + rs * b2) / sum, zs * b2 / sum};
}

TEST(EllipticalBlend, CurvedFacesTakeSectionsMeetingThemAtTheirDistances) {
  // Equal distances, so either face may be the left.
  for (const double d : {0.5, 1.0}) {
    SCOPED_TRACE(d);
    kern::Ref rim;
    kern::BodyPtr body = Hemisphere(rim);
    kerntest::NumberItems(*body, 1, 101);
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, {{rim, d, d}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_TRUE(kern::IsClosed(*out));
    const auto ellipse = [d](double s, double rs, double zs, double theta) {
      return QuarterEllipse(d, s, rs, zs, theta);
    };
    EXPECT_NEAR(before - after, TakenRoundTheRim(d, ellipse), 1e-4 * d * d);
    // The faces keep their ids; the blend's one face has none.
    EXPECT_EQ(kern::Faces(*out).size(), kern::Faces(*body).size() + 1);
    int withId = 0;
    for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
    EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
  }
}

// A box from `low` to `high` with its upright edges rounded by rho.
kern::BodyPtr RoundedBox(const kern::Pt& low, const kern::Pt& high, double rho) {
  kern::BodyPtr block, rounded;
  EXPECT_TRUE(kern::Block(low, high, block).ok());
  std::vector<kern::FilletEdge> upright;
  for (const kern::Ref& edge : kern::Edges(*block)) {
    kern::Pt a, b;
    if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 1, b).ok() && std::fabs(a.x - b.x) < 1e-9 &&
        std::fabs(a.y - b.y) < 1e-9)
      upright.push_back({edge, rho, rho});
  }
  EXPECT_TRUE(kern::Fillet(*block, upright, rounded).ok());
  return rounded;
}

// The material a blend of the distances flat (across the top) and side
// (down the sides) takes along the rim of an upright rounded rectangle L by
// W (corners of radius rho), or adds on the floor of such a pocket: at the
// depth where the quarter ellipse is w in from the side, the points within w
// of the rectangle's outline, whose inner edge is the outline moved in by
// w, its corners sharp once w passes rho. By the midpoint rule over the
// ellipse's angle.
double CreasedBand(double L, double W, double rho, double flat, double side) {
  const auto band = [&](double w) {
    const double inner = (L - 2 * w) * (W - 2 * w) - (w < rho ? (4 - std::numbers::pi) * (rho - w) * (rho - w) : 0);
    return L * W - (4 - std::numbers::pi) * rho * rho - inner;
  };
  const int n = 200000;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double phi = (i + 0.5) / n * std::numbers::pi / 2;
    sum += band(flat * (1 - std::cos(phi))) * std::cos(phi);
  }
  return sum * side * (std::numbers::pi / 2) / n;
}

// Distances past the radius of a circular rim edge take the sections
// turned round its axis, cut there and each side turned on its own: the
// union of all sections, creased where the sides of the rounded corners
// meet. The rim of a rounded box loses, and the floor of a rounded pocket
// gains, the band of the distances along the outline, alike or not.
TEST(EllipticalBlend, DistancesPastARoundedCornerTakeTheCreasedEnvelope) {
  struct Case {
    const char* name;
    bool pocket;
    double flat, side;
  };
  for (const Case& c : {Case{"rim twice past its corners", false, 1, 1}, Case{"rim four times past", false, 2, 2},
                        Case{"pocket's floor twice past", true, 1, 1}, Case{"rim past, deeper down", false, 0.8, 1.3},
                        Case{"rim further past, less deep", false, 1.3, 0.8},
                        Case{"pocket's floor past, higher up", true, 0.7, 1.6}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = RoundedBox({0, 0, 0}, {10, 6, 4}, 0.5);
    if (c.pocket) {
      kern::BodyPtr plate, pocket = RoundedBox({2, 2, 1}, {12, 8, 5}, 0.5);
      ASSERT_TRUE(kern::Block({0, 0, 0}, {14, 10, 4}, plate).ok());
      ASSERT_TRUE(kern::Subtract(*pocket, *plate).ok());
      body = std::move(plate);
    }
    const kern::Pt centre = c.pocket ? kern::Pt{7, 5, 0} : kern::Pt{5, 3, 0};
    const std::vector<kern::EllipticalEdge> rim = RimAt(*body, c.pocket ? 1 : 4, centre, c.flat, c.side);
    ASSERT_EQ(rim.size(), 8u);
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-10, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, rim, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, after).ok());
    const double band = CreasedBand(10, 6, 0.5, c.flat, c.side);
    EXPECT_NEAR(std::fabs(after - before), band, 1e-7 * band);
    EXPECT_EQ(after > before, c.pocket);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
}

// What the blend of the next test takes round the rim, by the midpoint rule
// over the quarter ellipse's angle. (A function, not a lambda: the compiler
// would try to work a lambda's loop out while compiling the table of rows,
// for seconds.)
double TakenFromTheDisc(double flat, double side) {
  const int n = 200000;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double phi = (i + 0.5) / n * std::numbers::pi / 2, w = std::min(1.0, flat * (1 - std::cos(phi)));
    sum += std::numbers::pi * (2 * w - w * w) * std::cos(phi);
  }
  return sum * side * (std::numbers::pi / 2) / n;
}

// The top rim of an upright cylinder of radius 1 and height 4, blended or
// bevelled past its radius: at the depth where the section is w in from
// the side it takes the disc's points within w of its rim, the whole disc
// once w passes the radius. The bevel's triangle of one distance d takes
// pi (d - 1 + 2/3) for d past 1; a bevel whose distance changes there, and
// distances that take the whole cylinder, are refused.
TEST(EllipticalBlend, CircularRimsPastTheirRadiusTakeTheDiscsWithinReach) {
  const auto taken = TakenFromTheDisc;
  struct Row {
    const char* name;
    bool bevel;
    double flat, side;  // a bevel's one distance is flat
    double volume;      // taken; 0 when refused
  } const rows[] = {{"blend, deeper down", false, 1.3, 0.8, taken(1.3, 0.8)},
                    {"blend, less far across", false, 0.8, 1.3, taken(0.8, 1.3)},
                    {"blend across the whole top", false, 2.5, 0.5, taken(2.5, 0.5)},
                    {"bevel", true, 1.3, 1.3, std::numbers::pi * (0.3 + 2.0 / 3)},
                    {"bevel changing along it", true, 0.8, 1.3, 0},
                    {"blend taking the whole cylinder", false, 10, 10, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body, out;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 4}, 1, 1, 1, nullptr, body).ok());
    const std::vector<kern::EllipticalEdge> rim = RimAt(*body, 4, {0, 0, 0}, row.flat, row.side);
    ASSERT_EQ(rim.size(), 1u);
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-10, before).ok());
    const kern::Outcome outcome =
        row.bevel ? kern::VariableBevel(*body, rim[0].edge, {{0, row.flat}, {1, row.side}}, out)
                  : kern::EllipticalBlend(*body, rim, out);
    if (row.volume == 0) {
      EXPECT_EQ(outcome.error, kern::err::NotDone);
      EXPECT_EQ(outcome.text, row.bevel ? "The bevel would pinch the body along the axis of its edge: its distance "
                                          "passes the edge's radius."
                                        : "The blend takes the whole body: the distances reach across all of it.");
      EXPECT_EQ(out, nullptr);
      ASSERT_TRUE(kern::Volume(*body, 1e-10, after).ok());
      EXPECT_EQ(after, before);
      continue;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, after).ok());
    EXPECT_NEAR(before - after, row.volume, 1e-7 * row.volume);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
}

TEST(VariableBevel, TakesTheSectionsBetweenItsDistances) {
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double removed;
  };
  const Row rows[] = {
      {"constant", {{0.5, 1}}, 5},
      {"one_to_two", {{0, 1}, {1, 2}}, 35.0 / 3},
      {"held_past_the_points", {{0.5, 1}, {0.5, 1}}, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
    kern::BodyPtr out;
    ASSERT_TRUE(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), row.distances, out).ok());
    EXPECT_NEAR(1000 - VolumeOf(*out), row.removed, 1e-4);
    EXPECT_EQ(kern::Faces(*out).size(), 7u);
  }
  kern::BodyPtr block, out;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  EXPECT_EQ(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), {}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), {{0, -1}}, out).error, kern::err::BadArgument);
}

TEST(VariableBevel, CircularEdgesTakeEachMeridianTriangle) {
  // The cylinder's top edge, radius 5: a triangle of legs d in each meridian
  // plane, its centre d/3 in from the rim, takes d * d / 2 * (5 - d / 3) per
  // radian.
  auto removed = [](double from, double to) {
    const int n = 2000;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
      const double d = from + (to - from) * i / n;
      sum += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * d * d / 2 * (5 - d / 3);
    }
    return sum / (3.0 * n) * 2 * std::numbers::pi;
  };
  // A law turning inside the rim is cut there (its pieces' faces were cut
  // by the body's within 1.3e-3, taking 2.2e-4 too much).
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double from, to, within;
  } const rows[] = {{"constant", {{0.5, 1}}, 1, 1, 1e-3},
                    {"one_to_two", {{0, 1}, {1, 2}}, 1, 2, 1e-3},
                    {"up_and_down", {{0, 1}, {0.5, 2}, {1, 1}}, 1, 2, 1e-5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 1, 5, nullptr, body).ok());
    const kern::Ref rim = TopRim(*body);
    ASSERT_FALSE(rim.IsNull());
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*body, rim, row.distances, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_NEAR(before - after, removed(row.from, row.to), row.within);
  }
}

// The top rim of the elliptic cylinder (semi-axes 5 and 2.5) bevelled by
// distances running along its eccentric angle t: a triangle of legs d(t)
// takes d^2/2 per length of rim, less d^3/6 times the rim's curvature (its
// inner corner runs shorter, as for the elliptical blend).
TEST(VariableBevel, FlatCurvedEdgesCarryTheTriangleAlong) {
  constexpr double a = 5, b = 2.5;
  const auto removed = [&](double from, double to) {
    const int n = 4000;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
      const double t = 2 * std::numbers::pi * i / n, d = from + (to - from) * i / n;
      const double speed = std::hypot(a * std::sin(t), b * std::cos(t));
      const double turning = a * b / (speed * speed);  // curvature times speed
      sum += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * (d * d / 2 * speed - d * d * d / 6 * turning);
    }
    return sum * 2 * std::numbers::pi / (3.0 * n);
  };
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double from, to;
  } const rows[] = {{"half_to_one", {{0, 0.5}, {1, 1}}, 0.5, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, a, b / a, a, nullptr, body).ok());
    const kern::Ref rim = TopRim(*body);
    ASSERT_FALSE(rim.IsNull());
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*body, rim, row.distances, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_TRUE(kern::IsClosed(*out));
    EXPECT_NEAR(before - after, removed(row.from, row.to), 1e-3);
  }
}

// Round the hemisphere's rim the triangle's cut is the chord between the
// contacts; a distance running along the rim takes, per radian, the
// region of the distance there (as the bevel's sections are lofted, to
// within their spacing).
TEST(VariableBevel, CurvedFacesTakeTheChordBetweenTheContacts) {
  const auto chord = [](double d) {
    return [d](double u, double rs, double zs, double) { return std::pair{(5 - d) * (1 - u) + rs * u, zs * u}; };
  };
  const auto perRadian = [&](double d) { return TakenRoundTheRim(d, chord(d)) / (2 * std::numbers::pi); };
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double from, to;  // the distance's range, straight along the edge
  } const rows[] = {{"constant", {{0.5, 1}}, 1, 1}, {"half_to_one", {{0, 0.5}, {1, 1}}, 0.5, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::Ref rim;
    kern::BodyPtr body = Hemisphere(rim);
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*body, rim, row.distances, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_TRUE(kern::IsClosed(*out));
    const int n = 400;
    double expected = 0;
    for (int i = 0; i <= n; ++i)
      expected += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * perRadian(row.from + (row.to - row.from) * i / n);
    expected *= 2 * std::numbers::pi / (3.0 * n);
    EXPECT_NEAR(before - after, expected, 2e-3 * row.to * row.to);
  }
}

// Edges whose faces meet them at an angle that changes along them: the
// saddle where a boss of radius 2 stands on a cylinder of radius 5 (an
// edge that does not lie flat, concave), and the rim of an elliptic cone
// (flat, but the cone leaves it more steeply at the ends of its minor axis
// than of its major). Between faces this little curved the quarter ellipse
// leaves of its triangle the share it leaves between flat faces at any
// angle, 2 (1 - pi / 4); both make sound bodies, filling a concave edge and
// cutting a convex one.
TEST(EllipticalBlend, EdgesMetAtChangingAnglesTakeTheirShareOfTheBevel) {
  struct Row {
    const char* name;
    bool saddle;
    double distance;
  } const rows[] = {{"saddle", true, 0.5}, {"cone_rim", false, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body;
    std::vector<kern::Ref> edges;
    if (row.saddle) {
      kern::BodyPtr boss;
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{-10, 0, 0}, kern::Pt{10, 0, 0}, 5, 1, 5, nullptr, body).ok());
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 8}, 2, 1, 2, nullptr, boss).ok());
      ASSERT_TRUE(kern::Unite(*boss, *body).ok());
    } else {
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 0.5, 3, nullptr, body).ok());
    }
    for (const kern::Ref& edge : kern::Edges(*body)) {
      kern::Pt p;
      if (!kern::EdgePointAt(edge, 0.5, p).ok() || kern::EdgeFaces(edge).size() != 2) continue;
      const bool onSaddle = std::fabs(std::hypot(p.x, p.y) - 2) < 1e-6 && std::fabs(std::hypot(p.y, p.z) - 5) < 1e-6;
      if (row.saddle ? onSaddle : std::fabs(p.z - 10) < 1e-9) edges.push_back(edge);
    }
    // The saddle is cut in two at the boss's seam: one half is blended.
    ASSERT_FALSE(edges.empty());
    kerntest::NumberItems(*body, 1, 101);
    double before = 0, rounded = 0, bevelled = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    kern::BodyPtr blend, bevel;
    const double d = row.distance;
    const kern::Outcome blended = kern::EllipticalBlend(*body, {{edges.front(), d, d}}, blend);
    ASSERT_TRUE(blended.ok()) << blended.text;
    const kern::Outcome cut = kern::VariableBevel(*body, edges.front(), {{0.5, d}}, bevel);
    ASSERT_TRUE(cut.ok()) << cut.text;
    ASSERT_TRUE(kern::Volume(*blend, 1e-9, rounded).ok());
    ASSERT_TRUE(kern::Volume(*bevel, 1e-9, bevelled).ok());
    EXPECT_EQ(rounded > before, row.saddle);
    EXPECT_NEAR((rounded - before) / (bevelled - before), 2 * kQuarter, 0.02);
    for (kern::Body* made : {blend.get(), bevel.get()}) {
      EXPECT_TRUE(kern::IsClosed(*made));
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*made, problems).ok());
      EXPECT_TRUE(problems.empty()) << problems.front().text;
      int withId = 0;
      for (const kern::Ref& face : kern::Faces(*made)) withId += kern::GetId(face) > 0;
      EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
    }
  }
}

// The straight edge where the flat cut of a half cylinder (radius 5, 10
// long) meets its round side: the same section as round the hemisphere's
// rim, carried straight along, for the blend and the bevel alike.
TEST(EllipticalBlend, StraightEdgesBesideCurvedFacesCarryTheirSection) {
  constexpr double d = 1;
  kern::BodyPtr body, half;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 1, 5, nullptr, body).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, -1}, kern::Pt{10, 0, 11}, half).ok());
  ASSERT_TRUE(kern::Subtract(*half, *body).ok());
  kerntest::NumberItems(*body, 1, 101);
  const kern::Ref edge = EdgeAt(*body, {5, 0, 5});
  double before = 0;
  ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
  const auto ellipse = [](double s, double rs, double zs, double theta) { return QuarterEllipse(d, s, rs, zs, theta); };
  const auto chord = [](double u, double rs, double zs, double) { return std::pair{(5 - d) * (1 - u) + rs * u, zs * u}; };
  struct Row {
    const char* name;
    bool bevel;
    double taken;
  } const rows[] = {{"blend", false, 10 * CutFromTheRim(d, ellipse).area}, {"bevel", true, 10 * CutFromTheRim(d, chord).area}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome outcome =
        row.bevel ? kern::VariableBevel(*body, edge, {{0.5, d}}, out) : kern::EllipticalBlend(*body, {{edge, d, d}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_NEAR(before - after, row.taken, 1e-4);
    EXPECT_EQ(kern::Faces(*out).size(), kern::Faces(*body).size() + 1);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
  }
  // Distances of 1 and 0.5 in either order: each order puts them on the
  // faces the other way round, the flat face's one seen by where its
  // contact runs and both in the volume taken.
  int flatTakesOne = 0;
  for (const auto& [first, second] : {std::pair{1.0, 0.5}, std::pair{0.5, 1.0}}) {
    SCOPED_TRACE(first);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, {{edge, first, second}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    const bool atOne = HasEdgeAt(*out, {4, 0, 5}), atHalf = HasEdgeAt(*out, {4.5, 0, 5});
    ASSERT_NE(atOne, atHalf);
    flatTakesOne += atOne;
    const double flat = atOne ? 1 : 0.5, round = atOne ? 0.5 : 1;
    const auto cut = [flat](double s, double rs, double zs, double theta) { return QuarterEllipse(flat, s, rs, zs, theta); };
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    EXPECT_NEAR(before - after, 10 * CutFromTheRim(round, cut).area, 1e-4);
  }
  EXPECT_EQ(flatTakesOne, 1);
}

}  // namespace

namespace {

// A block 10 along x whose edge along x at y = z = 0 has the bottom on one
// side and on the other a round of radius 10 about y = 10, z = 0 rising
// to z = 5, where a plane tangent to it takes over: a distance of more
// than the round's chord from the edge lands on that plane.
struct RoundThenPlane {
  static constexpr double kRadius = 10, kTop = 5;
  static double Turn() { return std::asin(kTop / kRadius); }
  // The end of the round and the way the plane runs on from it, in (y, z).
  static std::pair<double, double> RoundEnd() { return {kRadius - kRadius * std::cos(Turn()), kTop}; }
  static std::pair<double, double> PlaneRun() { return {std::sin(Turn()), std::cos(Turn())}; }
  static kern::BodyPtr Make() {
    const auto [ay, az] = RoundEnd();
    const auto [ty, tz] = PlaneRun();
    const double s = (10 - az) / tz;
    kern::BodyPtr slab, round, box;
    EXPECT_TRUE(kern::Slab({{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, ay + s * ty, 10}, {0, ay, az}}, {1, 0, 0}, 10, 0,
                           slab)
                    .ok());
    EXPECT_TRUE(kern::CylinderCone({0, kRadius, 0}, {10, kRadius, 0}, kRadius, 1, kRadius, nullptr, round).ok());
    EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, kTop}, box).ok());
    EXPECT_TRUE(kern::Intersect(*round, *box).ok());
    EXPECT_TRUE(kern::Unite(*box, *slab).ok());
    // One face per side, as the tools would leave it.
    kern::FaceTypeCounts was, is;
    EXPECT_TRUE(kern::SimplifyBody(*slab, kern::ResAbs(), was, is).ok());
    return slab;
  }
  // The contact at the chord d from the edge on the round or past it.
  static std::pair<double, double> Contact(double d, std::pair<double, double>& tangent) {
    const auto [ay, az] = RoundEnd();
    if (d * d <= ay * ay + az * az) {
      // On the round: the chord 2 R sin(phi / 2) = d.
      const double phi = 2 * std::asin(d / (2 * kRadius));
      tangent = {std::sin(phi), std::cos(phi)};
      return {kRadius - kRadius * std::cos(phi), kRadius * std::sin(phi)};
    }
    tangent = PlaneRun();
    const double b = 2 * (ay * tangent.first + az * tangent.second), c = ay * ay + az * az - d * d;
    const double s = (-b + std::sqrt(b * b - 4 * c)) / 2;
    return {ay + s * tangent.first, az + s * tangent.second};
  }
};

// Twice the area swept from the origin along the points (y, z).
double Swept(const std::vector<std::pair<double, double>>& points) {
  double twice = 0;
  for (std::size_t k = 0; k + 1 < points.size(); ++k)
    twice += points[k].first * points[k + 1].second - points[k + 1].first * points[k].second;
  return twice;
}

// The section the blend (or bevel) of distances flat (on the bottom) and
// round takes from the edge: bounded by the bottom, the quarter ellipse
// tangent to both faces at the contacts (or the chord between them), the
// plane and the round back to the edge.
double TakenPastTheRound(double flat, double round, bool bevel) {
  constexpr int n = 200000;
  std::pair<double, double> tangent;
  const auto contact = RoundThenPlane::Contact(round, tangent);
  std::vector<std::pair<double, double>> loop{{0, 0}, {flat, 0}};
  if (bevel) {
    loop.push_back(contact);
  } else {
    // The middle pole where the bottom and the face's tangent meet.
    const double a = -contact.second / tangent.second;
    const std::pair<double, double> pole{contact.first + a * tangent.first, 0};
    const double w = std::sqrt(0.5);
    for (int k = 1; k <= n; ++k) {
      const double u = static_cast<double>(k) / n, b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u) * w, b2 = u * u;
      const double sum = b0 + b1 + b2;
      loop.emplace_back((b0 * flat + b1 * pole.first + b2 * contact.first) / sum, b2 * contact.second / sum);
    }
  }
  const auto [ay, az] = RoundThenPlane::RoundEnd();
  if (contact.second > az) loop.emplace_back(ay, az);
  const double from =
      std::min(RoundThenPlane::Turn(), std::atan2(contact.second, RoundThenPlane::kRadius - contact.first));
  for (int k = 1; k <= n; ++k) {
    const double phi = from * (1 - static_cast<double>(k) / n);
    loop.emplace_back(RoundThenPlane::kRadius - RoundThenPlane::kRadius * std::cos(phi),
                      RoundThenPlane::kRadius * std::sin(phi));
  }
  return std::fabs(Swept(loop)) / 2;
}

}  // namespace

// Distances on the round that reach past it land on the plane beyond, which
// the blend (or bevel) then meets; the section taken, constant along the
// straight edge, is worked out in the plane across it.
TEST(EllipticalBlend, DistancesPastTheFaceBesideTheEdgeMeetTheFaceBeyond) {
  struct PastRow {
    const char* name;
    bool bevel;
    double flat, round;
  } const rows[] = {{"blend", false, 4, 8}, {"blend_far_up", false, 2, 9.5}, {"blend_within", false, 4, 5},
                    {"bevel", true, 8, 8}, {"bevel_within", true, 3, 3}};
  kern::BodyPtr body = RoundThenPlane::Make();
  ASSERT_TRUE(body);
  kerntest::NumberItems(*body, 1, 101);
  const kern::Ref edge = EdgeAt(*body, {5, 0, 0});
  double before = 0;
  ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
  for (const PastRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The order that puts the flat distance on the bottom.
    kern::BodyPtr out;
    std::string said;
    for (const bool swapped : {false, true}) {
      kern::BodyPtr made;
      const double left = swapped ? row.round : row.flat, right = swapped ? row.flat : row.round;
      const kern::Outcome outcome = row.bevel ? kern::VariableBevel(*body, edge, {{0.5, left}}, made)
                                              : kern::EllipticalBlend(*body, {{edge, left, right}}, made);
      if (outcome.ok() && (row.flat == row.round || HasEdgeAt(*made, {5, row.flat, 0}))) out = std::move(made);
      said += outcome.text + "; ";
    }
    EXPECT_TRUE(out) << said;
    if (!out) continue;
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    // A bevel is ruled and exact; the blend's lofted face lies within 1e-6
    // of the ellipse, so its volume within that times its area (under 100).
    EXPECT_NEAR(before - after, 10 * TakenPastTheRound(row.flat, row.round, row.bevel), row.bevel ? 1e-6 : 1e-4);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(kern::IsClosed(*out));
  }
  // A bevel by points from 3 to 8 along the edge leaves the round for the
  // plane on the way: its section, taken at the distance of each place,
  // summed along the edge (Simpson's rule); its lofted face lies within 1e-6
  // of the chords between the sections.
  kern::BodyPtr varied;
  const kern::Outcome outcome = kern::VariableBevel(*body, edge, {{0, 3}, {1, 8}}, varied);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  constexpr int steps = 40;
  double taken = 0;
  for (int k = 0; k <= steps; ++k) {
    const double d = 3 + 5.0 * k / steps, weight = k == 0 || k == steps ? 1 : k % 2 ? 4 : 2;
    taken += weight * TakenPastTheRound(d, d, true);
  }
  taken *= 10.0 / steps / 3;
  double after = 0;
  ASSERT_TRUE(kern::Volume(*varied, 1e-9, after).ok());
  EXPECT_NEAR(before - after, taken, 1e-4);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*varied, problems).ok());
  EXPECT_TRUE(problems.empty());
}

// An upright of a 10 cube whose front edges at the top (and at the bottom)
// are chamfered 2 ends where the chamfer's plane slopes away over its
// corner: the blend runs on to meet that plane, as a round does, taking the
// material under it too. Each sloped end adds the corner area times the
// height of the plane over the area's centroid, which lies c times the
// distance on the side face in from the front.
TEST(EllipticalBlend, AnEdgeEndingOnASlopedFaceRunsOnToMeetIt) {
  struct SlopeRow {
    const char* name;
    double front, side;  // the distances on the front face and on the side face x = 10
    bool bottom;         // the bottom front edge chamfered too
  } const rows[] = {{"equal", 1, 1, false}, {"unequal", 1, 0.5, false}, {"both_ends", 0.5, 1.5, true}};
  const double c = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  for (const SlopeRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr cube = Cube(10, false), body;
    ASSERT_TRUE(cube);
    std::vector<kern::ChamferEdge> fronts{{EdgeAt(*cube, {5, 0, 10}), 2, 2}};
    if (row.bottom) fronts.push_back({EdgeAt(*cube, {5, 0, 0}), 2, 2});
    ASSERT_TRUE(kern::Chamfer(*cube, fronts, body).ok());
    const double ends = row.bottom ? 2 : 1;
    const double upright = 10 - 2 * ends;
    const kern::Ref edge = EdgeAt(*body, {10, 0, row.bottom ? 5.0 : 4.0});
    const auto taken = [&](double front, double side) {
      return front * side * kQuarter * (upright + ends * side * c);
    };
    const auto volume = [](const kern::Body& of) {
      double v = -1;
      EXPECT_TRUE(kern::Volume(of, 1e-9, v).ok());
      return v;
    };
    const double before = volume(*body);
    // Which face takes which distance goes by the edge's direction: both
    // orders together take the two forms.
    double made[2] = {0, 0};
    for (const bool swapped : {false, true}) {
      kern::BodyPtr out;
      const double left = swapped ? row.side : row.front, right = swapped ? row.front : row.side;
      const kern::Outcome outcome = kern::EllipticalBlend(*body, {{edge, left, right}}, out);
      ASSERT_TRUE(outcome.ok()) << outcome.text;
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*out, problems).ok());
      EXPECT_TRUE(problems.empty());
      EXPECT_TRUE(kern::IsClosed(*out));
      made[swapped] = before - volume(*out);
    }
    const double expected[2] = {taken(row.front, row.side), taken(row.side, row.front)};
    // The blend's arc on the plane is the library's section of the two,
    // within about a millionth.
    EXPECT_NEAR(std::min(made[0], made[1]), std::min(expected[0], expected[1]), 2e-6 * expected[0]);
    EXPECT_NEAR(std::max(made[0], made[1]), std::max(expected[0], expected[1]), 2e-6 * expected[0]);
  }
}

// A 10 cube's top front edge chamfered unequally; its upright, ending on
// the chamfer's plane, bevelled 0.4 all along: the bevel runs on until it
// passes that plane, however steeply it rises over the triangle (2.9 down
// the front and 1.15 across the top it rises 2.52 a unit, past the run-on a
// bevel takes by its size alone). What it takes: the triangle's area times
// the plane's height over its centroid, a third of the distance in.
TEST(VariableBevel, AnEdgeEndingUnderASteepChamferRunsOnToMeetIt) {
  struct SteepRow {
    const char* name;
    double down, across;  // the chamfer's widths down the front face and across the top
  } const rows[] = {{"steep", 2.9, 1.15}, {"shallow", 1.15, 2.9}};
  constexpr double kDistance = 0.4;
  for (const SteepRow& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr cube = Cube(10, false), body;
    ASSERT_TRUE(cube);
    for (const bool swapped : {false, true}) {
      kern::BodyPtr made;
      const kern::Ref top = EdgeAt(*cube, {5, 0, 10});
      ASSERT_TRUE(kern::Chamfer(*cube, {{top, swapped ? row.across : row.down, swapped ? row.down : row.across}}, made)
                      .ok());
      if (HasEdgeAt(*made, {5, 0, 10 - row.down})) body = std::move(made);
    }
    ASSERT_TRUE(body);
    const double foot = 10 - row.down;
    kern::BodyPtr out;
    const kern::Outcome outcome =
        kern::VariableBevel(*body, EdgeAt(*body, {10, 0, foot / 2}), {{0, kDistance}, {1, kDistance}}, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
    ASSERT_TRUE(kern::Volume(*out, 1e-9, after).ok());
    const double triangle = kDistance * kDistance / 2;
    EXPECT_NEAR(before - after, triangle * (foot + row.down / row.across * kDistance / 3), 1e-9);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
  }
}

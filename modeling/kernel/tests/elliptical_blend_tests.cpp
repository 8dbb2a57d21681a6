// Quarter-ellipse blends: the material a convex edge loses and a concave
// edge gains, which face takes which distance, and the edges refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Blends.h"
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
#include "kernel/src/SelfInterference.h"
#include "cone_rim_bands.h"
#include "ellipse_bands.h"
#include "kernel_fixture.h"

namespace {

const double kQuarter = 1 - std::numbers::pi / 4;

kern::Ref EdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return edge;
  }
  ADD_FAILURE() << "no edge there";
  return {};
}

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

double VolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

struct Row {
  const char* name;
  bool notched;  // the block without [5, 10] x [5, 10] x [0, 10]: a concave vertical edge at (5, 5)
  kern::Pt edge;
  double left, right;
  double change;  // of the volume
};

class EllipticalBlends : public testing::TestWithParam<Row> {};

TEST_P(EllipticalBlends, TakeOrFillTheCornerRegion) {
  const Row& row = GetParam();
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
  if (row.notched) {
    kern::BodyPtr notch;
    ASSERT_TRUE(kern::Block(kern::Pt{5, 5, 0}, kern::Pt{10, 10, 10}, notch).ok());
    ASSERT_TRUE(kern::Subtract(*notch, *body).ok());
  }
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

// The length of the ellipse of semi-axes a and b, and the integral of its
// curvature along a share of it (from the eccentric angle 0 to t).
double EllipseLength(double a, double b) {
  const int n = 4000;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    sum += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * 2 * std::numbers::pi / (3.0 * n);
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

// The hemisphere of radius 5 on z = 0: its rim is a circle whose sphere
// does not run straight away from it.
kern::BodyPtr Hemisphere(kern::Ref& rim) {
  kern::BodyPtr body, below;
  EXPECT_TRUE(kern::Sphere(kern::Pt{0, 0, 0}, 5, body).ok());
  EXPECT_TRUE(kern::Block(kern::Pt{-10, -10, -10}, kern::Pt{10, 10, 0}, below).ok());
  EXPECT_TRUE(kern::Subtract(*below, *body).ok());
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z) < 1e-9 && kern::EdgeFaces(edge).size() == 2) rim = edge;
  }
  EXPECT_FALSE(rim.IsNull());
  return body;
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

// The edges of the body lying at the height z, round the upright axis
// through the centre, each with the distance flat on the face across the
// axis and side on the upright face. A flat face looking up runs its outer
// loop anticlockwise seen from above, so it is the left face of an edge
// running that way.
std::vector<kern::EllipticalEdge> RimAt(kern::Body& body, double z, const kern::Pt& centre, double flat, double side) {
  std::vector<kern::EllipticalEdge> rim;
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt a, b;
    if (!kern::EdgePointAt(edge, 0, a).ok() || !kern::EdgePointAt(edge, 0.25, b).ok() || std::fabs(a.z - z) > 1e-9 ||
        std::fabs(b.z - z) > 1e-9)
      continue;
    const bool anticlockwise = (a.x - centre.x) * (b.y - a.y) - (a.y - centre.y) * (b.x - a.x) > 0;
    rim.push_back(anticlockwise ? kern::EllipticalEdge{edge, flat, side} : kern::EllipticalEdge{edge, side, flat});
  }
  return rim;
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

// The top rim of an upright cylinder of radius 1 and height 4, blended or
// bevelled past its radius: at the depth where the section is w in from
// the side it takes the disc's points within w of its rim, the whole disc
// once w passes the radius. The bevel's triangle of one distance d takes
// pi (d - 1 + 2/3) for d past 1; a bevel whose distance changes there, and
// distances that take the whole cylinder, are refused.
TEST(EllipticalBlend, CircularRimsPastTheirRadiusTakeTheDiscsWithinReach) {
  const auto taken = [](double flat, double side) {
    const int n = 200000;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const double phi = (i + 0.5) / n * std::numbers::pi / 2, w = std::min(1.0, flat * (1 - std::cos(phi)));
      sum += std::numbers::pi * (2 * w - w * w) * std::cos(phi);
    }
    return sum * side * (std::numbers::pi / 2) / n;
  };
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

// The bodies blended round the ellipse of semi-axes a and b: the top rim
// of an upright elliptic cylinder of height 10, the floor of such a pocket
// 5 deep in the block [-10, 10] x [-10, 10] x [0, floor + 5], and the base
// of such a boss of height 5 on the block [-10, 10] x [-10, 10] x [0,
// floor]. Each with its edge (flat on the face across the axis, side on
// the upright one) and its volume in closed form. (The library's measure
// of the bodies strays with the size of their elliptic faces: they are
// kept short.)
enum class Oval { Rim, Pocket, Boss };

struct OvalBody {
  kern::BodyPtr body;
  std::vector<kern::EllipticalEdge> edge;
  double volume = 0;
};

OvalBody MakeOval(Oval kind, double a, double b, double floor, double flat, double side) {
  OvalBody made;
  const double area = std::numbers::pi * a * b;
  kern::BodyPtr oval;
  const double low = kind == Oval::Rim ? 0 : floor, high = kind == Oval::Rim ? 10 : floor + 5 + (kind == Oval::Pocket);
  EXPECT_TRUE(kern::CylinderCone(kern::Pt{0, 0, low}, kern::Pt{0, 0, high}, a, b / a, a, nullptr, oval).ok());
  if (kind == Oval::Rim) {
    made.body = std::move(oval);
    made.edge = RimAt(*made.body, 10, {0, 0, 0}, flat, side);
    made.volume = area * 10;
    return made;
  }
  EXPECT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, kind == Oval::Pocket ? floor + 5 : floor}, made.body).ok());
  if (kind == Oval::Pocket) {
    EXPECT_TRUE(kern::Subtract(*oval, *made.body).ok());
    made.volume = 400 * (floor + 5) - area * 5;
    made.edge = RimAt(*made.body, floor, {0, 0, 0}, flat, side);
    return made;
  }
  EXPECT_TRUE(kern::Unite(*oval, *made.body).ok());
  made.volume = 400 * floor + area * 5;
  // The plate's loop round the boss runs the other way round the axis: the
  // distances come to it swapped. The block's own edges are left out.
  for (const kern::EllipticalEdge& e : RimAt(*made.body, floor, {0, 0, 0}, side, flat)) {
    kern::Pt p;
    if (kern::EdgePointAt(e.edge, 0, p).ok() && std::hypot(p.x, p.y) <= a + 1e-6) made.edge.push_back(e);
  }
  return made;
}

// What the blend adds (above zero) or takes: round a rim or a pocket's
// floor the points within reach of the outline, round the boss the band
// outside it (its area L w + pi w^2 at the width w by the theorem of
// Steiner; integrated over the quarter ellipse's complement in its corner).
double OvalChange(Oval kind, double a, double b, double flat, double side) {
  if (kind == Oval::Boss)
    return EllipseLength(a, b) * flat * side * kQuarter + std::numbers::pi * flat * flat * side * (5.0 / 3 - std::numbers::pi / 2);
  const double band = kerntest::EllipticRimBlend(a, b, flat, side);
  return kind == Oval::Rim ? -band : band;
}

// The blended oval within accuracy of its reference, checked and closed;
// the input as it was. With made, a refusal that says why may stand for it;
// made counts the others.
void ExpectOvalBlend(Oval kind, double a, double b, double floor, double flat, double side, int* made = nullptr,
                     double accuracy = 1e-6) {
  OvalBody oval = MakeOval(kind, a, b, floor, flat, side);
  ASSERT_EQ(oval.edge.size(), 1u);
  const double before = VolumeOf(*oval.body);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::EllipticalBlend(*oval.body, oval.edge, out);
  EXPECT_EQ(VolumeOf(*oval.body), before);
  if (made && !outcome.ok()) {
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(out, nullptr);
    return;
  }
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  if (made) ++*made;
  EXPECT_EQ(kern::Lumps(*out).size(), 1u) << "one solid";
  // The library's integration over the faces of the elliptic cylinder
  // reaches 1e-6 only when asked for far more: the closed form is taken.
  double after = 0;
  ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
  const double change = OvalChange(kind, a, b, flat, side);
  EXPECT_NEAR(after - oval.volume, change, accuracy * std::fabs(change));
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_TRUE(kern::IsClosed(*out));
}

TEST(EllipticalBlend, RefusesDistancesTheFacesCannotTakeAndBadDistances) {
  kern::Ref rim;
  kern::BodyPtr hemisphere = Hemisphere(rim);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::EllipticalBlend(*hemisphere, {{rim, 11, 11}}, out);
  EXPECT_EQ(outcome.error, kern::err::NotDone);
  EXPECT_FALSE(outcome.text.empty());
  EXPECT_EQ(out, nullptr);
  // An elliptic cone cut across at a slant: its rim, the cut's curve,
  // kinks slightly where it closes, and a blend past its bends is not made.
  kern::BodyPtr tall;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 12}, 5, 0.5, 2.6, nullptr, tall).ok());
  kern::SplitPieces pieces;
  ASSERT_TRUE(kern::SplitByPlane(*tall, {0, 0, 10}, {0.15, 0, 1}, pieces).ok());
  ASSERT_EQ(pieces.behind.size(), 1u);
  kern::Ref slanted;
  for (const kern::Ref& edge : kern::Edges(*pieces.behind[0])) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && p.z > 8) slanted = edge;
  }
  ASSERT_FALSE(slanted.IsNull());
  const char* const kinked =
      "A blend can pass a bend of its edge only where the edge runs on smoothly through the point where it closes.";
  EXPECT_EQ(kern::EllipticalBlend(*pieces.behind[0], {{slanted, 1, 1}}, out).text, kinked);
  EXPECT_EQ(kern::VariableBevel(*pieces.behind[0], slanted, {{0.5, 1}}, out).text, kinked);
  EXPECT_EQ(out, nullptr);
  // The floor of a pocket whose wall, an elliptic cone, overhangs it,
  // filled short of the floor's bends (1 across it, 1.5 up the wall): the
  // lofted fill cannot be joined to the body soundly (its union was left
  // open), which is said, not passed.
  kern::BodyPtr overhung, cone;
  ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, 10}, overhung).ok());
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 5}, kern::Pt{0, 0, 11}, 5, 0.5, 3.8, nullptr, cone).ok());
  ASSERT_TRUE(kern::Subtract(*cone, *overhung).ok());
  const kern::Outcome open = kern::EllipticalBlend(*overhung, RimAt(*overhung, 5, {0, 0, 0}, 1, 1.5), out);
  EXPECT_EQ(open.text, "The blend's fill could not be joined to the body.");
  EXPECT_EQ(out, nullptr);
  // The floor of an elliptic pocket (semi-axes 5 and 2.5) filled farther
  // than its half width: the fill would cover the whole floor.
  OvalBody pocketed = MakeOval(Oval::Pocket, 5, 2.5, 5, 3, 0.5);
  ASSERT_EQ(pocketed.edge.size(), 1u);
  const double pocketedVolume = VolumeOf(*pocketed.body);
  const kern::Outcome filled = kern::EllipticalBlend(*pocketed.body, pocketed.edge, out);
  EXPECT_EQ(filled.error, kern::err::NotDone);
  EXPECT_EQ(filled.text, "The blend would fill the whole face inside its edge.");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(VolumeOf(*pocketed.body), pocketedVolume);
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  const kern::Ref edge = EdgeAt(*block, {10, 10, 5});
  EXPECT_EQ(kern::EllipticalBlend(*block, {{edge, 0, 1}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::EllipticalBlend(*block, {}, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

// As the elliptic cylinder's top (the next test), the tops of elliptic
// cones of the same ratio past their bends take the creased union of their
// sections, narrowing (semi-axes 3 and 1.5, bending round 0.75) or widening
// (the side leaning in towards the bend), whose sides do not run straight away from the rim:
// their sections are measured on the side at each place. The floor of a
// pocket cut by such a cone (its floor 5 by 2.5, its wall overhanging it)
// is filled alike: the region is the rim's upside down (the cone reaching
// down from the floor as the pocket's wall runs up, to the major radius
// base 10 below).
TEST(EllipticalBlend, DistancesPastABendBesideAConeTakeTheCreasedUnion) {
  struct Past {
    const char* name;
    double base, top;  // major radii
    double flat, side;
    bool pocket = false;
  };
  const Past rows[] = {
      {"narrowing cone, 1 across, 1 down", 5, 3, 1, 1},
      {"narrowing cone, 1.2 across, 2 down", 5, 3, 1.2, 2},
      {"widening cone, 1.5 across, 1 down", 3, 5, 1.5, 1},
      {"overhung pocket's floor, 1.5 across, 1 up", 3, 5, 1.5, 1, true},
  };
  for (const Past& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr oval;
    if (row.pocket) {
      kern::BodyPtr pocket;
      ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, 10}, oval).ok());
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 5}, kern::Pt{0, 0, 11}, row.top, 0.5,
                                     row.top + (row.base - row.top) * 0.6, nullptr, pocket)
                      .ok());
      ASSERT_TRUE(kern::Subtract(*pocket, *oval).ok());
    } else {
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, row.base, 0.5, row.top, nullptr, oval).ok());
    }
    const std::vector<kern::EllipticalEdge> rim = RimAt(*oval, row.pocket ? 5 : 10, {0, 0, 0}, row.flat, row.side);
    ASSERT_EQ(rim.size(), 1u);
    const double before = VolumeOf(*oval);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*oval, rim, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    // The library's integration over the faces of the elliptic cylinder
    // reaches 1e-6 only when asked for far more: the frustum's closed form
    // is taken (the pocketed block's volume measured finely).
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const double taken = row.base == row.top ? kerntest::EllipticRimBlend(5, 2.5, row.flat, row.side)
                                             : kerntest::ConeRimBlend({row.base, row.top}, row.flat, row.side, false);
    double block = 0;
    ASSERT_TRUE(kern::Volume(*oval, 1e-12, block).ok());
    EXPECT_NEAR(row.pocket ? after - block : kerntest::FrustumVolume({row.base, row.top}) - after, taken, 1e-6 * taken);
    EXPECT_EQ(VolumeOf(*oval), before);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
}

// The ellipse of semi-axes 5 and 2.5 bends round a radius of 1.25 at the
// ends of its major axis: distances across the top of the cylinder or the
// pocket's floor past it take the union of the quarter-ellipse sections,
// creased where they meet (on a floor thinner than the sections reach
// under it too). Short of the bends across the floor, and round the
// boss's base (blended away from them), the section is carried along the
// edge: the library's sweep follows the faces to within about 1e-4, the
// fill's volume to within 2e-5 where the section runs far up the wall.
TEST(EllipticalBlend, DistancesPastABendOfTheRimTakeTheCreasedUnion) {
  struct Past {
    const char* name;
    Oval kind;
    double floor, flat, side;
    double accuracy = 1e-6;
  };
  const Past rows[] = {
      {"2 across, 0.5 down", Oval::Rim, 0, 2, 0.5},
      {"1.5 across, 1 down", Oval::Rim, 0, 1.5, 1},
      {"2.4 across, 3 down", Oval::Rim, 0, 2.4, 3},
      {"pocket's floor 2 across, 0.5 up", Oval::Pocket, 5, 2, 0.5},
      {"pocket's floor 2.4 across, 3 up", Oval::Pocket, 5, 2.4, 3},
      {"thin floor 1.5 across, 1 up", Oval::Pocket, 0.5, 1.5, 1},
      {"thin floor 2 across, 4 up", Oval::Pocket, 0.5, 2, 4},
      {"pocket's floor 0.5 across, 2 up", Oval::Pocket, 5, 0.5, 2, 2e-5},
      {"thin floor 0.5 across, 2 up", Oval::Pocket, 0.5, 0.5, 2, 2e-5},
      {"boss 1 on the plate, 2 up", Oval::Boss, 5, 1, 2},
      {"boss 2 on the plate, 1 up", Oval::Boss, 5, 2, 1},
  };
  // Fills whose union with the body kept them a solid of their own beside
  // it (the pockets' floors 2 and 2.4 across and 0.5 across 5 deep, both
  // bosses) say so instead.
  int made = 0;
  for (const Past& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOvalBlend(row.kind, 5, 2.5, row.floor, row.flat, row.side, &made, row.accuracy);
  }
  EXPECT_GE(made, 6);
}

// An upright cylinder on the exact ellipse of semi-axes a (along x) and a
// / 2 from z = low to high, its seam at the ellipse's angle seam: as parts
// read from files come in, with the seam at the end of the major axis,
// where the ellipse bends tightest.
kern::BodyPtr SeamedOval(double a, double low, double high, double seam) {
  kern::BodyPtr rim, disc, body;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, low}, {0, 0, 1}, {a, 0, 0}, 0.5, seam, seam + 2 * std::numbers::pi, rim).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, 0}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, high - low}, 0, body).ok());
  return body;
}

// Rims and pockets' floors on such ellipses blended past their bends
// (the inch part of 50 by 25 by 40 mm, a pocket of 5 by 2.5 at times
// thinner than the fill reaches under it), which the booleans left as they
// were or could not join: the seam first moves off the bend, where it met
// the corner of the fill's section. Each is made within 1e-6 of the closed
// form, checked, closed and free of crossing faces, with the faces' ids
// kept and the area of the same blend on the ellipse seamed at the end of
// its minor axis.
TEST(EllipticalBlend, SeamsAtTheTightestBendMoveOffItFirst) {
  struct Seamed {
    const char* name;
    bool pocket;
    double a, floor, flat, side;
    bool areaReference = true;
  };
  const Seamed rows[] = {
      {"inch rim 0.6 across, 0.3 down", false, 50 / 25.4, 0, 0.6, 0.3},
      {"pocket's floor 1.5 across, 0.5 up", true, 5, 5, 1.5, 0.5},
      {"thin floor 2 across, 1 up", true, 5, 0.5, 2, 1, false},
  };
  for (const Seamed& row : rows) {
    SCOPED_TRACE(row.name);
    double area[2] = {0, 0};
    for (const double seam : {0.0, std::numbers::pi / 2}) {
      if (seam > 0 && !row.areaReference) break;
      kern::BodyPtr body;
      double z = 40 / 25.4;
      if (row.pocket) {
        kern::BodyPtr pocket = SeamedOval(row.a, row.floor, row.floor + 6, seam);
        ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, row.floor + 5}, body).ok());
        ASSERT_TRUE(kern::Subtract(*pocket, *body).ok());
        z = row.floor;
      } else {
        body = SeamedOval(row.a, 0, z, seam);
      }
      kerntest::NumberItems(*body, 1, 101);
      double before = 0;
      ASSERT_TRUE(kern::Volume(*body, 1e-12, before).ok());
      const std::vector<kern::EllipticalEdge> loop = RimAt(*body, z, {0, 0, 0}, row.flat, row.side);
      ASSERT_EQ(loop.size(), 1u);
      kern::BodyPtr out;
      const kern::Outcome outcome = kern::EllipticalBlend(*body, loop, out);
      ASSERT_TRUE(outcome.ok()) << outcome.text;
      double after = 0;
      ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
      const double band = kerntest::EllipticRimBlend(row.a, row.a / 2, row.flat, row.side);
      EXPECT_NEAR(after - before, row.pocket ? band : -band, 1e-6 * band);
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*out, problems).ok());
      EXPECT_TRUE(problems.empty()) << problems.front().text;
      EXPECT_TRUE(kern::IsClosed(*out));
      if (seam == 0) {
        EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape));
      }
      int withId = 0;
      for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
      EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
      ASSERT_TRUE(kern::Area(*out, 1e-10, area[seam > 0]).ok());
    }
    if (row.areaReference) {
      EXPECT_NEAR(area[0], area[1], 1e-7 * area[1]);
    }
  }
}

// Pockets' floors on ellipses of semi-axes a and a / 2 seamed at the end of
// the major axis, the tightest bend, rounded past that bend (the radius
// between b^2 / a and b): the 4 by 2 pocket 3 deep at 1.5 and 1.4, then 20
// drawn at random. Each made is one sound solid, closed, free of crossing
// faces, within 1e-6 of the closed form; a random one may instead say why
// its fill could not be joined (a few, alike with the seam elsewhere).
TEST(EllipticalBlend, PocketFloorsSeamedAtTheTightestBendAreOneSolidOfTheClosedForm) {
  struct Pocket {
    double a, depth, radius;
  };
  std::vector<Pocket> pockets{{4, 3, 1.5}, {4, 3, 1.4}};
  std::mt19937 draws(2480002u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  while (pockets.size() < 22) {
    const double a = uniform(3, 6), b = a / 2;
    pockets.push_back({a, uniform(2, 5), uniform(b * b / a + 0.05 * b, 0.9 * b)});
  }
  int made = 0;
  for (std::size_t n = 0; n < pockets.size(); ++n) {
    const Pocket& p = pockets[n];
    SCOPED_TRACE("a " + std::to_string(p.a) + " depth " + std::to_string(p.depth) + " radius " + std::to_string(p.radius));
    const double floor = 2;
    kern::BodyPtr body, pocket = SeamedOval(p.a, floor, floor + p.depth + 1, 0);
    ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, floor + p.depth}, body).ok());
    ASSERT_TRUE(kern::Subtract(*pocket, *body).ok());
    double before = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-12, before).ok());
    const std::vector<kern::EllipticalEdge> loop = RimAt(*body, floor, {0, 0, 0}, p.radius, p.radius);
    ASSERT_EQ(loop.size(), 1u);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, loop, out);
    if (n >= 2 && !outcome.ok()) {
      EXPECT_EQ(outcome.text, "The blend's fill could not be joined to the body.");
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ++made;
    EXPECT_EQ(kern::Lumps(*out).size(), 1u);
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const double band = kerntest::EllipticRimBlend(p.a, p.a / 2, p.radius, p.radius);
    EXPECT_NEAR(after - before, band, 1e-6 * band);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
    EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape));
  }
  EXPECT_GE(made, 20) << "pockets rounded";
}

// Random elliptic cones narrowing or widening up to a rim past whose bends
// they are blended or bevelled (drawn after four rounds of cylinders, whose
// rims the next test covers): each is made within 1e-6 of the volume worked out
// apart, checked and closed, or says why and leaves the body as it was.
TEST(EllipticalBlend, RandomConesPastTheirBendsMatchTheReferenceOrSayWhy) {
  std::mt19937 draws(20270101u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int madeOnCones = 0;
  for (int round = 0; round < 6; ++round) {
    const bool onCone = round >= 4, bevel = round == 4;
    const double a = uniform(2, 5), b = a * uniform(0.4, 0.8), bend = b * b / a;
    const double flat = uniform(1.1 * bend, 0.95 * b), side = bevel ? flat : uniform(0.2, 2);
    const double base = onCone ? a * uniform(0.7, 1.4) : a;
    if (!onCone) continue;
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << a << " by " << b << " on a base of " << base << ", "
                                    << flat << " across, " << side << " down" << (bevel ? ", bevelled" : ""));
    kern::BodyPtr oval;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, base, b / a, a, nullptr, oval).ok());
    const std::vector<kern::EllipticalEdge> rim = RimAt(*oval, 10, {0, 0, 0}, flat, side);
    ASSERT_EQ(rim.size(), 1u);
    const double before = VolumeOf(*oval);
    kern::BodyPtr out;
    const kern::Outcome outcome =
        bevel ? kern::VariableBevel(*oval, rim[0].edge, {{0.5, flat}}, out) : kern::EllipticalBlend(*oval, rim, out);
    EXPECT_EQ(VolumeOf(*oval), before);
    if (!outcome.ok()) {
      EXPECT_FALSE(outcome.text.empty());
      EXPECT_EQ(out, nullptr);
      continue;
    }
    madeOnCones += onCone;
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const kerntest::ConeRim cone{base, a, 10, b / a};
    const double taken =
        onCone ? kerntest::ConeRimBlend(cone, flat, side, bevel) : kerntest::EllipticRimBlend(a, b, flat, side);
    EXPECT_NEAR(kerntest::FrustumVolume(cone) - after, taken, 1e-6 * taken);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
  EXPECT_GT(madeOnCones, 0);
}

// Random elliptic cylinders blended along their top rims past the bends at
// the ends of their major axes, and pockets' floors filled past them (some
// thinner than the fill's section reaches under them), with random
// distances up or down the side: each is made within 1e-6 of the volume
// worked out apart, checked and closed, or says why and leaves the body as
// it was.
TEST(EllipticalBlend, RandomRimsPastTheirBendsMatchTheReferenceOrSayWhy) {
  std::mt19937 draws(20270101u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int made[2] = {0, 0};
  for (int round = 0; round < 9; ++round) {
    const Oval kind = round < 4 ? Oval::Rim : Oval::Pocket;
    const double a = uniform(2, 5), b = a * uniform(0.4, 0.8), bend = b * b / a;
    const double flat = uniform(1.1 * bend, 0.95 * b), side = uniform(0.2, 2), floor = uniform(0.3, 1.5);
    SCOPED_TRACE(testing::Message() << (kind == Oval::Rim ? "rim" : "pocket") << " round " << round << ": " << a
                                    << " by " << b << ", " << flat << " across, " << side << " along the side, floor at "
                                    << floor);
    ExpectOvalBlend(kind, a, b, floor, flat, side, &made[kind == Oval::Rim ? 0 : 1]);
  }
  EXPECT_GT(made[0], 0);
  EXPECT_GT(made[1], 0);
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
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double from, to;
  } const rows[] = {{"constant", {{0.5, 1}}, 1, 1}, {"one_to_two", {{0, 1}, {1, 2}}, 1, 2}, {"up_and_down", {{0, 1}, {0.5, 2}, {1, 1}}, 1, 2}};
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
    EXPECT_NEAR(before - after, removed(row.from, row.to), 1e-3);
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

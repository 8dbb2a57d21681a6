// Skins through sections and lofts between faces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/FacetBodies.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Pieces.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Skins.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"
#include "closed_forms.h"
#include "ellipse_bands.h"
#include "kernel_fixture.h"
#include "sound_solid.h"

namespace {

constexpr double kPi = std::numbers::pi;

kern::BodyPtr Circle(double z, double r) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {r, 0, 0}, 1.0, 0, 2 * kPi, edge).ok());
  return edge;
}

kern::BodyPtr Square(double z, double half) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire({{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}, {-half, -half, z}},
                                 wire)
                  .ok());
  return wire;
}

double SkinVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

std::vector<const kern::Body*> View(const std::vector<kern::BodyPtr>& bodies) {
  std::vector<const kern::Body*> out;
  for (const kern::BodyPtr& b : bodies) out.push_back(b.get());
  return out;
}

template <class... Made>
std::vector<kern::BodyPtr> Bodies(Made... made) {
  std::vector<kern::BodyPtr> bodies;
  (bodies.push_back(std::move(made)), ...);
  return bodies;
}

class SkinTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

struct SkinRow {
  const char* name;
  std::vector<kern::BodyPtr> (*sections)();
  int faces;  // sides and the two caps
  double volume;
  double tolerance;
};

class SkinShapes : public SkinTest, public testing::WithParamInterface<SkinRow> {};

TEST_P(SkinShapes, CapTheSkinIntoASolid) {
  const SkinRow& row = GetParam();
  const std::vector<kern::BodyPtr> sections = row.sections();
  kern::BodyPtr out;
  const kern::Outcome made = kern::SkinWires(View(sections), {}, out);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_EQ(static_cast<int>(kern::Faces(*out).size()), row.faces);
  EXPECT_NEAR(SkinVolumeOf(*out), row.volume, row.tolerance);
}

std::vector<kern::BodyPtr> TwoCircles() {
  std::vector<kern::BodyPtr> s;
  s.push_back(Circle(0, 2));
  s.push_back(Circle(5, 2));
  return s;
}
std::vector<kern::BodyPtr> FourCircles() {
  std::vector<kern::BodyPtr> s;
  for (int i = 0; i < 4; ++i) s.push_back(Circle(2.0 * i, 1));
  return s;
}
std::vector<kern::BodyPtr> TwoSquares() {
  std::vector<kern::BodyPtr> s;
  s.push_back(Square(0, 1));
  s.push_back(Square(3, 1));
  return s;
}
std::vector<kern::BodyPtr> ThreeSquares() {
  std::vector<kern::BodyPtr> s;
  for (int i = 0; i < 3; ++i) s.push_back(Square(i, 1));
  return s;
}
std::vector<kern::BodyPtr> ConeFrustum() {
  std::vector<kern::BodyPtr> s;
  s.push_back(Circle(0, 2));
  s.push_back(Circle(3, 1));
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SkinShapes,
    testing::Values(SkinRow{"TwoCircles", TwoCircles, 3, kPi * 4 * 5, 1e-3},
                    SkinRow{"FourCircles", FourCircles, 3, kPi * 6, 1e-2},
                    SkinRow{"TwoSquares", TwoSquares, 6, 4 * 3, 1e-6},
                    SkinRow{"ThreeSquares", ThreeSquares, 6, 4 * 2, 1e-4},
                    // frustum: pi h (R^2 + R r + r^2) / 3
                    SkinRow{"ConeFrustum", ConeFrustum, 3, kPi * 3 * (4 + 2 + 1) / 3, 1e-2}),
    [](const testing::TestParamInfo<SkinRow>& info) { return info.param.name; });

TEST_F(SkinTest, AHundredAndTwentySectionsAllTakePart) {
  std::vector<kern::BodyPtr> sections;
  for (int i = 0; i < 120; ++i) sections.push_back(Circle(0.1 * i, 1));
  kern::BodyPtr out;
  const kern::Outcome made = kern::SkinWires(View(sections), {}, out);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_NEAR(SkinVolumeOf(*out), kPi * 11.9, 1e-2);
}

// Four circles of radius 1 standing around the z axis at radius 5: closed
// back into the first they make a ring close to a torus.
TEST_F(SkinTest, AClosedSkinRunsBackIntoItsFirstSection) {
  std::vector<kern::BodyPtr> sections;
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2, c = std::cos(a), s = std::sin(a);
    kern::BodyPtr edge;
    ASSERT_TRUE(kern::EllipseEdge({5 * c, 5 * s, 0}, {-s, c, 0}, {c, s, 0}, 1.0, 0, 2 * kPi, edge).ok());
    sections.push_back(std::move(edge));
  }
  for (bool solid : {true, false}) {
    kern::SkinOptions closed;
    closed.closed = true;
    closed.solid = solid;
    kern::BodyPtr out;
    const kern::Outcome made = kern::SkinWires(View(sections), closed, out);
    ASSERT_TRUE(made.ok()) << made.text;
    const double torus = 2 * kPi * kPi * 5;
    if (solid)
      EXPECT_NEAR(SkinVolumeOf(*out), torus, 0.1 * torus);
    else
      EXPECT_DOUBLE_EQ(SkinVolumeOf(*out), 0);
  }
}

TEST_F(SkinTest, RefusalsNameTheirReason) {
  std::vector<kern::BodyPtr> one;
  one.push_back(Circle(0, 1));
  kern::BodyPtr out;
  EXPECT_EQ(kern::SkinWires(View(one), {}, out).error, kern::err::BadArgument);
  kern::BodyPtr open;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, open).ok());
  std::vector<const kern::Body*> mixed{open.get(), one.front().get()};
  EXPECT_EQ(kern::SkinWires(mixed, {}, out).error, kern::err::BadArgument);
  std::vector<kern::BodyPtr> two = TwoCircles();
  kern::SkinOptions closed;
  closed.closed = true;
  EXPECT_EQ(kern::SkinWires(View(two), closed, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

// A point may end an open sheet (the sheet narrows into it), never stand
// between its sections nor end a solid.
TEST_F(SkinTest, APointEndsAnOpenSheetOnly) {
  struct Case {
    const char* what;
    std::vector<int> order;  // 0 the line at y = 0, 1 the point, 2 the line at y = 20
    bool solid;
    bool made;
    double area;
  };
  const Case cases[] = {
      {"point last", {0, 1}, false, true, 20},
      {"point first", {1, 2}, false, true, 20},
      {"point between", {0, 1, 2}, false, false, 0},
      {"point ending a solid", {0, 1}, true, false, 0},
  };
  std::vector<kern::BodyPtr> bodies(3);
  ASSERT_TRUE(kern::LineEdge({0, 0, 0}, {4, 0, 0}, bodies[0]).ok());
  ASSERT_TRUE(kern::PointBody({0, 10, 0}, bodies[1]).ok());
  ASSERT_TRUE(kern::LineEdge({0, 20, 0}, {4, 20, 0}, bodies[2]).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<const kern::Body*> sections;
    for (const int i : c.order) sections.push_back(bodies[static_cast<std::size_t>(i)].get());
    kern::SkinOptions options;
    options.solid = c.solid;
    kern::BodyPtr out;
    const kern::Outcome made = kern::SkinWires(sections, options, out);
    ASSERT_EQ(made.ok(), c.made) << made.text;
    if (!c.made) continue;
    double area = 0;
    ASSERT_TRUE(kern::Area(*out, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 1e-6);
  }
}

TEST_F(SkinTest, AnOpenSkinOfOpenSectionsIsASheet) {
  std::vector<kern::BodyPtr> sections(2);
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, sections[0]).ok());
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}, sections[1]).ok());
  kern::SkinOptions sheet;
  sheet.solid = false;
  kern::BodyPtr out;
  ASSERT_TRUE(kern::SkinWires(View(sections), sheet, out).ok());
  EXPECT_EQ(kern::Faces(*out).size(), 2u);
  EXPECT_DOUBLE_EQ(SkinVolumeOf(*out), 0);
}

// The face of the body lying flat at the height, its normal along z.
kern::Ref FlatFaceAt(kern::Body& body, double z) {
  for (const kern::Ref& f : kern::Faces(body)) {
    kern::Box box;
    if (kern::ItemBox(f, true, box).ok() && std::fabs(box.low.z - z) < 1e-6 && std::fabs(box.high.z - z) < 1e-6)
      return f;
  }
  return {};
}

struct LoftRow {
  const char* name;
  double first, second;
  double shift;  // the upper block moved along x
  int error;
};

class LoftMagnitudes : public SkinTest, public testing::WithParamInterface<LoftRow> {};

// A unit block and one above it with a gap of 2: the loft between the top
// of the lower and the bottom of the upper one. Its cross-sections are unit
// squares, so its volume is 2 however it bends; with a magnitude its sides
// leave and reach the faces upright.
TEST_P(LoftMagnitudes, LeaveAndReachTheFacesAlongTheirNormals) {
  const LoftRow& row = GetParam();
  kern::BodyPtr low, high;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{1, 1, 1}, low).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{row.shift, 0, 3}, kern::Pt{row.shift + 1, 1, 4}, high).ok());
  const kern::Ref top = FlatFaceAt(*low, 1), bottom = FlatFaceAt(*high, 3);
  ASSERT_FALSE(top.IsNull());
  ASSERT_FALSE(bottom.IsNull());
  kern::BodyPtr out;
  const kern::Outcome lofted = kern::LoftFaces(top, row.first, bottom, row.second, out);
  ASSERT_EQ(lofted.error, row.error) << lofted.text;
  if (row.error != kern::err::Success) {
    EXPECT_EQ(out, nullptr);
    return;
  }
  EXPECT_NEAR(SkinVolumeOf(*out), 2, 1e-6);
  EXPECT_EQ(kern::Faces(*out).size(), 6u);
  if (row.first == 0 || row.second == 0) return;
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::Pt p, n;
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) > 0.999) continue;  // an end face
    for (double v : {0.0, 1.0}) {
      ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, v, p, n).ok());
      EXPECT_NEAR(n.z, 0, 1e-6) << "side at v = " << v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoftMagnitudes,
    testing::Values(LoftRow{"Plain", 0, 0, 0, kern::err::Success}, LoftRow{"PlainSheared", 0, 0, 0.5, kern::err::Success},
                    LoftRow{"Pulled", 1, 1, 0, kern::err::Success}, LoftRow{"PulledSheared", 1, 1, 0.5, kern::err::Success},
                    LoftRow{"PulledAtOneEnd", 0, 2, 0.5, kern::err::Success},
                    LoftRow{"NotANumber", NAN, 0, 0, kern::err::BadArgument}),
    [](const testing::TestParamInfo<LoftRow>& info) { return info.param.name; });

struct DraftRow {
  const char* name;
  bool circles;
  double start, end;  // degrees
  double volumeLow, volumeHigh;
};

class DraftedSkins : public SkinTest, public testing::WithParamInterface<DraftRow> {};

// Two sections 3 apart: the skin's sides meet the end sections at the draft
// angles (the sides' normals lean from the plane by as much).
TEST_P(DraftedSkins, MeetTheEndSectionsAtTheirAngles) {
  const DraftRow& row = GetParam();
  std::vector<kern::BodyPtr> sections;
  sections.push_back(row.circles ? Circle(0, 1) : Square(0, 1));
  sections.push_back(row.circles ? Circle(3, 1) : Square(3, 1));
  kern::SkinDraft draft;
  draft.startRadians = row.start * kPi / 180;
  draft.endRadians = row.end * kPi / 180;
  kern::BodyPtr out;
  const kern::Outcome made = kern::DraftedSkinWires(View(sections), draft, out);
  ASSERT_TRUE(made.ok()) << made.text;
  const double volume = SkinVolumeOf(*out);
  EXPECT_GT(volume, row.volumeLow);
  EXPECT_LT(volume, row.volumeHigh);
  int sides = 0;
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::Pt p, n;
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) > 0.999) continue;  // an end face
    ++sides;
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0, p, n).ok());
    EXPECT_NEAR(std::fabs(n.z), std::sin(std::fabs(row.start) * kPi / 180), 1e-6) << "at the start";
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 1, p, n).ok());
    EXPECT_NEAR(std::fabs(n.z), std::sin(std::fabs(row.end) * kPi / 180), 1e-6) << "at the end";
  }
  EXPECT_GT(sides, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DraftedSkins,
    testing::Values(DraftRow{"UprightSquares", false, 0, 0, 12 - 1e-6, 12 + 1e-6},
                    DraftRow{"WideningSquares", false, 10, 20, 12, 30},
                    DraftRow{"NarrowingSquares", false, -10, -10, 4, 12},
                    DraftRow{"UprightCircles", true, 0, 0, 3 * kPi - 1e-4, 3 * kPi + 1e-4},
                    DraftRow{"WideningCircles", true, 15, 15, 3 * kPi, 3 * kPi * 3}),
    [](const testing::TestParamInfo<DraftRow>& info) { return info.param.name; });

// The drafted skin leaning by the angle at both ends of two sections of one
// side each: a solid of the two ends and the side, whose normal leans from
// the sections' planes (level ones) by the angle all round, to within the
// tolerance.
kern::BodyPtr OneSidedDraft(const std::vector<kern::BodyPtr>& sections, double degrees, double tolerance) {
  kern::SkinDraft draft;
  draft.startRadians = draft.endRadians = degrees * kPi / 180;
  kern::BodyPtr out;
  const kern::Outcome made = kern::DraftedSkinWires(View(sections), draft, out);
  EXPECT_TRUE(made.ok()) << made.text;
  if (!made.ok()) return {};
  EXPECT_EQ(kern::Lumps(*out).size(), 1u);
  EXPECT_EQ(kern::Faces(*out).size(), 3u);
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::Pt p, n;
    EXPECT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) > 0.999) continue;  // an end face
    for (const double u : {0.0, 0.125, 0.3, 0.5, 0.9})
      for (const double v : {0.0, 1.0}) {
        EXPECT_TRUE(kern::FacePointAndNormal(face, u, v, p, n).ok());
        EXPECT_NEAR(std::fabs(n.z) / std::hypot(n.x, n.y, n.z), std::sin(std::fabs(degrees) * kPi / 180), tolerance)
            << "side at u " << u << ", v " << v;
      }
  }
  return out;
}

// Ellipses (3 by 2 at the bottom, 2 by 1.5 at 4 above), and a square to
// an ellipse: curves other than lines and circles skin through one side,
// fitted, that still meets both sections at the draft angles all round;
// sections of unlike edge counts through such curves are refused.
TEST_F(SkinTest, DraftedSkinsThroughOtherCurvesLeanAtTheirAngles) {
  const auto ellipse = [](double z, double a, double ratio) {
    kern::BodyPtr edge;
    EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {a, 0, 0}, ratio, 0, 2 * kPi, edge).ok());
    return edge;
  };
  for (const double degrees : {0.0, 12.0, -8.0}) {
    SCOPED_TRACE(degrees);
    std::vector<kern::BodyPtr> sections;
    sections.push_back(ellipse(0, 3, 2.0 / 3));
    sections.push_back(ellipse(4, 2, 0.75));
    const kern::BodyPtr out = OneSidedDraft(sections, degrees, 2e-3);
    ASSERT_TRUE(out);
    // Upright: between the frusta of the ellipses' inner and outer circles.
    if (degrees == 0) {
      EXPECT_GT(SkinVolumeOf(*out), kPi * 4 * (4 + 3 + 1.5 * 1.5) / 3);
      EXPECT_LT(SkinVolumeOf(*out), kPi * 4 * (9 + 6 + 4) / 3);
    }
    const kern::BodyPtr reloaded = kerntest::Reloaded(*out);
    ASSERT_TRUE(reloaded);
    EXPECT_NEAR(SkinVolumeOf(*reloaded), SkinVolumeOf(*out), 1e-9);
  }
}

// The mixed area term of the sections a (the unit square's outline) and b
// (the ellipse of radii 2 and 1) matched piece for piece between the polar
// angles 0, 45, 135, 225, 315 and 360 degrees, each piece by its length:
// the area of (1 - h) a + h b is (1 - h)^2 area(a) + h^2 area(b) + h (1 - h)
// times this.
double SquareEllipseMixedArea() {
  const double corner = std::atan(2.0);  // the ellipse's parameter at 45 degrees
  const double breaks[] = {0, corner, kPi - corner, kPi + corner, 2 * kPi - corner, 2 * kPi};
  const double squareAt[][2] = {{1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 0}};
  double mixed = 0;
  const int table = 40000, steps = 4000;
  for (int piece = 0; piece < 5; ++piece) {
    std::vector<double> length{0};
    const auto on = [](double t) { return std::array<double, 2>{2 * std::cos(t), std::sin(t)}; };
    const double t0 = breaks[piece], t1 = breaks[piece + 1];
    for (int k = 1; k <= table; ++k) {
      const auto p = on(t0 + (t1 - t0) * k / table), q = on(t0 + (t1 - t0) * (k - 1) / table);
      length.push_back(length.back() + std::hypot(p[0] - q[0], p[1] - q[1]));
    }
    const auto ellipseAt = [&](double f) {
      const double want = f * length.back();
      const auto it = std::lower_bound(length.begin(), length.end(), want);
      const std::size_t k = std::max<std::size_t>(1, static_cast<std::size_t>(it - length.begin()));
      const double w = (want - length[k - 1]) / (length[k] - length[k - 1]);
      return on(t0 + (t1 - t0) * (static_cast<double>(k - 1) + w) / table);
    };
    const auto squareAtF = [&](double f) {
      return std::array<double, 2>{squareAt[piece][0] + f * (squareAt[piece + 1][0] - squareAt[piece][0]),
                                   squareAt[piece][1] + f * (squareAt[piece + 1][1] - squareAt[piece][1])};
    };
    for (int k = 0; k < steps; ++k) {
      const double f0 = static_cast<double>(k) / steps, f1 = static_cast<double>(k + 1) / steps;
      const auto a0 = squareAtF(f0), a1 = squareAtF(f1), b0 = ellipseAt(f0), b1 = ellipseAt(f1);
      const double ax = (a0[0] + a1[0]) / 2, ay = (a0[1] + a1[1]) / 2, bx = (b0[0] + b1[0]) / 2, by = (b0[1] + b1[1]) / 2;
      mixed += ax * (b1[1] - b0[1]) - ay * (b1[0] - b0[0]) + bx * (a1[1] - a0[1]) - by * (a1[0] - a0[0]);
    }
  }
  return mixed / 2;
}

// A square of side 2 to an ellipse of radii 2 and 1 three above it, upright:
// the sections are cut at each other's corners, matched by angle, and each
// point runs straight up with its plane position eased by 3v^2 - 2v^3, so
// the volume is 3 (13/35 (4 + 2 pi) + 9/70 times the mixed area).
TEST_F(SkinTest, DraftedSkinsThroughOtherCurvesMatchUnlikeEdgeCountsAtTheirCorners) {
  std::vector<kern::BodyPtr> unlike;
  unlike.push_back(Square(0, 1));
  kern::BodyPtr edge;
  ASSERT_TRUE(kern::EllipseEdge({0, 0, 3}, {0, 0, 1}, {2, 0, 0}, 0.5, 0, 2 * kPi, edge).ok());
  unlike.push_back(std::move(edge));
  const kern::BodyPtr out = OneSidedDraft(unlike, 0, 1e-6);
  ASSERT_TRUE(out);
  const double volume = 3 * (13.0 / 35 * (4 + 2 * kPi) + 9.0 / 70 * SquareEllipseMixedArea());
  EXPECT_NEAR(SkinVolumeOf(*out), volume, 1e-6 * volume);
  // Leaning out, the side is wider everywhere between the sections.
  kern::SkinDraft draft;
  draft.startRadians = draft.endRadians = 10 * kPi / 180;
  kern::BodyPtr leaning;
  ASSERT_TRUE(kern::DraftedSkinWires(View(unlike), draft, leaning).ok());
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*leaning, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_GT(SkinVolumeOf(*leaning), volume);
}

// A ring of radius r about the z axis at height z, bent up and down by
// `bend` cos 2t: a section that is not flat.
kern::BodyPtr BentRing(double z, double r, double bend) {
  std::vector<kern::Pt> points;
  for (int k = 0; k <= 256; ++k) {
    const double t = 2 * kPi * k / 256;
    points.push_back({r * std::cos(t), r * std::sin(t), z + bend * std::cos(2 * t)});
  }
  const kern::Pt along{0, 1, 0};
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::InterpolatedEdge(points, &along, &along, edge).ok());
  return edge;
}

// The volume turned by the profile through the (radius, height) points of
// the sections, a cubic span between each two, that leaves the first at
// `start` degrees out from upright and reaches the last at `end` degrees
// in, each with the distance to its neighbour, and passes the sections
// between in the direction between their neighbours.
double TurnedProfile(const std::vector<std::array<double, 2>>& at, double start, double end) {
  const std::size_t n = at.size();
  std::vector<std::array<double, 2>> d(n);
  for (std::size_t i = 1; i + 1 < n; ++i) d[i] = {(at[i + 1][0] - at[i - 1][0]) / 2, (at[i + 1][1] - at[i - 1][1]) / 2};
  const double first = at[1][1] - at[0][1], last = at[n - 1][1] - at[n - 2][1];
  d[0] = {first * std::sin(start * kPi / 180), first * std::cos(start * kPi / 180)};
  d[n - 1] = {-last * std::sin(end * kPi / 180), last * std::cos(end * kPi / 180)};
  double volume = 0;
  for (std::size_t i = 0; i + 1 < n; ++i)
    volume += kerntest::TurnCubic({{at[i],
                                    {at[i][0] + d[i][0] / 3, at[i][1] + d[i][1] / 3},
                                    {at[i + 1][0] - d[i + 1][0] / 3, at[i + 1][1] - d[i + 1][1] / 3},
                                    at[i + 1]}})
                  .volume;
  return volume;
}

struct ManySectionRow {
  const char* name;
  std::vector<kern::BodyPtr> (*sections)();
  double start, end;  // degrees
  double volume;
};

class DraftedSkinsThroughSections : public SkinTest, public testing::WithParamInterface<ManySectionRow> {};

// Circles and squares through three flat sections, and rings bent up and
// down (capped by the surface from their outline to their centre): the
// solid checks clean and holds the volume worked out from its profile. A
// square's corners run where its edges' leaning sides meet, so its skin
// holds 4 / pi of the circles'; bending a ring shears each slice of the
// solid up or down, which keeps its volume.
TEST_P(DraftedSkinsThroughSections, HoldTheVolumeOfTheirProfile) {
  const ManySectionRow& row = GetParam();
  const std::vector<kern::BodyPtr> sections = row.sections();
  kern::SkinDraft draft;
  draft.startRadians = row.start * kPi / 180;
  draft.endRadians = row.end * kPi / 180;
  kern::BodyPtr out;
  const kern::Outcome made = kern::DraftedSkinWires(View(sections), draft, out);
  ASSERT_TRUE(made.ok()) << made.text;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(kern::Lumps(*out).size(), 1u);
  EXPECT_NEAR(SkinVolumeOf(*out), row.volume, 1e-6 * row.volume);
}

const std::vector<std::array<double, 2>> kThreeSections{{1, 0}, {1.5, 2}, {1, 4}};

INSTANTIATE_TEST_SUITE_P(
    Rows, DraftedSkinsThroughSections,
    testing::Values(
        ManySectionRow{"ThreeCircles", [] { return Bodies(Circle(0, 1), Circle(2, 1.5), Circle(4, 1)); }, 0, 0,
                       TurnedProfile(kThreeSections, 0, 0)},
        ManySectionRow{"ThreeCirclesLeaning", [] { return Bodies(Circle(0, 1), Circle(2, 1.5), Circle(4, 1)); }, 10, 15,
                       TurnedProfile(kThreeSections, 10, 15)},
        ManySectionRow{"ThreeSquaresLeaning", [] { return Bodies(Square(0, 1), Square(2, 1.5), Square(4, 1)); }, 10, 15,
                       4 / kPi * TurnedProfile(kThreeSections, 10, 15)},
        ManySectionRow{"ThreeSquaresNarrowing", [] { return Bodies(Square(0, 1), Square(2, 1.5), Square(4, 1)); }, -8, -8,
                       4 / kPi * TurnedProfile(kThreeSections, -8, -8)},
        ManySectionRow{"BentRings", [] { return Bodies(BentRing(0, 1, 0.3), BentRing(3, 1, 0.3)); }, 0, 0,
                       TurnedProfile({{1, 0}, {1, 3}}, 0, 0)},
        ManySectionRow{"BentRingsLeaning", [] { return Bodies(BentRing(0, 1, 0.3), BentRing(3, 1, 0.3)); }, 12, 12,
                       TurnedProfile({{1, 0}, {1, 3}}, 12, 12)},
        ManySectionRow{"BentRingsNarrowing", [] { return Bodies(BentRing(0, 2, 0.5), BentRing(3, 2, 0.5)); }, -10, -5,
                       TurnedProfile({{2, 0}, {2, 3}}, -10, -5)}),
    [](const testing::TestParamInfo<ManySectionRow>& info) { return info.param.name; });

kern::BodyPtr SkinPolyline(const std::vector<kern::Pt>& points) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire(points, wire).ok());
  return wire;
}

// Sections that give no sound solid: each refusal names its reason.
TEST_F(SkinTest, DraftedSkinsRefuseSectionsWithoutASoundSkin) {
  kern::BodyPtr arc;
  ASSERT_TRUE(kern::ArcThroughPoints({-1, 0, 2}, {0, 1, 2}, {1, 0, 2}, arc).ok());
  const struct {
    const char* name;
    std::vector<kern::BodyPtr> sections;
    const char* reason;
  } rows[] = {
      {"one section", Bodies(Circle(0, 1)), "at least two"},
      {"an open section", Bodies(Circle(0, 1), std::move(arc)), "closed"},
      {"no thickness", Bodies(Circle(0, 1), Circle(0, 2)), "coincide"},
      {"a figure of eight", Bodies(Circle(0, 1), SkinPolyline({{-1, -1, 2}, {1, 1, 2}, {1, -1, 2}, {-1, 1, 2}, {-1, -1, 2}})),
       "no area"},
      {"an end running upright",
       Bodies(Circle(0, 1), SkinPolyline({{-1, -1, 2}, {1, -1, 2}, {1, -1, 3}, {1, 1, 3}, {1, 1, 2}, {-1, 1, 2}, {-1, 1, 3},
                                      {-1, -1, 3}, {-1, -1, 2}})),
       "along"},
      // Up to 4 and back down to 3, where the last section's disc reaches
      // across the side on its way up: the checker passes such a solid.
      {"a last section turning back across the side", Bodies(Circle(0, 1), Circle(4, 1), Circle(3, 1.5)),
       "turn back"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome refused = kern::DraftedSkinWires(View(row.sections), {}, out);
    EXPECT_EQ(refused.error, kern::err::BadArgument);
    EXPECT_NE(refused.text.find(row.reason), std::string::npos) << refused.text;
    EXPECT_EQ(out, nullptr);
  }
  // Leaning in by 80 degrees with twice the pull, the sides run through the
  // axis and come out inside out, between squares as through the side
  // fitted between ellipses of radii 2 and 1.
  kern::SkinDraft folding;
  folding.startRadians = folding.endRadians = -80 * kPi / 180;
  folding.startMagnitude = folding.endMagnitude = 2;
  for (const bool fitted : {false, true}) {
    std::vector<kern::BodyPtr> sections;
    for (const double z : {0.0, 3.0}) {
      kern::BodyPtr ellipse;
      EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {2, 0, 0}, 0.5, 0, 2 * kPi, ellipse).ok());
      sections.push_back(fitted ? std::move(ellipse) : Square(z, 1));
    }
    kern::BodyPtr out;
    const kern::Outcome refused = kern::DraftedSkinWires(View(sections), folding, out);
    EXPECT_EQ(refused.error, kern::err::BadArgument);
    EXPECT_NE(refused.text.find("fold"), std::string::npos) << refused.text;
    EXPECT_EQ(out, nullptr);
  }
  kern::SkinDraft bad;
  bad.startRadians = NAN;
  kern::BodyPtr out;
  EXPECT_EQ(kern::DraftedSkinWires(View(Bodies(Circle(0, 1), Circle(2, 1))), bad, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

// A square of side 2 skinned to a unit circle 3 above it: sections of
// unlike edge counts make one side face that still meets both sections at
// the draft angles all round, corners included.
TEST_F(SkinTest, DraftedSkinsJoinSectionsOfUnlikeEdgeCounts) {
  for (const double degrees : {0.0, 10.0}) {
    SCOPED_TRACE(degrees);
    std::vector<kern::BodyPtr> sections;
    sections.push_back(Square(0, 1));
    sections.push_back(Circle(3, 1));
    const kern::BodyPtr out = OneSidedDraft(sections, degrees, 1e-6);
    ASSERT_TRUE(out);
    if (degrees == 0) {
      EXPECT_GT(SkinVolumeOf(*out), 3 * kPi);
      EXPECT_LT(SkinVolumeOf(*out), 12.0);
    }
  }
}

// The ellipse of semi-axes a (along x) and b at height z cut in `arcs`
// arcs of equal angle from the angle start: its vertices are no corners.
kern::BodyPtr EllipseInArcs(double z, double a, double b, int arcs, double start) {
  std::vector<kern::BodyPtr> pieces;
  for (int k = 0; k < arcs; ++k) {
    kern::BodyPtr arc;
    EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {a, 0, 0}, b / a, start + 2 * kPi * k / arcs,
                                  start + 2 * kPi * (k + 1) / arcs, arc)
                    .ok());
    pieces.push_back(std::move(arc));
  }
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::JoinWires(View(pieces), wire).ok());
  return wire;
}

// An ellipse skinned upright to the same ellipse 3 above it, each cut in
// arcs (one to two, one to three at b / a 0.3, three to three with their
// vertices at other angles): the skin is the elliptic cylinder, its side on
// it and within 1e-6 in volume and area, checked and closed. Matched
// by their place in the wire, vertices at other angles twisted the side
// (12 % of the volume lost); fitted at 48 points an arc, the long ellipses
// missed by 5e-6.
TEST_F(SkinTest, DraftedSkinsBetweenEllipsesCutInArcsStayTheCylinder) {
  struct Arcs {
    const char* name;
    double a, b;
    int firstArcs, lastArcs;
    double lastStart;
  };
  const Arcs rows[] = {
      {"4 by 2, one arc to two", 4, 2, 1, 2, 0},     {"6 by 1.8, one arc to two", 6, 1.8, 1, 2, 0},
      {"5 by 1.5, one arc to three", 5, 1.5, 1, 3, 0}, {"4 by 2, three arcs to three turned 0.5", 4, 2, 3, 3, 0.5},
      {"4 by 2, three arcs to three turned 1", 4, 2, 3, 3, 1}, {"4 by 2, two arcs to two turned 0.7", 4, 2, 2, 2, 0.7},
  };
  for (const Arcs& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<kern::BodyPtr> sections;
    sections.push_back(EllipseInArcs(0, row.a, row.b, row.firstArcs, 0));
    sections.push_back(EllipseInArcs(3, row.a, row.b, row.lastArcs, row.lastStart));
    kern::BodyPtr out;
    const kern::Outcome made = kern::DraftedSkinWires(View(sections), {}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(kern::IsClosed(*out));
    // The side lies on the cylinder: neither twisted nor crossing the ends.
    double off = 0;
    for (const kern::Ref& face : kern::Faces(*out)) {
      kern::Pt p, n;
      ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
      if (std::fabs(n.z) > 0.999 * std::hypot(n.x, n.y, n.z)) continue;  // an end
      kern::ParamBox box;
      ASSERT_TRUE(kern::FaceParamBox(face, box).ok());
      for (int i = 0; i <= 120; ++i)
        for (int j = 0; j <= 4; ++j) {
          ASSERT_TRUE(kern::FacePointAndNormal(face, box.uLow + (box.uHigh - box.uLow) * i / 120,
                                               box.vLow + (box.vHigh - box.vLow) * j / 4, p, n)
                          .ok());
          const double f = p.x * p.x / (row.a * row.a) + p.y * p.y / (row.b * row.b) - 1;
          off = std::max(off, std::fabs(f) / std::hypot(2 * p.x / (row.a * row.a), 2 * p.y / (row.b * row.b)));
        }
    }
    EXPECT_LT(off, 1e-6 * row.a);
    double volume = 0, area = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    ASSERT_TRUE(kern::Area(*out, 1e-10, area).ok());
    const double cylinder = kPi * row.a * row.b * 3;
    const double perimeter = kerntest::Simpson(
        [&](double t) { return std::hypot(row.a * std::sin(t), row.b * std::cos(t)); }, 0, 2 * kPi, 2000);
    EXPECT_NEAR(volume, cylinder, 1e-6 * cylinder);
    EXPECT_NEAR(area, 3 * perimeter + 2 * kPi * row.a * row.b, 1e-6 * area);
  }
}

// A unit square lofted to a triangle 2 above it: outlines of unlike edge
// counts loft through one side face that still leaves and reaches both
// faces upright; to a cylinder's side, whose two outlines the square's
// four edges cannot reach tangent by one fitted side, it is refused.
TEST_F(SkinTest, TangentLoftsJoinOutlinesOfUnlikeEdgeCounts) {
  kern::BodyPtr block, prism;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{1, 1, 1}, block).ok());
  kern::BodyPtr outline;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {0, 0, 3}}, outline).ok());
  ASSERT_TRUE(kern::CoverWireFacing(*outline, {0, 0, -1}, prism).ok());
  const kern::Ref square = FlatFaceAt(*block, 1), triangle = kern::Faces(*prism).front();
  kern::BodyPtr plain, out;
  ASSERT_TRUE(kern::LoftFaces(square, 0, triangle, 0, plain).ok());
  const kern::Outcome lofted = kern::LoftFaces(square, 1, triangle, 1, out);
  ASSERT_TRUE(lofted.ok()) << lofted.text;
  ASSERT_EQ(kern::Lumps(*out).size(), 1u);
  ASSERT_EQ(kern::Faces(*out).size(), 3u) << "the square, the triangle and one side";
  // Cross-sections between a unit square and a half square: the volume
  // lies between the two prisms of 2.
  EXPECT_GT(SkinVolumeOf(*out), 1.0) << SkinVolumeOf(*plain);
  EXPECT_LT(SkinVolumeOf(*out), 2.0);
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::Pt p, n;
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) > 0.999) continue;  // an end face
    for (const double u : {0.1, 0.4, 0.8})
      for (const double v : {0.0, 1.0}) {
        ASSERT_TRUE(kern::FacePointAndNormal(face, u, v, p, n).ok());
        EXPECT_NEAR(n.z / std::hypot(n.x, n.y, n.z), 0, 1e-6) << "side at u " << u << ", v " << v;
      }
  }
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 5}, {0, 0, 6}, 1, 1, 1, nullptr, cylinder).ok());
  for (const kern::Ref& face : kern::Faces(*cylinder)) {
    kern::Pt p, n;
    ASSERT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) > 0.5) continue;
    kern::BodyPtr none;
    const kern::Outcome refused = kern::LoftFaces(square, 1, face, 1, none);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.text.empty());
    EXPECT_EQ(none, nullptr);
  }
}

// The side face of a solid about the z axis whose middle faces sideways at
// the radius.
kern::Ref SideOf(kern::Body& body, double radius) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::Pt p, n;
    EXPECT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
    if (std::fabs(n.z) < 0.5 && std::fabs(std::hypot(p.x, p.y) - radius) < 1e-6) return face;
  }
  return {};
}

// The cubic's poles along the line from p to q.
std::array<std::array<double, 2>, 4> Straight(std::array<double, 2> p, std::array<double, 2> q) {
  return {{p, {p[0] + (q[0] - p[0]) / 3, p[1] + (q[1] - p[1]) / 3}, {p[0] + 2 * (q[0] - p[0]) / 3, p[1] + 2 * (q[1] - p[1]) / 3}, q}};
}

// The volume turned about the axis by the closed profile of cubic spans
// (radius, height) run end to end.
double TurnedLoop(const std::vector<std::array<std::array<double, 2>, 4>>& spans) {
  double volume = 0;
  for (const auto& span : spans) volume += kerntest::TurnCubic(span).volume;
  return std::fabs(volume);
}

enum class RingTarget { WiderSideAbove, HoleAround, Washer, WasherFromWasher };

struct RingLoftRow {
  const char* name;
  RingTarget to;
  double first, second;
  double volume;
};

// From the side of a cylinder of radius 1 from z = 0 to 2, its two circles
// each lofted to an outline of the other face. Ruled to the side of a
// cylinder of radius 3 from z = 4 to 6, the solid's profile is a
// parallelogram of 8 pi 2 turned; into the hole of radius 3 of a tube
// round it, the sides run flat at either end whatever their magnitudes,
// so the solid is the ring pi (9 - 1) 2; to the bottom of a washer of
// radii 2 and 3 at z = 5 the top circle goes to the inner one (the nearer
// pairing), and each side leaves the cylinder outward and enters the
// washer upward with the magnitude times the distance between the
// outlines. From the top of a washer of radii 1 and 2 at z = 2 to it,
// ruled, outline to outline: the solid turned by the trapezium between.
double ToWasher(double m, double n) {
  const double near = std::sqrt(10.0), far = std::sqrt(29.0);
  return TurnedLoop({Straight({1, 0}, {1, 2}),
                     {{{1, 2}, {1 + m * near / 3, 2}, {2, 5 - n * near / 3}, {2, 5}}},
                     Straight({2, 5}, {3, 5}),
                     {{{3, 5}, {3, 5 - n * far / 3}, {1 + m * far / 3, 0}, {1, 0}}}});
}

class RingLofts : public SkinTest, public testing::WithParamInterface<RingLoftRow> {};

TEST_P(RingLofts, JoinBothOutlinesOfAFaceClosedRound) {
  const RingLoftRow& row = GetParam();
  kern::BodyPtr cylinder, other, hole;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  kern::Ref target;
  switch (row.to) {
    case RingTarget::WiderSideAbove:
      ASSERT_TRUE(kern::CylinderCone({0, 0, 4}, {0, 0, 6}, 3, 1, 3, nullptr, other).ok());
      target = SideOf(*other, 3);
      break;
    case RingTarget::HoleAround:
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 4, 1, 4, nullptr, other).ok());
      ASSERT_TRUE(kern::CylinderCone({0, 0, -1}, {0, 0, 3}, 3, 1, 3, nullptr, hole).ok());
      ASSERT_TRUE(kern::Subtract(*hole, *other).ok());
      target = SideOf(*other, 3);
      break;
    case RingTarget::Washer:
    case RingTarget::WasherFromWasher:
      ASSERT_TRUE(kern::CylinderCone({0, 0, 5}, {0, 0, 6}, 3, 1, 3, nullptr, other).ok());
      ASSERT_TRUE(kern::CylinderCone({0, 0, 4}, {0, 0, 7}, 2, 1, 2, nullptr, hole).ok());
      ASSERT_TRUE(kern::Subtract(*hole, *other).ok());
      target = FlatFaceAt(*other, 5);
      break;
  }
  ASSERT_FALSE(target.IsNull());
  kern::Ref from = SideOf(*cylinder, 1);
  kern::BodyPtr low, lowHole;
  if (row.to == RingTarget::WasherFromWasher) {
    ASSERT_TRUE(kern::CylinderCone({0, 0, 1}, {0, 0, 2}, 2, 1, 2, nullptr, low).ok());
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, lowHole).ok());
    ASSERT_TRUE(kern::Subtract(*lowHole, *low).ok());
    from = FlatFaceAt(*low, 2);
  }
  kern::BodyPtr out;
  const kern::Outcome lofted = kern::LoftFaces(from, row.first, target, row.second, out);
  ASSERT_TRUE(lofted.ok()) << lofted.text;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(kern::Lumps(*out).size(), 1u);
  EXPECT_NEAR(SkinVolumeOf(*out), row.volume, 1e-6 * row.volume);
}

INSTANTIATE_TEST_SUITE_P(Rows, RingLofts,
                         testing::Values(RingLoftRow{"RuledToAWiderSide", RingTarget::WiderSideAbove, 0, 0, 16 * kPi},
                                         RingLoftRow{"RuledIntoAHole", RingTarget::HoleAround, 0, 0, 16 * kPi},
                                         RingLoftRow{"TangentIntoAHole", RingTarget::HoleAround, 0.5, 1, 16 * kPi},
                                         RingLoftRow{"RuledToAWasher", RingTarget::Washer, 0, 0, ToWasher(0, 0)},
                                         RingLoftRow{"TangentToAWasher", RingTarget::Washer, 0.5, 0.5, ToWasher(0.5, 0.5)},
                                         RingLoftRow{"UnevenlyToAWasher", RingTarget::Washer, 0.8, 0.3, ToWasher(0.8, 0.3)},
                                         RingLoftRow{"RuledWasherToWasher", RingTarget::WasherFromWasher, 0, 0,
                                                     TurnedLoop({Straight({1, 2}, {2, 2}), Straight({2, 2}, {3, 5}),
                                                                 Straight({3, 5}, {2, 5}), Straight({2, 5}, {1, 2})})}),
                         [](const testing::TestParamInfo<RingLoftRow>& info) { return info.param.name; });

// A cylinder's side lofted to itself, to the side
// of a cylinder as wide above it (whose sides would lie on each other), or
// tangent to the side of a wider one above (entering that side from
// outside, a side must pass through it): no sound solid, each refusal says
// why.
TEST_F(SkinTest, RingLoftsRefuseWhatHasNoSoundSolid) {
  kern::BodyPtr cylinder, above, wider;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 4}, {0, 0, 6}, 1, 1, 1, nullptr, above).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 4}, {0, 0, 6}, 3, 1, 3, nullptr, wider).ok());
  const kern::Ref side = SideOf(*cylinder, 1);
  const struct {
    const char* name;
    kern::Ref to;
    double magnitude;
    const char* reason;
  } rows[] = {{"itself", side, 0, "no thickness"},
              {"an as wide side above", SideOf(*above, 1), 0, "cross"},
              {"tangent to a wider side above", SideOf(*wider, 3), 0.5, "cross"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome refused = kern::LoftFaces(side, row.magnitude, row.to, row.magnitude, out);
    EXPECT_EQ(refused.error, kern::err::BadArgument);
    EXPECT_NE(refused.text.find(row.reason), std::string::npos) << refused.text;
    EXPECT_EQ(out, nullptr);
  }
}

// From the cap of a sphere of radius 10 above z = 8 (its outline the circle
// of radius 6 there, through its seam and pole) to the bottom of a cylinder
// of radius 6 at z = 20: the side leaves the cap along the sphere's normal
// and enters the bottom along the cylinder's axis, each with its magnitude
// times the 12 between the outlines, so it is the cubic through (6, 8),
// (6 + 2.4 m, 8 + 3.2 m), (6, 20 - 4 n), (6, 20) turned about the axis; the
// cap's bulge is not in the solid.
TEST_F(SkinTest, TangentLoftsLeaveFacesAlongTheirSeamsAndPoles) {
  for (const auto& [m, n] : {std::pair(1.0, 1.0), std::pair(0.5, 1.5)}) {
    SCOPED_TRACE(m);
    kern::BodyPtr sphere, below, cylinder;
    ASSERT_TRUE(kern::Sphere({0, 0, 0}, 10, sphere).ok());
    ASSERT_TRUE(kern::Block(kern::Pt{-20, -20, -20}, kern::Pt{20, 20, 8}, below).ok());
    ASSERT_TRUE(kern::Subtract(*below, *sphere).ok());
    ASSERT_TRUE(kern::CylinderCone({0, 0, 20}, {0, 0, 25}, 6, 1, 6, nullptr, cylinder).ok());
    kern::Ref cap, bottom;
    for (const kern::Ref& face : kern::Faces(*sphere))
      if (kern::FaceSurfaceKind(face) == 3) cap = face;
    bottom = FlatFaceAt(*cylinder, 20);
    ASSERT_FALSE(cap.IsNull());
    ASSERT_FALSE(bottom.IsNull());
    kern::BodyPtr out;
    const kern::Outcome lofted = kern::LoftFaces(cap, m, bottom, n, out);
    ASSERT_TRUE(lofted.ok()) << lofted.text;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
    const double volume = kerntest::TurnCubic({{{6, 8}, {6 + 2.4 * m, 8 + 3.2 * m}, {6, 20 - 4 * n}, {6, 20}}}).volume -
                          kPi * 4 * 28 / 3;
    EXPECT_NEAR(SkinVolumeOf(*out), volume, 1e-6 * volume);
  }
  // To a square of side 12 at z = 20: the cap's circle is cut at the
  // square's corners, and the solid holds the cylinder of radius 6 between
  // the two, less the cap's bulge.
  kern::BodyPtr sphere, below, block;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 10, sphere).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-20, -20, -20}, kern::Pt{20, 20, 8}, below).ok());
  ASSERT_TRUE(kern::Subtract(*below, *sphere).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-6, -6, 20}, kern::Pt{6, 6, 25}, block).ok());
  kern::Ref cap;
  for (const kern::Ref& face : kern::Faces(*sphere))
    if (kern::FaceSurfaceKind(face) == 3) cap = face;
  kern::BodyPtr out;
  const kern::Outcome lofted = kern::LoftFaces(cap, 1, FlatFaceAt(*block, 20), 1, out);
  ASSERT_TRUE(lofted.ok()) << lofted.text;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(kern::Lumps(*out).size(), 1u);
  EXPECT_GT(SkinVolumeOf(*out), kPi * 36 * 12 - kPi * 4 * 28 / 3);
}

// From the cap of a sphere of radius 4.184 above z = 1.384 (its outline the
// circle of radius a there) with the magnitude 1.042 to discs of radius r at
// height h, facing it (the bottom of a cylinder standing there) or away
// from it (the top of one below). The checker passes every such solid:
// where the cap reaches through a disc, the side runs through the cap, or
// the side comes down through a disc facing away, the loft is refused and
// the faces are left as they were; otherwise it is the cubic through (a,
// 1.384), its tangents along the sphere's normal and the disc's axis
// (their lengths the magnitude times the distance L between the outlines'
// points), turned about the axis, less the cap's bulge.
TEST_F(SkinTest, FaceLoftsWhoseFacesCrossAreRefused) {
  constexpr double R = 4.184, z0 = 1.384, m = 1.042;
  struct Crossing {
    const char* name;
    double r, h;
    bool facing, made;
  };
  const Crossing rows[] = {
      {"the cap reaching through a disc of 3 at 3.5", 3, 3.5, true, false},
      {"the cap reaching through a disc of 3 at 3.5 facing away", 3, 3.5, false, false},
      {"the side running through the cap to a disc of 1 at 5.182", 1, 5.182, true, false},
      {"the side coming down through a disc of 6 facing away at 5.182", 6, 5.182, false, false},
      {"a disc of 3 at 5.182 facing the cap", 3, 5.182, true, true},
  };
  for (const Crossing& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr sphere, below, cylinder;
    ASSERT_TRUE(kern::Sphere({0, 0, 0}, R, sphere).ok());
    ASSERT_TRUE(kern::Block(kern::Pt{-9, -9, -9}, kern::Pt{9, 9, z0}, below).ok());
    ASSERT_TRUE(kern::Subtract(*below, *sphere).ok());
    ASSERT_TRUE(kern::CylinderCone({0, 0, row.facing ? row.h : row.h - 1}, {0, 0, row.facing ? row.h + 1 : row.h}, row.r,
                                   1, row.r, nullptr, cylinder)
                    .ok());
    kern::Ref cap;
    for (const kern::Ref& face : kern::Faces(*sphere))
      if (kern::FaceSurfaceKind(face) == 3) cap = face;
    const kern::Ref disc = FlatFaceAt(*cylinder, row.h);
    ASSERT_FALSE(cap.IsNull());
    ASSERT_FALSE(disc.IsNull());
    const double sphereVolume = SkinVolumeOf(*sphere), cylinderVolume = SkinVolumeOf(*cylinder);
    kern::BodyPtr out;
    const kern::Outcome lofted = kern::LoftFaces(cap, m, disc, m, out);
    EXPECT_NEAR(SkinVolumeOf(*sphere), sphereVolume, 1e-9);
    EXPECT_NEAR(SkinVolumeOf(*cylinder), cylinderVolume, 1e-9);
    if (!row.made) {
      EXPECT_EQ(lofted.error, kern::err::BadArgument);
      EXPECT_EQ(lofted.text, "The loft's faces would cross each other: an end face reaches through the other end or the side.");
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_TRUE(lofted.ok()) << lofted.text;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(kern::IsClosed(*out));
    EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape));
    const double a = std::sqrt(R * R - z0 * z0), capHeight = R - z0, L = std::hypot(a - row.r, row.h - z0);
    const kerntest::TurnedCubic side = kerntest::TurnCubic(
        {{{a, z0}, {a + m * L / 3 * a / R, z0 + m * L / 3 * z0 / R}, {row.r, row.h - m * L / 3}, {row.r, row.h}}});
    const double volume = side.volume - kPi * capHeight * capHeight * (3 * R - capHeight) / 3;
    EXPECT_NEAR(SkinVolumeOf(*out), volume, 1e-6 * volume);
    const double area = side.area + kPi * row.r * row.r + 2 * kPi * R * capHeight;
    double measured = 0;
    ASSERT_TRUE(kern::Area(*out, 1e-9, measured).ok());
    EXPECT_NEAR(measured, area, 1e-6 * area);
  }
}

// The unit normal of the face at its point nearest p.
kern::Pt NormalNear(const kern::Ref& face, const kern::Pt& p) {
  kern::Pt foot, n;
  double u = 0, v = 0;
  EXPECT_TRUE(kern::ClosestPointOnFace(face, p, foot, u, v).ok());
  EXPECT_TRUE(kern::FaceNormalAt(face, u, v, n).ok());
  const double length = std::hypot(n.x, n.y, n.z);
  return {n.x / length, n.y / length, n.z / length};
}

// A curved strip (a skin of two arcs bowing up by 1 over 4) lofted with
// tangent magnitudes to a square 6 along its normal facing back: one side
// that leaves the strip along the strip's normal all round its outline,
// closed into a solid.
TEST_F(SkinTest, TangentLoftsLeaveCurvedFacesAlongTheirNormals) {
  kern::BodyPtr near, far, strip;
  ASSERT_TRUE(kern::ArcThroughPoints({-2, 0, 0}, {0, 0, 1}, {2, 0, 0}, near).ok());
  ASSERT_TRUE(kern::ArcThroughPoints({-2, 4, 0}, {0, 4, 1}, {2, 4, 0}, far).ok());
  kern::SkinOptions sheet;
  sheet.solid = false;
  ASSERT_TRUE(kern::SkinWires({near.get(), far.get()}, sheet, strip).ok());
  const kern::Ref curved = kern::Faces(*strip).front();
  const kern::Pt n = NormalNear(curved, {0, 2, 1});
  const kern::Pt c{6 * n.x, 2 + 6 * n.y, 1 + 6 * n.z};
  const kern::Pt e1{1, 0, 0}, e2{n.y * e1.z - n.z * e1.y, n.z * e1.x - n.x * e1.z, n.x * e1.y - n.y * e1.x};
  std::vector<kern::Pt> corners;
  for (const auto& [a, b] : {std::pair(-1.5, -1.5), std::pair(1.5, -1.5), std::pair(1.5, 1.5), std::pair(-1.5, 1.5),
                             std::pair(-1.5, -1.5)})
    corners.push_back({c.x + a * e1.x + b * e2.x, c.y + a * e1.y + b * e2.y, c.z + a * e1.z + b * e2.z});
  kern::BodyPtr outline, square, out;
  ASSERT_TRUE(kern::PolylineWire(corners, outline).ok());
  ASSERT_TRUE(kern::CoverWireFacing(*outline, {-n.x, -n.y, -n.z}, square).ok());
  const kern::Outcome lofted = kern::LoftFaces(curved, 1, kern::Faces(*square).front(), 1, out);
  ASSERT_TRUE(lofted.ok()) << lofted.text;
  ASSERT_EQ(kern::Lumps(*out).size(), 1u);
  ASSERT_EQ(kern::Faces(*out).size(), 3u);
  EXPECT_GT(SkinVolumeOf(*out), 0);
  kern::Ref side;
  for (const kern::Ref& face : kern::Faces(*out))
    if (kern::FaceSurfaceKind(face) == 6 && kern::Edges(*out).size() > 0) {
      kern::Box box;
      ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
      if (box.high.z - box.low.z > 3) side = face;
    }
  ASSERT_FALSE(side.IsNull());
  for (const kern::Ref& edge : kern::Edges(*strip))
    for (const double t : {0.2, 0.5, 0.8}) {
      kern::Pt p;
      ASSERT_TRUE(kern::EdgePointAt(edge, t, p).ok());
      const kern::Pt a = NormalNear(curved, p), b = NormalNear(side, p);
      EXPECT_LT(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z), 5e-3) << "the side holds the strip's normal at " << p.x << " " << p.y;
    }
  const kern::BodyPtr reloaded = kerntest::Reloaded(*out);
  ASSERT_TRUE(reloaded);
  EXPECT_NEAR(SkinVolumeOf(*reloaded), SkinVolumeOf(*out), 1e-9);
}

// The z part of the sheet's unit normal at its point nearest the given one.
double NormalRise(kern::Body& sheet, const kern::Pt& near) {
  const kern::Ref face = kern::Faces(sheet).front();
  kern::Pt foot, normal;
  double u = 0, v = 0;
  EXPECT_TRUE(kern::ClosestPointOnFace(face, near, foot, u, v).ok());
  EXPECT_TRUE(kern::FaceNormalAt(face, u, v, normal).ok());
  return normal.z / std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
}

struct NormalSkinRow {
  const char* name;
  std::vector<kern::BodyPtr> (*sections)();
  double area;      // 0: not checked
  kern::Pt inside;  // a point the sheet passes through
  kern::Pt bottom, top;  // points of the end sections, where the sheet stands upright
};

class NormalSkins : public SkinTest, public testing::WithParamInterface<NormalSkinRow> {};

// Flat end sections normal to z: the sheet leaves and reaches them upright
// (its normal has no z part there) and passes through every section.
TEST_P(NormalSkins, LeaveAndReachTheEndSectionsAlongTheirNormals) {
  const NormalSkinRow& row = GetParam();
  const std::vector<kern::BodyPtr> sections = row.sections();
  kern::BodyPtr out;
  const kern::Outcome made = kern::NormalSkinWires(View(sections), out);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_EQ(kern::Faces(*out).size(), 1u);
  EXPECT_DOUBLE_EQ(SkinVolumeOf(*out), 0);
  EXPECT_NEAR(NormalRise(*out, row.bottom), 0, 1e-6);
  EXPECT_NEAR(NormalRise(*out, row.top), 0, 1e-6);
  kern::Pt foot;
  double distance = 1;
  ASSERT_TRUE(kern::PointDistance(*out, row.inside, foot, distance).ok());
  EXPECT_NEAR(distance, 0, 1e-6);
  if (row.area > 0) {
    double area = 0;
    ASSERT_TRUE(kern::Area(*out, 1e-6, area).ok());
    EXPECT_NEAR(area, row.area, row.area * 1e-4);
  }
}

// Circles about the z axis, each at its height with its radius.
std::vector<kern::BodyPtr> Circles(std::initializer_list<std::pair<double, double>> heightsAndRadii) {
  std::vector<kern::BodyPtr> s;
  for (const auto& [z, r] : heightsAndRadii) s.push_back(Circle(z, r));
  return s;
}
std::vector<kern::BodyPtr> WideningCircles() { return Circles({{0, 5}, {10, 8}}); }
std::vector<kern::BodyPtr> BulgingCircles() { return Circles({{0, 5}, {5, 6}, {10, 5}}); }

INSTANTIATE_TEST_SUITE_P(
    Sections, NormalSkins,
    testing::Values(NormalSkinRow{"WideningCircles", WideningCircles, 0, {0, 8, 10}, {5, 0, 0}, {0, -8, 10}},
                    NormalSkinRow{"BulgingCircles", BulgingCircles, 0, {-6, 0, 5}, {0, 5, 0}, {5, 0, 10}},
                    // upright at both ends between equal squares: the prism's sides
                    NormalSkinRow{"TwoSquares", TwoSquares, 4 * 2 * 3, {1, 0, 1.5}, {1, 0.5, 0}, {-0.5, 1, 3}}),
    [](const testing::TestParamInfo<NormalSkinRow>& info) { return info.param.name; });

TEST_F(SkinTest, NormalSkinsRefuseEndsWithoutAPlaneToLeave) {
  kern::BodyPtr bent;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}}, bent).ok());
  struct Case {
    const char* what;
    std::vector<const kern::Body*> sections;
    int error;
  };
  const std::vector<kern::BodyPtr> circles = WideningCircles();
  kern::BodyPtr beside;
  ASSERT_TRUE(kern::EllipseEdge({20, 0, 0}, {0, 0, 1}, {5, 0, 0}, 1.0, 0, 2 * kPi, beside).ok());
  const Case cases[] = {
      {"one section", {circles[0].get()}, kern::err::BadArgument},
      {"first section not flat", {bent.get(), circles[1].get()}, kern::err::Failed},
      {"last section not flat", {circles[0].get(), circles[1].get(), bent.get()}, kern::err::Failed},
      {"next section in the end's plane", {circles[0].get(), beside.get()}, kern::err::Failed},
      {"sections share their centre", {circles[0].get(), circles[0].get()}, kern::err::BadArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr out;
    const kern::Outcome made = kern::NormalSkinWires(c.sections, out);
    EXPECT_EQ(made.error, c.error) << made.text;
    EXPECT_FALSE(made.text.empty());
    EXPECT_EQ(out, nullptr);
  }
}

// The ellipse of semi-axes a (along x) and b at height z, in one edge.
kern::BodyPtr Ellipse(double z, double a, double b) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {a, 0, 0}, b / a, 0, 2 * kPi, edge).ok());
  return edge;
}

// A skin is one sound solid of the volume worked out apart, or refused.
void ExpectSoundSkin(const kern::Outcome& made, kern::BodyPtr& out, double volume) {
  ASSERT_TRUE(made.ok()) << made.text;
  ASSERT_TRUE(out);
  kerntest::ExpectSoundSolid(*out);
  double v = 0;
  ASSERT_TRUE(kern::Volume(*out, 1e-10, v).ok());
  EXPECT_NEAR(v / volume, 1, 1e-6) << v << " against " << volume;
}

void ExpectTurnsBack(const kern::Outcome& refused, const kern::BodyPtr& out) {
  EXPECT_EQ(refused.error, kern::err::BadArgument);
  EXPECT_NE(refused.text.find("turn back"), std::string::npos) << refused.text;
  EXPECT_EQ(out, nullptr);
}

// Sections whose heights do not run one way along the skin fold its side
// back over itself: up to 5 and down to 2 the checker passes a body of the
// volume up to 2, and a side turning back through a narrower section is no
// sounder. Plain, ruled and drafted skins refuse them all.
TEST_F(SkinTest, SectionsTurningBackAlongTheSkinAreRefused) {
  struct Row {
    const char* name;
    std::vector<kern::BodyPtr> (*sections)();
  } const rows[] = {
      {"circles at 0, 5, 2", [] { return Bodies(Circle(0, 3), Circle(5, 3), Circle(2, 3)); }},
      {"ellipses at 0, 6, 3", [] { return Bodies(Ellipse(0, 3, 1.5), Ellipse(6, 3, 1.5), Ellipse(3, 3, 1.5)); }},
      {"radii 3, 1, 3 at 0, 4, 0.5", [] { return Bodies(Circle(0, 3), Circle(4, 1), Circle(0.5, 3)); }},
      {"first turning back", [] { return Bodies(Circle(3, 2), Circle(0, 2), Circle(5, 2)); }},
      {"down and up in the middle", [] { return Bodies(Circle(0, 2), Circle(4, 2), Circle(3, 2), Circle(6, 2)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<kern::BodyPtr> sections = row.sections();
    for (const bool ruled : {false, true}) {
      kern::SkinOptions options;
      options.ruled = ruled;
      kern::BodyPtr out;
      ExpectTurnsBack(kern::SkinWires(View(sections), options, out), out);
    }
    kern::BodyPtr out;
    ExpectTurnsBack(kern::DraftedSkinWires(View(sections), {}, out), out);
  }
}

// Random skins through circles and ellipses (seeded): heights running one
// way make the cylinder (or, ruled, the frustums) within 1e-6, one sound
// solid; heights that turn back anywhere are refused.
TEST_F(SkinTest, RandomSkinsAreSoundOrRefused) {
  std::mt19937 draws(20270248u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(draws); };
  for (int k = 0; k < 20; ++k) {
    const int count = 2 + static_cast<int>(draws() % 3);
    const bool turns = count > 2 && draws() % 2 == 0, ruled = draws() % 2 == 0, ellipse = draws() % 3 == 0;
    std::vector<double> z{0};
    for (int i = 1; i < count; ++i) z.push_back(z.back() + uniform(1, 4));
    if (turns) {
      const std::size_t at = 1 + draws() % static_cast<unsigned>(count - 1);
      z[at] = z[at - 1] - uniform(0.5, 3);
    }
    const double b = uniform(1, 3), a = ellipse ? b * uniform(1.2, 2.5) : b;
    std::vector<double> radius;
    for (int i = 0; i < count; ++i) radius.push_back(ruled && !ellipse ? uniform(1, 3) : b);
    std::vector<kern::BodyPtr> sections;
    for (int i = 0; i < count; ++i)
      sections.push_back(ellipse ? Ellipse(z[static_cast<std::size_t>(i)], a, b)
                                 : Circle(z[static_cast<std::size_t>(i)], radius[static_cast<std::size_t>(i)]));
    SCOPED_TRACE(testing::Message() << "case " << k << ": " << count << " sections" << (turns ? ", turning" : "")
                                    << (ruled ? ", ruled" : "") << (ellipse ? ", ellipses" : ""));
    kern::SkinOptions options;
    options.ruled = ruled;
    kern::BodyPtr out;
    const kern::Outcome made = kern::SkinWires(View(sections), options, out);
    if (turns) {
      ExpectTurnsBack(made, out);
      continue;
    }
    double volume = 0;
    for (std::size_t i = 0; i + 1 < z.size(); ++i) {
      const double h = z[i + 1] - z[i], r0 = radius[i], r1 = radius[i + 1];
      volume += ellipse ? kPi * a * b * h : kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
    }
    ExpectSoundSkin(made, out, volume);
  }
}

}  // namespace

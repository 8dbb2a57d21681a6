// Bevels whose two faces take distances of their own that change along the
// edge, and bevels whose chord keeps its width while the faces turn:
// volumes and areas against closed forms and integrals of their sections,
// the chord measured across the result, and the bodies checked whole.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"
#include "kernel_fixture.h"
#include "sound_solid.h"

namespace {

using kerntest::ExpectSoundSolid;

constexpr double kVariableChamferPi = std::numbers::pi;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double VariableChamferNorm(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Unit(V3 a) { return (1 / VariableChamferNorm(a)) * a; }

double VariableChamferVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-10, v).ok());
  return v;
}

double AreaOf(const kern::Body& body) {
  double a = -1;
  EXPECT_TRUE(kern::Area(body, 1e-10, a).ok());
  return a;
}

kern::Ref EdgeThrough(kern::Body& body, const kern::Pt& middle) {
  const std::vector<kern::Ref> found = kerntest::EdgesAt(body, {middle});
  return found.empty() ? kern::Ref{} : found.front();
}

bool HasVertexAt(kern::Body& body, const kern::Pt& at) {
  for (const kern::Ref& vertex : kern::Vertices(body)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok() && std::hypot(p.x - at.x, p.y - at.y, p.z - at.z) < 1e-7) return true;
  }
  return false;
}

// Gauss-Legendre nodes and weights on 0..1 (16 points), for the integrals
// of the sections below.
struct Gauss {
  std::vector<double> t, w;
  Gauss() {
    const int n = 16;
    for (int i = 1; i <= n; ++i) {
      double x = std::cos(kVariableChamferPi * (i - 0.25) / (n + 0.5));
      for (int k = 0; k < 100; ++k) {
        double p0 = 1, p1 = x;
        for (int j = 2; j <= n; ++j) {
          const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
          p0 = p1, p1 = p2;
        }
        const double dp = n * (x * p1 - p0) / (x * x - 1);
        const double dx = p1 / dp;
        x -= dx;
        if (std::fabs(dx) < 1e-16) break;
      }
      double p0 = 1, p1 = x;
      for (int j = 2; j <= n; ++j) {
        const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
        p0 = p1, p1 = p2;
      }
      const double dp = n * (x * p1 - p0) / (x * x - 1);
      t.push_back((1 - x) / 2);
      w.push_back(1 / ((1 - x * x) * dp * dp));
    }
  }
  // The integral over from..to in pieces, each by the nodes.
  template <class F>
  double Integrate(double from, double to, int pieces, F f) const {
    double sum = 0;
    for (int p = 0; p < pieces; ++p) {
      const double a = from + (to - from) * p / pieces, b = from + (to - from) * (p + 1) / pieces;
      for (size_t i = 0; i < t.size(); ++i) sum += w[i] * (b - a) * f(a + (b - a) * t[i]);
    }
    return sum;
  }
};

const Gauss& Nodes() {
  static const Gauss gauss;
  return gauss;
}

// A straight bevel between faces at right angles: legs a on one face and b
// on the other, each running straight from its start to its end over the
// length. The triangles take a b / 2 each; the bevel is the ruled patch
// between the two contact lines.
struct RightAngleRun {
  double a0, a1, b0, b1;
  double Removed(double length) const {
    return length / 2 * (a0 * b0 + (a0 * (b1 - b0) + b0 * (a1 - a0)) / 2 + (a1 - a0) * (b1 - b0) / 3);
  }
  // The block 10 on a side loses the strips under the contacts and the end
  // triangles, and gains the ruled patch.
  double BlockArea() const {
    const double length = 10;
    const auto patch = [&](double u) {
      return Nodes().Integrate(0, 1, 4, [&](double t) {
        // (along, on face a, on face b) of the point u of the way across.
        const double a = a0 + (a1 - a0) * t, b = b0 + (b1 - b0) * t;
        const V3 du{-a, b, 0}, dt{(a1 - a0) * (1 - u), (b1 - b0) * u, length};
        return VariableChamferNorm(Cross(du, dt));
      });
    };
    const double ruled = Nodes().Integrate(0, 1, 4, patch);
    return 600 - length * (a0 + a1) / 2 - length * (b0 + b1) / 2 - (a0 * b0 + a1 * b1) / 2 + ruled;
  }
};

kern::BodyPtr VariableChamferCube() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  return block;
}

// The vertical edge of the cube at x = y = 10 bevelled with legs running
// from their start to their end values on each side: exact ruled faces
// (planes where the four contacts lie flat) whose volume and area are
// those of the triangles' closed forms, with the legs where the sides put
// them (left: the face using the edge in its own direction).
TEST(VariableBevels, StraightEdgesTakeTheRuledFacesBetweenTheirTriangles) {
  struct Row {
    const char* name;
    double ls, le, rs, re;
  } const rows[] = {
      {"equal_sides_growing", 1, 2, 1, 2},
      {"two_constant_sides", 1, 1, 2, 2},
      {"crossing_sides", 0.5, 2, 1.5, 0.8},
      {"one_side_shrinking", 3, 0.25, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr block = VariableChamferCube();
    const kern::Ref edge = EdgeThrough(*block, {10, 10, 5});
    kern::Pt start, end;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, start).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, end).ok());
    kern::BodyPtr out;
    const kern::Outcome made =
        kern::VariableBevels(*block, {{edge, {{0, row.ls, row.rs}, {1, row.le, row.re}}}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    ExpectSoundSolid(*out);
    const RightAngleRun run{row.ls, row.le, row.rs, row.re};
    EXPECT_NEAR(VariableChamferVolumeOf(*out), 1000 - run.Removed(10), 1e-9);
    EXPECT_NEAR(AreaOf(*out), run.BlockArea(), 1e-8);
    // Running up, the edge has the face x = 10 on its left (seen from
    // outside); running down, the face y = 10.
    const bool up = end.z > start.z;
    const auto onLeft = [&](const kern::Pt& at, double leg) {
      return up ? kern::Pt{10, 10 - leg, at.z} : kern::Pt{10 - leg, 10, at.z};
    };
    const auto onRight = [&](const kern::Pt& at, double leg) {
      return up ? kern::Pt{10 - leg, 10, at.z} : kern::Pt{10, 10 - leg, at.z};
    };
    EXPECT_TRUE(HasVertexAt(*out, onLeft(start, row.ls)));
    EXPECT_TRUE(HasVertexAt(*out, onLeft(end, row.le)));
    EXPECT_TRUE(HasVertexAt(*out, onRight(start, row.rs)));
    EXPECT_TRUE(HasVertexAt(*out, onRight(end, row.re)));
  }
}

// Edges of the cube at random, each bevelled with legs drawn at random for
// both ends of both sides: each takes its ruled triangles' closed form.
TEST(VariableBevels, RandomStraightBevelsTakeTheirTriangles) {
  std::mt19937 draws(20270102u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(draws); };
  const kern::Pt middles[] = {{5, 0, 0}, {5, 10, 0}, {5, 0, 10}, {5, 10, 10}, {0, 5, 0}, {10, 5, 0},
                              {0, 5, 10}, {10, 5, 10}, {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {10, 10, 5}};
  for (int k = 0; k < 10; ++k) {
    const kern::Pt middle = middles[std::uniform_int_distribution<int>(0, 11)(draws)];
    const RightAngleRun run{uniform(0.2, 3), uniform(0.2, 3), uniform(0.2, 3), uniform(0.2, 3)};
    SCOPED_TRACE(testing::Message() << middle.x << "," << middle.y << "," << middle.z << " legs " << run.a0 << " "
                                    << run.a1 << " " << run.b0 << " " << run.b1);
    kern::BodyPtr block = VariableChamferCube(), out;
    const kern::Outcome made = kern::VariableBevels(
        *block, {{EdgeThrough(*block, middle), {{0, run.a0, run.b0}, {1, run.a1, run.b1}}}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    ExpectSoundSolid(*out);
    EXPECT_NEAR(VariableChamferVolumeOf(*out), 1000 - run.Removed(10), 1e-9);
  }
}

// Two edges of the cube bevelled in one call: apart, each takes its own
// volume; meeting at a corner, their regions are taken together (the body
// keeps no sliver of either).
TEST(VariableBevels, SeveralEdgesAreTakenTogether) {
  kern::BodyPtr block = VariableChamferCube();
  const RightAngleRun first{1, 2, 1.5, 0.5}, second{0.5, 0.5, 2, 1};
  kern::BodyPtr out;
  ASSERT_TRUE(kern::VariableBevels(*block,
                                   {{EdgeThrough(*block, {10, 10, 5}), {{0, 1, 1.5}, {1, 2, 0.5}}},
                                    {EdgeThrough(*block, {0, 0, 5}), {{0, 0.5, 2}, {1, 0.5, 1}}}},
                                   out)
                  .ok());
  ExpectSoundSolid(*out);
  EXPECT_NEAR(VariableChamferVolumeOf(*out), 1000 - first.Removed(10) - second.Removed(10), 1e-9);

  // At the corner (10, 10, 10) both take the points within either triangle:
  // the union is at least the larger and less than the sum of the two.
  const kern::Outcome met = kern::VariableBevels(
      *block,
      {{EdgeThrough(*block, {10, 10, 5}), {{0, 1, 1}, {1, 2, 2}}}, {EdgeThrough(*block, {5, 10, 10}), {{0, 1, 1.5}, {1, 1, 1.5}}}},
      out);
  ASSERT_TRUE(met.ok()) << met.text;
  ExpectSoundSolid(*out);
  const double removed = 1000 - VariableChamferVolumeOf(*out);
  const double one = RightAngleRun{1, 2, 1, 2}.Removed(10), other = RightAngleRun{1, 1, 1.5, 1.5}.Removed(10);
  EXPECT_GT(removed, std::max(one, other) + 1e-3);
  EXPECT_LT(removed, one + other - 1e-3);
}

// A bevel whose edge ends at an earlier bevel leaning across its end runs
// on to meet it: bevelled after the vertical edge's (legs 0.5 and 1.5 at
// the bottom, 1.2 and 0.4 at the top), the top edge's leaves the body the
// two make together.
TEST(VariableBevels, ABevelMeetsAnEarlierOneLeaningAcrossItsEnd) {
  kern::BodyPtr block = VariableChamferCube();
  const std::vector<kern::BevelAt> vertical{{0, 0.5, 1.5}, {1, 1.2, 0.4}}, top{{0, 0.6, 0.6}, {1, 0.6, 0.6}};
  kern::BodyPtr together, first, second;
  ASSERT_TRUE(kern::VariableBevels(*block, {{EdgeThrough(*block, {10, 10, 5}), vertical}, {EdgeThrough(*block, {5, 10, 10}), top}},
                                   together)
                  .ok());
  ASSERT_TRUE(kern::VariableBevels(*block, {{EdgeThrough(*block, {10, 10, 5}), vertical}}, first).ok());
  const kern::Ref shortened = EdgeThrough(*first, [&] {
    // The top edge now ends where the first bevel's face meets it.
    for (const kern::Ref& e : kern::Edges(*first)) {
      kern::Pt a, b;
      if (kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 1, b).ok() && std::fabs(a.y - 10) + std::fabs(b.y - 10) < 1e-9 &&
          std::fabs(a.z - 10) + std::fabs(b.z - 10) < 1e-9 && std::fabs(a.x - b.x) > 5)
        return kern::Pt{(a.x + b.x) / 2, 10, 10};
    }
    return kern::Pt{};
  }());
  const kern::Outcome made = kern::VariableBevels(*first, {{shortened, top}}, second);
  ASSERT_TRUE(made.ok()) << made.text;
  ExpectSoundSolid(*second);
  EXPECT_NEAR(VariableChamferVolumeOf(*second), VariableChamferVolumeOf(*together), 1e-8);
}

// The half cylinder (radius 5, y >= 0, top at z = 10) bevelled round its
// top arc: its faces run straight away from the arc, so that the triangle
// of legs a on the top and b down the side takes a b / 2 (5 - a / 3) per
// radian; legs running straight along the arc are lofted to within 1e-6
// of that, and alike on both faces (the triangle swept round the arc,
// scaled by the law) too: fitted at the library's 1e-4 that sweep took
// 6.9e-6 too little.
TEST(VariableBevels, CurvedEdgesLoftTheirTrianglesBetweenTheirDistances) {
  kern::BodyPtr half;
  {
    kern::BodyPtr cylinder, cut;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 1, 5, nullptr, cylinder).ok());
    ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, -1}, kern::Pt{10, 0, 11}, cut).ok());
    ASSERT_TRUE(kern::Subtract(*cut, *cylinder).ok());
    half = std::move(cylinder);
  }
  const double before = VariableChamferVolumeOf(*half);
  ASSERT_NEAR(before, 125 * kVariableChamferPi, 1e-8);
  const kern::Ref arc = EdgeThrough(*half, {0, 5, 10});
  const auto removed = [](double a0, double a1, double b0, double b1) {
    return kVariableChamferPi * Nodes().Integrate(0, 1, 8, [&](double u) {
      const double a = a0 + (a1 - a0) * u, b = b0 + (b1 - b0) * u;
      return a * b / 2 * (5 - a / 3);
    });
  };
  // Which face is the arc's left: a constant bevel of unlike legs tells.
  kern::BodyPtr probe;
  ASSERT_TRUE(kern::Chamfer(*half, {{arc, 1, 2}}, probe).ok());
  const double probed = before - VariableChamferVolumeOf(*probe);
  const bool topIsLeft = std::fabs(probed - removed(1, 1, 2, 2)) < std::fabs(probed - removed(2, 2, 1, 1));
  ASSERT_NEAR(probed, topIsLeft ? removed(1, 1, 2, 2) : removed(2, 2, 1, 1), 1e-8);

  struct Row {
    const char* name;
    double ls, le, rs, re;
  } const rows[] = {{"crossing_sides", 0.5, 1.5, 1.2, 0.4},
                    {"one_side_constant", 1, 1, 0.5, 1.5},
                    {"both_sides_alike", 0.5, 1.5, 0.5, 1.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome made = kern::VariableBevels(*half, {{arc, {{0, row.ls, row.rs}, {1, row.le, row.re}}}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    ExpectSoundSolid(*out);
    const double expected =
        topIsLeft ? removed(row.ls, row.le, row.rs, row.re) : removed(row.rs, row.re, row.ls, row.le);
    EXPECT_NEAR((before - VariableChamferVolumeOf(*out)) / expected, 1, 1e-6);
  }
}

// The cylinder of radius 5 cut by the plane z = 6 + x tan 25 degrees: round
// the elliptical rim the plane and the side meet at angles from 65 to 115
// degrees, so that a bevel whose chord between its contacts stays 1 wide
// takes distances that change along the rim. Its volume is the integral of
// its sections over the rim, each measured on the faces in the plane
// across the rim and weighed by the rim's bend; the chord is measured on
// the result in planes across the rim.
struct SlantedRim {
  static constexpr double kRadius = 5, kHeight = 6;
  const double slope = std::tan(25 * kVariableChamferPi / 180);

  V3 Point(double t) const { return {kRadius * std::cos(t), kRadius * std::sin(t), kHeight + slope * kRadius * std::cos(t)}; }
  V3 Speed(double t) const { return {-kRadius * std::sin(t), kRadius * std::cos(t), -slope * kRadius * std::sin(t)}; }
  V3 Accel(double t) const { return {-kRadius * std::cos(t), -kRadius * std::sin(t), -slope * kRadius * std::cos(t)}; }

  // The section across the rim at t that a bevel of equal legs (on the
  // plane and on the side) whose chord is w takes: the triangle and the
  // sliver of the side bulging past the chord; its area, its centroid less
  // the corner, and the chord's ends.
  struct Section {
    double area = 0;
    V3 centroid, onTop, onSide;
  };
  Section At(double t, double w) const {
    const V3 c = Point(t), tangent = Unit(Speed(t));
    const V3 topNormal = Unit({-slope, 0, 1});
    V3 intoTop = Unit(Cross(tangent, topNormal));
    if (Dot(intoTop, {-c.x, -c.y, 0}) < 0) intoTop = -1 * intoTop;
    V3 intoSide = Unit(Cross(tangent, {c.x, c.y, 0}));
    if (intoSide.z > 0) intoSide = -1 * intoSide;
    const V3 e2 = Cross(tangent, intoSide);  // intoSide and e2 span the plane across the rim
    // The side's point in that plane at the chord d from the corner, found
    // by Newton's steps on its angle from intoSide.
    double phi = 0;
    const auto onSide = [&](double d) {
      for (int j = 0; j < 60; ++j) {
        const V3 dir = std::cos(phi) * intoSide + std::sin(phi) * e2, ddir = -std::sin(phi) * intoSide + std::cos(phi) * e2;
        const V3 p = c + d * dir;
        const double step = (p.x * p.x + p.y * p.y - kRadius * kRadius) / (2 * d * (p.x * ddir.x + p.y * ddir.y));
        phi -= step;
        if (std::fabs(step) < 1e-15) break;
      }
      return c + d * (std::cos(phi) * intoSide + std::sin(phi) * e2);
    };
    Section cut;
    double d = w / std::sqrt(2.0);
    for (int k = 0; k < 60; ++k) {
      phi = 0;
      cut.onSide = onSide(d);
      cut.onTop = c + d * intoTop;
      const double chord = VariableChamferNorm(cut.onTop - cut.onSide);
      if (std::fabs(chord - w) < 1e-15) break;
      d *= w / chord;
    }
    // The outline corner, down the side to the contact, across to the top:
    // its area and first moment in the plane (shoelace).
    std::vector<V3> outline{c};
    phi = 0;
    const int n = 200;
    for (int i = 1; i <= n; ++i) outline.push_back(onSide(d * i / n));
    outline.push_back(cut.onTop);
    double area = 0, mx = 0, my = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
      const V3 p = outline[i] - c, q = outline[(i + 1) % outline.size()] - c;
      const double px = Dot(p, intoSide), py = Dot(p, e2), qx = Dot(q, intoSide), qy = Dot(q, e2);
      const double cross = px * qy - qx * py;
      area += cross / 2, mx += (px + qx) * cross / 6, my += (py + qy) * cross / 6;
    }
    cut.area = std::fabs(area);
    cut.centroid = (mx / area) * intoSide + (my / area) * e2;
    return cut;
  }

  double Removed(double w) const {
    return Nodes().Integrate(0, 2 * kVariableChamferPi, 24, [&](double t) {
      const V3 v = Speed(t), a = Accel(t);
      const double speed = VariableChamferNorm(v);
      const V3 bend = (1 / (speed * speed)) * (a - (Dot(a, v) / (speed * speed)) * v);  // curvature times normal
      const Section cut = At(t, w);
      return cut.area * (1 - Dot(bend, cut.centroid)) * speed;
    });
  }

  kern::BodyPtr Body() const {
    kern::BodyPtr cylinder, above;
    EXPECT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 20}, kRadius, 1, kRadius, nullptr, cylinder).ok());
    const double low = kHeight - 10 * slope, high = kHeight + 10 * slope;
    EXPECT_TRUE(kern::Slab({{-10, -10, low}, {10, -10, high}, {10, -10, 30}, {-10, -10, 30}}, {0, 1, 0}, 20, 0, above)
                    .ok());
    EXPECT_TRUE(kern::Subtract(*above, *cylinder).ok());
    return cylinder;
  }
};

// The length of the section of the body's faces that are neither the top
// plane nor the side, in the plane across the rim at t, within a disc about
// the rim's point.
double ChordAcross(kern::Body& body, const SlantedRim& rim, double t) {
  const V3 c = rim.Point(t), n = Unit(rim.Speed(t));
  const gp_Pln plane(gp_Pnt(c.x, c.y, c.z), gp_Dir(n.x, n.y, n.z));
  const TopoDS_Face disc = BRepBuilderAPI_MakeFace(plane, -3, 3, -3, 3).Face();
  double length = 0;
  for (TopExp_Explorer faces(kern::detail::Data(body).shape, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face& face = TopoDS::Face(faces.Current());
    BRepAdaptor_Surface surface(face);
    if (surface.GetType() == GeomAbs_Plane || surface.GetType() == GeomAbs_Cylinder) continue;
    BRepAlgoAPI_Section section(face, disc);
    for (TopExp_Explorer edges(section.Shape(), TopAbs_EDGE); edges.More(); edges.Next())
      length += GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(TopoDS::Edge(edges.Current())));
  }
  return length;
}

TEST(ConstantChordBevel, KeepsItsChordWhereTheFacesTurn) {
  const SlantedRim rim;
  kern::BodyPtr body = rim.Body();
  const double before = VariableChamferVolumeOf(*body);
  ASSERT_NEAR(before, 25 * kVariableChamferPi * SlantedRim::kHeight, 1e-8);
  const kern::Ref edge = [&] {
    for (const kern::Ref& e : kern::Edges(*body)) {
      kern::Pt p;
      if (kern::EdgePointAt(e, 0.5, p).ok() && p.z > 1 && std::fabs(std::hypot(p.x, p.y) - 5) < 1e-7 &&
          std::fabs(p.z - SlantedRim::kHeight - rim.slope * p.x) < 1e-7)
        return e;
    }
    return kern::Ref{};
  }();
  ASSERT_FALSE(edge.IsNull());
  struct Row {
    const char* name;
    double width;
  } const rows[] = {{"narrow", 0.4}, {"wide", 1.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome made = kern::ConstantChordBevel(*body, {edge}, row.width, out);
    ASSERT_TRUE(made.ok()) << made.text;
    ExpectSoundSolid(*out);
    EXPECT_NEAR((before - VariableChamferVolumeOf(*out)) / rim.Removed(row.width), 1, 1e-6);
    for (const double t : {0.3, 1.1, 2.0, 2.9, 3.7, 4.4, 5.3, 6.1})
      EXPECT_NEAR(ChordAcross(*out, rim, t), row.width, 1e-6 * row.width) << "at " << t;
  }
  kern::BodyPtr out;
  EXPECT_EQ(kern::ConstantChordBevel(*body, {edge}, 0, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::ConstantChordBevel(*body, {edge}, -1, out).error, kern::err::BadArgument);
}

// The block 10 by 8 by 4 with its upright edge at x = 10, y = 8 rounded to
// radius r: along the top the edge at y = 8, the arc and the edge at x = 10
// run on into one another tangent. Each is bevelled with equal legs that
// run straight along it (on the arc with its angle), meeting at the joints
// with the same legs: the line's triangles take a^2 / 2 each, the arc's
// a^2 / 2 (r - a / 3) per radian.
struct RoundedCornerChain {
  double r;
  double far1, joint1, joint2, far2;  // legs: far end of the edge at y = 8, its joint, the other joint, the far end
  double Volume() const {
    const auto line = [](double length, double a0, double a1) {
      return length / 2 * (a0 * a0 + a0 * (a1 - a0) + (a1 - a0) * (a1 - a0) / 3);
    };
    const double arc = kVariableChamferPi / 2 * Nodes().Integrate(0, 1, 8, [&](double u) {
      const double a = joint1 + (joint2 - joint1) * u;
      return a * a / 2 * (r - a / 3);
    });
    return 320 - 4 * r * r * (1 - kVariableChamferPi / 4) - line(10 - r, far1, joint1) - line(8 - r, far2, joint2) - arc;
  }
};

// Every face of the body has an area.
void ExpectNoFaceWithoutArea(kern::Body& body) {
  for (const kern::Ref& face : kern::Faces(body)) {
    double area = 0;
    ASSERT_TRUE(kern::Area(face, 1e-8, area).ok());
    EXPECT_GT(area, 1e-6) << "a face of no area";
  }
}

void ExpectChainBevelled(const RoundedCornerChain& chain) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 8, 4}, block).ok());
  kern::BodyPtr rounded;
  ASSERT_TRUE(kern::Fillet(*block, {{EdgeThrough(*block, {10, 8, 2}), chain.r, chain.r}}, rounded).ok());
  const double r = chain.r, c = std::sqrt(0.5);
  const kern::Pt joint1{10 - r, 8, 4}, joint2{10, 8 - r, 4};
  const kern::Ref first = EdgeThrough(*rounded, {(10 - r) / 2, 8, 4});
  const kern::Ref arc = EdgeThrough(*rounded, {10 - r + r * c, 8 - r + r * c, 4});
  const kern::Ref second = EdgeThrough(*rounded, {10, (8 - r) / 2, 4});
  ASSERT_FALSE(first.IsNull() || arc.IsNull() || second.IsNull());
  // The law from one end to the other, the end at the point taking `at`.
  const auto law = [](const kern::Ref& edge, const kern::Pt& point, double at, double other) {
    kern::Pt start;
    EXPECT_TRUE(kern::EdgePointAt(edge, 0, start).ok());
    const bool fromPoint = kerntest::NearlyAt(start, point);
    const double s = fromPoint ? at : other, e = fromPoint ? other : at;
    return std::vector<kern::BevelAt>{{0, s, s}, {1, e, e}};
  };
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevels(*rounded,
                                                  {{first, law(first, joint1, chain.joint1, chain.far1)},
                                                   {arc, law(arc, joint1, chain.joint1, chain.joint2)},
                                                   {second, law(second, joint2, chain.joint2, chain.far2)}},
                                                  out);
  ASSERT_TRUE(made.ok()) << made.text;
  ExpectSoundSolid(*out);
  ExpectNoFaceWithoutArea(*out);
  EXPECT_NEAR(VariableChamferVolumeOf(*out) / chain.Volume(), 1, 1e-6);
}

// Legs 0.8 at both joints: the straight edges' bevels no longer run on past
// the joints across the arc's cylinder, which left a face of no area there.
TEST(VariableBevels, ALineArcLineChainLeavesNoFaceWithoutArea) {
  const RoundedCornerChain rows[] = {{2, 0.8, 0.8, 0.8, 0.8}, {3, 0.3, 0.8, 0.8, 0.5}, {2.5, 1.2, 0.8, 0.6, 0.6}};
  for (const RoundedCornerChain& row : rows) {
    SCOPED_TRACE(testing::Message() << "radius " << row.r << " legs " << row.far1 << " " << row.joint1 << " "
                                    << row.joint2 << " " << row.far2);
    ExpectChainBevelled(row);
  }
}

TEST(VariableBevels, RandomLineArcLineChainsAreSound) {
  std::mt19937 draws(20270249u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(draws); };
  for (int k = 0; k < 20; ++k) {
    const RoundedCornerChain chain{uniform(1.6, 3.5), uniform(0.2, 1.4), uniform(0.2, 1.4), uniform(0.2, 1.4),
                                   uniform(0.2, 1.4)};
    SCOPED_TRACE(testing::Message() << "case " << k << ": radius " << chain.r << " legs " << chain.far1 << " "
                                    << chain.joint1 << " " << chain.joint2 << " " << chain.far2);
    ExpectChainBevelled(chain);
  }
}

}  // namespace

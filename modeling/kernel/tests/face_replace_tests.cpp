// A face taking the surface of another face: a block's top, a cylinder's side
// with its seam, a sphere's cap with its pole and a torus closed both ways
// round. Volumes and sampled
// distances against their closed forms, the result checked and read back,
// ids carried, and the body left alone on every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Imprint.h"
#include "kernel/FaceQueries.h"
#include "kernel/FaceReplace.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "kernel/Sweeps.h"
#include "kernel/Transform.h"
#include "kernel/WireRevolve.h"
#include "kernel/Isolines.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"
#include "closed_forms.h"
#include "kernel_fixture.h"

namespace {

using kerntest::Inner;
using kerntest::OffCone;
using kerntest::OffCylinder;
using kerntest::OffSphere;
using kerntest::OffTorus;

double FaceReplaceVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-7, v).ok());
  return v;
}

// The face whose normal at its middle scores highest.
kern::Ref FaceBy(kern::Body& body, const std::function<double(const kern::Pt&)>& score) {
  kern::Ref best;
  double top = -1e300;
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::ParamBox box;
    kern::Pt point, normal;
    if (!kern::FaceParamBox(face, box).ok()) continue;
    if (!kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, point, normal).ok())
      continue;
    if (score(normal) > top) {
      top = score(normal);
      best = face;
    }
  }
  return best;
}

double Up(const kern::Pt& n) { return n.z; }

// The top of a 10 mm cube at the origin.
struct FaceReplaceCube {
  kern::BodyPtr body;
  kern::Ref top;
  FaceReplaceCube() {
    EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
    kerntest::NumberItems(*body, 1, 101);
    top = FaceBy(*body, Up);
  }
};

// Bodies giving the target surfaces; each keeps its body alive.
struct Target {
  kern::BodyPtr body;
  kern::Ref face;
};

Target BlockTop(double height) {
  Target t;
  EXPECT_TRUE(kern::Block({20, 0, height - 5}, {30, 10, height}, t.body).ok());
  t.face = FaceBy(*t.body, Up);
  return t;
}

// The plane z = 10 + slope x.
Target SlantedPlane(double slope) {
  Target t;
  EXPECT_TRUE(kern::Block({-50, -50, -10}, {50, 50, 0}, t.body).ok());
  const double angle = -std::atan(slope);
  kern::Xform turn;
  turn.m = {{{std::cos(angle), 0, std::sin(angle)}, {0, 1, 0}, {-std::sin(angle), 0, std::cos(angle)}}};
  turn.t = {0, 0, 10};
  EXPECT_TRUE(kern::Transform(*t.body, turn).ok());
  t.face = FaceBy(*t.body, Up);
  return t;
}

// The side of a cylinder along x through (0, 5, height).
Target CylinderAlongX(double radius, double height) {
  Target t;
  EXPECT_TRUE(kern::CylinderCone({-20, 5, height}, {30, 5, height}, radius, 1, radius, nullptr, t.body).ok());
  t.face = FaceBy(*t.body, [](const kern::Pt& n) { return -std::fabs(n.x); });
  return t;
}

Target SphereAt(kern::Pt centre, double radius) {
  Target t;
  EXPECT_TRUE(kern::Sphere(centre, radius, t.body).ok());
  t.face = kern::Faces(*t.body).at(0);
  return t;
}

// The volume under a surface z = height(x, y) over the cube's base, by the
// midpoint rule.
double UnderSurface(const std::function<double(double, double)>& height) {
  const int n = 400;
  const double h = 10.0 / n;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) sum += height((i + 0.5) * h, (j + 0.5) * h);
  return sum * h * h;
}

double UnderSphere(double radius) {
  return UnderSurface([=](double x, double y) {
    return std::sqrt(radius * radius - (x - 5) * (x - 5) - (y - 5) * (y - 5));
  });
}

// A torus of radii 15 and 8 about the line x = 5, z = -10 along y, its tube
// at its top passing through the cube at (5, 5, 5).
Target TorusAlongY() {
  Target t;
  EXPECT_TRUE(kern::Torus({0, 0, 0}, 15, 8, t.body).ok());
  kern::Xform turn;
  turn.m = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
  turn.t = {5, 5, -10};
  EXPECT_TRUE(kern::Transform(*t.body, turn).ok());
  t.face = kern::Faces(*t.body).at(0);
  return t;
}

double UnderTorusAlongY() {
  return UnderSurface([](double x, double y) {
    const double rho = 15 + std::sqrt(64 - (y - 5) * (y - 5));
    return -10 + std::sqrt(rho * rho - (x - 5) * (x - 5));
  });
}

// The sheet the half ellipse of radius 7 across and 20 along the z axis,
// centred at (0, 0, 5), sweeps about that axis: a spheroid whose surface is
// turned about its axis but is no sphere's.
Target Spheroid() {
  Target t;
  kern::BodyPtr arc;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 5}, {0, 1, 0}, {0, 0, 20}, 0.35, 0, M_PI, arc).ok());
  EXPECT_TRUE(kern::RevolveWireSheet(*arc, {0, 0, 0}, {0, 0, 1}, 2 * M_PI, t.body).ok());
  t.face = kern::Faces(*t.body).at(0);
  return t;
}

// The side of an upright cylinder from z = -20 to 30 on the ellipse of radii
// 7 along x and 6 along y about the z axis: a surface closed round whose
// seam cannot be turned to another place.
Target EllipticCylinder() {
  Target t;
  kern::BodyPtr rim, disc;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, -20}, {0, 0, 1}, {7, 0, 0}, 6.0 / 7, 0, 0, rim).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).at(0), {0, 0, 50}, 0, t.body).ok());
  t.face = FaceBy(*t.body, [](const kern::Pt& n) { return -std::fabs(n.z); });
  return t;
}

double OffEllipticCylinder(const kern::Pt& p) {
  const double f = p.x * p.x / 49 + p.y * p.y / 36 - 1;
  return std::fabs(f) / std::hypot(2 * p.x / 49, 2 * p.y / 36);
}

// The distance to that spheroid, to first order.
double OffSpheroid(const kern::Pt& p) {
  const double rho = std::hypot(p.x, p.y), z = p.z - 5;
  const double f = rho * rho / 49 + z * z / 400 - 1;
  return std::fabs(f) / std::hypot(2 * rho / 49, 2 * z / 400);
}

class FaceReplacement : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

TEST_F(FaceReplacement, TheTopTakesTheTargetSurface) {
  struct Case {
    const char* name;
    std::function<Target()> target;
    double volume;
    double tolerance;
  };
  const double r = 12;
  const Case cases[] = {
      {"parallel plane above", [] { return BlockTop(15); }, 1500, 1e-6},
      {"parallel plane below", [] { return BlockTop(4); }, 400, 1e-6},
      {"slanted plane", [] { return SlantedPlane(0.2); }, 1100, 1e-6},
      {"cylinder", [=] { return CylinderAlongX(r, 0); },
       10 * (5 * std::sqrt(r * r - 25) + r * r * std::asin(5 / r)), 1e-3},
      {"sphere", [=] { return SphereAt({5, 5, 0}, r); }, UnderSphere(r), 1e-2},
      {"torus", TorusAlongY, UnderTorusAlongY(), 1e-2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceReplaceCube cube;
    const Target target = c.target();
    ASSERT_FALSE(target.face.IsNull());
    const std::vector<int> faces = kerntest::FaceIds(*cube.body), edges = kerntest::EdgeIds(*cube.body);
    kern::BodyPtr result;
    const kern::Outcome outcome = kern::ReplaceFace(*cube.body, cube.top, target.face, result);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(result);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*result, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_NEAR(FaceReplaceVolumeOf(*result), c.volume, c.tolerance);
    EXPECT_EQ(kerntest::FaceIds(*result), faces);
    EXPECT_EQ(kerntest::EdgeIds(*result), edges);
    EXPECT_NEAR(FaceReplaceVolumeOf(*cube.body), 1000, 1e-6);
  }
}

TEST_F(FaceReplacement, RefusalsLeaveTheBlock) {
  struct Case {
    const char* name;
    std::function<Target()> target;
    std::string text;
  };
  const Case cases[] = {
      {"plane under the bottom", [] { return BlockTop(-5); },
       "The new surface lies past the far end of an edge that leaves the face."},
      {"cylinder clear of the sides", [] { return CylinderAlongX(3, 20); },
       "A neighbouring face does not meet the new surface."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceReplaceCube cube;
    const Target target = c.target();
    kern::BodyPtr result;
    const kern::Outcome outcome = kern::ReplaceFace(*cube.body, cube.top, target.face, result);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_FALSE(result);
    EXPECT_NEAR(FaceReplaceVolumeOf(*cube.body), 1000, 1e-6);
  }
  FaceReplaceCube cube;
  kern::BodyPtr result;
  EXPECT_FALSE(kern::ReplaceFace(*cube.body, cube.top, cube.top, result).ok());
}


double Sideways(const kern::Pt& n) { return -std::fabs(n.z); }

// A cylinder of radius 5 from z = 0 to 10 on the z axis (a cone to the top
// radius when that differs); `split` imprints a line across its top from the
// upper end of the seam, so that three of the side's edges meet there.
struct Drum {
  kern::BodyPtr body;
  kern::Ref side;
  explicit Drum(bool split = false, double topRadius = 5) {
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, topRadius, nullptr, body).ok());
    if (split) {
      kern::Pt seamTop{};
      for (const kern::Ref& edge : kern::Edges(*body)) {
        kern::Pt middle, tangent;
        if (kern::EdgePointAndTangent(edge, 0.5, middle, tangent).ok() && std::fabs(middle.z - 5) < 1e-6)
          seamTop = {middle.x, middle.y, 10};
      }
      kern::BodyPtr line, imprinted;
      std::vector<kern::Ref> lines;
      EXPECT_TRUE(kern::LineEdge(seamTop, {-seamTop.x, -seamTop.y, 10}, line).ok());
      EXPECT_TRUE(kern::ImprintWires(*body, {line.get()}, imprinted, lines).ok());
      EXPECT_EQ(lines.size(), 1u);
      body = std::move(imprinted);
      // The seam, the two halves of the rim and the line across the top.
      std::vector<std::size_t> meeting;
      for (const kern::Ref& vertex : kern::Vertices(*body)) {
        kern::Pt at;
        if (kern::VertexPosition(vertex, at).ok() && kerntest::NearlyAt(at, seamTop))
          meeting.push_back(kern::VertexEdges(vertex).size());
      }
      EXPECT_EQ(meeting, std::vector<std::size_t>{4});
    }
    kerntest::NumberItems(*body, 1, 101);
    side = FaceBy(*body, Sideways);
  }
};

// The part of a sphere of radius 10 at the origin above z = 4: its round
// face holds the north pole.
struct Cap {
  kern::BodyPtr body;
  kern::Ref round;
  Cap() {
    EXPECT_TRUE(kern::Sphere({0, 0, 0}, 10, body).ok());
    kern::BodyPtr below;
    EXPECT_TRUE(kern::Block({-20, -20, -20}, {20, 20, 4}, below).ok());
    EXPECT_TRUE(kern::Subtract(*below, *body).ok());
    kerntest::NumberItems(*body, 1, 101);
    round = FaceBy(*body, Up);
  }
};

// A cylinder (a cone to the top radius when that is given) along the axis
// through `at`, from 20 before it to 30 past it.
Target CylinderSide(kern::Pt axis, double radius, double topRadius = -1, kern::Pt at = {0, 0, 0}) {
  Target t;
  const kern::Pt base{at.x - 20 * axis.x, at.y - 20 * axis.y, at.z - 20 * axis.z},
      top{at.x + 30 * axis.x, at.y + 30 * axis.y, at.z + 30 * axis.z};
  EXPECT_TRUE(kern::CylinderCone(base, top, radius, 1, topRadius < 0 ? radius : topRadius, nullptr, t.body).ok());
  t.face = FaceBy(*t.body, [&](const kern::Pt& n) { return -std::fabs(Inner(n, axis)); });
  return t;
}

Target TorusAt(double major, double minor, kern::Pt centre = {0, 0, 5}) {
  Target t;
  EXPECT_TRUE(kern::Torus(centre, major, minor, t.body).ok());
  t.face = kern::Faces(*t.body).at(0);
  return t;
}

using FaceOfBody = std::function<std::pair<kern::BodyPtr, kern::Ref>()>;

// A whole torus of radii 10 and 3 about the z axis, its one face closed both
// ways round; with a blind hole of radius 1 from its top at x = 10 down to
// z = 1.
FaceOfBody Ring(bool drilled) {
  return [drilled] {
    kern::BodyPtr torus;
    EXPECT_TRUE(kern::Torus({0, 0, 0}, 10, 3, torus).ok());
    if (drilled) {
      kern::BodyPtr drill;
      EXPECT_TRUE(kern::CylinderCone({10, 0, 1}, {10, 0, 6}, 1, 1, 1, nullptr, drill).ok());
      EXPECT_TRUE(kern::Subtract(*drill, *torus).ok());
    }
    kerntest::NumberItems(*torus, 1, 101);
    const kern::Ref face = kerntest::FaceNear(*torus, {-13, 0, 0});
    return std::make_pair(std::move(torus), face);
  };
}

// The quarter of a torus of radii 10 and 3 about the z axis where x and y
// are positive: its tube is closed round but not along.
FaceOfBody Bend() {
  return [] {
    kern::BodyPtr torus, half;
    EXPECT_TRUE(kern::Torus({0, 0, 0}, 10, 3, torus).ok());
    EXPECT_TRUE(kern::Block({-20, -20, -5}, {0, 20, 5}, half).ok());
    EXPECT_TRUE(kern::Subtract(*half, *torus).ok());
    EXPECT_TRUE(kern::Block({-20, -20, -5}, {20, 0, 5}, half).ok());
    EXPECT_TRUE(kern::Subtract(*half, *torus).ok());
    kerntest::NumberItems(*torus, 1, 101);
    const kern::Ref face = kerntest::FaceNear(*torus, {9, 9, 0});
    return std::make_pair(std::move(torus), face);
  };
}

// A face of a body, the target giving its new surface, and what the result
// must hold: its volume, and the closed form a point of the new face lies on.
struct Replacement {
  const char* name;
  FaceOfBody face;
  std::function<Target()> target;
  double volume;
  std::function<double(const kern::Pt&)> off;
  kern::Pt onNew;  // a point of the new face
};

// Replaces the case's face and checks the result against its closed forms
// (the volume to the share given, and measured finely to 1e-7 when `fine`),
// the face ids carried (the edge ids too when `sameEdges`) and the body left
// as it was.
void ExpectReplaced(const Replacement& c, double share, bool fine, bool sameEdges) {
  SCOPED_TRACE(c.name);
  auto [body, face] = c.face();
  const double before = FaceReplaceVolumeOf(*body);
  const Target target = c.target();
  ASSERT_FALSE(target.face.IsNull());
  const std::vector<int> faces = kerntest::FaceIds(*body), edges = kerntest::EdgeIds(*body);
  kern::BodyPtr result;
  const kern::Outcome outcome = kern::ReplaceFace(*body, face, target.face, result);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  ASSERT_TRUE(result);
  kerntest::ExpectFollows(*result, c.volume, share, c.off, c.onNew);
  if (fine) {
    double volume = 0;
    EXPECT_TRUE(kern::Volume(*result, 1e-10, volume).ok());
    EXPECT_NEAR(volume, c.volume, 1e-7 * c.volume);
  }
  EXPECT_EQ(kerntest::FaceIds(*result), faces);
  if (sameEdges) {
    EXPECT_EQ(kerntest::EdgeIds(*result), edges);
  }
  EXPECT_NEAR(FaceReplaceVolumeOf(*body), before, 1e-9 * before);
}

TEST_F(FaceReplacement, SeamsPolesAndSharedCornersKeepTheirPlaces) {
  using Case = Replacement;
  const auto drum = [](bool split, double topRadius = 5) {
    return [split, topRadius] {
      Drum d(split, topRadius);
      return std::make_pair(std::move(d.body), d.side);
    };
  };
  const auto holed = [] {
    kern::BodyPtr plate, drill;
    EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, plate).ok());
    EXPECT_TRUE(kern::CylinderCone({0, 0, -5}, {0, 0, 15}, 3, 1, 3, nullptr, drill).ok());
    EXPECT_TRUE(kern::Subtract(*drill, *plate).ok());
    kerntest::NumberItems(*plate, 1, 101);
    const kern::Ref hole = kerntest::FaceNear(*plate, {0, 3, 5});
    return std::make_pair(std::move(plate), hole);
  };
  const auto cap = [] {
    Cap c;
    return std::make_pair(std::move(c.body), c.round);
  };
  // The hole's depth under a tube of radius 4 about the circle of radius 10,
  // over its disc, by the midpoint rule in rings.
  const auto drilledOut = [] {
    double sum = 0;
    const int n = 200;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double rr = (i + 0.5) / n, a = 2 * M_PI * (j + 0.5) / n;
        const double rho = std::hypot(10 + rr * std::cos(a), rr * std::sin(a));
        sum += (std::sqrt(16 - (rho - 10) * (rho - 10)) - 1) * rr * (1.0 / n) * (2 * M_PI / n);
      }
    return sum;
  };
  const double innerTorus =
      M_PI * (2080 - 250.0 / 3 - 24 * (5 * std::sqrt(39.0) + 64 * std::asin(5.0 / 8)));
  const double tilt = 10 * M_PI / 180;
  const kern::Pt z{0, 0, 1}, tilted{std::sin(tilt), 0, std::cos(tilt)};
  const auto frustum = [](double r0, double r1) { return M_PI * 10 * (r0 * r0 + r0 * r1 + r1 * r1) / 3; };
  const auto capVolume = [](double radius, double height) {
    return M_PI * height * height * (3 * radius - height) / 3;
  };
  const Case cases[] = {
      {"side onto a wider coaxial cylinder", drum(false), [=] { return CylinderSide(z, 7); }, M_PI * 49 * 10,
       OffCylinder({0, 0, 0}, z, 7), {0, 7, 5}},
      {"side onto a narrower coaxial cylinder", drum(false), [=] { return CylinderSide(z, 3); }, M_PI * 9 * 10,
       OffCylinder({0, 0, 0}, z, 3), {0, 3, 5}},
      {"side onto a tilted cylinder", drum(false), [=] { return CylinderSide(tilted, 5); },
       M_PI * 25 * 10 / std::cos(tilt), OffCylinder({0, 0, 0}, tilted, 5),
       {5 * std::tan(tilt), 5, 5}},
      {"side onto a coaxial cone", drum(false), [=] { return CylinderSide(z, 7, 5); }, frustum(6.2, 5.8),
       OffCone(6.2, -0.04), {0, 6, 5}},
      {"side onto a cone the other way up", drum(false), [=] { return CylinderSide({0, 0, -1}, 7, 5); },
       frustum(6.2, 6.6), OffCone(6.2, 0.04), {0, 6.4, 5}},
      {"cone's side onto a coaxial cylinder", drum(false, 3), [=] { return CylinderSide(z, 7); }, M_PI * 49 * 10,
       OffCylinder({0, 0, 0}, z, 7), {0, 7, 5}},
      {"side with three edges at the seam's end", drum(true), [=] { return CylinderSide(z, 7); }, M_PI * 49 * 10,
       OffCylinder({0, 0, 0}, z, 7), {0, 7, 5}},
      {"side onto a sphere round its middle", drum(false), [] { return SphereAt({0, 0, 5}, 8); },
       M_PI * (640 - 250.0 / 3), OffSphere({0, 0, 5}, 8), {0, 8, 5}},
      {"hole onto a wider coaxial cylinder", holed, [=] { return CylinderSide(z, 4); }, 4000 - M_PI * 16 * 10,
       OffCylinder({0, 0, 0}, z, 4), {0, 4, 5}},
      {"cap onto a larger sphere", cap, [] { return SphereAt({0, 0, 0}, 12); }, capVolume(12, 8),
       OffSphere({0, 0, 0}, 12), {0, 0, 12}},
      {"cap onto a lower sphere", cap, [] { return SphereAt({0, 0, -3}, 10); }, capVolume(10, 3),
       OffSphere({0, 0, -3}, 10), {0, 0, 7}},
      {"cap onto a cone, its pole onto the apex", cap, [] { return CylinderSide({0, 0, 1}, 20, 0); },
       M_PI * 10.4 * 10.4 * 26 / 3, OffCone(12, -0.4), {0, 5, 17.5}},
      {"cap onto a cone off its axis", cap, [] { return CylinderSide({0, 0, 1}, 20, 0, {1, 0, 0}); },
       M_PI * 10.4 * 10.4 * 26 / 3,
       [](const kern::Pt& p) { return OffCone(12, -0.4)({p.x - 1, p.y, p.z}); }, {1, 5, 17.5}},
      {"side onto the inside of a coaxial torus", drum(false), [] { return TorusAt(12, 8); }, innerTorus,
       OffTorus({0, 0, 5}, 12, 8), {0, 4, 5}},
      {"whole torus onto a fatter one", Ring(false), [] { return TorusAt(10, 4, {0, 0, 0}); },
       2 * M_PI * M_PI * 10 * 16, OffTorus({0, 0, 0}, 10, 4), {-14, 0, 0}},
      {"whole torus onto a raised wider one", Ring(false), [] { return TorusAt(12, 3, {0, 0, 2}); },
       2 * M_PI * M_PI * 12 * 9, OffTorus({0, 0, 2}, 12, 3), {-15, 0, 2}},
      {"hole onto the inside of a coaxial torus", holed, [] { return TorusAt(12, 8); }, 4000 - innerTorus,
       OffTorus({0, 0, 5}, 12, 8), {0, 4, 5}},
      {"bend onto a fatter torus", Bend(), [] { return TorusAt(10, 4, {0, 0, 0}); }, M_PI * M_PI * 80,
       OffTorus({0, 0, 0}, 10, 4), {10, 10, 0}},
      {"drilled torus onto a fatter one", Ring(true), [] { return TorusAt(10, 4, {0, 0, 0}); },
       2 * M_PI * M_PI * 10 * 16 - drilledOut(), OffTorus({0, 0, 0}, 10, 4), {-14, 0, 0}},
  };
  for (const Case& c : cases) ExpectReplaced(c, 1e-3, false, true);
}

TEST_F(FaceReplacement, SeamsAndPolesWithNoPlaceAreRefused) {
  struct Case {
    const char* name;
    FaceOfBody face;
    std::function<Target()> target;
    std::string text;
  };
  const FaceOfBody drum = [] {
    Drum d;
    return std::make_pair(std::move(d.body), d.side);
  };
  const FaceOfBody cap = [] {
    Cap c;
    return std::make_pair(std::move(c.body), c.round);
  };
  const std::string openText =
      "A face closed round by a seam needs a surface closed round as well: on this one the body would be left open.";
  const std::string poleText =
      "A face with a pole needs a surface whose pole or apex can close it (a sphere's, a cone's, or one turned "
      "about an axis its curve meets): on this one the body would be left open.";
  const std::string tubeText = "A face closed round its tube can take only the surface of a torus.";
  const Case cases[] = {
      {"side onto a plane", drum, [] { return BlockTop(15); }, openText},
      {"cap onto a cylinder", cap, [] { return CylinderSide({0, 0, 1}, 7); }, poleText},
      {"cap onto a torus", cap, [] { return TorusAt(12, 8); }, poleText},
      {"cap onto a cone opening upwards", cap, [] { return CylinderSide({0, 0, -1}, 20, 0); },
       "The new cone opens away from the face's pole: the face would have no end."},
      {"whole torus onto a sphere", Ring(false), [] { return SphereAt({0, 0, 0}, 12); }, tubeText},
      {"whole torus onto a cylinder", Ring(true), [] { return CylinderSide({0, 0, 1}, 7); }, tubeText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [body, face] = c.face();
    const double before = FaceReplaceVolumeOf(*body);
    const Target target = c.target();
    kern::BodyPtr result;
    const kern::Outcome outcome = kern::ReplaceFace(*body, face, target.face, result);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_FALSE(result);
    EXPECT_NEAR(FaceReplaceVolumeOf(*body), before, 1e-9 * before);
  }
}

// A ring of radii 3 and 5 from z = 0 to 10 about the z axis (a drum of
// radius 5 when `solid`), and its top face; with `turned` the hole is turned
// a quarter about the axis, so that no corner of the inner loop lies across
// the axis from the outer's.
// The top of a tube (a solid drum when `solid`) of radii outer and inner
// from z = 0 to height.
struct Tube {
  double outer = 5, inner = 3, height = 10;
};

FaceOfBody RingTop(bool solid, bool turned = false, Tube size = {}) {
  return [solid, turned, size] {
    kern::BodyPtr tube, drill;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, size.height}, size.outer, 1, size.outer, nullptr, tube).ok());
    if (!solid) {
      EXPECT_TRUE(kern::CylinderCone({0, 0, -5}, {0, 0, size.height + 5}, size.inner, 1, size.inner, nullptr, drill).ok());
      if (turned) {
        EXPECT_TRUE(kern::Transform(*drill, kern::Xform{{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0, 0, 0}}).ok());
      }
      EXPECT_TRUE(kern::Subtract(*drill, *tube).ok());
    }
    kerntest::NumberItems(*tube, 1, 101);
    const kern::Ref top = FaceBy(*tube, Up);
    return std::make_pair(std::move(tube), top);
  };
}

// The volume under z = height(rho) over the ring inner < rho < outer, by
// the midpoint rule.
double UnderRound(double inner, double outer, const std::function<double(double)>& height) {
  const int n = 20000;
  const double h = (outer - inner) / n;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double rho = inner + (i + 0.5) * h;
    sum += height(rho) * 2 * M_PI * rho;
  }
  return sum * h;
}

// The area of the tube's faces (inner 0: a drum) once its top is the
// surface z = height(rho) of the given slope dz / drho, by the midpoint rule.
double TubeArea(const Tube& tube, const std::function<double(double)>& height, const std::function<double(double)>& slope) {
  const int n = 20000;
  const double h = (tube.outer - tube.inner) / n;
  double top = 0;
  for (int i = 0; i < n; ++i) {
    const double rho = tube.inner + (i + 0.5) * h;
    top += 2 * M_PI * rho * std::hypot(1, slope(rho)) * h;
  }
  const double bottom = M_PI * (tube.outer * tube.outer - tube.inner * tube.inner);
  return top + bottom + 2 * M_PI * (tube.outer * height(tube.outer) + tube.inner * height(tube.inner));
}

// A plane face laid round the new surface's axis: the seam closes a ring, and
// the apex or pole a disc. A tube's ring laid on a flat cone (apex at 4.234,
// 2.336 out for each up) takes the nappe nearer it: below the apex for a
// tube lower than it, above for one higher, whose ring the cone then crosses
// (the inner side shortened, the outer lengthened), on the cone turned inside
// out against the ring's face, which was refused.
TEST_F(FaceReplacement, PlaneFacesRoundTheAxisAreClosedAlongTheSeam) {
  struct Case {
    const char* name;
    bool solid;
    std::function<Target()> target;
    std::function<double(double)> height;
    std::function<double(const kern::Pt&)> off;
    kern::Pt onNew;
    Tube tube = {};
    std::function<double(double)> slope = {};  // when given, the area is checked
  };
  const auto flatCone = [] {
    Target t;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 24.234}, {0, 0, 4.234}, 46.72, 1, 0, nullptr, t.body).ok());
    t.face = FaceBy(*t.body, [](const kern::Pt& n) { return -std::fabs(n.z); });
    return t;
  };
  const Tube thin{3.772, 2.963, 5.705}, low{3.772, 2.963, 3.5}, lower{3.772, 2.963, 4.0};
  const auto aboveApex = [](double rho) { return 4.234 + rho / 2.336; };
  const auto belowApex = [](double rho) { return 4.234 - rho / 2.336; };
  // The cone of radius 20 at z = -20 to its apex at z = 30, about the z axis.
  const auto cone = [] { return CylinderSide({0, 0, 1}, 20, 0); };
  const auto underCone = [](double rho) { return 30 - 2.5 * rho; };
  const auto underSphere = [](double rho) { return std::sqrt(144 - rho * rho); };
  const auto underTorus = [](double rho) { return 9 + std::sqrt(9 - (rho - 4) * (rho - 4)); };
  const Case cases[] = {
      {"ring onto a coaxial cone", false, cone, underCone, OffCone(12, -0.4), {0, 4, 20}},
      {"disc onto a coaxial cone about its apex", true, cone, underCone, OffCone(12, -0.4), {0, 0.5, 28.75}},
      {"ring onto a coaxial torus", false, [] { return TorusAt(4, 3, {0, 0, 9}); }, underTorus,
       OffTorus({0, 0, 9}, 4, 3), {0, 4, 12}},
      {"ring onto a coaxial sphere", false, [] { return SphereAt({0, 0, 0}, 12); }, underSphere,
       OffSphere({0, 0, 0}, 12), {0, 4, std::sqrt(128.0)}},
      {"disc onto a coaxial sphere", true, [] { return SphereAt({0, 0, 0}, 12); }, underSphere,
       OffSphere({0, 0, 0}, 12), {0, 0, 12}},
      {"ring of a tube above a flat cone's apex", false, flatCone, aboveApex, OffCone(-2.336 * 4.234, 2.336),
       {0, 3.4, aboveApex(3.4)}, thin, [](double) { return 1 / 2.336; }},
      {"ring of a tube 3.5 high, below the apex", false, flatCone, belowApex, OffCone(2.336 * 4.234, -2.336),
       {0, 3.4, belowApex(3.4)}, low, [](double) { return -1 / 2.336; }},
      {"ring of a tube 4 high, below the apex", false, flatCone, belowApex, OffCone(2.336 * 4.234, -2.336),
       {0, 3.4, belowApex(3.4)}, lower, [](double) { return -1 / 2.336; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [body, face] = RingTop(c.solid, false, c.tube)();
    const double before = FaceReplaceVolumeOf(*body);
    const Target target = c.target();
    const std::vector<int> faces = kerntest::FaceIds(*body);
    kern::BodyPtr result;
    const kern::Outcome outcome = kern::ReplaceFace(*body, face, target.face, result);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(result);
    // The library's plain measure of the flat cone's faces strays by 3e-6
    // of the volume: it is taken finer.
    const double volume = UnderRound(c.solid ? 0 : c.tube.inner, c.tube.outer, c.height);
    kerntest::ExpectFollows(*result, volume, c.slope ? 1e-5 : 1e-7, c.off, c.onNew);
    EXPECT_EQ(kerntest::FaceIds(*result), faces);
    EXPECT_NEAR(FaceReplaceVolumeOf(*body), before, 1e-9 * before);
    if (c.slope) {
      double area = 0;
      ASSERT_TRUE(kern::Area(*result, 1e-10, area).ok());
      double fine = 0;
      ASSERT_TRUE(kern::Volume(*result, 1e-10, fine).ok());
      EXPECT_NEAR(fine, volume, 1e-7 * volume);
      const double expected = TubeArea(c.tube, c.height, c.slope);
      EXPECT_NEAR(area, expected, 1e-7 * expected);
      EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*result).shape));
    }
  }
}

// Faces whose seam, pole or ring had no place on the new surface before: a
// ring whose loops have no corners across the axis from each other, a side
// taking a surface of revolution of no cylinder, cone, sphere or torus or a
// closed surface whose seam cannot be turned, a sphere's pole going to the
// pole of a surface of revolution, and a cone's point going to a sphere's
// pole or another apex.
TEST_F(FaceReplacement, RingsApartTurnedSurfacesAndPointsTakeTheirPlaces) {
  using Case = Replacement;
  const auto drum = [](double topRadius) {
    return [topRadius] {
      Drum d(false, topRadius);
      return std::make_pair(std::move(d.body), d.side);
    };
  };
  const auto cone = [] { return CylinderSide({0, 0, 1}, 20, 0); };
  const auto cap = [] {
    Cap c;
    return std::make_pair(std::move(c.body), c.round);
  };
  const Case cases[] = {
      {"ring apart onto a coaxial cone", RingTop(false, true), cone,
       UnderRound(3, 5, [](double rho) { return 30 - 2.5 * rho; }), OffCone(12, -0.4), {0, 4, 20}},
      {"ring apart onto a coaxial torus", RingTop(false, true), [] { return TorusAt(4, 3, {0, 0, 9}); },
       UnderRound(3, 5, [](double rho) { return 9 + std::sqrt(9 - (rho - 4) * (rho - 4)); }),
       OffTorus({0, 0, 9}, 4, 3), {0, 4, 12}},
      {"side onto a spheroid", drum(5), Spheroid, 49 * M_PI * (10 - 250.0 / 1200), OffSpheroid,
       {0, 7 * std::sqrt(1 - 1.0 / 400), 4}},
      {"cap onto a spheroid, its pole onto the spheroid's", cap, Spheroid, 49 * M_PI * (21 - 8001.0 / 1200),
       OffSpheroid, {0, 0, 25}},
      {"disc onto a coaxial spheroid about its pole", RingTop(true), Spheroid,
       UnderRound(0, 5, [](double rho) { return 5 + 20 * std::sqrt(1 - rho * rho / 49); }), OffSpheroid, {0, 0, 25}},
      {"ring onto a coaxial spheroid", RingTop(false), Spheroid,
       UnderRound(3, 5, [](double rho) { return 5 + 20 * std::sqrt(1 - rho * rho / 49); }), OffSpheroid, {0, 4, 5 + 20 * std::sqrt(1 - 16.0 / 49)}},
      {"side onto an elliptic cylinder, its seam moved to the cylinder's", drum(5), EllipticCylinder,
       M_PI * 42 * 10, OffEllipticCylinder, {7, 0, 5}},
      {"cone's point onto a sphere's pole", drum(0), [] { return SphereAt({0, 0, 0}, 8); }, 2 * M_PI * 512 / 3,
       OffSphere({0, 0, 0}, 8), {0, 0, 8}},
      {"cone's point onto another apex", drum(0), cone, M_PI * 144 * 30 / 3, OffCone(12, -0.4), {0, 4, 20}},
  };
  // A split edge's pieces share its id: the ids are checked for the faces.
  // At 1e-7 the integrator's own error on a surface of revolution reaches
  // 2e-5 of the volume: the measure to 1e-7 is taken finer.
  for (const Case& c : cases) ExpectReplaced(c, 1e-4, true, false);
}

}  // namespace

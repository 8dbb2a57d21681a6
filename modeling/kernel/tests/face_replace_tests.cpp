// A face of a block taking the surface of another face: volumes against their
// closed forms, the result checked, ids carried, and the block left alone on
// every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Check.h"
#include "kernel/FaceQueries.h"
#include "kernel/FaceReplace.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel_fixture.h"

namespace {

double VolumeOf(const kern::Body& body) {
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
struct Cube {
  kern::BodyPtr body;
  kern::Ref top;
  Cube() {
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

// The volume under the sphere's cap over the cube's base, by the midpoint rule.
double UnderSphere(double radius) {
  const int n = 400;
  const double h = 10.0 / n;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = (i + 0.5) * h - 5, y = (j + 0.5) * h - 5;
      sum += std::sqrt(radius * radius - x * x - y * y);
    }
  return sum * h * h;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cube cube;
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
    EXPECT_NEAR(VolumeOf(*result), c.volume, c.tolerance);
    EXPECT_EQ(kerntest::FaceIds(*result), faces);
    EXPECT_EQ(kerntest::EdgeIds(*result), edges);
    EXPECT_NEAR(VolumeOf(*cube.body), 1000, 1e-6);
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
    Cube cube;
    const Target target = c.target();
    kern::BodyPtr result;
    const kern::Outcome outcome = kern::ReplaceFace(*cube.body, cube.top, target.face, result);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_FALSE(result);
    EXPECT_NEAR(VolumeOf(*cube.body), 1000, 1e-6);
  }
  Cube cube;
  kern::BodyPtr result;
  EXPECT_FALSE(kern::ReplaceFace(*cube.body, cube.top, cube.top, result).ok());
}

}  // namespace

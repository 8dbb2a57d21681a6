// Pipes and tubes along polyline paths: the volumes they enclose, paths
// given in any order, and the refusals (no radius, a bore as wide as the
// pipe, a path that does not chain).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/CurveEval.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Pipes.h"
#include "kernel/Topology.h"

namespace {

// Drives the kernel from straight segments to a finished pipe and compares what it encloses with a
// closed formula. Chain turns point pairs into one-segment wires and joins them into a path,
// PipeAlongPath sweeps the radii along it, and PipeVolumeOf measures the body. The refusal test
// runs the same two steps and expects no pipe at the end. Circle wires are checked apart, by their
// radius, plane and edge count.
constexpr double kPipePi = std::numbers::pi;

kern::BodyPtr PipeSegment(const kern::Pt& a, const kern::Pt& b) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire({a, b}, wire).ok());
  return wire;
}

class PipeTest : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
  // started kernel.
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }

  // The path from segments listed in the given order.
  kern::Outcome Chain(const std::vector<std::pair<kern::Pt, kern::Pt>>& segments, kern::BodyPtr& path) {
    pieces_.clear();
    std::vector<const kern::Body*> raw;
    for (const auto& [a, b] : segments) {
      // The raw list holds addresses of bodies owned by pieces_; growing that vector moves the
      // owning pointers, not the bodies, so earlier entries stay valid.
      pieces_.push_back(PipeSegment(a, b));
      raw.push_back(pieces_.back().get());
    }
    return kern::ChainPath(raw, 0.0001, path);
  }

  std::vector<kern::BodyPtr> pieces_;
};

double PipeVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

// Three collinear pieces of a 30-long path along x, listed out of order and
// one of them reversed.
const std::vector<std::pair<kern::Pt, kern::Pt>> kShuffledPath = {
    {{10, 0, 0}, {20, 0, 0}}, {{30, 0, 0}, {20, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}};

TEST_F(PipeTest, RodsAndTubesEncloseTheirRingTimesThePathLength) {
  struct Case {
    double outer, inner;
  } const cases[] = {{5, 0}, {5, 3}, {1, 0.25}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << " / " << c.inner);
    kern::BodyPtr path, pipe;
    ASSERT_TRUE(Chain(kShuffledPath, path).ok());
    const kern::Outcome made = kern::PipeAlongPath(*path, c.outer, c.inner, pipe);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_TRUE(pipe);
    // A zero or negative inner radius counts as no bore: 2 / -1 must enclose the full rod, pi * 4
    // * 30, while 5 / 3 gives pi * (25 - 9) * 30, about 1508.
    const double bore = c.inner > 0 ? c.inner * c.inner : 0;
    EXPECT_NEAR(PipeVolumeOf(*pipe), kPipePi * (c.outer * c.outer - bore) * 30, 1e-3 * c.outer * c.outer * 30);
    EXPECT_TRUE(kern::IsClosed(*pipe));
  }
}

TEST_F(PipeTest, BadRadiiAndBrokenPathsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<kern::Pt, kern::Pt>> path;
    double outer, inner;
  } const cases[] = {
      {"no outer radius", kShuffledPath, 0, 0},
      {"negative outer radius", kShuffledPath, -2, 0},
      {"bore as wide as the pipe", kShuffledPath, 3, 3},
      {"bore wider than the pipe", kShuffledPath, 3, 4},
      {"gap in the path", {{{0, 0, 0}, {10, 0, 0}}, {{11, 0, 0}, {20, 0, 0}}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr path, pipe;
    kern::Outcome made = Chain(c.path, path);
    // The pipe is tried only on a path that chained, since a failed Chain may leave nothing to
    // dereference; a refusal from either step satisfies the row.
    if (made.ok()) made = kern::PipeAlongPath(*path, c.outer, c.inner, pipe);
    EXPECT_FALSE(made.ok());
    EXPECT_FALSE(pipe);
  }
}

TEST_F(PipeTest, CircleWiresNeedARadiusAndANormal) {
  kern::BodyPtr circle;
  EXPECT_FALSE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 1}, -1, circle).ok());
  EXPECT_FALSE(circle);
  EXPECT_FALSE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 0}, 1, circle).ok());
  ASSERT_TRUE(kern::MakeCircleWire({1, 2, 3}, {0, 1, 0}, 2, circle).ok());
  ASSERT_TRUE(circle);
  EXPECT_EQ(kern::Edges(*circle).size(), 1u);
  kern::Pt point, derivative, curvature;
  ASSERT_TRUE(kern::EdgeDerivatives(kern::Edges(*circle).front(), 0.3, point, derivative, curvature).ok());
  // Every point of the circle lies 2 from the centre, so the parameter 0.3 needs no special
  // meaning.
  EXPECT_NEAR(std::hypot(point.x - 1, point.y - 2, point.z - 3), 2, 1e-9);
  EXPECT_NEAR(point.y, 2, 1e-9) << "the circle lies across its normal";
}

}  // namespace

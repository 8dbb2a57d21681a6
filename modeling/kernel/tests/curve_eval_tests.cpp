// Curve questions asked again, interleaved across more edges than are kept
// ready, or after the body moved, answer exactly as when first asked.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/CurveEval.h"
#include "kernel/CurveFacets.h"
#include "kernel/Pipes.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel_fixture.h"

namespace {

struct Answer {
  kern::Pt point, derivative, curvature;
  double length = 0;
};

Answer Ask(const kern::Ref& edge, double t) {
  Answer a;
  EXPECT_TRUE(kern::EdgeDerivatives(edge, t, a.point, a.derivative, a.curvature).ok());
  EXPECT_TRUE(kern::EdgeLengthBetween(edge, 0, t, a.length).ok());
  return a;
}

TEST(KernelCurveEval, AnswersDoNotDependOnWhatWasAskedBefore) {
  kern::BodyPtr block, cylinder, spline;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::ConvertToSpline(*cylinder, spline).ok());
  kern::Xform move;
  move.t = {5, 0, 0};
  ASSERT_TRUE(kern::Transform(*spline, move).ok());
  std::vector<kern::Ref> edges;
  for (kern::Body* body : {block.get(), cylinder.get(), spline.get()})
    for (const kern::Ref& e : kern::Edges(*body)) edges.push_back(e);
  ASSERT_GT(edges.size(), 8u);
  const double ts[] = {0, 0.3, 0.5, 1};
  std::vector<std::vector<Answer>> first(edges.size());
  for (size_t i = 0; i < edges.size(); ++i)
    for (double t : ts) first[i].push_back(Ask(edges[i], t));
  // Across all edges for each t: every question finds another edge.
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < std::size(ts); ++k)
      for (size_t i = 0; i < edges.size(); ++i) {
        const Answer again = Ask(edges[i], ts[k]);
        EXPECT_TRUE(again.point == first[i][k].point) << i << " " << ts[k];
        EXPECT_TRUE(again.derivative == first[i][k].derivative) << i << " " << ts[k];
        EXPECT_TRUE(again.curvature == first[i][k].curvature) << i << " " << ts[k];
        EXPECT_EQ(again.length, first[i][k].length) << i << " " << ts[k];
      }
  // Moving the body moves the answers of its edges.
  const std::vector<kern::Ref> before = kern::Edges(*spline);
  const Answer old = Ask(before.front(), 0.3);
  move.t = {0, 7, 0};
  ASSERT_TRUE(kern::Transform(*spline, move).ok());
  const Answer moved = Ask(kern::Edges(*spline).front(), 0.3);
  EXPECT_NEAR(moved.point.y, old.point.y + 7, 1e-9);
  EXPECT_NEAR(moved.point.x, old.point.x, 1e-9);
  EXPECT_NEAR(moved.length, old.length, 1e-9);
}

}  // namespace

// A chord height far below the curve's size is taken as a share of it, so
// that a damaged curve of enormous extent is faceted in bounded time.
TEST(KernelCurveFacets, TheChordHeightFollowsTheCurvesSize) {
  struct Case {
    const char* what;
    double radius;
    int most;
  } const cases[] = {
      {"a circle of radius 10", 10, 2000},
      {"a circle of radius 1e9", 1e9, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr wire;
    ASSERT_TRUE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 1}, c.radius, wire).ok());
    const std::vector<kern::Ref> edges = kern::Edges(*wire);
    ASSERT_EQ(edges.size(), 1u);
    int count = 0;
    std::vector<kern::Pt> points(static_cast<std::size_t>(c.most));
    ASSERT_TRUE(kern::FacetEdgeCurve(edges.front(), 0.001, c.most, points.data(), nullptr, count).ok());
    EXPECT_GT(count, 18);
    EXPECT_LE(count, c.most);
  }
}

// Farther out than any model the faceter is not asked: a damaged file's
// spline reaching 1e98 took it minutes and gigabytes. Its owner samples it.
TEST(KernelCurveFacets, ACurveReachingFartherThanAnyModelIsNotFaceted) {
  kern::BodyPtr wire;
  ASSERT_TRUE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 1}, 1e13, wire).ok());
  const std::vector<kern::Ref> edges = kern::Edges(*wire);
  ASSERT_EQ(edges.size(), 1u);
  int count = 0;
  std::vector<kern::Pt> points(100);
  const kern::Outcome faceted = kern::FacetEdgeCurve(edges.front(), 0.001, 100, points.data(), nullptr, count);
  EXPECT_FALSE(faceted.ok());
  EXPECT_EQ(count, 0);
}

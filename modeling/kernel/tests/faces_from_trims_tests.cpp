// Faces made from trims that carry their parameter-plane curves: a flat
// patch with a hole, a cylinder's side along its seam, a cone's side
// through its apex, model curves running at another speed than their
// parameter curves, and trims that do not fit together.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Check.h"
#include "kernel/FacesFromTrims.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "square_patch.h"

namespace {

using kern::FaceTrim;
using kern::Pt;

constexpr double kTurn = 2 * std::numbers::pi;

kern::NurbsCurve Line2(Pt a, Pt b, double t0 = 0, double t1 = 1) {
  kern::NurbsCurve c;
  c.degree = 1;
  c.poles = {a, b};
  c.knots = {t0, t0, t1, t1};
  return c;
}

// A full circle of the radius about the z axis at height z, over [0, 2 pi].
kern::NurbsCurve FacesFromTrimsCircle(double r, double z) {
  kern::NurbsCurve c;
  c.degree = 2;
  c.rational = true;
  const double s = std::sqrt(0.5);
  const double xy[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (int i = 0; i < 9; ++i) {
    c.poles.push_back({r * xy[i][0], r * xy[i][1], z});
    c.weights.push_back(i % 2 ? s : 1.0);
  }
  for (double k : {0.0, 0.0, 0.0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1.0, 1.0, 1.0}) c.knots.push_back(k * kTurn);
  return c;
}

// Round the z axis (u, the circle's parameters) from the circle of radius
// r at z = 0 to the one of radius top at z = h (v over [0, 1]); a top of 0
// shrinks to the apex.
kern::NurbsSurface FacesFromTrimsRound(double r, double top, double h) {
  const kern::NurbsCurve bottom = FacesFromTrimsCircle(r, 0), upper = FacesFromTrimsCircle(top, h);
  kern::NurbsSurface s;
  s.uDegree = 2;
  s.vDegree = 1;
  s.rational = true;
  s.uCount = 9;
  s.vCount = 2;
  for (int i = 0; i < 9; ++i) {
    s.poles.push_back(bottom.poles[static_cast<std::size_t>(i)]);
    s.poles.push_back(upper.poles[static_cast<std::size_t>(i)]);
    s.weights.push_back(bottom.weights[static_cast<std::size_t>(i)]);
    s.weights.push_back(bottom.weights[static_cast<std::size_t>(i)]);
  }
  s.uKnots = bottom.knots;
  s.vKnots = {0, 0, 1, 1};
  return s;
}

FaceTrim Trim(kern::NurbsCurve uv, kern::NurbsCurve model, int edge, int from, int to, bool reversed = false) {
  FaceTrim t;
  t.uv = std::move(uv);
  t.first = t.uv.knots.front();
  t.last = t.uv.knots.back();
  t.model = std::move(model);
  t.modelReversed = reversed;
  t.edge = edge;
  t.startVertex = from;
  t.endVertex = to;
  return t;
}

// A loop of straight trims through the corners (parameters) on the flat
// patch of the given size; edges and vertices numbered from base.
std::vector<FaceTrim> PolygonLoop(double size, const std::vector<Pt>& corners, int base) {
  std::vector<FaceTrim> loop;
  const int n = static_cast<int>(corners.size());
  for (int k = 0; k < n; ++k) {
    const Pt a = corners[static_cast<std::size_t>(k)], b = corners[static_cast<std::size_t>((k + 1) % n)];
    loop.push_back(Trim(Line2(a, b), Line2({a.x * size, a.y * size, 0}, {b.x * size, b.y * size, 0}), base + k,
                        base + k, base + (k + 1) % n));
  }
  return loop;
}

// A square loop over a parameter box: anticlockwise, or clockwise for a hole.
std::vector<FaceTrim> SquareLoop(double size, double u0, double v0, double u1, double v1, bool hole, int base) {
  if (hole) return PolygonLoop(size, {{u0, v0, 0}, {u0, v1, 0}, {u1, v1, 0}, {u1, v0, 0}}, base);
  return PolygonLoop(size, {{u0, v0, 0}, {u1, v0, 0}, {u1, v1, 0}, {u0, v1, 0}}, base);
}

// The side of Round(r, top, h): along the bottom circle, up the seam at
// u = 2 pi, along the top (a pole when top is 0) and down the seam at u = 0.
std::vector<FaceTrim> SideLoop(double r, double top, double h) {
  const kern::NurbsCurve seam = Line2({r, 0, 0}, {top, 0, h});
  std::vector<FaceTrim> loop = {
      Trim(Line2({0, 0, 0}, {kTurn, 0, 0}, 0, kTurn), FacesFromTrimsCircle(r, 0), 0, 0, 0),
      Trim(Line2({kTurn, 0, 0}, {kTurn, 1, 0}), seam, 1, 0, 1),
      Trim(Line2({kTurn, 1, 0}, {0, 1, 0}, 0, kTurn), FacesFromTrimsCircle(top, h), 2, 1, 1, true),
      Trim(Line2({0, 1, 0}, {0, 0, 0}), seam, 1, 1, 0, true),
  };
  if (top == 0) {
    loop[2].singular = true;
    loop[2].edge = -1;
    loop[2].model = {};
  }
  return loop;
}

TEST(FacesFromTrimsTest, FacesTakeTheirEdgesFromTheTrims) {
  const double r = 2, h = 3;
  // The same side with its seam's model curve running at another speed
  // (its middle pole off centre): the parameter curves are worked over.
  std::vector<FaceTrim> uneven = SideLoop(r, r, h);
  for (int k : {1, 3}) {
    kern::NurbsCurve& seam = uneven[static_cast<std::size_t>(k)].model;
    seam.degree = 2;
    seam.poles = {{r, 0, 0}, {r, 0, 0.2 * h}, {r, 0, h}};
    seam.knots = {0, 0, 0, 1, 1, 1};
  }
  struct Case {
    const char* what;
    kern::NurbsSurface surface;
    std::vector<std::vector<FaceTrim>> loops;
    std::size_t edges;
    double area;
  };
  const std::vector<Case> cases = {
      {"a square inside the patch", SquarePatch(10), {SquareLoop(10, 0.1, 0.1, 0.9, 0.9, false, 0)}, 4, 64},
      {"and a hole", SquarePatch(10),
       {SquareLoop(10, 0.1, 0.1, 0.9, 0.9, false, 0), SquareLoop(10, 0.4, 0.4, 0.6, 0.6, true, 10)}, 8, 60},
      {"a cylinder's side along its seam", FacesFromTrimsRound(r, r, h), {SideLoop(r, r, h)}, 3, kTurn * r * h},
      {"a cone's side through its apex", FacesFromTrimsRound(r, 0, h), {SideLoop(r, 0, h)}, 3,
       std::numbers::pi * r * std::hypot(r, h)},
      {"a seam at another speed", FacesFromTrimsRound(r, r, h), {uneven}, 3, kTurn * r * h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr sheet;
    const kern::Outcome made = kern::TrimmedFaceFromTrims(c.surface, c.loops, 1e-6, sheet);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
    EXPECT_EQ(kern::Edges(*sheet).size(), c.edges);
    double area = 0;
    ASSERT_TRUE(kern::Area(*sheet, 1e-9, area).ok());
    EXPECT_NEAR(area, c.area, c.area * 1e-6);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*sheet, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
  }
}

TEST(FacesFromTrimsTest, TrimsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    kern::NurbsSurface surface;
    std::vector<FaceTrim> loop;
  };
  const Case square{"", SquarePatch(10), SquareLoop(10, 0, 0, 1, 1, false, 0)};
  const Case side{"", FacesFromTrimsRound(2, 2, 3), SideLoop(2, 2, 3)};
  const Case cone{"", FacesFromTrimsRound(2, 0, 3), SideLoop(2, 0, 3)};
  const Case crossing{"a loop crossing itself", SquarePatch(10),
                      PolygonLoop(10, {{0, 0, 0}, {1, 0, 0}, {0.2, 1, 0}, {0.8, 1, 0}}, 0)};
  const Case clockwise{"an outer loop running clockwise", SquarePatch(10), SquareLoop(10, 0, 0, 1, 1, true, 0)};
  const auto changed = [](const char* what, Case c, auto change) {
    c.what = what;
    change(c.loop);
    return c;
  };
  const std::vector<Case> cases = {
      changed("a model curve off the surface", square, [](auto& l) { l[1].model.poles[0].z = l[1].model.poles[1].z = 1; }),
      changed("a loop whose vertices do not follow on", square, [](auto& l) { l[2].startVertex = 7; }),
      changed("an edge three times", square, [](auto& l) { l[1].edge = l[2].edge = 0; }),
      changed("a seam run twice the same way", side, [](auto& l) { l[3].modelReversed = false; }),
      changed("a pole between two vertices", cone, [](auto& l) { l[2].endVertex = 0; }),
      changed("a trim of no length", square, [](auto& l) { l[0].last = l[0].first; }),
      changed("a bad parameter curve", square, [](auto& l) { l[0].uv.knots = {1, 1, 0, 0}; }),
      crossing,
      clockwise,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr sheet;
    EXPECT_FALSE(kern::TrimmedFaceFromTrims(c.surface, {c.loop}, 1e-6, sheet).ok());
    EXPECT_EQ(sheet, nullptr);
  }
  // Holes run clockwise inside the outer loop.
  const std::vector<FaceTrim> outer = SquareLoop(10, 0.1, 0.1, 0.9, 0.9, false, 0);
  const struct {
    const char* what;
    std::vector<FaceTrim> hole;
  } holes[] = {
      {"a hole running anticlockwise", SquareLoop(10, 0.4, 0.4, 0.6, 0.6, false, 10)},
      {"a hole outside the outer loop", SquareLoop(10, 0.92, 0.92, 0.98, 0.98, true, 10)},
  };
  for (const auto& h : holes) {
    SCOPED_TRACE(h.what);
    kern::BodyPtr sheet;
    EXPECT_FALSE(kern::TrimmedFaceFromTrims(SquarePatch(10), {outer, h.hole}, 1e-6, sheet).ok());
  }
}

}  // namespace

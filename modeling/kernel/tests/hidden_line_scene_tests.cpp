// Hidden lines on the exact geometry: scenes with known visible, hidden and
// outline edges; every segment lies on its model curve within its range,
// and the pieces of an edge cover the edge once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/HiddenLineScene.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/tests/upright_rounds.h"

namespace {

double HiddenLineSceneDistance(const kern::Pt& a, const kern::Pt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

kern::BodyPtr Box(const kern::Pt& low, const kern::Pt& high) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  return body;
}

kern::BodyPtr Cylinder(const kern::Pt& base, const kern::Pt& top, double radius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::CylinderCone(base, top, radius, 1, radius, nullptr, body).ok());
  return body;
}

// A 10 x 10 x 2 plate with a hole of radius 2 through its middle.
kern::BodyPtr PlateWithHole() {
  kern::BodyPtr plate = Box({-5, -5, 0}, {5, 5, 2});
  kern::BodyPtr hole = Cylinder({0, 0, -1}, {0, 0, 3}, 2);
  EXPECT_TRUE(kern::Subtract(*hole, *plate).ok());
  return plate;
}

// A 10 x 10 x 10 box with its four upright edges rounded by radius 2.
kern::BodyPtr FilletedBox() { return zoltest::RoundedUprightBlock({0, 0, 0}, {10, 10, 10}, 2); }

struct Tally {
  // Model edges all visible (some pieces may be covered), all hidden, both,
  // and all covered by visible ones.
  int visible = 0, hidden = 0, mixed = 0, covered = 0;
  int outlines = 0, visibleOutlines = 0, hiddenOutlinePieces = 0;
  int smooth = 0, reversed = 0;
};

// Checks every segment of the body's edges and counts the edges by kind.
Tally Check(const kern::D3EW_scene& scene, const kern::Body& body) {
  Tally tally;
  const int count = scene.edge_array(&body, nullptr, kern::kHlmModelEdges | kern::kHlmOutlines, 0, nullptr);
  std::vector<kern::D3EW_edge*> edges(static_cast<std::size_t>(count));
  EXPECT_EQ(scene.edge_array(&body, nullptr, 3, count, edges.data()), count);
  for (kern::D3EW_edge* edge : edges) {
    const auto& segments = edge->segments();
    EXPECT_FALSE(segments.empty());
    if (edge->edge().IsNull()) {
      ++tally.outlines;
      EXPECT_FALSE(edge->face().IsNull());
      bool anyVisible = false;
      for (const auto& s : segments) {
        EXPECT_FALSE(s.edge_flag());
        anyVisible |= s.visibility() == 0;
        tally.hiddenOutlinePieces += s.visibility() == 2;
      }
      tally.visibleOutlines += anyVisible;
      continue;
    }
    const kern::Ref& ref = edge->edge();
    const bool reversed = kern::EdgeReversed(ref);
    tally.reversed += reversed;
    tally.smooth += edge->smooth();
    double first = 0, last = 0;
    EXPECT_TRUE(kern::EdgeParamRange(ref, first, last).ok());
    // Back on the curve's own parameters, in order along the curve.
    struct Piece {
      double from, to;
      kern::Pt a, b;
      short code;
    };
    std::vector<Piece> pieces;
    for (const auto& s : segments) {
      EXPECT_TRUE(s.edge_flag());
      if (reversed)
        pieces.push_back({-s.end_param(), -s.start_param(), s.end_point(), s.start_point(), s.visibility()});
      else
        pieces.push_back({s.start_param(), s.end_param(), s.start_point(), s.end_point(), s.visibility()});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.from < y.from; });
    EXPECT_NEAR(pieces.front().from, first, 1e-7);
    EXPECT_NEAR(pieces.back().to, last, 1e-7);
    bool anyVisible = false, anyHidden = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const Piece& p = pieces[i];
      EXPECT_LT(p.from, p.to);
      EXPECT_GE(p.from, first - 1e-7);
      EXPECT_LE(p.to, last + 1e-7);
      if (i > 0) {
        EXPECT_NEAR(p.from, pieces[i - 1].to, 1e-7) << "gap or overlap";
      }
      kern::Pt onA, onB;
      kern::EdgePointAtParam(ref, p.from, onA);
      kern::EdgePointAtParam(ref, p.to, onB);
      EXPECT_LT(HiddenLineSceneDistance(onA, p.a), 1e-7);
      EXPECT_LT(HiddenLineSceneDistance(onB, p.b), 1e-7);
      anyVisible |= p.code == 0;
      anyHidden |= p.code == 2;
    }
    if (anyVisible && anyHidden)
      ++tally.mixed;
    else if (anyVisible)
      ++tally.visible;
    else if (anyHidden)
      ++tally.hidden;
    else
      ++tally.covered;
  }
  return tally;
}

struct Scene {
  std::vector<kern::BodyPtr> bodies;
  kern::Pt eye, target;
  short perspective = 0;
  std::vector<std::pair<int, int>> options;
};

int RunScene(kern::D3EW_scene& scene, Scene& s) {
  const double eye[3] = {s.eye.x, s.eye.y, s.eye.z}, target[3] = {s.target.x, s.target.y, s.target.z};
  scene.set_view(eye, target, s.perspective);
  scene.set_option(kern::hlm_option::OCCLUSION, 1);
  for (const auto& [code, value] : s.options) scene.set_option(code, value);
  std::vector<kern::Body*> raw;
  for (auto& b : s.bodies) raw.push_back(b.get());
  scene.add_bodies(raw.data(), static_cast<int>(raw.size()));
  return scene.compute_hidden_line(nullptr);
}

Scene One(kern::BodyPtr b, kern::Pt eye, kern::Pt target, short perspective = 0,
          std::vector<std::pair<int, int>> options = {}) {
  Scene s;
  s.bodies.push_back(std::move(b));
  s.eye = eye;
  s.target = target;
  s.perspective = perspective;
  s.options = std::move(options);
  return s;
}

// A small box in front of the face x = -6 of a larger one, seen from +x a
// little from above: it hides the middle of the rear box's edge at x = -6,
// y = 6 from z = 0.2 to z = 2.4.
Scene BoxBehindBox() {
  Scene s = One(Box({-10, -1, -1}, {-6, 6, 6}), {10, 1, 1}, {0, 0, 0});
  s.bodies.push_back(Box({0, 4, 1}, {2, 8, 3}));
  return s;
}

TEST(HiddenLineScene, ScenesGiveTheirEdgesOnTheModelCurves) {
  using kern::hlm_option::LOCAL_OUTLINE;
  using kern::hlm_option::OCCLUSION;
  using kern::hlm_option::TANGENT_EDGES;
  struct Case {
    const char* name;
    std::function<Scene()> make;
    int visible, hidden, mixed, outlines, visibleOutlines;
    bool hiddenOutlinePieces;
    int smooth;
  };
  const Case cases[] = {
      {"box from an octant", [] { return One(Box({1, 1, 1}, {11, 21, 31}), {100, -80, 120}, {6, 11, 16}); }, 9, 3,
       0, 0, 0, false, 0},
      {"box without occlusion",
       [] { return One(Box({1, 1, 1}, {11, 21, 31}), {100, -80, 120}, {6, 11, 16}, 0, {{OCCLUSION, 0}}); }, 12, 0,
       0, 0, 0, false, 0},
      {"rear box behind a front box", BoxBehindBox, 7, 3, 2, 0, 0, false, 0},
      // No seam; the circles, seen edge-on, are lines whose hidden back
      // halves lie under their visible front halves; the two outlines are
      // visible.
      {"cylinder from the side", [] { return One(Cylinder({0, 0, 0}, {0, 0, 10}, 3), {0, -50, 5}, {0, 0, 5}); }, 2,
       0, 0, 2, 2, false, 0},
      // The hole's outlines lie behind the plate's top.
      {"plate with a hole seen obliquely, hidden outlines",
       [] { return One(PlateWithHole(), {30, -20, 40}, {0, 0, 1}, 0, {{LOCAL_OUTLINE, 1}}); }, 10, 3, 1, 2, 0, true,
       0},
      {"plate with a hole seen obliquely, visible outlines only",
       [] { return One(PlateWithHole(), {30, -20, 40}, {0, 0, 1}); }, 10, 3, 1, 0, 0, false, 0},
      {"filleted box, tangent edges", [] { return One(FilletedBox(), {40, -30, 50}, {5, 5, 5}); }, 15, 7, 2, 2, 2,
       false, 8},
      {"filleted box, no tangent edges",
       [] { return One(FilletedBox(), {40, -30, 50}, {5, 5, 5}, 0, {{TANGENT_EDGES, 0}}); }, 11, 3, 2, 2, 2, false,
       0},
      // Close up in perspective the sides fall inside the front square.
      {"close perspective box", [] { return One(Box({-1, -1, -1}, {1, 1, 1}), {0, 0, 3}, {0, 0, 0}, 1); }, 4, 8, 0,
       0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s = c.make();
    std::vector<std::uint64_t> generations;
    std::vector<std::size_t> edgeCounts;
    for (auto& b : s.bodies) {
      generations.push_back(b->Generation());
      edgeCounts.push_back(kern::Edges(*b).size());
    }
    kern::D3EW_scene scene;
    ASSERT_EQ(RunScene(scene, s), 0) << scene.last_outcome().text;
    const Tally t = Check(scene, *s.bodies[0]);
    EXPECT_EQ(t.visible, c.visible);
    EXPECT_EQ(t.hidden, c.hidden);
    EXPECT_EQ(t.mixed, c.mixed);
    EXPECT_EQ(t.outlines, c.outlines);
    EXPECT_EQ(t.visibleOutlines, c.visibleOutlines);
    EXPECT_EQ(t.hiddenOutlinePieces > 0, c.hiddenOutlinePieces);
    EXPECT_EQ(t.smooth, c.smooth);
    for (std::size_t i = 1; i < s.bodies.size(); ++i) Check(scene, *s.bodies[i]);
    // The scene reads the bodies and leaves them as they were.
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
      EXPECT_EQ(s.bodies[i]->Generation(), generations[i]);
      EXPECT_EQ(kern::Edges(*s.bodies[i]).size(), edgeCounts[i]);
    }
  }
}

TEST(HiddenLineScene, HiddenPieceEndsWhereTheFrontOutlineCrossesTheEdge) {
  Scene s = BoxBehindBox();
  kern::D3EW_scene scene;
  ASSERT_EQ(RunScene(scene, s), 0);
  const int count = scene.edge_array(s.bodies[0].get(), nullptr, kern::kHlmModelEdges, 0, nullptr);
  std::vector<kern::D3EW_edge*> edges(static_cast<std::size_t>(count));
  scene.edge_array(s.bodies[0].get(), nullptr, kern::kHlmModelEdges, count, edges.data());
  int found = 0;
  for (kern::D3EW_edge* edge : edges) {
    const auto& segments = edge->segments();
    const kern::Pt a = segments.front().start_point(), b = segments.back().end_point();
    // The upright edge at x = -6, y = 6.
    if (std::abs(a.x + 6) > 1e-9 || std::abs(b.x + 6) > 1e-9 || std::abs(a.y - 6) > 1e-9 || std::abs(b.y - 6) > 1e-9)
      continue;
    ++found;
    ASSERT_EQ(segments.size(), 3u);
    const auto& hidden = segments[1];
    EXPECT_EQ(hidden.visibility(), 2);
    EXPECT_EQ(segments[0].visibility(), 0);
    EXPECT_EQ(segments[2].visibility(), 0);
    const double low = std::min(hidden.start_point().z, hidden.end_point().z);
    const double high = std::max(hidden.start_point().z, hidden.end_point().z);
    EXPECT_NEAR(low, 0.2, 1e-6);
    EXPECT_NEAR(high, 2.4, 1e-6);
  }
  EXPECT_EQ(found, 1);
}

// The pieces of the model edge whose ends are the points, as (start x,
// end x, code) along the edge from a to b.
struct CodedPiece {
  double fromX, toX;
  short code;
};
std::vector<CodedPiece> PiecesOfEdge(const kern::D3EW_scene& scene, const kern::Body& body, const kern::Pt& a,
                                     const kern::Pt& b) {
  const int count = scene.edge_array(&body, nullptr, kern::kHlmModelEdges, 0, nullptr);
  std::vector<kern::D3EW_edge*> edges(static_cast<std::size_t>(count));
  scene.edge_array(&body, nullptr, kern::kHlmModelEdges, count, edges.data());
  for (kern::D3EW_edge* edge : edges) {
    const auto& segments = edge->segments();
    const kern::Pt first = segments.front().start_point(), last = segments.back().end_point();
    const bool forward = HiddenLineSceneDistance(first, a) < 1e-9 && HiddenLineSceneDistance(last, b) < 1e-9;
    const bool backward = HiddenLineSceneDistance(first, b) < 1e-9 && HiddenLineSceneDistance(last, a) < 1e-9;
    if (!forward && !backward) continue;
    std::vector<CodedPiece> out;
    for (const auto& sg : segments) out.push_back({sg.start_point().x, sg.end_point().x, sg.visibility()});
    if (backward) {
      std::reverse(out.begin(), out.end());
      for (CodedPiece& p : out) std::swap(p.fromX, p.toX);
    }
    return out;
  }
  ADD_FAILURE() << "no such edge";
  return {};
}

TEST(HiddenLineScene, HiddenPiecesUnderVisibleOnesAreCovered) {
  {
    // From above, the bottom edges lie under the top ones: none is drawn.
    Scene s = One(Box({0, 0, 0}, {4, 2.5, 1.5}), {2, 1.25, 40}, {2, 1.25, 0});
    kern::D3EW_scene scene;
    ASSERT_EQ(RunScene(scene, s), 0);
    const Tally t = Check(scene, *s.bodies[0]);
    EXPECT_EQ(t.visible, 4);
    EXPECT_EQ(t.covered, 4);
    EXPECT_EQ(t.hidden + t.mixed, 0);
    const auto bottom = PiecesOfEdge(scene, *s.bodies[0], {0, 0, 0}, {4, 0, 0});
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(bottom[0].code, 1);
  }
  {
    // Seen from the front: a rear bar whose upper front edge (z = 0.5)
    // passes behind a plate from x = 5 to 10, and a small block in front of
    // the plate whose lower front edge lies over it from x = 7 to 12. The
    // edge stays hidden only where nothing visible lies over it.
    Scene s = One(Box({5, 2, -1}, {15, 3, 0.5}), {7, -40, 0.3}, {7, 0, 0.3});
    s.bodies.push_back(Box({0, 0, 0}, {10, 1, 1}));
    s.bodies.push_back(Box({7, -2, 0.5}, {12, -1, 0.8}));
    kern::D3EW_scene scene;
    ASSERT_EQ(RunScene(scene, s), 0);
    for (auto& b : s.bodies) Check(scene, *b);
    const auto upper = PiecesOfEdge(scene, *s.bodies[0], {5, 2, 0.5}, {15, 2, 0.5});
    ASSERT_GE(upper.size(), 3u);
    EXPECT_EQ(upper[0].code, 2);
    EXPECT_NEAR(upper[0].fromX, 5, 1e-9);
    EXPECT_NEAR(upper[0].toX, 7, 1e-4);
    EXPECT_EQ(upper[1].code, 1);
    for (std::size_t i = 1; i < upper.size(); ++i) EXPECT_NE(upper[i].code, 2) << upper[i].fromX;
    EXPECT_EQ(upper.back().code, 0);
    EXPECT_NEAR(upper.back().toX, 15, 1e-9);
  }
}

TEST(HiddenLineScene, EdgeArrayCountsByKindAndFillsUpToCapacity) {
  Scene s = One(Cylinder({0, 0, 0}, {0, 0, 10}, 3), {0, -50, 5}, {0, 0, 5});
  kern::D3EW_scene scene;
  kern::Body* body = s.bodies[0].get();
  // Nothing before the computation.
  EXPECT_EQ(scene.edge_array(body, nullptr, 3, 0, nullptr), 0);
  ASSERT_EQ(RunScene(scene, s), 0);
  EXPECT_EQ(scene.edge_array(body, nullptr, kern::kHlmModelEdges, 0, nullptr), 2);
  EXPECT_EQ(scene.edge_array(body, nullptr, kern::kHlmOutlines, 0, nullptr), 2);
  EXPECT_EQ(scene.edge_array(body, nullptr, 3, 0, nullptr), 4);
  kern::D3EW_edge* some[4] = {};
  EXPECT_EQ(scene.edge_array(body, nullptr, 3, 3, some), 3);
  EXPECT_EQ(some[3], nullptr);
  // Outlines hand over their own edge once; model edges have none.
  kern::D3EW_edge* outline = nullptr;
  ASSERT_EQ(scene.edge_array(body, nullptr, kern::kHlmOutlines, 1, &outline), 1);
  kern::BodyPtr built = outline->take_built_edge();
  ASSERT_TRUE(built);
  EXPECT_EQ(kern::Edges(*built).size(), 1u);
  EXPECT_FALSE(outline->take_built_edge());
  EXPECT_FALSE(some[0]->take_built_edge());
  // A body the scene does not hold has no edges.
  kern::BodyPtr other = Box({0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(scene.edge_array(other.get(), nullptr, 3, 0, nullptr), 0);
}

int gAbortCalls = 0, gAbortAfter = -1;
bool AbortAfterCalls() {
  ++gAbortCalls;
  return gAbortAfter >= 0 && gAbortCalls > gAbortAfter;
}

TEST(HiddenLineScene, AbortCheckStopsTheComputationAtEachStep) {
  auto three = [] {
    Scene s = One(Box({0, 0, 0}, {1, 1, 1}), {10, 8, 6}, {0, 0, 0});
    s.bodies.push_back(Box({2, 0, 0}, {3, 1, 1}));
    s.bodies.push_back(Box({-3, 0, 0}, {-2, 1, 1}));
    return s;
  };
  // Asked before the work, after the update, after each body hides itself,
  // after each body hides another and after the hidden pieces under visible
  // ones are found: 1 + 1 + 3 + 6 + 1 times.
  {
    Scene s = three();
    kern::D3EW_scene scene;
    gAbortCalls = 0;
    gAbortAfter = -1;
    scene.set_abort(AbortAfterCalls);
    ASSERT_EQ(RunScene(scene, s), 0);
    EXPECT_EQ(gAbortCalls, 12);
  }
  for (const int after : {0, 1, 2, 4, 7, 10, 11}) {
    SCOPED_TRACE(after);
    Scene s = three();
    kern::D3EW_scene scene;
    gAbortCalls = 0;
    gAbortAfter = after;
    scene.set_abort(AbortAfterCalls);
    EXPECT_EQ(RunScene(scene, s), kern::kHlmAborted);
    EXPECT_EQ(scene.last_outcome().error, kern::err::Interrupted);
    EXPECT_EQ(gAbortCalls, after + 1);
    for (auto& b : s.bodies) EXPECT_EQ(scene.edge_array(b.get(), nullptr, 3, 0, nullptr), 0);
  }
  gAbortAfter = -1;
}

TEST(HiddenLineScene, NothingToComputeOrNoViewFails) {
  struct Case {
    const char* name;
    bool withBody;
    kern::Pt eye;
  };
  for (const Case& c : {Case{"no bodies", false, {0, 0, 5}}, Case{"eye on the target", true, {0, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    if (c.withBody) s.bodies.push_back(Box({0, 0, 0}, {1, 1, 1}));
    s.eye = c.eye;
    kern::D3EW_scene scene;
    EXPECT_EQ(RunScene(scene, s), kern::kHlmFailed);
    EXPECT_FALSE(scene.last_outcome().ok());
  }
}

}  // namespace

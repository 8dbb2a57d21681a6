// Faceting: one announcement per face, outward normals, a closed surface
// whose area and enclosed volume match the exact body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Facet.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Refinement.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel_fixture.h"

namespace {

// Holds one faceting run, with faces in the order they were announced. The indices in corners and
// quads count from 0 within their own face and point into that face's points and normals.
struct Collected {
  struct Face {
    kern::Ref ref;
    // Counts announced before any node arrives. Here triangles is the number of polygons, so a
    // quadrilateral adds one to it, not two.
    int triangles = 0, nodes = 0;
    std::vector<kern::Pt> points, normals;
    std::vector<std::array<int, 3>> corners;
    std::vector<std::array<int, 4>> quads;
  };
  std::vector<Face> faces;
};

// Records each callback into the last entry of out.faces, so BeginFace has to come before Counts,
// Node, Triangle or Quad; back() on an empty vector is undefined.
class CollectSink : public kern::FacetSink {
 public:
  explicit CollectSink(bool store = true) : store_(store) {}
  void BeginFace(const kern::Ref& face) override { out.faces.push_back({face}); }
  // The answer steers the faceter: true asks for this face's nodes and polygons, false ends the
  // face at its counts.
  bool Counts(int triangles, int nodes) override {
    out.faces.back().triangles = triangles;
    out.faces.back().nodes = nodes;
    return store_;
  }
  void Node(int index, const kern::Pt& p, const kern::Pt& n) override {
    auto& f = out.faces.back();
    // Nodes must come in order without gaps, because they are appended and the polygons later look
    // them up by this index.
    EXPECT_EQ(index, static_cast<int>(f.points.size()));
    f.points.push_back(p);
    f.normals.push_back(n);
  }
  void Triangle(int a, int b, int c) override { out.faces.back().corners.push_back({a, b, c}); }
  void Quad(int a, int b, int c, int d) override { out.faces.back().quads.push_back({a, b, c, d}); }
  Collected out;

 private:
  bool store_;
};

kern::Pt Sub(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
kern::Pt FacetCross(const kern::Pt& a, const kern::Pt& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double FacetDot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double FacetNorm(const kern::Pt& a) { return std::sqrt(FacetDot(a, a)); }

// Area, enclosed volume (divergence theorem) and the count of triangles whose
// winding disagrees with their vertex normals.
struct MeshSums {
  double area = 0, volume = 0;
  int against = 0;
};

// Adds up all faces as one surface. The volume is meaningful only when the faces close: a missing
// face or one wound the wrong way shifts it, which is how the tests notice either.
MeshSums Sum(const Collected& c) {
  MeshSums s;
  for (const auto& f : c.faces) {
    std::vector<std::array<int, 3>> triangles = f.corners;
    for (const auto& q : f.quads) {
      // Cuts the quadrilateral along the diagonal from q[0] to q[2]. Both halves keep its winding,
      // so their signed volumes and normal checks agree with the whole.
      triangles.push_back({q[0], q[1], q[2]});
      triangles.push_back({q[2], q[3], q[0]});
    }
    for (const auto& t : triangles) {
      const kern::Pt &a = f.points[t[0]], &b = f.points[t[1]], &d = f.points[t[2]];
      const kern::Pt n = FacetCross(Sub(b, a), Sub(d, a));
      s.area += FacetNorm(n) / 2;
      // Signed volume of the tetrahedron from the origin to the triangle: corners (1,0,0),
      // (0,1,0), (0,0,1) give 1/6, and the reverse order gives -1/6. Over a closed surface the
      // parts outside the body cancel.
      s.volume += FacetDot(a, FacetCross(b, d)) / 6;
      // The sum is not divided by three, since only the sign of its dot product with n is used.
      const kern::Pt mean = {f.normals[t[0]].x + f.normals[t[1]].x + f.normals[t[2]].x,
                             f.normals[t[0]].y + f.normals[t[1]].y + f.normals[t[2]].y,
                             f.normals[t[0]].z + f.normals[t[1]].z + f.normals[t[2]].z};
      // A triangle with next to no area has no dependable direction, so it is not counted as wound
      // against its normals.
      if (FacetNorm(n) > 1e-12 && FacetDot(n, mean) < 0) ++s.against;
    }
  }
  return s;
}

// A 10 x 6 x 2 plate with planar, cylindrical and spherical faces. The checks here are EXPECT
// because gtest's ASSERT macros return without a value and so cannot be used in a function that
// returns one.
kern::BodyPtr HoledPlate() {
  kern::BodyPtr plate, hole, dent;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 6, 2}, plate).ok());
  // The cylinder runs from z = -1 to 3, past both sides of the plate (z = 0 to 2), so its ends do
  // not coincide with the plate's faces.
  EXPECT_TRUE(kern::CylinderCone({3, 3, -1}, {3, 3, 3}, 1, 1, 1, nullptr, hole).ok());
  // Centred on the top face, the sphere cuts a half-ball 1.5 deep and leaves 0.5 of the plate
  // below it. It spans x from 6 to 9, clear of the hole at x from 2 to 4.
  EXPECT_TRUE(kern::Sphere({7.5, 3, 2}, 1.5, dent).ok());
  // The first argument is the tool and the second is the body that gets cut, so plate carries both
  // changes when it is returned.
  EXPECT_TRUE(kern::Subtract(*hole, *plate).ok());
  EXPECT_TRUE(kern::Subtract(*dent, *plate).ok());
  return plate;
}

TEST(KernelFacet, EveryFaceOnceOutwardAndClosed) {
  struct Case {
    const char* name;
    kern::BodyPtr body;
  };
  std::vector<Case> cases;
  kern::BodyPtr block, sphere;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 2}, block).ok());
  ASSERT_TRUE(kern::Sphere({1, 2, 3}, 2, sphere).ok());
  cases.push_back({"block", std::move(block)});
  cases.push_back({"sphere", std::move(sphere)});
  cases.push_back({"holed plate", HoledPlate()});
  for (Case& c : cases) {
    double area = 0, volume = 0;
    ASSERT_TRUE(kern::Area(*c.body, 1e-6, area).ok()) << c.name;
    ASSERT_TRUE(kern::Volume(*c.body, 1e-6, volume).ok()) << c.name;
    CollectSink sink;
    kern::FacetParams params;
    params.surfaceTolerance = 0.005;
    params.normalTolerance = 10;
    ASSERT_TRUE(kern::Facet(*c.body, params, sink).ok()) << c.name;
    const auto faces = kern::Faces(*c.body);
    ASSERT_EQ(sink.out.faces.size(), faces.size()) << c.name;
    for (size_t i = 0; i < faces.size(); ++i) {
      // Compared place by place: the faces must be announced in the order in which kern::Faces
      // lists them.
      EXPECT_EQ(sink.out.faces[i].ref, faces[i]) << c.name;
      EXPECT_GT(sink.out.faces[i].triangles, 0) << c.name;
      // Quadrilaterals are off by default, so the triangles alone must make up the announced
      // count.
      EXPECT_EQ(sink.out.faces[i].corners.size(), size_t(sink.out.faces[i].triangles)) << c.name;
    }
    const MeshSums s = Sum(sink.out);
    EXPECT_EQ(s.against, 0) << c.name;
    // The one per cent allows for flat facets standing in for the curved faces; the block has none
    // and comes out exact but for rounding.
    EXPECT_NEAR(s.area, area, area * 0.01) << c.name;
    EXPECT_NEAR(s.volume, volume, volume * 0.01) << c.name;  // positive: outward winding
  }
}

TEST(KernelFacet, CountingOnlyGivesTheSameCounts) {
  kern::BodyPtr body = HoledPlate();
  CollectSink storing, counting(false);
  ASSERT_TRUE(kern::Facet(*body, {}, storing).ok());
  ASSERT_TRUE(kern::Facet(*body, {}, counting).ok());
  ASSERT_EQ(storing.out.faces.size(), counting.out.faces.size());
  for (size_t i = 0; i < storing.out.faces.size(); ++i) {
    EXPECT_EQ(storing.out.faces[i].triangles, counting.out.faces[i].triangles);
    EXPECT_TRUE(counting.out.faces[i].points.empty());
  }
}

TEST(KernelFacet, MovedBodyFacetsWhereItLies) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, body).ok());
  kern::Xform move;
  move.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*body, move).ok());
  CollectSink sink;
  ASSERT_TRUE(kern::Facet(*body, {}, sink).ok());
  for (const auto& f : sink.out.faces)
    for (const auto& p : f.points) EXPECT_GE(p.x, 10 - 1e-9);
  // Checks closure away from the origin: the sides at x = 11 and x = 10 give 11/3 and -10/3, those
  // at y = 1 and z = 1 give 1/3 each, and the total is 1.
  EXPECT_NEAR(Sum(sink.out).volume, 1, 1e-9);
}

TEST(KernelFacet, LongTrianglesAreSplit) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
  kern::FacetParams params;
  // Each face is 10 x 10, so two unsplit triangles would have a diagonal of about 14.1, far over
  // the limit.
  params.maxEdgeLength = 2;
  CollectSink sink;
  ASSERT_TRUE(kern::Facet(*body, params, sink).ok());
  for (const auto& f : sink.out.faces)
    for (const auto& t : f.corners)
      for (int k = 0; k < 3; ++k)
        EXPECT_LE(FacetNorm(Sub(f.points[t[k]], f.points[t[(k + 1) % 3]])), 2 + 1e-9);
  const MeshSums s = Sum(sink.out);
  // Splitting a flat face only adds nodes in its plane, so area and volume stay exact: 6 x 100 and
  // 10 x 10 x 10.
  EXPECT_NEAR(s.area, 600, 1e-6);
  EXPECT_NEAR(s.volume, 1000, 1e-6);
}

// Looks at triangles only, so it suits runs with quadrilaterals off; a face without triangles
// gives 0.
double LongestSide(const Collected::Face& f) {
  double longest = 0;
  for (const auto& t : f.corners)
    for (int k = 0; k < 3; ++k) longest = std::max(longest, FacetNorm(Sub(f.points[t[k]], f.points[t[(k + 1) % 3]])));
  return longest;
}

// The spline edge limit splits the faces on free-form surfaces only, by the
// body's parameters or by a face's own refinement.
TEST(KernelFacet, TheSplineEdgeLimitSplitsFreeFormFacesOnly) {
  kern::BodyPtr block, spline;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  ASSERT_TRUE(kern::ConvertToSpline(*block, spline).ok());
  kern::FacetParams params;
  params.splineMaxEdgeLength = 2;
  // The two bodies have the same shape and differ only in their surface type, so any difference in
  // splitting comes from that type.
  for (kern::Body* body : {block.get(), spline.get()}) {
    const bool freeForm = body == spline.get();
    for (const kern::Ref& face : kern::Faces(*body)) EXPECT_EQ(kern::IsFreeFormFace(face), freeForm);
    CollectSink sink;
    ASSERT_TRUE(kern::Facet(*body, params, sink).ok());
    ASSERT_EQ(sink.out.faces.size(), 6u);
    for (const auto& f : sink.out.faces) {
      if (freeForm)
        EXPECT_LE(LongestSide(f), 2 + 1e-6);
      else
        EXPECT_GT(LongestSide(f), 2) << "a plane is left as it is";
    }
    EXPECT_NEAR(Sum(sink.out).area, 600, 1e-3);
  }

  const kern::RefinementPtr own = kern::NewRefinement();
  own->params.splineMaxEdgeLength = 2;
  const kern::Ref first = kern::Faces(*spline).front();
  ASSERT_TRUE(kern::AttachRefinement(first, own).ok());
  CollectSink sink;
  // Default parameters set no spline limit, so the five faces without a refinement keep their long
  // sides although they are free-form too.
  ASSERT_TRUE(kern::Facet(*spline, {}, sink).ok());
  int split = 0;
  for (const auto& f : sink.out.faces) split += LongestSide(f) <= 2 + 1e-6 ? 1 : 0;
  EXPECT_EQ(split, 1) << "only the face with its own refinement";
}

// Quadrilaterals and the cell aspect limit: polygon counts and shapes for a
// table of settings; the surface stays closed and outward whatever is asked.
TEST(KernelFacet, QuadsAndCellAspectFollowTheSettings) {
  struct Case {
    const char* name;
    int shape;  // 0 block 4 x 3 x 2, 1 cylinder r 1 h 20, 2 holed plate
    bool quads;
    double aspect;
    double maxEdge;
    int polygons;     // exact count, or -1
    bool quadsOnly;   // every polygon a quadrilateral
    bool someQuads;   // at least one quadrilateral
    double cellRatio;  // largest long/short side of a quadrilateral, or 0
  };
  // The block has six rectangles, hence 12 triangles or 6 quadrilaterals. An edge length limit
  // takes precedence over quads: that row asks for them and expects none.
  const Case cases[] = {
      {"block, triangles", 0, false, 0, 0, 12, false, false, 0},
      {"block, quads", 0, true, 0, 0, 6, true, true, 0},
      {"block, quads split for length", 0, true, 0, 1, -1, false, false, 0},
      {"block, quads, aspect 1", 0, true, 1, 0, -1, true, true, 1},
      {"cylinder, quads", 1, true, 0, 0, -1, false, true, 0},
      {"cylinder, quads, aspect 4", 1, true, 4, 0, -1, false, true, 4},
      {"cylinder, triangles, aspect 2", 1, false, 2, 0, -1, false, false, 0},
      {"holed plate, quads, aspect 3", 2, true, 3, 0, -1, false, true, 3},
  };
  for (const Case& c : cases) {
    kern::BodyPtr body;
    if (c.shape == 0) {
      ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 2}, body).ok());
    }
    if (c.shape == 1) {
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 20}, 1, 1, 1, nullptr, body).ok());
    }
    if (c.shape == 2) body = HoledPlate();
    double area = 0, volume = 0;
    ASSERT_TRUE(kern::Area(*body, 1e-6, area).ok()) << c.name;
    ASSERT_TRUE(kern::Volume(*body, 1e-6, volume).ok()) << c.name;
    kern::FacetParams params;
    params.surfaceTolerance = 0.01;
    params.normalTolerance = 15;
    params.quads = c.quads;
    params.gridAspectRatio = c.aspect;
    params.maxEdgeLength = c.maxEdge;
    CollectSink sink;
    ASSERT_TRUE(kern::Facet(*body, params, sink).ok()) << c.name;
    int polygons = 0, quads = 0;
    double worst = 0;
    for (const auto& f : sink.out.faces) {
      // Every announced polygon must arrive, either as a triangle or as a quadrilateral.
      EXPECT_EQ(f.corners.size() + f.quads.size(), size_t(f.triangles)) << c.name;
      polygons += f.triangles;
      quads += static_cast<int>(f.quads.size());
      for (const auto& q : f.quads) {
        double side[4];
        for (int k = 0; k < 4; ++k) side[k] = FacetNorm(Sub(f.points[q[k]], f.points[q[(k + 1) % 4]]));
        // Averages opposite sides, as a cell need not be an exact rectangle. Taking the larger of
        // a / b and b / a makes the direction irrelevant: sides 2, 1, 2, 1 give 2 either way
        // round.
        const double a = (side[0] + side[2]) / 2, b = (side[1] + side[3]) / 2;
        worst = std::max(worst, std::max(a / b, b / a));
      }
    }
    if (c.polygons >= 0) {
      EXPECT_EQ(polygons, c.polygons) << c.name;
    }
    if (c.quadsOnly) {
      EXPECT_EQ(quads, polygons) << c.name;
    }
    if (!c.quads) {
      EXPECT_EQ(quads, 0) << c.name;
    }
    // Checked both ways: quadrilaterals must appear where the row expects them and must be absent
    // where it does not.
    EXPECT_EQ(quads > 0, c.someQuads) << c.name;
    if (c.cellRatio > 0) {
      EXPECT_LE(worst, c.cellRatio * 1.05) << c.name;
    }
    const MeshSums s = Sum(sink.out);
    EXPECT_EQ(s.against, 0) << c.name;
    EXPECT_NEAR(s.area, area, area * 0.01) << c.name;
    EXPECT_NEAR(s.volume, volume, volume * 0.01) << c.name;
  }
}

// Without a limit the cylinder's cells are long strips; the limit divides
// them into more, shorter triangles.
TEST(KernelFacet, TheAspectLimitGivesMoreTriangles) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 20}, 1, 1, 1, nullptr, body).ok());
  kern::FacetParams params;
  // At 15 degrees a strip is at most 2 sin 7.5°, about 0.26, wide but 20 high, a ratio near 77.
  // Bringing that down to 2 takes many more cells than the factor of four tested below.
  params.normalTolerance = 15;
  CollectSink plain, limited;
  ASSERT_TRUE(kern::Facet(*body, params, plain).ok());
  params.gridAspectRatio = 2;
  ASSERT_TRUE(kern::Facet(*body, params, limited).ok());
  EXPECT_GT(Sum(limited.out).area, 0);
  int before = 0, after = 0;
  for (const auto& f : plain.out.faces) before += f.triangles;
  for (const auto& f : limited.out.faces) after += f.triangles;
  EXPECT_GT(after, before * 4);
}

// Facets afresh with a new sink on each call, so a refinement changed between two calls shows up
// in the second count.
int QuadCount(kern::Body& body, const kern::FacetParams& params = {}) {
  CollectSink sink;
  EXPECT_TRUE(kern::Facet(body, params, sink).ok());
  int quads = 0;
  for (const auto& f : sink.out.faces) quads += static_cast<int>(f.quads.size());
  return quads;
}

// One refinement attached to two bodies: a change to it reaches both; a
// face's own refinement decides that face alone; detaching brings back the
// parameters given.
TEST(KernelFacet, SharedRefinementsReachEveryBodyTheyAreAttachedTo) {
  kern::BodyPtr first, second;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, first).ok());
  ASSERT_TRUE(kern::Block({5, 0, 0}, {7, 1, 1}, second).ok());
  const kern::RefinementPtr shared = kern::NewRefinement();
  kern::AttachRefinement(*first, shared);
  kern::AttachRefinement(*second, shared);
  EXPECT_EQ(kern::AttachedRefinement(*first), shared);
  EXPECT_EQ(QuadCount(*first), 0);
  // Changed after attaching and without attaching again: faceting reads the shared object's
  // current parameters.
  shared->params.quads = true;
  EXPECT_EQ(QuadCount(*first), 6);
  EXPECT_EQ(QuadCount(*second), 6);

  const kern::RefinementPtr own = kern::NewRefinement();
  const kern::Ref face = kern::Faces(*second).front();
  ASSERT_TRUE(kern::AttachRefinement(face, own).ok());
  EXPECT_EQ(kern::AttachedRefinement(face), own);
  // The new refinement holds default parameters, with quads off, and replaces the body's for this
  // one face: 6 - 1 = 5.
  EXPECT_EQ(QuadCount(*second), 5) << "the face's own refinement asks for triangles";
  // Of a body's parts, a face can carry a refinement but an edge is refused.
  EXPECT_FALSE(kern::AttachRefinement(kern::Edges(*second).front(), own).ok());

  // A null refinement detaches the body's own, and the true also clears those on its faces, as the
  // next check shows. The first body keeps the shared one.
  kern::AttachRefinement(*second, nullptr, true);
  EXPECT_EQ(kern::AttachedRefinement(face), nullptr);
  EXPECT_EQ(QuadCount(*second), 0);
  kern::FacetParams quads;
  quads.quads = true;
  EXPECT_EQ(QuadCount(*second, quads), 6);
  EXPECT_EQ(QuadCount(*first, {}), 6) << "the attached refinement wins over the parameters";
}

// Around a cylinder's side the widest turn between neighbouring node
// normals: with the normal tolerance alone it is the tolerance itself (no
// finer), otherwise the chord from the body's size keeps it far below a
// coarse tolerance.
TEST(KernelFacet, TheNormalToleranceAloneDividesCurvedFaces) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  auto widestTurn = [&](double tolerance, bool alone) {
    kern::FacetParams params;
    params.normalTolerance = tolerance;
    params.normalToleranceAlone = alone;
    CollectSink sink;
    EXPECT_TRUE(kern::Facet(*cylinder, params, sink).ok());
    std::vector<double> around;
    for (const auto& f : sink.out.faces)
      for (const kern::Pt& n : f.normals)
        if (std::fabs(n.z) < 1e-6) around.push_back(std::atan2(n.y, n.x) * 180 / M_PI);
    std::sort(around.begin(), around.end());
    EXPECT_GE(around.size(), 2u);
    // Starts with the gap across the jump of atan2 at 180 degrees, which neighbours in the sorted
    // list cannot show: from 170 round to -170 is -170 + 360 - 170 = 20.
    double widest = around.empty() ? 0 : around.front() + 360 - around.back();
    for (size_t i = 1; i < around.size(); ++i) widest = std::max(widest, around[i] - around[i - 1]);
    return widest;
  };
  for (double tolerance : {10.0, 30.0, 45.0}) {
    SCOPED_TRACE(tolerance);
    const double turn = widestTurn(tolerance, true);
    EXPECT_LE(turn, tolerance + 1e-3);
    EXPECT_GT(turn, tolerance * 0.75) << "no finer than the tolerance asks";
  }
  EXPECT_LT(widestTurn(45, false), 45.0 / 2) << "the chord from the body's size";
}

// A sink that gives up at the first node, as one that cannot hold the
// polygons does.
class GivingUpSink : public CollectSink {
 public:
  // Facet turns this exception into a failed outcome. The inherited BeginFace and Counts have run
  // by then, so the first face's count is on record for the comparison below.
  void Node(int, const kern::Pt&, const kern::Pt&) override { throw std::runtime_error("no room for the polygons"); }
};

// A faceting given up part way leaves no mesh on the body: a coarse one
// after a fine one given up at its first node gives what it gives on the
// same body never faceted (kept, the fine mesh was handed on instead).
TEST(KernelFacet, AFacetingGivenUpLeavesNoMeshBehind) {
  kern::BodyPtr cylinder, fresh;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, fresh).ok());
  kern::FacetParams fine, coarse;
  fine.surfaceTolerance = 1e-3;
  coarse.normalTolerance = 45;
  coarse.normalToleranceAlone = true;
  GivingUpSink givenUp;
  EXPECT_FALSE(kern::Facet(*cylinder, fine, givenUp).ok());
  CollectSink after, apart;
  ASSERT_TRUE(kern::Facet(*cylinder, coarse, after).ok());
  ASSERT_TRUE(kern::Facet(*fresh, coarse, apart).ok());
  ASSERT_EQ(after.out.faces.size(), apart.out.faces.size());
  ASSERT_FALSE(givenUp.out.faces.empty());
  // Without this the test would prove little: two meshes of equal fineness could not show whether
  // the abandoned one had been reused.
  EXPECT_GT(givenUp.out.faces[0].triangles, apart.out.faces[0].triangles) << "the fine mesh is finer";
  for (std::size_t i = 0; i < apart.out.faces.size(); ++i) {
    EXPECT_EQ(after.out.faces[i].triangles, apart.out.faces[i].triangles) << i;
    // Exact equality, with no tolerance: the same geometry and settings must give identical nodes.
    EXPECT_TRUE(after.out.faces[i].points == apart.out.faces[i].points) << i;
  }
}

TEST(KernelFacet, EmptyBodyIsRefused) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, body).ok());
  kern::BodyPtr tool;
  // The tool reaches past the block on every side, so subtracting it leaves nothing.
  ASSERT_TRUE(kern::Block({-1, -1, -1}, {2, 2, 2}, tool).ok());
  ASSERT_TRUE(kern::Subtract(*tool, *body).ok());
  CollectSink sink;
  const kern::Outcome outcome = kern::Facet(*body, {}, sink);
  // Either answer passes: a failed outcome, or success with no face announced.
  if (outcome.ok()) {
    EXPECT_TRUE(sink.out.faces.empty());
  }
}

}  // namespace

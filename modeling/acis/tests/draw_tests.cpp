// Kernel edges, isolines and silhouettes sampled for drawing: the counts per
// curve kind and display level, never past the shared point buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis_fixture.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/BodyCurveMakers.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/View.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

// Static, so that the hooks below can record without capturing the fixture. The lists outlive a
// test and have to be cleared in SetUp.
struct Drawn {
  static inline std::vector<int> polylines;
  static inline std::vector<char> pens;  // 'h' highlight on, 'e' off
};

class Draw : public acistest::AcisTest {
 protected:
  void SetUp() override {
    // Has to come first, since it makes sure that globals exists before the point buffer is
    // exchanged.
    AcisTest::SetUp();
    buffer_.resize(4000);
    previousBuffer_ = globals->PointBuffer;
    globals->PointBuffer = buffer_.data();
    KernelDrawHooks hooks;
    hooks.drawPolyline = [](int count, const Pt3D*) {
      Drawn::polylines.push_back(count);
      return true;
    };
    hooks.appendDisplayPolyline = [](EntData*, int count, const Pt3D*) {
      // Appended polylines are recorded with a negative count, so one list tells both routes
      // apart: 64 was drawn, -64 was added to an entity.
      Drawn::polylines.push_back(-count);
      return true;
    };
    hooks.beginHighlight = [] { Drawn::pens.push_back('h'); };
    hooks.endHighlight = [] { Drawn::pens.push_back('e'); };
    SetKernelDrawHooks(hooks);
    // The sampling of the kernel bridge itself: no curve classes make a
    // solid's display curves.
    previousMakers_ = BodyCurveMakersTable();
    BodyCurveMakersTable() = BodyCurveMakers{};
    Drawn::polylines.clear();
    Drawn::pens.clear();
  }
  void TearDown() override {
    // The makers, hooks and buffer are global and would leak into later tests. They go back before
    // the base class runs, because that may clear globals, and the buffer itself dies with the
    // fixture.
    BodyCurveMakersTable() = previousMakers_;
    SetKernelDrawHooks({});
    globals->PointBuffer = previousBuffer_;
    AcisTest::TearDown();
  }
  std::vector<Pt3D> buffer_;
  Pt3D* previousBuffer_ = nullptr;
  BodyCurveMakers previousMakers_;
};

// Kind 1 needs 2 points at the levels tried, while kind 2 grows from 4 at level 0 to 96 at level 4
// and kind 11 from 42 at level 2 to 126 at level 4. An unknown kind such as 0 gives 0. Level -1 is
// the table's own mark for passing no entity, where kind 2 gets 32.
TEST(EdgeSamples, CountsByKindAndLevel) {
  struct Case {
    int kind, level, count;
  };
  for (const Case& c : {Case{1, -1, 2}, Case{1, 5, 2}, Case{2, -1, 32}, Case{2, 3, 64}, Case{2, 0, 4}, Case{2, 1, 16},
                        Case{2, 4, 96}, Case{11, 4, 126}, Case{11, 2, 42}, Case{0, 2, 0}}) {
    SolidClass entity;
    entity.Header.DisplayLevel = static_cast<std::uint8_t>(c.level);
    EXPECT_EQ(CurveSegmentCount(c.kind, c.level < 0 ? nullptr : &entity), c.count) << c.kind << " " << c.level;
  }
}

TEST_F(Draw, EdgesOfACylinderDrawnOrAppended) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  SolidClass solid;
  ReplaceAcisEntity(&solid, body.release(), 0);
  // Without an entity the polylines go to the drawing hook and a circle takes 32 points. With one,
  // below, they are appended to it instead, and its display level 3 raises the circles to 64.
  DrawEntityTopology(solid.data.body, nullptr);
  std::vector<int> counts = Drawn::polylines;
  // Sorted so that the test does not depend on the order of the body's edges.
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{2, 32, 32}));  // the seam and the two circles
  Drawn::polylines.clear();
  solid.Header.DisplayLevel = 3;
  DrawEntityTopology(solid.data.body, &solid);
  counts = Drawn::polylines;
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{-64, -64, -2}));
}

TEST_F(Draw, ASmallBufferCutsTheSamples) {
  // Far below the 32 points a circle takes without an entity, so the limit has to cut the count.
  // The edge still counts as drawn, only more coarsely.
  globals->PointBufferSize = 10;
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 1, body).ok());
  for (const kern::Ref& edge : kern::Edges(*body))
    if (kern::EdgeCurveKind(edge) == 2) {
      EXPECT_EQ(DrawAcisEdge(edge, nullptr, 0), 1);
    }
  for (int n : Drawn::polylines) EXPECT_LE(n, 10);
  // The size is put back before the pointer is cleared, so the refusals that follow come from the
  // missing buffer alone.
  globals->PointBufferSize = kPointBufferSize;
  globals->PointBuffer = nullptr;
  EXPECT_EQ(DrawAcisEdge(kern::Edges(*body)[0], nullptr, 0), 0);
  // Isolines and silhouettes share the buffer: without it, nothing either.
  ViewClass view;
  ViewClass* previous = gCurView;
  // A current view is set so that a missing view cannot be what makes the silhouettes answer 0.
  gCurView = &view;
  Drawn::polylines.clear();
  EXPECT_EQ(DrawFaceIsolines(kern::Faces(*body)[0], nullptr, 2, 2), 0);
  EXPECT_EQ(DrawFaceSilhouettes(kern::Faces(*body)[0], nullptr, 2), 0);
  EXPECT_TRUE(Drawn::polylines.empty());
  gCurView = previous;
}

TEST_F(Draw, SilhouettesFollowTheMode) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, body).ok());
  ViewClass view;
  view.eye = Pt3D(0, 0, 50);
  ViewClass* previous = gCurView;
  gCurView = &view;
  const kern::Ref face = kern::Faces(*body)[0];
  EXPECT_EQ(DrawFaceSilhouettes(face, nullptr, 0), 0);
  EXPECT_EQ(DrawFaceSilhouettes(face, nullptr, 1), 1);
  // The outline comes as many short polylines, not as one closed curve.
  EXPECT_GT(Drawn::polylines.size(), 20u);
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, box).ok());
  EXPECT_EQ(DrawFaceSilhouettes(kern::Faces(*box)[0], nullptr, 1), 0);  // planes only in mode 2
  EXPECT_EQ(DrawFaceSilhouettes(kern::Faces(*box)[0], nullptr, 2), 1);
  gCurView = previous;
}

TEST_F(Draw, EdgesGatheredIntoDisplayPointsWithoutDrawing) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  SolidClass solid;
  ReplaceAcisEntity(&solid, body.release(), 0);
  std::vector<std::size_t> sizes;
  // The lengths are points per edge: 2 for the straight seam and 32 for each circle.
  for (const auto& line : SampleAcisEdges(solid.data.body, &solid)) sizes.push_back(line.size());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 32, 32}));
  EXPECT_TRUE(Drawn::polylines.empty());  // nothing went to the hooks
  solid.BuildDisplayPoints(0, 0, 0);
  EXPECT_EQ(solid.DispPtsKind, kDispSegments);
  // Segments are stored as separate pairs of points. A line of n points gives n - 1 segments, so
  // 2, 32 and 32 points become 1 + 31 + 31 = 63 segments and 126 stored points.
  EXPECT_EQ(solid.NumDispPts, 2 * (1 + 31 + 31));
  EXPECT_TRUE(SampleAcisEdges(nullptr, nullptr).empty());
  solid.FreeData();
  EXPECT_EQ(solid.NumDispPts, 0);
  EXPECT_EQ(solid.DispPts, nullptr);
}

// A cubic round half an oval 5 by 2.5 with its poles every 5 degrees but
// only one over the tight bend's 60: its parameter hurries there, and even
// steps alone leave chords far off the curve at the bend.
TEST_F(Draw, SplineChordsStayNearTheCurveWhereItsParameterHurries) {
  kern::NurbsCurve curve;
  curve.degree = 3;
  for (int degrees = -90; degrees <= 90; degrees += 5) {
    // Leaves out the poles between -30 and 30 degrees except the one at 0, so 13 + 1 + 13 = 27
    // poles remain.
    if (degrees != 0 && std::abs(degrees) < 30) continue;
    const double a = degrees * 3.14159265358979323846 / 180;
    curve.poles.push_back({5 * std::cos(a), 2.5 * std::sin(a), 0});
  }
  // With 27 poles of degree 3 there are 23 inner knots. Four zeros, 1 to 23 and four times 24 make
  // 31 knots, which is poles + degree + 1 as a spline requires. The repeated end knots make the
  // curve start and end on its outer poles.
  const int inner = static_cast<int>(curve.poles.size()) - curve.degree - 1;
  curve.knots.assign(curve.degree + 1, 0.0);
  for (int i = 1; i <= inner; ++i) curve.knots.push_back(i);
  curve.knots.insert(curve.knots.end(), curve.degree + 1, inner + 1.0);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::EdgeFromNurbs(curve, body).ok());
  const kern::Ref edge = kern::Edges(*body)[0];
  ASSERT_EQ(kern::EdgeCurveKind(edge), 11);
  // A dense sampling, 1000 steps even in the parameter, serves as the true curve; the sum of its
  // chords gives the length.
  std::vector<Pt3D> on(1001);
  double length = 0;
  for (std::size_t i = 0; i < on.size(); ++i) {
    kern::Pt p;
    ASSERT_TRUE(kern::EdgePointAt(edge, static_cast<double>(i) / (on.size() - 1), p).ok());
    on[i] = Pt3D(p.x, p.y, p.z);
    if (i > 0) length += Pt3DDistance(on[i - 1], on[i]);
  }
  // The sag allowed is that of a circle of the same length drawn with 32 chords: radius length /
  // 2π times 1 - cos(π / 32), about 0.0048 of the radius. This asks of the spline what a circle
  // gets by default.
  const double tolerance = length * (1 - std::cos(3.14159265358979323846 / 32)) / (2 * 3.14159265358979323846);
  const auto lines = SampleAcisEdges(body.get(), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<Pt3D>& drawn = lines[0];
  // The bounds are the counts that kind 11 has at levels 2 and 4 in the table test above, so extra
  // points may be added at the bend but not without limit.
  EXPECT_GE(drawn.size(), 42u);
  EXPECT_LE(drawn.size(), 126u);
  double worst = 0;
  for (const Pt3D& p : on) {
    double nearest = 1e9;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      const Pt3D ab = drawn[i] - drawn[i - 1], ap = p - drawn[i - 1];
      const double along = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
      // Projects the point on the chord's line and clamps to the chord, so a foot beyond an end,
      // say t = 1.3, is measured to the end point at 1.
      const double t = std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / along, 0.0, 1.0);
      nearest = std::min(nearest, Pt3DDistance(p, drawn[i - 1] + t * ab));
    }
    // The largest of the nearest distances is kept, since one badly cut bend would vanish in an
    // average.
    worst = std::max(worst, nearest);
  }
  EXPECT_LE(worst, tolerance) << drawn.size() << " points";
}

TEST_F(Draw, EdgeAsPolylineWire) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  // The number of points is fixed here and does not follow the curve kind: even the straight seam,
  // drawn with 2 points elsewhere, is divided into nineteen edges.
  for (const kern::Ref& edge : kern::Edges(*body)) {
    // The seam and both circles: twenty points, nineteen straight edges.
    kern::BodyPtr wire = EdgePolylineWire(edge);
    ASSERT_TRUE(wire);
    EXPECT_EQ(kern::Edges(*wire).size(), 19u);
    EXPECT_TRUE(kern::Faces(*wire).empty());
  }
}

// Repeated neighbours are dropped before the points are counted, so three equal points are refused
// like a single one, while the last case keeps three of its five points and gives two edges. A
// refusal must leave the wire null.
TEST(PolylineWire, RefusesTooFewOrBadPoints) {
  // This test has no fixture, so it starts the kernel itself.
  ASSERT_EQ(KernelStart(), 1);
  const double nan = std::nan("");
  struct Case {
    const char* name;
    std::vector<kern::Pt> points;
    int edges;  // -1 refused
  };
  const Case cases[] = {
      {"none", {}, -1},
      {"one", {{0, 0, 0}}, -1},
      {"one repeated", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, -1},
      {"not a number", {{0, 0, 0}, {nan, 0, 0}, {1, 1, 1}}, -1},
      {"two", {{0, 0, 0}, {1, 0, 0}}, 1},
      {"repeats skipped", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}}, 2},
  };
  for (const Case& c : cases) {
    kern::BodyPtr wire;
    const bool ok = kern::PolylineWire(c.points, wire).ok();
    EXPECT_EQ(ok, c.edges >= 0) << c.name;
    if (ok && wire) {
      EXPECT_EQ(static_cast<int>(kern::Edges(*wire).size()), c.edges) << c.name;
    }
    if (!ok) {
      EXPECT_FALSE(wire) << c.name;
    }
  }
}

// A view straight down the y axis: a cylinder along z shows two silhouette
// lines, a sphere its outline.
class DrawInView : public Draw {
 protected:
  void SetUp() override {
    Draw::SetUp();
    // Eye and target share the height 1.5, the middle of a cylinder from z = 0 to 3, so the view
    // is level.
    view_.eye = Pt3D(0, -50, 1.5);
    view_.target = Pt3D(0, 0, 1.5);
    previous_ = gCurView;
    gCurView = &view_;
  }
  void TearDown() override {
    // Taken back first, because the view belongs to this fixture and must not stay current after
    // it.
    gCurView = previous_;
    Draw::TearDown();
  }
  ViewClass view_;
  ViewClass* previous_ = nullptr;
};

// Runs the same cylinder through solids and surfaces and checks the content twice: as polylines
// from the sampler, and as stored points from BuildDisplayPoints. The two have to agree on what
// the entity's silhouette mode and isoline counts ask for.
TEST_F(DrawInView, DisplayPointsCarryWhatTheEntityAsksFor) {
  // The cylinder's edges alone make 1 + 31 + 31 segments.
  constexpr int kEdgeSegments = 63;
  struct Case {
    bool surface;
    std::uint8_t mode;
    std::int16_t u, v;
    bool silhouettes;   // more than the edges, beyond the isolines
    int isolines;       // polylines added by isolines
  };
  for (const Case& c : {Case{false, 0, 2, 2, false, 0},  // solids draw no isolines
                        Case{false, 1, 0, 0, true, 0},   // a cylinder is analytic
                        Case{false, 102, 0, 0, true, 0}, // the fine flag leaves the mode
                        Case{true, 0, 3, 0, false, 9},   // three u isolines on each of 3 faces
                        Case{true, 0, 0, 0, false, 0}, Case{true, 2, 1, 1, true, 6}}) {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
    // Held as the common base, so the code after the branch treats solid and surface alike; only
    // the names of their settings differ.
    std::unique_ptr<EntData> owner;
    if (c.surface) {
      auto surface = std::make_unique<ASurfClass>();
      surface->Silhouette = c.mode;
      surface->IsoU = c.u;
      surface->IsoV = c.v;
      owner = std::move(surface);
    } else {
      auto solid = std::make_unique<SolidClass>();
      solid->data.silhouette = c.mode;
      solid->data.isoU = c.u;
      solid->data.isoV = c.v;
      owner = std::move(solid);
    }
    ReplaceAcisEntity(owner.get(), body.release(), 0);
    const auto lines = SampleAcisEntity(GetAcisEntity(owner.get()), owner.get());
    SCOPED_TRACE(testing::Message() << "surface " << c.surface << " mode " << int(c.mode) << " u " << c.u);
    // Three edges plus the isolines. For the last case that is 3 + 6 = 9, from one u and one v
    // isoline on each of three faces.
    const std::size_t edgesAndIsolines = 3 + static_cast<std::size_t>(c.isolines);
    // How many pieces the silhouettes come in is not fixed, so only their presence is tested.
    if (c.silhouettes) {
      EXPECT_GT(lines.size(), edgesAndIsolines);
    } else {
      EXPECT_EQ(lines.size(), edgesAndIsolines);
    }
    owner->BuildDisplayPoints(1, 0, 0);
    EXPECT_EQ(owner->DispPtsKind, kDispSegments);
    if (!c.silhouettes && c.isolines == 0) {
      // With edges alone the stored points are exactly 2 * 63 = 126; anything more must come from
      // isolines or silhouettes.
      EXPECT_EQ(owner->NumDispPts, 2 * kEdgeSegments);
    } else {
      EXPECT_GT(owner->NumDispPts, 2 * kEdgeSegments);
    }
    EXPECT_TRUE(Drawn::polylines.empty());  // gathered, not drawn
  }
}

TEST_F(DrawInView, SilhouettesOfACylinderLieOnItsOutline) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  SolidClass solid;
  solid.data.silhouette = 1;
  ReplaceAcisEntity(&solid, body.release(), 0);
  const auto lines = SampleAcisEntity(solid.data.body, &solid);
  EXPECT_GT(lines.size(), 3u);  // the seam and two circles, then the silhouettes
  // Seen along y the outline is x = +-1: every silhouette point lies there.
  for (const auto& line : lines) {
    // Skips the circles, which have more than two points, and pieces at a constant height. The
    // seam passes this filter too, so it has to lie at x = +-1 as well.
    if (line.size() != 2 || line[0].z == line[1].z) continue;
    // From an eye 50 away a radius of 1 is touched at y = -0.02, which puts x at 0.9998. The
    // tolerance of 0.05 therefore covers both a parallel and a perspective view.
    for (const Pt3D& p : line) EXPECT_NEAR(std::abs(p.x), 1.0, 0.05) << p.y;
  }
}

TEST_F(Draw, TopologyDrawnById) {
  // Allocated because the test's list deletes its entities in TearDown.
  auto* solid = new SolidClass;
  list_.Append(solid);
  ReplaceAcisEntity(solid, Box(2, 2, 2), 1);
  const int faceId = GetTopologyId(kern::Faces(*solid->data.body)[0]);
  const int edgeId = GetTopologyId(kern::Edges(*solid->data.body)[0]);
  struct Case {
    int id;
    short highlight;
    short result;
    std::vector<int> polylines;
    std::vector<char> pens;
  };
  for (const Case& c : {Case{faceId, 1, 1, {2, 2, 2, 2}, {'h', 'e'}}, Case{faceId, 0, 1, {2, 2, 2, 2}, {}},
                        Case{edgeId, 0, 1, {2}, {}}, Case{-77, 1, 0, {}, {}}}) {
    Drawn::polylines.clear();
    Drawn::pens.clear();
    // A face is drawn as its border, four straight edges of two points. The highlight is switched
    // on and off around a drawing only when it is asked for and the id was found, so -77 leaves no
    // pen change behind.
    EXPECT_EQ(DrawTopologyById(c.id, solid, c.highlight), c.result) << c.id;
    EXPECT_EQ(Drawn::polylines, c.polylines) << c.id;
    EXPECT_EQ(Drawn::pens, c.pens) << c.id;
  }
  // An id on a face and on an edge draws the face.
  SetTopologyId(kern::Edges(*solid->data.body)[5], faceId);
  Drawn::polylines.clear();
  EXPECT_EQ(DrawTopologyById(faceId, solid, 0), 1);
  // Four polylines are the face's border; the edge with the same id would have given one.
  EXPECT_EQ(Drawn::polylines.size(), 4u);
  SolidClass unbound;
  EXPECT_EQ(DrawTopologyById(faceId, &unbound, 1), 0);
  EXPECT_EQ(DrawTopologyById(faceId, nullptr, 1), 0);
  Drawn::polylines.clear();
  // The answer is 0 with and without a body, so only the twelve recorded edges show that the box
  // was drawn.
  EXPECT_EQ(DrawBoundKernelEntity(solid), 0);
  EXPECT_EQ(Drawn::polylines.size(), 12u);
  EXPECT_EQ(DrawBoundKernelEntity(&unbound), 0);
}

TEST_F(Draw, ExtentsComeFromTheWholeBody) {
  // A sphere's only edge is its seam, a half circle in x >= 0: the extents
  // still hold the whole ball.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Sphere({1, 2, 3}, 2, body).ok());
  SolidClass solid;
  // Without silhouettes the display points hold nothing but the seam, so extents taken from them
  // would begin at x = 1 instead of -1.
  solid.data.silhouette = 0;
  ReplaceAcisEntity(&solid, body.release(), 0);
  solid.BuildDisplayPoints(1, 0, 0);
  solid.ComputeExtents(17);
  ASSERT_NE(solid.Extents, nullptr);
  // The centre (1, 2, 3) less and plus the radius 2.
  const Pt3D low(-1, 0, 1), high(3, 4, 5);
  EXPECT_NEAR(solid.Extents->Min.x, low.x, 0.05);
  EXPECT_NEAR(solid.Extents->Min.y, low.y, 0.05);
  EXPECT_NEAR(solid.Extents->Min.z, low.z, 0.05);
  EXPECT_NEAR(solid.Extents->Max.x, high.x, 0.05);
  EXPECT_NEAR(solid.Extents->Max.y, high.y, 0.05);
  EXPECT_NEAR(solid.Extents->Max.z, high.z, 0.05);
  // Without a body the display points are measured.
  ASurfClass surface;
  const Pt3D points[2] = {Pt3D(0, 0, 0), Pt3D(1, 2, 3)};
  surface.AssignDisplayPoints(points, kDispSegments, 2);
  surface.ComputeExtents(17);
  ASSERT_NE(surface.Extents, nullptr);
  // Compared without a tolerance, since the given points are measured as they are.
  EXPECT_DOUBLE_EQ(surface.Extents->Max.y, 2);
}

}  // namespace

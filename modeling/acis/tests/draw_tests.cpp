// Kernel edges, isolines and silhouettes sampled for drawing: the counts per
// curve kind and display level, never past the shared point buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "kernel/FacetBodies.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

struct Drawn {
  static inline std::vector<int> polylines;
};

class Draw : public acistest::AcisTest {
 protected:
  void SetUp() override {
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
      Drawn::polylines.push_back(-count);
      return true;
    };
    SetKernelDrawHooks(hooks);
    Drawn::polylines.clear();
  }
  void TearDown() override {
    SetKernelDrawHooks({});
    globals->PointBuffer = previousBuffer_;
    AcisTest::TearDown();
  }
  std::vector<Pt3D> buffer_;
  Pt3D* previousBuffer_ = nullptr;
};

TEST(EdgeSamples, CountsByKindAndLevel) {
  struct Case {
    int kind, level, count;
  };
  for (const Case& c : {Case{1, -1, 2}, Case{1, 5, 2}, Case{2, -1, 32}, Case{2, 3, 64}, Case{2, 0, 4}, Case{2, 1, 16},
                        Case{11, 4, 126}, Case{11, 2, 42}, Case{0, 2, 0}})
    EXPECT_EQ(EdgeSampleCount(c.kind, c.level), c.count) << c.kind << " " << c.level;
}

TEST_F(Draw, EdgesOfACylinderDrawnOrAppended) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  SolidClass solid;
  ReplaceAcisEntity(&solid, body.release(), 0);
  DrawAcisEntity(solid.Body, nullptr);
  std::vector<int> counts = Drawn::polylines;
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{2, 32, 32}));  // the seam and the two circles
  Drawn::polylines.clear();
  solid.Header.DisplayLevel = 3;
  DrawAcisEntity(solid.Body, &solid);
  counts = Drawn::polylines;
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{-64, -64, -2}));
}

TEST_F(Draw, ASmallBufferCutsTheSamples) {
  globals->PointBufferSize = 10;
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 1, body).ok());
  for (const kern::Ref& edge : kern::Edges(*body))
    if (kern::EdgeCurveKind(edge) == 2) {
      EXPECT_EQ(DrawAcisEdge(edge, nullptr, 0), 1);
    }
  for (int n : Drawn::polylines) EXPECT_LE(n, 10);
  globals->PointBufferSize = kPointBufferSize;
  globals->PointBuffer = nullptr;
  EXPECT_EQ(DrawAcisEdge(kern::Edges(*body)[0], nullptr, 0), 0);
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
  for (const auto& line : SampleAcisEdges(solid.Body, &solid)) sizes.push_back(line.size());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 32, 32}));
  EXPECT_TRUE(Drawn::polylines.empty());  // nothing went to the hooks
  solid.BuildDisplayPoints(0, 0, 0);
  EXPECT_EQ(solid.DispPtsKind, kDispSegments);
  EXPECT_EQ(solid.NumDispPts, 2 * (1 + 31 + 31));
  EXPECT_TRUE(SampleAcisEdges(nullptr, nullptr).empty());
  solid.FreeData();
  EXPECT_EQ(solid.NumDispPts, 0);
  EXPECT_EQ(solid.DispPts, nullptr);
}

TEST_F(Draw, EdgeAsPolylineWire) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
  for (const kern::Ref& edge : kern::Edges(*body)) {
    // The seam and both circles: twenty points, nineteen straight edges.
    kern::BodyPtr wire = EdgePolylineWire(edge);
    ASSERT_TRUE(wire);
    EXPECT_EQ(kern::Edges(*wire).size(), 19u);
    EXPECT_TRUE(kern::Faces(*wire).empty());
  }
}

TEST(PolylineWire, RefusesTooFewOrBadPoints) {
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

}  // namespace

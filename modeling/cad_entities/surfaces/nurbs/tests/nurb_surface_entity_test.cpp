// Surface entities through the working record: "Add Knot Surface" and
// "Elevate Surface" make new entities of the same shape and leave their
// source as it was; refusals make nothing; short imported knot vectors are
// made full in arrays that grow as they need.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_entities.h"

namespace {

using nurbtest::Data;
using nurbtest::Read;

// Each test starts with one rational surface entity built from a random net of 6 by 5 points,
// degree 3 in u and 2 in v. The net is kept beside the entity as the shape that the results are
// measured against.
class NurbSurfaceEntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    std::mt19937 rng(61);
    net_ = nurbtest::RandomNet(rng, 3, 2, 6, 5, true);
    const NurbSurfData data = Data(net_);
    // A failed ASSERT in SetUp keeps the test body from running, so no test sees a source without
    // its surface.
    ASSERT_EQ(NurbDataToSurfaceEntity(&data, &source_), 1);
  }
  NurbSurfRec net_;
  ASurfClass source_;
};

TEST_F(NurbSurfaceEntityTest, AddKnotAndElevateMakeNewSurfacesOfTheSameShape) {
  const NurbSurfRec before = Read(&source_);
  // The plain round trip is checked first; a difference here comes from making or reading the
  // entity, not from the operations below.
  nurbtest::ExpectSameShape(before, net_, 1e-9);
  struct Case {
    const char* name;
    std::function<short(EntData**)> operation;
    int uCount, vCount, uDegree, vDegree;
  };
  // One knot adds one row or column, and four intervals add three to each: 6 + 3 = 9 and 5 + 3 =
  // 8. At entity level 0 intervals still refines, with one knot in each direction, unlike the
  // record-level call, which leaves the net alone. A count of -1 skips the count check.
  const Case cases[] = {
      {"knot in u", [&](EntData** out) { return NURB_AddKnotToSurfaceEntity(&source_, 0, 0.37, out); }, 7, 5, 3, 2},
      {"knot in v", [&](EntData** out) { return NURB_AddKnotToSurfaceEntity(&source_, 1, 0.61, out); }, 6, 6, 3, 2},
      {"elevated", [&](EntData** out) { return NURB_ElevateSurfaceEntity(&source_, out); }, -1, -1, 4, 3},
      {"4 intervals", [&](EntData** out) { return NURB_AddUniformKnotsToSurfaceEntity(&source_, 4, out); }, 9, 8, 3, 2},
      {"0 intervals", [&](EntData** out) { return NURB_AddUniformKnotsToSurfaceEntity(&source_, 0, out); }, 7, 6, 3, 2},
  };
  for (const Case& c : cases) {
    EntData* made = nullptr;
    ASSERT_EQ(c.operation(&made), 1) << c.name;
    // The new entity belongs to the caller, so it is taken over at once and freed even when a
    // later ASSERT leaves the test.
    std::unique_ptr<EntData> result(made);
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_EQ(result->Header.SubType, ASURF_BODY);
    const NurbSurfRec after = Read(result.get());
    if (c.uCount > 0) {
      EXPECT_EQ(after.UCount(), c.uCount) << c.name;
      EXPECT_EQ(after.VCount(), c.vCount) << c.name;
    }
    EXPECT_EQ(after.u.degree, c.uDegree) << c.name;
    EXPECT_EQ(after.v.degree, c.vDegree) << c.name;
    // The comparison is with the original net rather than the entity read back, so errors of
    // reading can't cancel out.
    nurbtest::ExpectSameShape(after, net_, 1e-9);
    // The source is read again after each operation, since all cases share it.
    const NurbSurfRec still = Read(&source_);
    EXPECT_EQ(still.UCount(), before.UCount()) << c.name;
    EXPECT_EQ(still.u.knots, before.u.knots) << c.name;
  }
}

TEST_F(NurbSurfaceEntityTest, RefusalsMakeNothing) {
  // The pointer starts as a non-null marker that is never followed. The null check after the call
  // thus proves that a refusal clears the output.
  EntData* made = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(NURB_AddKnotToSurfaceEntity(&source_, 0, 1.5, &made), NurbStatus::kCannotRefine);
  EXPECT_EQ(made, nullptr);
  ASurfClass empty;
  // An entity without a surface gives 0, whereas a parameter outside the domain gives the
  // refinement status.
  EXPECT_EQ(NURB_AddKnotToSurfaceEntity(&empty, 0, 0.5, &made), 0);
  EXPECT_EQ(NURB_ElevateSurfaceEntity(&empty, &made), 0);
  EXPECT_EQ(made, nullptr);
  NurbSurfRec record;
  NurbCurveRec edge;
  // An id that matches no edge is refused. So is -1 when an edge curve is asked for, though the
  // same -1 without a curve reads the face, as the Read helper does.
  EXPECT_EQ(NURB_SurfaceFromEntity(&source_, 987654, record, &edge, nullptr), 0);
  EXPECT_EQ(NURB_SurfaceFromEntity(&source_, -1, record, &edge, nullptr), 0);
  EXPECT_EQ(record.UCount(), 0);
}

TEST_F(NurbSurfaceEntityTest, EdgeCurvesLieOnTheirEdgeInTheParameterPlane) {
  std::vector<int> ids;
  CollectTopologyIds(GetAcisEntity(&source_), kIdEdges, ids);
  ASSERT_EQ(ids.size(), 4u);
  int onBoundary = 0;
  for (int id : ids) {
    NurbSurfRec record;
    NurbCurveRec edge;
    ASSERT_EQ(NURB_SurfaceFromEntity(&source_, id, record, &edge, nullptr), 1) << id;
    EXPECT_GE(edge.Count(), 2);
    // Every point of the curve lies on the boundary of the unit square.
    bool boundary = true;
    // The test looks at control points, not samples. A point counts when one of its coordinates is
    // within 1e-9 of 0 or 1; the edge counts only if all its points do.
    for (const Pt3D& p : edge.points)
      boundary = boundary && (std::fabs(p.x) < 1e-9 || std::fabs(p.x - 1) < 1e-9 || std::fabs(p.y) < 1e-9 ||
                              std::fabs(p.y - 1) < 1e-9);
    onBoundary += boundary ? 1 : 0;
  }
  EXPECT_EQ(onBoundary, 4);
}

TEST(NurbSurfaceData, ShortImportedKnotsAreMadeFull) {
  // Four points at degree 3 need 4 + 3 + 1 = 8 knots but get 6; three points at degree 2 need 6
  // and get 4. Each end lacks one.
  NurbSurfData data;
  data.countU = 4;
  data.countV = 3;
  data.degreeU = 3;
  data.degreeV = 2;
  data.knotsU = {0, 0, 0, 1, 1, 1};
  data.knotsV = {0, 0, 1, 1};
  // Giving up spare capacity makes it likely that the added knots need a new allocation instead of
  // fitting by chance.
  data.knotsU.shrink_to_fit();
  data.knotsV.shrink_to_fit();
  // The result tells whether anything was added: 1 here, 0 on the second call below. The stored
  // knot counts are brought into line with the arrays.
  ASSERT_EQ(NURB_RestoreSurfDataEndKnots(data), 1);
  EXPECT_EQ(data.knotsU, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(data.knotsV, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(data.knotCountU, 8);
  EXPECT_EQ(data.knotCountV, 6);
  // Already full: left as it is.
  EXPECT_EQ(NURB_RestoreSurfDataEndKnots(data), 0);
  EXPECT_EQ(data.knotsU.size(), 8u);
}

}  // namespace

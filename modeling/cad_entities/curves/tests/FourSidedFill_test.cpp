// The four-sided fill rebuilt by its construction type: a gap bounded by the
// edges of two sloping neighbours and two lines is filled by a net whose
// cross curves leave the neighbours along their slopes; bad boundaries and
// counts keep the old body and say why; cross curves take any number of
// points.
#include "cad_entities/curves/FourSidedFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

kern::BodyPtr Quad(const std::vector<kern::Pt>& corners) {
  std::vector<kern::Pt> loop = corners;
  loop.push_back(corners.front());
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire(loop, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

std::unique_ptr<ASurfClass> FourSidedFillSheet(const std::vector<kern::Pt>& corners) {
  auto sheet = std::make_unique<ASurfClass>();
  EXPECT_TRUE(ReplaceAcisEntity(sheet.get(), Quad(corners).release(), 1));
  return sheet;
}

// The id of the sheet's edge between the two points.
std::int32_t EdgeIdBetween(ASurfClass& sheet, const Pt3D& a, const Pt3D& b) {
  FillSurfaceEdgeCurves(&sheet);
  for (const auto& curve : sheet.EdgeCurves) {
    Pt3D start, end;
    if (!CurveEnds(curve.get(), &start, &end)) continue;
    if ((Pt3DDistance(start, a) < 1e-6 && Pt3DDistance(end, b) < 1e-6) ||
        (Pt3DDistance(start, b) < 1e-6 && Pt3DDistance(end, a) < 1e-6))
      return static_cast<CurveClass*>(curve.get())->edgeId;
  }
  ADD_FAILURE() << "no edge between the points";
  return 0;
}

double FourSidedFillDistanceTo(const kern::Body& body, const Pt3D& p) {
  kern::Pt foot;
  double distance = -1;
  EXPECT_TRUE(kern::PointDistance(body, {p.x, p.y, p.z}, foot, distance).ok());
  return distance;
}

// How far the points along the body's edges stray from the boundary of
// the square [0, 10] x [0, 10] at z = 0, and their total length.
double EdgesOffTheSquare(kern::Body& body, double* length) {
  double worst = 0;
  *length = 0;
  for (const kern::Ref& edge : kern::Edges(body)) {
    double l = 0;
    EXPECT_TRUE(kern::EdgeLength(edge, l).ok());
    *length += l;
    for (int k = 0; k <= 8; ++k) {
      kern::Pt p;
      EXPECT_TRUE(kern::EdgePointAt(edge, k / 8.0, p).ok());
      const double side = std::min({std::fabs(p.x), std::fabs(p.x - 10), std::fabs(p.y), std::fabs(p.y - 10)});
      worst = std::max({worst, side, std::fabs(p.z)});
    }
  }
  return worst;
}

// The gap [0, 10] x [0, 10] at z = 0: a neighbour falling towards it over
// x in [-5, 0] and one over y in [-5, 0] (both at a slope of 1/5), lines
// along x = 10 and y = 10.
class FourSidedFillTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes_;
      return 1;
    });
    west_ = FourSidedFillSheet({{-5, 0, 1}, {0, 0, 0}, {0, 10, 0}, {-5, 10, 1}});
    south_ = FourSidedFillSheet({{0, -5, 1}, {10, -5, 1}, {10, 0, 0}, {0, 0, 0}});
    // The same sheets from their corners the other way round: their
    // parameters run the other way.
    turnedWest_ = FourSidedFillSheet({{0, 0, 0}, {-5, 0, 1}, {-5, 10, 1}, {0, 10, 0}});
    turnedSouth_ = FourSidedFillSheet({{10, 0, 0}, {10, -5, 1}, {0, -5, 1}, {0, 0, 0}});
    east_ = Line({10, 0, 0}, {10, 10, 0});
    north_ = Line({10, 10, 0}, {0, 10, 0});
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    KernelDocumentTest::TearDown();
  }

  std::unique_ptr<ASurfClass> west_, south_, turnedWest_, turnedSouth_;
  Owned east_, north_;
  int boxes_ = 0;
};

struct FillCase {
  const char* what;
  double perDirection;
  int familySize = 0;         // of both families when built
  double storedPerDirection;  // RealParams[5] afterwards
  bool chainGap = false;      // the north line stops short of the west edge
  bool dropNorth = false;     // three inputs only
  bool unknownEdge = false;   // the west edge id names no edge
  bool surfacePastFifth = false;
  bool turnedNeighbours = false;
  std::uint32_t refusal = 0;  // the text of a refused fill; 0: built
};

TEST_F(FourSidedFillTest, RebuildsTheGapOrKeepsTheBody) {
  const FillCase cases[] = {
      {.what = "four curves per direction", .perDirection = 4, .familySize = 4,
       .storedPerDirection = 4},
      {.what = "five curves per direction", .perDirection = 5, .familySize = 5,
       .storedPerDirection = 5},
      {.what = "neighbours whose parameters run the other way", .perDirection = 5, .familySize = 5,
       .storedPerDirection = 5, .turnedNeighbours = true},
      {.what = "no count: the boundary alone", .perDirection = 0, .familySize = 2,
       .storedPerDirection = 2},
      {.what = "three boundary curves", .perDirection = 4, .storedPerDirection = 4,
       .dropNorth = true, .refusal = kFillNotFourCurvesText},
      {.what = "an edge id of no edge", .perDirection = 4, .storedPerDirection = 4,
       .unknownEdge = true, .refusal = kFillNotFourCurvesText},
      {.what = "a boundary with a gap", .perDirection = 4, .storedPerDirection = 4,
       .chainGap = true, .refusal = kFillNotChainedText},
      {.what = "a neighbour after the fifth input", .perDirection = 4, .storedPerDirection = 4,
       .surfacePastFifth = true, .refusal = kFillEdgeUnnamedText},
      {.what = "too many curves", .perDirection = 5000, .storedPerDirection = 5000,
       .refusal = kFillTooManyCurvesText},
      {.what = "no number of curves", .perDirection = NAN, .familySize = 2,
       .storedPerDirection = 2},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool built = c.refusal == 0;
    boxes_ = 0;
    Owned shortNorth = Line({10, 10, 0}, {0.5, 10, 0});
    ASurfClass spare;
    ASurfClass fill;
    fill.Header.SetSubType(ASURF_TANGENT_COVER);
    ASurfClass* west = c.turnedNeighbours ? turnedWest_.get() : west_.get();
    ASurfClass* south = c.turnedNeighbours ? turnedSouth_.get() : south_.get();
    const double westEdge = EdgeIdBetween(*west, {0, 0, 0}, {0, 10, 0});
    const double southEdge = EdgeIdBetween(*south, {0, 0, 0}, {10, 0, 0});
    fill.RealParams = {c.unknownEdge ? 999.0 : westEdge, southEdge, 0, 0, 0, c.perDirection, 1e-6};
    std::vector<EntData*> inputs = {west, south, east_.get()};
    if (!c.dropNorth) inputs.push_back(c.chainGap ? shortNorth.get() : north_.get());
    Owned westLine = Line({0, 0, 0}, {0, 10, 0}), southLine = Line({0, 0, 0}, {10, 0, 0});
    // The same boundary from curves, then a neighbour whose edge cannot be named.
    if (c.surfacePastFifth) inputs = {westLine.get(), southLine.get(), east_.get(), north_.get(), &spare, west};
    for (EntData* input : inputs) LINK_AddLink(input, &fill, LINK_PROFILE, 0, LinkFlag::kDependency);
    ASSERT_TRUE(ReplaceAcisEntity(&fill, Quad({{0, 0, 5}, {3, 0, 5}, {3, 3, 5}, {0, 3, 5}}).release(), 1));
    const kern::Body* old = fill.Body;

    EXPECT_EQ(fill.Regenerate(), built);
    EXPECT_EQ(fill.RealParams[5], c.storedPerDirection);
    EXPECT_EQ(boxes_ > 0, !built) << "failures are reported";
    zolList linked;
    for (EntData* input : inputs) linked.Add(input);
    FillNet net;
    std::uint32_t why = 1;
    EXPECT_EQ(MakeFillNet(&fill, &linked, &net, &why), built ? 1 : 0);
    EXPECT_EQ(why, c.refusal);
    if (!built) {
      EXPECT_EQ(fill.Body, old) << "the old body stays";
    } else {
      ASSERT_NE(fill.Body, old);
      EXPECT_EQ(kern::Faces(*fill.Body).size(), 1u);
      double length = 0;
      EXPECT_LT(EdgesOffTheSquare(*fill.Body, &length), 1e-3);
      EXPECT_NEAR(length, 40, 1e-3);
      EXPECT_EQ(net.u.Count(), c.familySize);
      EXPECT_EQ(net.v.Count(), c.familySize);
      if (c.familySize > 2) {
        // Off each neighbour's edge the fill goes on falling as the neighbour
        // does (a level fill would pass 0.05 away).
        EXPECT_LT(FourSidedFillDistanceTo(*fill.Body, {0.25, 5, -0.05}), 0.03);
        EXPECT_LT(FourSidedFillDistanceTo(*fill.Body, {5, 0.25, -0.05}), 0.03);
      }
    }
    for (EntData* input : inputs) LINK_Unlink(input, &fill);
  }
}

// Every inner v curve runs through the u curves, however many there are,
// and keeps the directions of its end handles.
TEST_F(FourSidedFillTest, ThreadsCrossCurvesThroughAnyNumberOfCurves) {
  constexpr int kCurves = 120;
  std::vector<Owned> curves;
  zolList u, v;
  for (int j = 0; j < kCurves; ++j) {
    const double y = 10.0 * j / (kCurves - 1);
    curves.push_back(Line({0, y, 0}, {10, y, 2}));
    u.Add(curves.back().get());
  }
  const Pt3D cross[4] = {{2.5, 0, 0.5}, {2.5, 10, 0.5}, {2.5, 1, 0.5}, {2.5, 11, 1.5}};
  std::unique_ptr<BSplClass> inner(BSplClass::ConstructFromPoints(cross, 4, BSplSubType::kControlPoints));
  inner->Header.SetSubType(BSplSubType::kThroughWithSlopes);
  curves.push_back(Line({0, 0, 0}, {0, 10, 0}));
  v.Add(curves.back().get());
  v.Add(inner.get());
  curves.push_back(Line({10, 0, 2}, {10, 10, 2}));
  v.Add(curves.back().get());

  ThreadCrossCurves(&u, &v, {0, 0.25, 1});

  ASSERT_EQ(inner->NumDefPts, 2 * kCurves);
  for (int j = 0; j < kCurves; ++j) {
    const Pt3D on{2.5, 10.0 * j / (kCurves - 1), 0.5};
    EXPECT_LT(Pt3DDistance(inner->Pts[j], on), 1e-9) << j;
  }
  const double gap = 10.0 / (kCurves - 1);
  EXPECT_LT(Pt3DDistance(inner->Pts[kCurves], {2.5, gap / 2, 0.5}), 1e-9);
  Pt3D endHandle;
  Pt3DScaleTo(&endHandle, Pt3D{0, 1, 1}, gap / 2);
  EXPECT_LT(Pt3DDistance(inner->Pts[2 * kCurves - 1], Pt3D{2.5, 10, 0.5} + endHandle), 1e-9);
  Pt3D p, tangent;
  ASSERT_TRUE(PointAtLengthFraction(inner.get(), 0.5, &p, &tangent));
  EXPECT_NEAR(p.x, 2.5, 1e-6);
  EXPECT_NEAR(p.z, 0.5, 1e-3);
}

TEST(FillHandles, HandlesLongerThanTheChordAreCutToHalfOfIt) {
  struct Case {
    const char* what;
    Pt3D startHandle, endHandle;
    Pt3D startWanted, endWanted;
  } cases[] = {
      {"both within the chord", {1, 1, 0}, {9, -1, 0}, {1, 1, 0}, {9, -1, 0}},
      {"start too long", {0, 20, 0}, {9, 0, 0}, {0, 5, 0}, {9, 0, 0}},
      {"end too long", {1, 0, 0}, {10, 0, -30}, {1, 0, 0}, {10, 0, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D points[4] = {{0, 0, 0}, {10, 0, 0}, c.startHandle, c.endHandle};
    ClampHandles(points);
    EXPECT_LT(Pt3DDistance(points[2], c.startWanted), 1e-12);
    EXPECT_LT(Pt3DDistance(points[3], c.endWanted), 1e-12);
  }
}

}  // namespace

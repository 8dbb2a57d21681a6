// Kernel services of curves: answers about one curve, iso-parameter curves
// of a face, the crossing of two swept sheets, spline edges transformed
// through their control points and B-spline wires from control data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

using curvetest::Arc;
using curvetest::Circle;
using curvetest::Line;
using curvetest::Owned;

constexpr double kRadius = 2;
constexpr double kHeight = 5;

Pt3D CurveKernelServicesAt(EntData* curve, double t) {
  Pt3D p;
  EXPECT_EQ(dynamic_cast<CurveClass*>(curve)->Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

double CurveKernelServicesLength(EntData* curve) { return dynamic_cast<CurveClass*>(curve)->GetLength(0, 1); }

class CurveKernelServicesTest : public curvetest::CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }
  // The side face of a cylinder about the z axis, alone in a sheet.
  void MakeCylinderSide(ASurfClass& surface) {
    kern::BodyPtr solid;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, kHeight}, kRadius, 1, kRadius, nullptr, solid).ok());
    for (const kern::Ref& face : kern::Faces(*solid)) {
      kern::Pt p, n;
      if (!kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok() || std::abs(n.z) > 0.5) continue;
      kern::BodyPtr side;
      ASSERT_TRUE(kern::PieceBody(face, side).ok());
      ASSERT_TRUE(ReplaceAcisEntity(&surface, side.release(), 1));
      return;
    }
    FAIL() << "no side face";
  }
  std::unique_ptr<AppContext> context_;
};

TEST_F(CurveKernelServicesTest, IsoCurvesOfACylinderFace) {
  ASurfClass cylinder;
  MakeCylinderSide(cylinder);
  std::vector<int> faces;
  GetEntityTopologyIds(&cylinder, kIdFaces, faces);
  ASSERT_EQ(faces.size(), 1u);
  cylinder.Header.DisplayLevel = 4;
  struct Case {
    const char* name;
    int face;
    short code;
    double fraction;
    double length;
    bool round;  // a circle about the axis, else a line along it
  };
  const Case cases[] = {
      {"around, halfway up", -1, 1, 0.5, 2 * std::numbers::pi * kRadius, true},
      {"around, the other sign", faces[0], -1, 0.5, 2 * std::numbers::pi * kRadius, true},
      {"around, on the low boundary", -1, 1, 0, 2 * std::numbers::pi * kRadius, true},
      {"along the axis", -1, 2, 0.25, kHeight, false},
      {"along the axis, the other sign", faces[0], -2, 0.25, kHeight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolList curves;
    ASSERT_EQ(FaceIsoCurves(&cylinder, c.face, c.code, c.fraction, &curves), 1);
    ASSERT_GE(curves.Count(), 1);
    double length = 0;
    for (int i = 0; i < curves.Count(); ++i) {
      Owned curve(static_cast<EntData*>(curves.Get(i)));
      EXPECT_EQ(curve->Header.DisplayLevel, 2);
      length += CurveKernelServicesLength(curve.get());
      const Pt3D a = CurveKernelServicesAt(curve.get(), 0), b = CurveKernelServicesAt(curve.get(), 0.3);
      if (c.round) {
        EXPECT_NEAR(std::hypot(b.x, b.y), kRadius, 1e-6);
        EXPECT_NEAR(b.z, a.z, 1e-9);
        EXPECT_NEAR(a.z, c.fraction * kHeight, 1e-6);
      } else {
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 0, 1e-9);
      }
    }
    EXPECT_NEAR(length, c.length, 1e-6);
  }
  // Unknown faces and codes make nothing.
  zolList none;
  EXPECT_EQ(FaceIsoCurves(&cylinder, faces[0] + 100, 1, 0.5, &none), 0);
  EXPECT_EQ(FaceIsoCurves(&cylinder, -1, 3, 0.5, &none), 0);
  EXPECT_EQ(FaceIsoCurves(&cylinder, -1, 0, 0.5, &none), 0);
  ASurfClass empty;
  EXPECT_EQ(FaceIsoCurves(&empty, -1, 1, 0.5, &none), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(CurveKernelServicesTest, SweptSheetsMeetInOneCurve) {
  Owned across = Line({0, 0, 0}, {4, 0, 0});
  Owned along = Line({2, -3, 0}, {2, 3, 0});
  Owned bow = Arc({2, 0, -1}, 1, 0, 180);
  Owned flat = Line({0, -1, 0}, {4, -1, 0});
  const Pt3D up{0, 0, kHeight};
  EntData* out = nullptr;
  // Two walls standing on crossing lines meet in a post.
  ASSERT_EQ(SliceSweptCurves(across.get(), along.get(), up, up, 0.01, &out), 1);
  Owned post(out);
  EXPECT_NEAR(CurveKernelServicesLength(post.get()), kHeight, 1e-6);
  EXPECT_NEAR(std::hypot(CurveKernelServicesAt(post.get(), 0.5).x - 2, CurveKernelServicesAt(post.get(), 0.5).y), 0, 1e-6);
  // A floor across an arched wall: the crossing follows the arch.
  out = nullptr;
  ASSERT_EQ(SliceSweptCurves(bow.get(), flat.get(), {0, 0, 2}, {0, 3, 0}, 0.01, &out), 1);
  Owned arch(out);
  EXPECT_NEAR(CurveKernelServicesLength(arch.get()), std::numbers::pi, 1e-4);
  // Parallel walls never meet.
  Owned beside = Line({0, 1, 0}, {4, 1, 0});
  out = across.get();
  EXPECT_EQ(SliceSweptCurves(across.get(), beside.get(), up, up, 0.01, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(SliceSweptCurves(across.get(), nullptr, up, up, 0.01, &out), 0);
}

TEST_F(CurveKernelServicesTest, SplineEdgeTakesAnyAffineTransform) {
  // A quarter of the unit circle, stretched to a quarter ellipse.
  kern::NurbsCurve quarter;
  quarter.degree = 2;
  quarter.rational = true;
  quarter.poles = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  quarter.weights = {1, std::sqrt(0.5), 1};
  quarter.knots = {0, 0, 0, 1, 1, 1};
  kern::BodyPtr edge;
  ASSERT_TRUE(kern::EdgeFromNurbs(quarter, edge).ok());
  ACurveClass curve;
  ReplaceAcisEntity(&curve, edge.release(), 0);
  Xform3D stretch;
  stretch.SetIdentity();
  stretch.Scale(2, 1, 3);
  ASSERT_EQ(TransformSplineEdge(&curve, &stretch), 1);
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    const Pt3D p = CurveKernelServicesAt(&curve, t);
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-9) << t;
    EXPECT_NEAR(p.z, 0, 1e-12) << t;
  }
  // Curves that hold no bound edge, and missing transforms, change nothing.
  Owned line = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(TransformSplineEdge(line.get(), &stretch), 0);
  EXPECT_NEAR(CurveKernelServicesAt(line.get(), 1).x, 1, 1e-12);
  EXPECT_EQ(TransformSplineEdge(&curve, nullptr), 0);
  ACurveClass bare;
  EXPECT_EQ(TransformSplineEdge(&bare, &stretch), 0);
}

TEST_F(CurveKernelServicesTest, AnswersAboutOneCurve) {
  Owned circle = Circle({1, 1, 0}, 2);
  Owned line = Line({-5, 1, 0}, {5, 1, 0});
  Owned arc = Arc({0, 0, 0}, 1, 0, 90);
  struct Case {
    const char* name;
    EntData* curve;
    double length;
    double curvature;  // at t = 0.5
  };
  const Case cases[] = {
      {"circle", circle.get(), 4 * std::numbers::pi, 0.5},
      {"line", line.get(), 10, 0},
      {"arc", arc.get(), std::numbers::pi / 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt3D p, d, k;
    ASSERT_EQ(EvaluateCurveEntityAt(c.curve, 0.5, &p, &d), 1);
    EXPECT_NEAR(Pt3DDistance(p, CurveKernelServicesAt(c.curve, 0.5)), 0, 1e-9);
    ASSERT_EQ(EvaluateCurveEntity(c.curve, 0.5, &p, &k), 1);
    EXPECT_NEAR(k.Length(), c.curvature, 1e-9);
    double length = -1;
    ASSERT_EQ(CurveEntityLength(c.curve, 0.01, &length, 0, 1), 1);
    EXPECT_NEAR(length, c.length, 1e-6);
    double t = -1;
    ASSERT_EQ(CurvePointAtDistance(c.curve, 0.01, c.length / 4, &t, &p, &d), 1);
    EXPECT_NEAR(t, 0.25, 1e-6);
    Pt3D foot;
    t = -1;
    ASSERT_EQ(CurveEntityClosestPoint(c.curve, p + 0.1 * Pt3D{0, 0, 1}, &foot, &d, &t), 1);
    EXPECT_NEAR(Pt3DDistance(foot, p), 0, 1e-6);
    kern::BodyPtr body;
    ASSERT_EQ(MakeAcisCurveBody(c.curve, body), 1);
    ASSERT_EQ(kern::Edges(*body).size(), 1u);
  }
  // The circle's curvature vector points to its centre.
  Pt3D p, k;
  ASSERT_EQ(EvaluateCurveEntity(circle.get(), 0.3, &p, &k), 1);
  EXPECT_NEAR(Pt3DDistance(p + 4.0 * k, {1, 1, 0}), 0, 1e-9);

  // Without an edge nothing is answered and nothing is touched.
  ACurveClass bare;
  Pt3D untouched{7, 7, 7};
  double length = 9;
  EXPECT_EQ(EvaluateCurveEntity(&bare, 0.5, &untouched, nullptr), 0);
  EXPECT_EQ(CurveEntityClosestPoint(&bare, {}, &untouched, nullptr, nullptr), 0);
  EXPECT_EQ(untouched.x, 7);
  EXPECT_EQ(CurveEntityLength(&bare, 0.01, &length, 0, 1), 0);
  EXPECT_EQ(length, 0);
  kern::BodyPtr none;
  EXPECT_EQ(MakeAcisCurveBody(&bare, none), 0);

  // Edges made anew from the curves' own data; a kept kernel curve is its
  // own edge, and a line makes none of its own.
  EXPECT_EQ(RefreshCurveBody(circle.get()), 1);
  EXPECT_NEAR(CurveKernelServicesLength(circle.get()), 4 * std::numbers::pi, 1e-9);
  EXPECT_EQ(RefreshCurveBody(&bare), 1);
  EXPECT_EQ(RefreshCurveBody(line.get()), 0);
  ACurveClass noRecord;
  noRecord.Header.SetSubType(ACurveSubType::kControlPoints);
  EXPECT_EQ(RefreshCurveBody(&noRecord), 0);
  EXPECT_EQ(RefreshCurveBody(nullptr), 0);
}

TEST_F(CurveKernelServicesTest, CrossingsKeepToTheRoomGiven) {
  Owned circle = Circle({0, 0, 0}, 2);
  Owned line = Line({-5, 0, 0}, {5, 0, 0});
  Pt3D points[50];
  struct Case {
    int room, expected;
  };
  for (const Case& c : {Case{0, 2}, Case{-1, 1}, Case{1, 1}, Case{5, 2}}) {
    int count = c.room;
    IntersectCurveEntities(circle.get(), line.get(), 0, points, &count);
    EXPECT_EQ(count, c.expected) << c.room;
    for (int i = 0; i < count; ++i) EXPECT_NEAR(std::abs(points[i].x), 2, 1e-6);
  }
  // The plane x = 0 crosses the circle twice; a room of n takes n - 1.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{10, 2}}) {
    short count = static_cast<short>(c.room);
    ASSERT_EQ(PlaneCurveCrossings(circle.get(), {0, 0, 0}, {1, 0, 0}, points, &count), 1);
    EXPECT_EQ(count, c.expected) << c.room;
    for (int i = 0; i < count; ++i) EXPECT_NEAR(std::abs(points[i].y), 2, 1e-6);
  }
  ACurveClass bare;
  short count = 10;
  EXPECT_EQ(PlaneCurveCrossings(&bare, {0, 0, 0}, {1, 0, 0}, points, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(CurveKernelServicesTest, TangentsFromAPointAndChainOffsets) {
  Owned circle = Circle({0, 0, 0}, 1);
  Pt3D points[10];
  short count = -1;
  ASSERT_EQ(TangentLineFromPoint(circle.get(), {2, 0, 0}, {0, 0, 1}, points, &count), 1);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) {
    // The radius to a touching point stands square on the line to it.
    EXPECT_NEAR(points[i].Length(), 1, 1e-6);
    EXPECT_NEAR(Pt3DDot(points[i], points[i] - Pt3D{2, 0, 0}), 0, 1e-6);
  }
  ACurveClass bare;
  EXPECT_EQ(TangentLineFromPoint(&bare, {2, 0, 0}, {0, 0, 1}, points, &count), 0);
  EXPECT_EQ(count, 0);

  // An L of two lines offset as one chain round its outside corner: the
  // pieces extended to meet, or the gap closed by a quarter circle.
  Owned a = Line({0, 0, 0}, {4, 0, 0});
  Owned b = Line({4, 0, 0}, {4, 3, 0});
  zolList chain;
  chain.Add(a.get());
  chain.Add(b.get());
  struct Case {
    short mode;
    double length;
  };
  for (const Case& c : {Case{0, 8}, Case{1, 8}, Case{2, 7 + std::numbers::pi / 4}}) {
    SCOPED_TRACE(c.mode);
    zolList out;
    ASSERT_EQ(OffsetPlanarCurves(&chain, -0.5, c.mode, &out), 1);
    ASSERT_GE(out.Count(), 1);
    double length = 0;
    for (int i = 0; i < out.Count(); ++i) {
      Owned piece(static_cast<EntData*>(out.Get(i)));
      EXPECT_EQ(piece->Header.DisplayLevel, 2);
      length += CurveKernelServicesLength(piece.get());
    }
    EXPECT_NEAR(length, c.length, 1e-6);
  }
  zolList none, out;
  EXPECT_EQ(OffsetPlanarCurves(&none, 0.5, 1, &out), 0);
  EXPECT_EQ(out.Count(), 0);
}

TEST_F(CurveKernelServicesTest, SplineListsAndWiresFromControlData) {
  Owned arc = Arc({0, 0, 0}, 1, 0, 90);
  short degree = 0, rational = 0;
  zolList *poles = nullptr, *weights = nullptr, *knots = nullptr;
  ASSERT_EQ(CurveEntityToSplineLists(arc.get(), &degree, &rational, &poles, &weights, &knots), 1);
  std::unique_ptr<zolList> ownPoles(poles), ownWeights(weights), ownKnots(knots);
  EXPECT_EQ(degree, 2);
  EXPECT_EQ(rational, 1);
  ASSERT_NE(weights, nullptr);
  EXPECT_EQ(weights->Count(), poles->Count());
  EXPECT_EQ(knots->Count(), poles->Count() + degree + 1);
  EXPECT_EQ(CurveEntityToSplineLists(arc.get(), &degree, &rational, &poles, nullptr, &knots), 0);

  // The lists make the same arc again as a wire of the entity.
  ACurveClass curve;
  ASSERT_EQ(MakeAcisBSplineWire(degree, rational, poles->Count(), knots->Count(),
                                static_cast<const double*>(knots->GetData()),
                                static_cast<const Pt3D*>(poles->GetData()),
                                static_cast<const double*>(weights->GetData()), &curve),
            1);
  for (double t : {0.1, 0.5, 0.8}) EXPECT_NEAR(CurveKernelServicesAt(&curve, t).Length(), 1, 1e-9) << t;
  // Descriptions the kernel refuses leave the entity's body alone.
  kern::Body* held = curve.kernelEntity;
  const double badKnots[] = {0, 0, 1, 0.5, 1, 1};
  const Pt3D few[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(MakeAcisBSplineWire(2, 0, 3, 6, badKnots, few, nullptr, &curve), 0);
  EXPECT_EQ(MakeAcisBSplineWire(2, 1, 3, 6, badKnots, few, nullptr, &curve), 0);
  EXPECT_EQ(MakeAcisBSplineWire(2, 0, -3, 6, badKnots, few, nullptr, &curve), 0);
  EXPECT_EQ(curve.kernelEntity, held);
}

}  // namespace

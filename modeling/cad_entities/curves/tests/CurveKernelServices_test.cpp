// Kernel services that make or remake curves: iso-parameter curves of a
// face, the crossing of two swept sheets, and spline edges transformed
// through their control points.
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
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

using curvetest::Arc;
using curvetest::Line;
using curvetest::Owned;

constexpr double kRadius = 2;
constexpr double kHeight = 5;

Pt3D At(EntData* curve, double t) {
  Pt3D p;
  EXPECT_EQ(dynamic_cast<CurveClass*>(curve)->Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

double Length(EntData* curve) { return dynamic_cast<CurveClass*>(curve)->GetLength(0, 1); }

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
      length += Length(curve.get());
      const Pt3D a = At(curve.get(), 0), b = At(curve.get(), 0.3);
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
  EXPECT_NEAR(Length(post.get()), kHeight, 1e-6);
  EXPECT_NEAR(std::hypot(At(post.get(), 0.5).x - 2, At(post.get(), 0.5).y), 0, 1e-6);
  // A floor across an arched wall: the crossing follows the arch.
  out = nullptr;
  ASSERT_EQ(SliceSweptCurves(bow.get(), flat.get(), {0, 0, 2}, {0, 3, 0}, 0.01, &out), 1);
  Owned arch(out);
  EXPECT_NEAR(Length(arch.get()), std::numbers::pi, 1e-4);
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
    const Pt3D p = At(&curve, t);
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-9) << t;
    EXPECT_NEAR(p.z, 0, 1e-12) << t;
  }
  // Curves that hold no bound edge, and missing transforms, change nothing.
  Owned line = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(TransformSplineEdge(line.get(), &stretch), 0);
  EXPECT_NEAR(At(line.get(), 1).x, 1, 1e-12);
  EXPECT_EQ(TransformSplineEdge(&curve, nullptr), 0);
  ACurveClass bare;
  EXPECT_EQ(TransformSplineEdge(&bare, &stretch), 0);
}

}  // namespace

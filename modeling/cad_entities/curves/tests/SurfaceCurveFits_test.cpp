// Curves fitted on a cylinder face: curves of parameter space carried onto
// it and found there again, straight carries, offsets along the surface and
// the strip pair beside a curve, the offset across the face from its edge,
// and projections onto the face.
#include "cad_entities/curves/SurfaceCurveFits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

// The expected values below follow from these two: points on the face are 5 from the z axis, and
// its rims lie at z = 0 and z = 10.
constexpr double kSurfaceCurveFitsRadius = 5, kSurfaceCurveFitsHeight = 10;

double Radial(const Pt3D& p) { return std::hypot(p.x, p.y); }

// A failed evaluation is recorded but does not stop the caller, which then gets the point as it
// stands; the fatal ASSERT macros cannot be used in a function that returns a value.
Pt3D SurfaceCurveFitsAt(EntData* curve, double t) {
  Pt3D p, d;
  EXPECT_TRUE(CurveClass::Evaluate(curve, t, 0, &p, &d));
  return p;
}

// Every test here gets a fresh cylinder_ holding one curved face. Tests compare fitted curves with
// it by radius and height, or go back through Fractions to the face's own parameters.
class SurfaceCurveFitTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    // A context that is already installed is used as it is and context_ stays null, which tells
    // TearDown to leave globals alone.
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    // The side face of a cylinder about the z axis, alone in a sheet.
    kern::BodyPtr solid;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, kSurfaceCurveFitsHeight}, kSurfaceCurveFitsRadius, 1, kSurfaceCurveFitsRadius, nullptr, solid).ok());
    // The end caps have normals along z, so |n.z| is 1 there and 0 on the side. The limit of 0.5
    // skips the caps, and the loop stops at the first face that passes.
    for (const kern::Ref& face : kern::Faces(*solid)) {
      kern::Pt p, n;
      if (!kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok() || std::abs(n.z) > 0.5) continue;
      kern::BodyPtr side;
      ASSERT_TRUE(kern::PieceBody(face, side).ok());
      ASSERT_TRUE(ReplaceAcisEntity(&cylinder_, side.release(), 1));
      break;
    }
    // If no face passed the filter, the loop ends without a failure of its own, so this stops the
    // test before it uses a surface with no body.
    ASSERT_NE(cylinder_.Body, nullptr);
  }
  void TearDown() override {
    // The members are destroyed only after TearDown, so globals is cleared here while the context
    // still exists and never points at a destroyed one.
    if (context_) globals = nullptr;
  }

  // The fractions of the face parameters at the foot of the point.
  bool Fractions(const Pt3D& p, double* fu, double* fv) {
    Pt3D foot;
    double u = 0, v = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    int face = -1;
    // The order matters: the closest point search fills in the face index that the range query
    // then needs. On failure the outputs are not written, so callers assert the result before they
    // use them.
    if (!ClosestPointOnEntityFaces(&cylinder_, p, &foot, &u, &v, &face) ||
        !GetFaceParamRange(&cylinder_, face, &u0, &u1, &v0, &v1))
      return false;
    *fu = (u - u0) / (u1 - u0);
    *fv = (v - v0) / (v1 - v0);
    return true;
  }

  std::unique_ptr<AppContext> context_;
  ASurfClass cylinder_;
};

TEST_F(SurfaceCurveFitTest, AParameterCurveCarriedOntoTheFaceIsFoundThereAgain) {
  // In these points x is the fraction along u and y the fraction along v; z plays no part in the
  // checks.
  const Pt3D q0{0.1, 0.2, 0}, q1{0.6, 0.7, 0};
  Owned uv = Line(q0, q1);
  CurveClass* made = nullptr;
  // With 0 as the third argument the curve is fitted as a spline that follows the surface; the
  // next test passes 1 and gets a plain line.
  ASSERT_EQ(FitCurveOnSurface(&cylinder_, uv.get(), 0, &made), 1);
  Owned fitted(made);
  EXPECT_EQ(fitted->Header.Kind, EntKind::kBSpline);
  Pt3D s0, s1;
  ASSERT_TRUE(EvaluateSurfaceEntity(&cylinder_, q0.x, q0.y, &s0, nullptr, 1));
  ASSERT_TRUE(EvaluateSurfaceEntity(&cylinder_, q1.x, q1.y, &s1, nullptr, 1));
  // The ends are held to 1e-6, far tighter than the 0.003 allowed between them, where the spline
  // only approximates the surface.
  EXPECT_LT(Pt3DDistance(SurfaceCurveFitsAt(fitted.get(), 0), s0), 1e-6);
  EXPECT_LT(Pt3DDistance(SurfaceCurveFitsAt(fitted.get(), 1), s1), 1e-6);
  for (int i = 0; i <= 20; ++i) {
    const Pt3D p = SurfaceCurveFitsAt(fitted.get(), i / 20.0);
    EXPECT_NEAR(Radial(p), kSurfaceCurveFitsRadius, 0.003) << i;
    double fu = 0, fv = 0;
    ASSERT_TRUE(Fractions(p, &fu, &fv)) << i;
    // Back in parameter space the point lies on the line q0 q1 (v - u = 0.1).
    EXPECT_NEAR(fv - fu, 0.1, 1e-3) << i;
    // Together with the line check these bounds keep the curve within the carried segment: u may
    // not run past the 0.1 of q0 or the 0.6 of q1.
    EXPECT_GE(fu, 0.1 - 1e-3);
    EXPECT_LE(fu, 0.6 + 1e-3);
  }
}

TEST_F(SurfaceCurveFitTest, AStraightCarryJoinsTheEndsSurfacePointsOnly) {
  // Constant u with v from 0 to 1 is a full ruling of the cylinder, so here the straight join runs
  // from the rim at z = 0 to the rim at z = 10.
  Owned uv = Line({0.25, 0, 0}, {0.25, 1, 0});
  CurveClass* made = nullptr;
  ASSERT_EQ(FitCurveOnSurface(&cylinder_, uv.get(), 1, &made), 1);
  Owned line(made);
  EXPECT_EQ(line->Header.Kind, EntKind::kLine);
  ASSERT_EQ(line->GetNumDefPoints(), 2);
  EXPECT_NEAR(Radial(line->Pts[0]), kSurfaceCurveFitsRadius, 1e-9);
  EXPECT_NEAR(line->Pts[0].z, 0, 1e-9);
  EXPECT_NEAR(line->Pts[1].z, kSurfaceCurveFitsHeight, 1e-9);
}

TEST_F(SurfaceCurveFitTest, NothingIsMadeOnASurfaceThatCannotBeEvaluated) {
  ASurfClass empty;
  Owned uv = Line({0.1, 0.1, 0}, {0.9, 0.9, 0});
  EXPECT_EQ(SurfaceUVLine(&empty, uv.get()), nullptr);
  CurveClass* made = nullptr;
  // Both ways of carrying must refuse, and made is shared by the two calls so that the check after
  // the loop covers either of them writing to it.
  for (short straight : {1, 0}) EXPECT_EQ(FitCurveOnSurface(&empty, uv.get(), straight, &made), 0);
  EXPECT_EQ(made, nullptr);
}

TEST_F(SurfaceCurveFitTest, OffsetsAlongTheSurfaceTurnAboutTheTangent) {
  // A ruling of the cylinder at +x.
  Owned ruling = Line({kSurfaceCurveFitsRadius, 0, 2}, {kSurfaceCurveFitsRadius, 0, 8});
  struct Case {
    double angle;
    double out;     // |x - radius|: off the tangent plane
    double across;  // |y|: across the ruling in the tangent plane
  };
  // The ruling passes through x = 5, y = 0. A distance of 1 at angle 0 leads to |y| = 1 with x
  // still 5, which is about 5.099 from the axis: the offset stays in the tangent plane and does
  // not bend with the face. At 90 degrees it leads along the normal, to |x - 5| = 1 and y = 0.
  const Case cases[] = {{0, 0, 1}, {90, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    BSplClass* made = nullptr;
    ASSERT_EQ(FitSurfaceOffset(&cylinder_, ruling.get(), c.angle, 1.0, 0, &made), 1);
    Owned offset(made);
    for (int i = 0; i <= 10; ++i) {
      const Pt3D p = SurfaceCurveFitsAt(offset.get(), i / 10.0);
      // Absolute values are compared, so the test does not fix which side of the ruling the offset
      // takes.
      EXPECT_NEAR(std::abs(p.x - kSurfaceCurveFitsRadius), c.out, 1e-3) << i;
      EXPECT_NEAR(std::abs(p.y), c.across, 1e-3) << i;
    }
  }
}

TEST_F(SurfaceCurveFitTest, TheStripPairLiesEitherSideOfTheSurface) {
  Owned ruling = Line({kSurfaceCurveFitsRadius, 0, 2}, {kSurfaceCurveFitsRadius, 0, 8});
  BSplClass* pair[2] = {nullptr, nullptr};
  ASSERT_EQ(FitSurfaceOffsetPair(&cylinder_, ruling.get(), pair), 1);
  Owned above(pair[0]), below(pair[1]);
  for (int i = 0; i <= 10; ++i) {
    const Pt3D a = SurfaceCurveFitsAt(above.get(), i / 10.0), b = SurfaceCurveFitsAt(below.get(), i / 10.0);
    // The distance is measured from the ruling in the xy plane, so it covers both a step along the
    // normal and any drift in y.
    EXPECT_NEAR(std::hypot(a.x - kSurfaceCurveFitsRadius, a.y), 0.01, 1e-4) << i;
    EXPECT_NEAR(std::hypot(b.x - kSurfaceCurveFitsRadius, b.y), 0.01, 1e-4) << i;
    // A negative product means that one curve is outside the cylinder and the other inside,
    // without fixing which of the pair is which.
    EXPECT_LT((a.x - kSurfaceCurveFitsRadius) * (b.x - kSurfaceCurveFitsRadius), 0) << i;
  }
}

TEST_F(SurfaceCurveFitTest, BoundaryCodesOfParameterFractions) {
  struct Case {
    double u, v;
    int code;
  };
  // The corner (0, 1) gives -2, the code of its v side, so v takes precedence over u there. A u of
  // 1e-6 already counts as inside, so the tolerance must be smaller than that.
  const Case cases[] = {{0, 0.5, 1}, {1, 0.5, -1}, {0.5, 0, 2}, {0.5, 1, -2}, {0, 1, -2}, {0.5, 0.5, 0}, {1e-6, 0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(BoundaryCode(c.u, c.v), c.code) << c.u << " " << c.v;
}

TEST_F(SurfaceCurveFitTest, AnEdgeOnTheFaceBoundaryIsOffsetAlongTheIsoCurves) {
  // This circle is the lower rim of the face, so the offset has only one way to go on the face, up
  // to z = 3.
  Owned bottom = Circle({0, 0, 0}, kSurfaceCurveFitsRadius);
  BSplClass* made = nullptr;
  ASSERT_EQ(SurfaceDistanceFit(&cylinder_, bottom.get(), 3.0, &made), 1);
  Owned offset(made);
  for (int i = 0; i <= 10; ++i) {
    const Pt3D p = SurfaceCurveFitsAt(offset.get(), i / 10.0);
    EXPECT_NEAR(Radial(p), kSurfaceCurveFitsRadius, 2e-3) << i;
    EXPECT_NEAR(p.z, 3.0, 2e-3) << i;
  }
}

TEST_F(SurfaceCurveFitTest, ACurveBesideTheFaceProjectsOntoIt) {
  // The line is 3 outside the cylinder and parallel to its axis, so the nearest points are at x =
  // 5, y = 0. The height along the axis is not checked.
  Owned outside = Line({8, 0, 1}, {8, 0, 9});
  BSplClass* made = nullptr;
  ASSERT_EQ(FitProjectionOntoFaces(&cylinder_, outside.get(), &made), 1);
  Owned projected(made);
  for (int i = 0; i <= 10; ++i) {
    const Pt3D p = SurfaceCurveFitsAt(projected.get(), i / 10.0);
    EXPECT_NEAR(p.x, kSurfaceCurveFitsRadius, 1e-3) << i;
    EXPECT_NEAR(p.y, 0, 1e-3) << i;
  }
}

TEST_F(SurfaceCurveFitTest, ARegionOnACurvedFaceKeepsItsCurvesBesideTheFacesBody) {
  EntListClass document;
  EntListClass* previous = gEntList;
  // The region code runs against this local list, so the entities it adds can be counted below
  // without those of another document.
  gEntList = &document;
  const Pt3D c[4] = {{0.2, 0.2, 0}, {0.6, 0.2, 0}, {0.6, 0.6, 0}, {0.2, 0.6, 0}};
  std::vector<Owned> uv;
  // The modulo joins the last corner to the first, which closes the square: side 3 runs from c[3]
  // to c[0].
  for (int i = 0; i < 4; ++i) uv.push_back(Line(c[i], c[(i + 1) % 4]));
  zolList curves, fitted;
  for (const Owned& e : uv) curves.Add(e.get());
  ASurfClass region;
  // This confirms the premise of the test: the face is not planar, so the region's sides have to
  // be fitted onto it.
  EXPECT_EQ(IsPlanarSurfaceEntity(&cylinder_), 0);
  EXPECT_EQ(RegionFromCurvesOnFace(&cylinder_, &curves, &fitted, &region, 0), 1);
  std::vector<Owned> made;
  // The list holds plain pointers, so each fitted curve is put under an owner that deletes it when
  // the test ends.
  for (int i = 0; i < fitted.Count(); ++i) made.emplace_back(static_cast<EntData*>(fitted.Get(i)));
  EXPECT_EQ(made.size(), 4u);
  for (const Owned& m : made) EXPECT_NEAR(Radial(SurfaceCurveFitsAt(m.get(), 0.5)), kSurfaceCurveFitsRadius, 0.003);
  EXPECT_EQ(document.Count(), 8);
  ASSERT_NE(region.Body, nullptr);
  EXPECT_EQ(kern::Faces(*region.Body).size(), 1u);
  gEntList = previous;
  document.DeleteAll();
}

}  // namespace

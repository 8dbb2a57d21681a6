// A stroke laid onto a surface along the viewing direction: the curve lies
// on the face nearest the eye, and a stroke that leaves the surface makes
// none.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/SketchCurves.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

constexpr double kSketchOnSurfaceRadius = 5, kHeight = 10;

class SketchOnSurfaceTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    // The side face of a cylinder about the z axis, alone in a sheet.
    kern::BodyPtr solid;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, kHeight}, kSketchOnSurfaceRadius, 1, kSketchOnSurfaceRadius, nullptr, solid).ok());
    for (const kern::Ref& face : kern::Faces(*solid)) {
      kern::Pt p, n;
      if (!kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok() || std::abs(n.z) > 0.5) continue;
      kern::BodyPtr side;
      ASSERT_TRUE(kern::PieceBody(face, side).ok());
      ASSERT_TRUE(ReplaceAcisEntity(&cylinder_, side.release(), 1));
      break;
    }
    ASSERT_NE(cylinder_.Body, nullptr);
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }
  std::unique_ptr<AppContext> context_;
  ASurfClass cylinder_;
};

TEST_F(SketchOnSurfaceTest, TheStrokeLiesOnTheFaceNearestTheEye) {
  // Seen from far along +y: the near side of the cylinder is where y > 0.
  const Pt3D eye{0, 100, 5}, direction{0, -1, 0};
  std::vector<Pt3D> stroke;
  for (int i = 0; i <= 12; ++i) stroke.push_back({-3 + 0.5 * i, 40, 2 + 0.5 * i});
  CurveClass* made = nullptr;
  ASSERT_EQ(ProjectSketchOntoSurface(&cylinder_, stroke, false, eye, direction, &made), SketchProjection::kMade);
  ASSERT_TRUE(made);
  Owned curve(made);
  for (int i = 0; i <= 10; ++i) {
    Pt3D p, d;
    ASSERT_EQ(made->Evaluate(0, i / 10.0, &p, &d), 1);
    EXPECT_NEAR(std::hypot(p.x, p.y), kSketchOnSurfaceRadius, 0.01) << i;
    EXPECT_GT(p.y, 0) << i;
  }
}

TEST_F(SketchOnSurfaceTest, AStrokeLeavingTheSurfaceMakesNoCurve) {
  struct Case {
    const char* what;
    std::vector<Pt3D> stroke;
    SketchProjection result;
  } const cases[] = {
      {"a point beside the cylinder", {{0, 40, 5}, {2, 40, 5}, {7, 40, 5}}, SketchProjection::kMissed},
      {"a point above it", {{0, 40, 5}, {0, 40, 12}}, SketchProjection::kMissed},
      {"a single point", {{0, 40, 5}}, SketchProjection::kTooFew},
  };
  Owned earlier = Line({0, 0, 0}, {1, 0, 0});
  for (const Case& c : cases) {
    // Whatever the output held before, it holds no curve afterwards.
    CurveClass* made = static_cast<CurveClass*>(earlier.get());
    EXPECT_EQ(ProjectSketchOntoSurface(&cylinder_, c.stroke, false, {0, 100, 5}, {0, -1, 0}, &made), c.result)
        << c.what;
    EXPECT_EQ(made, nullptr) << c.what;
  }
}

}  // namespace

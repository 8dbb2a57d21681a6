// Edges found again by their shape, feet of points on faces with the
// surface's derivatives there, and principal curvatures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/SurfaceCurvature.h"
#include "acis/SurfaceOps.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Transform.h"

namespace {

class SurfaceQueries : public acistest::AcisTest {
 protected:
  static kern::Body* Moved(kern::BodyPtr body, const kern::Pt& by) {
    kern::Xform move;
    move.t = by;
    EXPECT_TRUE(kern::Transform(*body, move).ok());
    return body.release();
  }
};

TEST_F(SurfaceQueries, EdgeFoundAgainByShapeWithinTolerance) {
  SolidClass* block = Bound(Box(4, 2, 2));
  const int id = EdgeIds(block->data.body).at(3);
  short type = 0;
  Pt3D start, end, d0, d1;
  double length = 0;
  int edges = 0;
  ASSERT_TRUE(GetEdgeShape(block, id, &type, &start, &end, &d0, &d1, &length, &edges));
  EXPECT_EQ(edges, 12);
  EXPECT_EQ(type, 1);
  const Pt3D step{0.004, 0.004, 0};  // 0.0057 away: each coordinate inside, the distance not
  struct Case {
    const char* name;
    Pt3D start, end, d0, d1;
    double length;
    int want;
  };
  const Case cases[] = {
      {"as recorded", start, end, d0, d1, length, id},
      {"start 0.004 off", start + Pt3D{0.004, 0, 0}, end, d0, d1, length, id},
      {"start 0.006 off", start + Pt3D{0, 0.006, 0}, end, d0, d1, length, 0},
      {"end off along two axes", start, end + step, d0, d1, length, 0},
      {"derivative off along two axes", start, end, d0 + step, d1, length, 0},
      {"length 0.004 longer", start, end, d0, d1, length + 0.004, id},
      {"length 0.006 longer", start, end, d0, d1, length + 0.006, 0},
      {"traced the other way", end, start, d1.Negated(), d0.Negated(), length, 0},
      {"other kind", start, end, d0, d1, length, 0},
  };
  for (const Case& c : cases) {
    const short kind = std::string(c.name) == "other kind" ? 2 : type;
    EXPECT_EQ(FindEdgeIdByShape(block, kind, c.start, c.end, c.d0, c.d1, c.length), c.want) << c.name;
  }
  RemoveTopologyIds(block->data.body);
  EXPECT_EQ(FindEdgeIdByShape(block, type, start, end, d0, d1, length), -1) << "a match without an id";
  EXPECT_EQ(FindEdgeIdByShape(nullptr, type, start, end, d0, d1, length), 0);
}

TEST_F(SurfaceQueries, EdgeShapeKeepsTheDerivativesLength) {
  // A circle of radius 2 runs over an angle: its derivative is 2 long.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, body).ok());
  SolidClass* cylinder = Bound(body.release());
  bool circle = false;
  for (int id : EdgeIds(cylinder->data.body)) {
    short type = 0;
    Pt3D start, end, d0, d1;
    double length = 0;
    ASSERT_TRUE(GetEdgeShape(cylinder, id, &type, &start, &end, &d0, &d1, &length, nullptr));
    if (type != 2) continue;
    circle = true;
    EXPECT_NEAR(d0.Length(), 2, 1e-9);
    EXPECT_NEAR(length, 4 * M_PI, 1e-6);
    EXPECT_EQ(FindEdgeIdByShape(cylinder, type, start, end, d0, d1, length), id);
  }
  EXPECT_TRUE(circle);
}

TEST_F(SurfaceQueries, FootOnAMovedSphereWithExactDerivatives) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, body).ok());
  SolidClass* sphere = Bound(Moved(std::move(body), {10, 0, 0}));
  Pt3D foot, du, dv;
  ASSERT_TRUE(ProjectPointToSurfaceEntity(sphere, {10 + 3, 1, 2}, &foot, &du, &dv));
  const Pt3D radial = foot - Pt3D{10, 0, 0};
  EXPECT_NEAR(radial.Length(), 2, 1e-9);
  EXPECT_NEAR(Pt3DDot(radial.Normalized(), Pt3D{3, 1, 2}.Normalized()), 1, 1e-9);
  // Along a parallel (u) the derivative is the parallel's radius long;
  // along a meridian (v) the sphere's radius, both across the radius.
  const double parallel = std::hypot(radial.x, radial.y);
  EXPECT_NEAR(du.Length(), parallel, 1e-12);
  EXPECT_NEAR(dv.Length(), 2, 1e-12);
  EXPECT_NEAR(Pt3DDot(du, radial), 0, 1e-12);
  EXPECT_NEAR(Pt3DDot(dv, radial), 0, 1e-12);
  EXPECT_FALSE(ProjectPointToSurfaceEntity(nullptr, {0, 0, 0}, &foot, &du, &dv));
  EXPECT_EQ(foot.Length(), 0) << "outputs cleared";
}

TEST_F(SurfaceQueries, PrincipalCurvaturesOnThePlaneCylinderAndSphere) {
  // A cylinder of radius 2 moved to x = 10: points on its side and on its
  // top, each on the face nearest to it, in model coordinates.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, body).ok());
  SolidClass* cylinder = Bound(Moved(std::move(body), {10, 0, 0}));
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 4, body).ok());
  SolidClass* sphere = Bound(body.release());
  struct Case {
    const char* name;
    SolidClass* body;
    Pt3D point;
    double first, second;  // magnitudes, larger first
  };
  const Case cases[] = {
      {"cylinder side", cylinder, {12, 0, 1.5}, 0.5, 0},
      {"cylinder top", cylinder, {10.5, 0.5, 3}, 0, 0},
      {"cylinder bottom", cylinder, {9.5, 0.2, 0}, 0, 0},
      {"sphere", sphere, {0, 4, 0}, 0.25, 0.25},
  };
  for (const Case& c : cases) {
    double k[2] = {7, 7};
    Pt3D normal;
    SurfaceCurvatureAtPoints(c.body, 1, k, &c.point, nullptr, &normal);
    EXPECT_NEAR(std::fabs(k[0]), c.first, 1e-9) << c.name;
    EXPECT_NEAR(std::fabs(k[1]), c.second, 1e-9) << c.name;
    EXPECT_NEAR(normal.Length(), 1, 1e-9) << c.name;
  }
  // The same points as floats, all at once.
  const float points[] = {12, 0, 1.5f, 10.5f, 0.5f, 3};
  double k[4] = {};
  SurfaceCurvatureAtPoints(cylinder, 2, k, nullptr, points, nullptr);
  EXPECT_NEAR(std::fabs(k[0]), 0.5, 1e-6);
  EXPECT_NEAR(k[2], 0, 1e-9);
  // A face by id at the middle of its parameters.
  for (int id : FaceIds(sphere->data.body)) {
    double first = 0, second = 0;
    ASSERT_TRUE(FaceCurvatureAt(sphere, id, 0.5, 0.5, &first, &second));
    EXPECT_NEAR(std::fabs(first), 0.25, 1e-9);
    EXPECT_NEAR(std::fabs(second), 0.25, 1e-9);
  }
  // At the poles, where the surface has no normal, and on the seam.
  for (const auto& [u, v] : {std::pair{0.3, 0.0}, std::pair{0.7, 1.0}, std::pair{0.0, 0.5}}) {
    double first = 0, second = 0;
    ASSERT_TRUE(FaceCurvatureAt(sphere, FaceIds(sphere->data.body).front(), u, v, &first, &second));
    EXPECT_NEAR(std::fabs(first), 0.25, 1e-6) << u << ", " << v;
    EXPECT_NEAR(std::fabs(second), 0.25, 1e-6) << u << ", " << v;
  }
  double first = 0, second = 0;
  EXPECT_FALSE(FaceCurvatureAt(sphere, 98765, 0.5, 0.5, &first, &second));
  // A point the face cannot be evaluated at gives no curvature at all.
  const int id = FaceIds(sphere->data.body).front();
  EXPECT_FALSE(FaceCurvatureAt(sphere, id, std::nan(""), 0.5, &first, &second));
}

}  // namespace

// Curves projected on a block and a cylinder by the three methods, and
// curves pulled onto a target without a direction.
#include "cad_entities/curves/ProjectedCurves.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

// The id of the first face whose box lies at or above (or below) the height.
int FaceIdAt(EntData* solid, double z, bool above) {
  // The lower side of the box is compared when looking upwards and the upper side otherwise, so
  // the whole face has to lie beyond the height. On a block from 0 to 10 the side faces start at 0
  // and fail the test at 10, which leaves the top. A face whose box cannot be found is skipped.
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) {
    kern::Box box;
    if (!kern::ItemBox(face, true, box).ok()) continue;
    if (above ? box.low.z > z - 1e-6 : box.high.z < z + 1e-6) return GetTopologyId(face);
  }
  // No face qualified. The test checks for this value before using the ids.
  return -1;
}

class ProjectedCurves : public KernelContextTest {};

// Method 1 projects through the target and keeps what it meets on both sides, method 2 stops at
// the first side met, and method 3 goes through but keeps only edges on the face named by its id.
// A lost face or another method number still counts as success, with no curves.
TEST_F(ProjectedCurves, NewEdgesBecomeCurvesByMethod) {
  kern::BodyPtr blockBody, cylinderBody;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, blockBody).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, cylinderBody).ok());
  auto block = SolidOf(std::move(blockBody));
  auto cylinder = SolidOf(std::move(cylinderBody));
  const int top = FaceIdAt(block.get(), 10, true), bottom = FaceIdAt(block.get(), 0, false);
  ASSERT_NE(top, -1);
  ASSERT_NE(bottom, -1);
  struct Case {
    const char* name;
    EntData* target;
    Pt3D a, b;           // the line projected
    Pt3D direction;
    int method;
    int faceId;
    int curves;          // lines made
    double lowestZ, highestZ;  // of their ends
  };
  // The line above the block meets z = 10 and z = 0, hence two lines by method 1 and one by the
  // others. The line at y = 2 meets the cylinder of radius 5 at x = 4.58 and x = -4.58, the root
  // of 25 - 4, along straight rulings from z = 2 to 8.
  const Case cases[] = {
      {"projected down through the block", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 1, -1, 2, 0, 10},
      {"swept cut stops at the top", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 2, -1, 1, 10, 10},
      {"swept through, the top face kept", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 3, top, 1, 10, 10},
      {"swept through, the bottom face kept", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 3, bottom, 1, 0, 0},
      {"a face that is gone gives nothing", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 3, 987654, 0, 0, 0},
      {"an unknown method gives nothing", block.get(), {2, 5, 20}, {8, 5, 20}, {0, 0, -1}, 7, -1, 0, 0, 0},
      {"projected through a cylinder", cylinder.get(), {20, 2, 2}, {20, 2, 8}, {-1, 0, 0}, 1, -1, 2, 2, 8},
      {"swept cut on the near side of a cylinder", cylinder.get(), {20, 2, 2}, {20, 2, 8}, {-1, 0, 0}, 2, -1, 1, 2,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASurfClass surface;
    // The surface entity carries the settings: the method as a real number in RealParams[0] and
    // the id of the kept face in IntParams[1], with -1 where no face is named.
    surface.RealParams[0] = c.method;
    surface.IntParams[1] = c.faceId;
    Owned line = Line(c.a, c.b);
    const double direction[3] = {c.direction.x, c.direction.y, c.direction.z};
    zolList out;
    // Returns 1 even in the rows that expect no curves, so the outcome has to be read from the
    // count of the list.
    ASSERT_EQ(ProjectCurveToSurfaceEntity(&surface, line.get(), c.target, direction, &out), 1);
    std::vector<Owned> made;
    // The new curves belong to the caller and are wrapped before the count is checked, so they are
    // freed when that check fails.
    for (int i = 0; i < out.Count(); ++i) made.emplace_back(static_cast<EntData*>(out.Get(i)));
    ASSERT_EQ(static_cast<int>(made.size()), c.curves);
    for (const Owned& curve : made) {
      EXPECT_TRUE(curve->Header.IsType(EntKind::kLine)) << "straight edges come back as lines";
      Pt3D p, t;
      for (double f : {0.0, 1.0}) {
        ASSERT_TRUE(CurveClass::Evaluate(curve.get(), f, 2, &p, &t));
        // Where both heights are equal, as on the top face, the two checks pin the ends to that
        // height; in the other rows they bound a range.
        EXPECT_GT(p.z, c.lowestZ - 1e-6);
        EXPECT_LT(p.z, c.highestZ + 1e-6);
      }
    }
    // A block has 12 edges; the cylinder has 3, its two rims and a seam. More would mean that the
    // projection had left its edges on the target.
    EXPECT_EQ(kern::Edges(*GetAcisEntity(c.target)).size(), c.target == block.get() ? 12u : 3u)
        << "the target is not changed";
  }
}

// The arc lies above the block and stays within 3 of (5, 5) seen from above, so it is over the 10
// x 10 top face throughout and its nearest points on the block are at z = 10.
TEST_F(ProjectedCurves, WithoutADirectionTheCurveIsPulledOnToTheTarget) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
  auto block = SolidOf(std::move(body));
  Owned arc = Arc({5, 5, 13}, 3, 0, 180);
  ASurfClass surface;
  surface.RealParams[0] = 1;
  // A direction of zero length asks for pulling to the nearest points; method 1 is set on the
  // surface all the same.
  const double none[3] = {0, 0, 0};
  zolList out;
  ASSERT_EQ(ProjectCurveToSurfaceEntity(&surface, arc.get(), block.get(), none, &out), 1);
  ASSERT_EQ(out.Count(), 1);
  Owned pulled(static_cast<EntData*>(out.Get(0)));
  // Pulling gives a spline through the points found, even though the target face is flat.
  EXPECT_TRUE(pulled->Header.IsType(EntKind::kBSpline));
  for (double f : {0.0, 0.3, 0.5, 1.0}) {
    Pt3D p, t;
    ASSERT_TRUE(CurveClass::Evaluate(pulled.get(), f, 2, &p, &t));
    EXPECT_NEAR(p.z, 10, 1e-6) << "on the top face";
  }
  EntData* none2 = nullptr;
  // A solid without a body offers no nearest point, so the spline call returns 0 and leaves the
  // output null.
  SolidClass bodiless;
  EXPECT_EQ(ClosestPointSpline(arc.get(), &bodiless, &none2), 0) << "no point found";
  EXPECT_EQ(none2, nullptr);
}

}  // namespace

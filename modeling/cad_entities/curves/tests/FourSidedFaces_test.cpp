// Faces rebuilt over their four edges: covered where they can be, passed
// through where they are not four-sided, and netted where the cover fails.
#include "cad_entities/curves/FourSidedFaces.h"

#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class FourSidedFaceTest : public zoltest::KernelDocumentTest {};

double Area(const kern::Body& body) {
  double area = 0;
  EXPECT_TRUE(kern::Area(body, 1e-7, area).ok());
  return area;
}

TEST_F(FourSidedFaceTest, EveryFaceComesBackInOrderAndTheBodyStays) {
  kern::BodyPtr plate, pin;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 1}, plate).ok());
  ASSERT_TRUE(kern::CylinderCone({5, 3, -1}, {5, 3, 2}, 1, 1, 1, nullptr, pin).ok());
  ASSERT_TRUE(kern::Subtract(*pin, *plate).ok());
  ASurfClass surface;
  ASSERT_TRUE(ReplaceAcisEntity(&surface, plate.release(), 1));
  const std::vector<kern::Ref> faces = kern::Faces(*surface.Body);
  std::vector<kern::BodyPtr> sheets;
  ASSERT_EQ(RebuildFourSidedFaces(&surface, sheets), 1);
  ASSERT_EQ(sheets.size(), faces.size());
  for (std::size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE(i);
    double area = 0;
    ASSERT_TRUE(kern::Area(faces[i], 1e-7, area).ok());
    EXPECT_NEAR(Area(*sheets[i]), area, 1e-3 * area) << "faces with holes pass, the others are covered";
  }
  EXPECT_EQ(kern::Faces(*surface.Body).size(), faces.size());
}

TEST_F(FourSidedFaceTest, FacesThatAreNotFourSidedPass) {
  kern::BodyPtr prism;
  ASSERT_TRUE(kern::Prism(3, 1, 1, 1, prism).ok());
  int passed = 0, rebuilt = 0;
  for (const kern::Ref& face : kern::Faces(*prism)) {
    kern::BodyPtr out;
    const short result = CoverFourEdgeFace(face, out);
    passed += result == FourSidedResult::kPassed;
    rebuilt += result == FourSidedResult::kRebuilt && out;
  }
  EXPECT_EQ(passed, 2) << "the triangles";
  EXPECT_EQ(rebuilt, 3);
}

// Both roads rebuild every face of a block over its own four edges: the
// cover and the net through the opposite edge pairs.
TEST_F(FourSidedFaceTest, BlockFacesAreCoveredAndNetted) {
  const struct Case {
    kern::Pt corner, size;
  } cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{-1, 2, 0}, {2, 3, 4}}, {{5, 5, 5}, {10, 0.5, 2}}};
  for (const Case& c : cases) {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(c.corner, c.size, block).ok());
    int i = 0;
    for (const kern::Ref& face : kern::Faces(*block)) {
      SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << "x" << c.size.z << " face " << i++);
      double area = 0;
      ASSERT_TRUE(kern::Area(face, 1e-7, area).ok());
      kern::BodyPtr covered, netted;
      ASSERT_EQ(CoverFourEdgeFace(face, covered), FourSidedResult::kRebuilt);
      ASSERT_EQ(NetFourEdgeFace(face, netted), 1);
      ASSERT_NE(netted, nullptr);
      EXPECT_EQ(kern::Faces(*netted).size(), 1u);
      EXPECT_NEAR(Area(*covered), area, 1e-6 * area);
      EXPECT_NEAR(Area(*netted), area, 1e-6 * area);
      kern::ParamBox box;
      kern::Pt centre, normal, foot;
      ASSERT_TRUE(kern::FaceParamBox(face, box).ok());
      ASSERT_TRUE(kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, centre, normal).ok());
      double distance = -1;
      ASSERT_TRUE(kern::PointDistance(*netted, centre, foot, distance).ok());
      EXPECT_LT(distance, 1e-6) << "the net lies on the face";
    }
  }
  kern::BodyPtr prism, out;
  ASSERT_TRUE(kern::Prism(3, 1, 1, 1, prism).ok());
  for (const kern::Ref& face : kern::Faces(*prism)) {
    if (CoverFourEdgeFace(face, out) == FourSidedResult::kPassed) {
      EXPECT_EQ(NetFourEdgeFace(face, out), 0) << "a triangle has no net";
    }
  }
}

// What the exchange writers read: a cylinder's side and a ball's face
// become spline patches over their own edges, as large as the face; flat
// faces are read as they are.
TEST_F(FourSidedFaceTest, WritersReadConesAndBallsAsPatchesOverTheirEdges) {
  kern::BodyPtr pin, ball;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, pin).ok());
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, ball).ok());
  int patches = 0, flat = 0;
  for (kern::Body* body : {pin.get(), ball.get()})
    for (const kern::Ref& face : kern::Faces(*body)) {
      const int kind = kern::FaceSurfaceKind(face);
      SCOPED_TRACE(kind);
      kern::BodyPtr holder;
      const kern::Ref read = FaceSplineForTrim(face, holder);
      if (kind == 1) {
        EXPECT_EQ(holder, nullptr);
        ++flat;
        continue;
      }
      ASSERT_NE(holder, nullptr);
      EXPECT_EQ(kern::FaceSurfaceKind(read), 6) << "a spline patch";
      double area = 0, patch = 0;
      ASSERT_TRUE(kern::Area(face, 1e-7, area).ok());
      ASSERT_TRUE(kern::Area(read, 1e-7, patch).ok());
      EXPECT_NEAR(patch, area, 0.02 * area);
      ++patches;
    }
  EXPECT_EQ(flat, 2);
  EXPECT_EQ(patches, 2);
}

}  // namespace

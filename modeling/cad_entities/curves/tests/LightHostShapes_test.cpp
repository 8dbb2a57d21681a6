#include "cad_entities/curves/LightHostShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidPipe.h"

namespace {

class LightHostShapesTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallLightHostShapes();
  }
  void TearDown() override {
    SetLightHostAccess({});
    KernelDocumentTest::TearDown();
  }
};

// A line light of two points and no curve drives its pipe through a line
// made for the rebuild, which is gone afterwards.
TEST_F(LightHostShapesTest, ATwoPointLineLightDrivesItsPipe) {
  auto* light = new LightClass(LightKind::kLine, 1);
  const Pt3D ends[2] = {{0, 0, 0}, {10, 0, 0}};
  light->AssignPoints(ends, 2);
  list_.Append(light);
  auto* pipe = new SolidClass;
  pipe->Header.SubType = kPipeSubtype;
  pipe->data.params[0] = 1;
  list_.Append(pipe);
  LINK_AddLink(light, pipe, LINK_SOLID_PIPE, 0, 4);
  light->Regenerate();
  double volume = -1;
  kern::Body* body = GetAcisEntity(pipe);
  ASSERT_NE(body, nullptr) << "the pipe was built along the light";
  ASSERT_TRUE(GetAcisBodyVolume(body, &volume));
  EXPECT_NEAR(volume, 3.14159265358979 * 10, 1e-3);
  EXPECT_EQ(light->LineHost(), nullptr) << "the line made for the rebuild is gone";
  EXPECT_EQ(light->NumDefPts, 2);
}

// An area light on a solid takes its faces merged into one, the solid's
// frame normal and the vertices and normal tips as its points; a removed
// host leaves the last faces.
TEST_F(LightHostShapesTest, AnAreaLightOnASolidTakesItsMergedFaces) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto* light = new LightClass(LightKind::kArea, 1);
  list_.Append(light);
  LINK_AddLink(block, light, LINK_LIGHT_ATTACHED, 0, 0);
  light->Regenerate();
  ASSERT_TRUE(light->Faces);
  ASSERT_EQ(light->Faces->GetCount(), 1);
  const FaceRecord& face = light->Faces->Face(0);
  EXPECT_GE(face.facets.size(), 6u) << "one facet a side at least";
  EXPECT_EQ(face.vertices.size(), 4 * face.facets.size()) << "every facet keeps corners of its own";
  EXPECT_EQ(light->NumDefPts, static_cast<int>(face.vertices.size() + std::min(face.vertices.size(), face.normals.size())));
  EXPECT_NEAR(light->Block.AreaNormal.z, 1, 1e-12);
  const std::size_t facets = face.facets.size();
  LINK_RemoveLinks(light, false, false);
  light->Regenerate();
  ASSERT_TRUE(light->Faces);
  EXPECT_EQ(light->Faces->Face(0).facets.size(), facets);
}

}  // namespace

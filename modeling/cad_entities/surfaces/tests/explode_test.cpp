// Exploding solids into one kernel surface per face.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"
#include "cad_entities/surfaces/tests/surface_readback.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// A layer table whose current layer is 7.
struct CurrentLayerSeven : EntLayerAccess {
  bool IsLayerShown(short) const override { return true; }
  // The tests put their solids on layer 3, so a 7 on a surface can only come from this table.
  short CurrentLayerId() const override { return 7; }
  bool LayerColor(short, RGBColor*) const override { return false; }
  bool SetLayerShown(short, bool) override { return true; }
  bool SetCurrentLayer(short) override { return true; }
  bool DeleteLayer(short) override { return true; }
};

// Puts a layer table of its own behind the global pointer for the length of a test and adds
// helpers for listing solids and finding what an explode appended.
class ExplodeTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = gEntLayers;
    gEntLayers = &layers_;
  }
  void TearDown() override {
    // The old table goes back before the base class tears down its document. The pointer must not
    // outlive layers_, which dies with the fixture.
    gEntLayers = saved_;
    KernelDocumentTest::TearDown();
  }
  SolidClass* Listed(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    // The body is released from its smart pointer, since the solid is to hold it from here on.
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // The surfaces listed after the entity, in list order.
  std::vector<ASurfClass*> SurfacesAfter(const EntData* entity) {
    std::vector<ASurfClass*> out;
    // The walk starts behind the given entity and skips anything that isn't a surface.
    for (EntListElement* e = list_.NextAfter(entity); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt())) out.push_back(s);
    return out;
  }

  CurrentLayerSeven layers_;
  EntLayerAccess* saved_ = nullptr;
};

TEST_F(ExplodeTest, EveryFaceBecomesASurfaceWithItsColourAndLayer) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  SolidClass* block = BlockSolid({0, 0, 0}, {4, 2, 1});
  SolidClass* round = Listed(std::move(cylinder));
  struct Case {
    const char* name;
    SolidClass* solid;
    short onCurrentLayer;
    int faces;
    short layer;
  };
  // With the flag at 0 the surfaces take the solid's layer 3; with 1 they take the current layer
  // 7. A box has six faces, a cylinder three: the side and two caps.
  const Case cases[] = {{"box", block, 0, 6, 3}, {"cylinder", round, 1, 3, 7}};
  for (const Case& c : cases) {
    c.solid->Header.LayerId = 3;
    const std::vector<int> ids = [&] {
      std::vector<int> v;
      CollectTopologyIds(c.solid->data.body, kIdFaces, v);
      return v;
    }();
    ASSERT_EQ(static_cast<int>(ids.size()), c.faces) << c.name;
    const RGBColor red{200, 10, 10};
    // Only the second face gets a colour of its own. It should turn up on the surface with index
    // 1, which ties the order of the collected ids to the order of the surfaces.
    c.solid->data.faceColors[ids[1]] = red;
    // The end of the list is noted before the explode. The second case would otherwise count the
    // surfaces of the first as well.
    const EntData* last = list_.LastEntity();
    ASSERT_EQ(ExplodeToSurfaceEntities(c.solid, c.onCurrentLayer), 1) << c.name;
    const std::vector<ASurfClass*> made = SurfacesAfter(last);
    ASSERT_EQ(static_cast<int>(made.size()), c.faces) << c.name;
    int index = 0;
    for (ASurfClass* surface : made) {
      // The face index is stored with each surface, counted from 0 in list order.
      EXPECT_EQ(surface->IntParams[1], index) << c.name;
      EXPECT_EQ(surface->Header.SubType, ASURF_BODY) << c.name;
      EXPECT_EQ(surface->Header.LayerId, c.layer) << c.name;
      EXPECT_EQ(kern::Faces(*GetAcisEntity(surface)).size(), 1u) << c.name;
      const RGBColor got = surface->Header.Pen.GetColor();
      if (index == 1)
        EXPECT_TRUE(got.r == red.r && got.g == red.g && got.b == red.b) << c.name;
      else
        EXPECT_FALSE(got.r == red.r && got.g == red.g && got.b == red.b) << c.name << " face " << index;
      ++index;
    }
    // Exploding copies the faces out; the solid must still have all of its own.
    EXPECT_EQ(kern::Faces(*GetAcisEntity(c.solid)).size(), static_cast<std::size_t>(c.faces)) << c.name;
  }
}

TEST_F(ExplodeTest, SheetsPerFaceAndTheSplineFourFaceForm) {
  SolidClass* block = BlockSolid({0, 0, 0}, {4, 2, 1});
  std::vector<kern::BodyPtr> sheets;
  // This form hands the sheets to the caller and makes no entities.
  ASSERT_EQ(ExplodeToSheets(block, sheets), 1);
  EXPECT_EQ(sheets.size(), 6u);
  // A box's spline form keeps six faces: not the four-face form.
  std::vector<kern::BodyPtr> none;
  EXPECT_EQ(ExplodeSplineFourFaces(*GetAcisEntity(block), none), 0);
  EXPECT_TRUE(none.empty());
  // The same block that exploded above is refused once its subtype is 150, so the subtype alone
  // decides here.
  block->Header.SubType = 150;
  EXPECT_EQ(ExplodeToSheets(block, none), 0);
  // A solid without a body gives 0 from both calls instead of failing.
  SolidClass empty;
  EXPECT_EQ(ExplodeToSheets(&empty, none), 0);
  EXPECT_EQ(ExplodeToSurfaceEntities(&empty, 0), 0);
}

// Adds the stream form as a parameter to the explode fixture, so each test on it runs once per
// form with the same layer table.
class ExplodeReadBackTest : public ExplodeTest, public ::testing::WithParamInterface<short> {};

using surfacetest::AreaOf;

// Every surface of an explode read back keeps its face index, layer,
// colour and sheet, and its rebuild keeps that sheet.
TEST_P(ExplodeReadBackTest, SurfacesReadBackWithTheirFaceAndColour) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  // Both solids are made and listed before the first turn. The end of the list is therefore taken
  // anew inside the loop: in the second turn it already includes the surfaces of the box.
  for (SolidClass* solid : {BlockSolid({0, 0, 0}, {4, 2, 1}), Listed(std::move(cylinder))}) {
    solid->Header.LayerId = 3;
    std::vector<int> ids;
    CollectTopologyIds(solid->data.body, kIdFaces, ids);
    ASSERT_GE(ids.size(), 2u);
    solid->data.faceColors[ids[1]] = RGBColor{200, 10, 10};
    const EntData* last = list_.LastEntity();
    ASSERT_EQ(ExplodeToSurfaceEntities(solid, 0), 1);
    for (ASurfClass* surface : SurfacesAfter(last)) {
      SCOPED_TRACE(surface->IntParams[1]);
      // The area is measured before writing and serves as the measure for both the loaded sheet
      // and the rebuilt one.
      const double area = AreaOf(surface->Body);
      std::unique_ptr<ASurfClass> loaded = surfacetest::ReadBack(*surface, GetParam());
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->Header.SubType, ASURF_BODY);
      EXPECT_EQ(loaded->IntParams[1], surface->IntParams[1]);
      EXPECT_EQ(loaded->Header.LayerId, 3);
      const RGBColor want = surface->Header.Pen.GetColor(), got = loaded->Header.Pen.GetColor();
      EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b);
      ASSERT_NE(loaded->Body, nullptr);
      EXPECT_EQ(kern::Faces(*loaded->Body).size(), 1u);
      // The tolerance scales with the area, so small caps and large sides are held to the same
      // relative accuracy of 1e-9.
      EXPECT_NEAR(AreaOf(loaded->Body), area, area * 1e-9);
      // Rebuilding works from what was read back, so a lost parameter would show as a failure or a
      // different area even where the loaded sheet itself was right.
      ASSERT_TRUE(loaded->Regenerate());
      EXPECT_NEAR(AreaOf(loaded->Body), area, area * 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ExplodeReadBackTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         surfacetest::FormName);

}  // namespace

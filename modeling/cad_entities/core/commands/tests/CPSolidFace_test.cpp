// Work planes put on picked faces of solids.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

// Answers the queued pick runs in turn, then interrupts.
class QueuedPicks : public PlaneToolInput {
 public:
  // Points and values are refused, so face picks are the one way these tests can give a plane.
  bool GetPoints(const char*, int, Pt3D*) override { return false; }
  bool PickItems(const char*, std::vector<PlanePickItem>* items) override {
    if (runs_.empty()) return false;
    *items = runs_.front();
    runs_.pop_front();
    return true;
  }
  bool AskValue(const char*, double*) override { return false; }
  // Each inner vector is the result of one PickItems call, and may hold several items.
  std::deque<std::vector<PlanePickItem>> runs_;
};

class SolidFacePlane : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    gWorkPlane = &plane_;
    SetPlaneToolInput(&input_);
    solid_ = BlockSolid({0, 0, 0}, {4, 2, 1});
  }
  // The tool input and the current plane are members of the fixture, so the globals must let go of
  // them before it is destroyed.
  void TearDown() override {
    SetPlaneToolInput(nullptr);
    KernelDocumentTest::TearDown();
    gWorkPlane = nullptr;
  }
  // The id of the face whose outward normal is the given axis.
  int FaceFacing(const Pt3D& axis) {
    // The axis must have unit length, since the dot product with the face normal is compared with
    // 0.99, which admits about 8 degrees. The normals of a block are square to each other or
    // opposite, so at most one face can pass; -1 means none did.
    std::vector<int> ids;
    GetEntityTopologyIds(solid_, kIdFaces, ids);
    for (int id : ids) {
      Pt3D p, n;
      if (EvaluateEntityFace(solid_, id, 1000.5, 1000.5, &p, &n) && Pt3DDot(n, axis) > 0.99) return id;
    }
    return -1;
  }
  CPClass plane_{PlaneSubType::kGlobal};
  QueuedPicks input_;
  SolidClass* solid_ = nullptr;
};

TEST_F(SolidFacePlane, PickedFaceOfTheSolidGivesThePlane) {
  const int side = FaceFacing({0, -1, 0});
  ASSERT_NE(side, -1);
  SolidClass other;
  // The first run offers the right face id on another entity, so a match on the id alone would
  // wrongly accept it. The second run is the one that must count.
  input_.runs_ = {{PlanePickItem{&other, side, {1, 1, 1}, 0, 0}},
                  {PlanePickItem{solid_, side, {1, 0, 0.5}, 1000.5, 1000.5}}};
  double u = 0, v = 0;
  EXPECT_EQ(PlaneFromSolidFaces(solid_, &u, &v), side) << "the pick of another entity is passed over";
  EXPECT_DOUBLE_EQ(u, 1000.5);
  EXPECT_EQ(plane_.Header.SubType, PlaneSubType::kCustom);
  EXPECT_NEAR(plane_.GetNormal().y, -1, 1e-9);
  // The origin follows the picked point, whose x is 1, and not a corner or the centre of the face.
  EXPECT_DOUBLE_EQ(plane_.GetOrigin().x, 1);

  const int top = FaceFacing({0, 0, 1});
  input_.runs_ = {{PlanePickItem{solid_, top, {2, 1, 1}, 1000.5, 1000.5}}};
  EXPECT_EQ(plane_.DoCommand(7), 1);
  EXPECT_NEAR(plane_.GetNormal().z, 1, 1e-9);
}

TEST_F(SolidFacePlane, UnknownFaceGivesNoNormal) {
  Pt3D normal{7, 7, 7};
  EXPECT_FALSE(EntityNormalAt(solid_, 999999, 1000.5, 1000.5, &normal, 1));
  input_.runs_ = {{PlanePickItem{solid_, 999999, {0, 0, 0}, 1000.5, 1000.5}}};
  EXPECT_EQ(plane_.DoCommand(7), 0) << "a pick that gives no normal makes no plane";
}

}  // namespace

// The radial offsets of the polar duplicate: the move comes before the
// transform it is added to, and a reference on the centre is pushed out
// along the work plane's X axis.
#include "misc/transform/DuplicateCopies.h"

#include <gtest/gtest.h>

#include "cad_entities/core/CPClass.h"
#include "math/XformBuilders.h"

namespace {

class RadialOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gWorkPlane;
    // A plane whose X axis is the world's Y axis.
    plane_.SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {});
    plane_.UpdateDisplayFrame();
    gWorkPlane = &plane_;
  }
  void TearDown() override { gWorkPlane = saved_; }
  CPClass plane_{PlaneSubType::kCustom};
  CPClass* saved_ = nullptr;
};

TEST_F(RadialOffsetTest, OffsetsRunAwayFromTheCentreOrAlongTheXAxis) {
  struct Case {
    const char* what;
    Pt3D centre, ref;
    double d;
    Pt3D offset;
  } const cases[] = {
      {"away from the centre", {1, 1, 0}, {4, 5, 0}, 10, {6, 8, 0}},
      {"towards it for a negative distance", {0, 0, 0}, {0, 5, 0}, -2, {0, -2, 0}},
      {"reference on the centre", {2, 0, 0}, {2, 0.00005, 0}, 3, {0, 3 - 0.00005, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D offset;
    RadialOffset(&offset, c.centre, c.ref, c.d);
    EXPECT_NEAR(Pt3DDistance(offset, c.offset), 0, 1e-9);
  }
}

TEST_F(RadialOffsetTest, TheMoveComesBeforeTheTransform) {
  Xform3D turn;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &turn);
  AddRadialOffset(&turn, {0, 0, 0}, {5, 0, 0}, 2);
  Pt3D p;
  Xform3D::TransformPoint(&p, {5, 0, 0}, turn);
  EXPECT_NEAR(Pt3DDistance(p, {0, 7, 0}), 0, 1e-9);
}

}  // namespace

// Transforms, copies and duplicates of solids: the body follows in the
// kernel, sizes follow where the subtype stores them, and what cannot follow
// is rebuilt or kept as a body solid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/MassProps.h"

namespace {

constexpr double kSolidTransformPi = std::numbers::pi;

Xform3D Move(double dx, double dy, double dz) {
  Xform3D xf;
  xf.Translate(dx, dy, dz);
  xf.SetType(XformType::kTranslation);
  return xf;
}

Xform3D ScaleBy(double sx, double sy, double sz) {
  Xform3D xf;
  xf.Scale(sx, sy, sz);
  xf.SetType(XformType::kScale);
  return xf;
}

Xform3D MirrorX() {
  Xform3D xf;
  xf.Scale(-1, 1, 1);
  xf.SetType(XformType::kMirror);
  return xf;
}

class SolidTransformTest : public zoltest::KernelDocumentTest {
 protected:
  static kern::MassProps Props(SolidClass* solid) {
    kern::MassProps props;
    kern::Body* body = GetAcisEntity(solid);
    EXPECT_TRUE(body && kern::MassProperties(*body, 1e-7, props).ok());
    return props;
  }
  static void Apply(SolidClass& s, const Xform3D& xf) { s.Transform(XformRequest{kXformAllPoints, xf}); }
  Pt3D o{0, 0, 0};
};

TEST_F(SolidTransformTest, MovesAndEvenScalesKeepTheBodyWithoutARebuild) {
  BlockClass block(&o, 2.0, 3.0, 4.0);
  const kern::Body* before = GetAcisEntity(&block);
  Apply(block, Move(5, 0, 0));
  EXPECT_EQ(GetAcisEntity(&block), before) << "moved in the kernel, not rebuilt";
  EXPECT_NEAR(Props(&block).centroid.x, 5, 1e-9);
  EXPECT_DOUBLE_EQ(block.Pts[0].x, 5);

  Xform3D twice = ScaleBy(2, 2, 2);
  Apply(block, twice);
  EXPECT_EQ(GetAcisEntity(&block), before);
  EXPECT_DOUBLE_EQ(block.data.params[0], 4);
  EXPECT_DOUBLE_EQ(block.data.params[2], 8);
  EXPECT_NEAR(Props(&block).volume, 24 * 8, 1e-6);
  // The inputs agree with the body: a rebuild gives the same solid.
  ASSERT_GT(block.Rebuild(), 0);
  EXPECT_NEAR(Props(&block).volume, 24 * 8, 1e-6);
  EXPECT_NEAR(Props(&block).centroid.z, 4, 1e-9);
}

// An uneven scale keeps its uneven part: along the frame's axes for blocks
// and ellipsoids, as a body solid for anything else.
TEST_F(SolidTransformTest, UnevenScalesKeepTheirUnevenPart) {
  BlockClass block(&o, 1.0, 1.0, 1.0);
  Apply(block, ScaleBy(2, 3, 1));
  EXPECT_EQ(block.Header.SubType, 120);
  EXPECT_DOUBLE_EQ(block.data.params[0], 2);
  EXPECT_DOUBLE_EQ(block.data.params[1], 3);
  EXPECT_NEAR(Props(&block).volume, 6, 1e-6);

  EllipsoidClass ellipsoid(o, 1.0, 1.0, 1.0);
  Apply(ellipsoid, ScaleBy(1, 1, 3));
  EXPECT_DOUBLE_EQ(ellipsoid.data.params[2], 3);
  EXPECT_NEAR(Props(&ellipsoid).volume, 4 * kSolidTransformPi, 1e-3);

  CylinderClass cylinder(o, 1.0, 1.0, 1.0);
  Apply(cylinder, ScaleBy(2, 1, 1));
  EXPECT_EQ(cylinder.Header.SubType, kSolidSubtypeBodySolid);
  EXPECT_NEAR(Props(&cylinder).volume, 2 * kSolidTransformPi, 1e-3);

  // A block turned in its plane (a square of side sqrt 2, height 1): its
  // axes do not survive the scale.
  const Pt3D x{std::sqrt(0.5), std::sqrt(0.5), 0}, y{-std::sqrt(0.5), std::sqrt(0.5), 0}, c{1, 1, 0};
  BlockClass turned(&o, &c, 1.0, &x, &y);
  Apply(turned, ScaleBy(2, 1, 1));
  EXPECT_EQ(turned.Header.SubType, kSolidSubtypeBodySolid);
  EXPECT_NEAR(Props(&turned).volume, 2 * 2, 1e-6);
}

TEST_F(SolidTransformTest, MirrorsRebuildWithTheRightFrame) {
  // 140: the frame comes from the mirrored axis direction.
  const Pt3D base{1, 0, 0};
  CylinderClass upright(base, 1.0, 1.0, 2.0);
  Apply(upright, MirrorX());
  EXPECT_NEAR(Pt3DDot(Pt3DCross(upright.data.xDir, upright.data.yDir), Pt3D(0, 0, 1)), 1, 1e-12);
  EXPECT_NEAR(Props(&upright).centroid.x, -1, 1e-9);
  EXPECT_NEAR(Props(&upright).volume, 2 * kSolidTransformPi, 1e-3);
  // 141: xDir and yDir are mirrored as directions.
  const Pt3D top{1, 0, 2};
  CylinderClass axis(&base, &top, 1.0, 1.0);
  Apply(axis, MirrorX());
  EXPECT_NEAR(Props(&axis).centroid.x, -1, 1e-9);
  EXPECT_NEAR(Props(&axis).volume, 2 * kSolidTransformPi, 1e-3);
}

// Moving referenced points: a block's height point only slides along its
// line from the second corner.
TEST_F(SolidTransformTest, AHeightPointOnlySlidesAlongItsLine) {
  const Pt3D corner{2, 2, 0}, x{1, 0, 0}, y{0, 1, 0};
  BlockClass block(&o, &corner, 1.0, &x, &y);
  const std::int32_t heightPoint = 2;
  block.SetPointRefs(1, &heightPoint, 1);
  block.Transform(XformRequest{kXformReferencedPoints, Move(0, 0, 1)});
  EXPECT_DOUBLE_EQ(block.data.params[2], 2);
  block.Transform(XformRequest{kXformReferencedPoints, Move(1, 0, 0)});
  EXPECT_DOUBLE_EQ(block.Pts[2].x, 2) << "a sideways move leaves it";
  EXPECT_NEAR(Props(&block).volume, 8, 1e-6);
}

TEST_F(SolidTransformTest, CopiesFollowTheTransform) {
  CylinderClass cylinder(o, 1.0, 1.0, 1.0);
  std::unique_ptr<EntData> moved(cylinder.Copy(Move(0, 4, 0)));
  auto* copy = dynamic_cast<SolidClass*>(moved.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Header.SubType, 140);
  EXPECT_NEAR(Props(copy).centroid.y, 4, 1e-9);
  EXPECT_NEAR(Props(&cylinder).centroid.y, 0, 1e-9) << "the source stays";

  SolidClass* united = BlockSolid({0, 0, 0}, {1, 1, 1}, 200);
  united->data.faceColors[1] = RGBColor{1, 2, 3};
  std::unique_ptr<EntData> body(united->Copy(Move(0, 0, 3)));
  auto* bodyCopy = dynamic_cast<SolidClass*>(body.get());
  ASSERT_NE(bodyCopy, nullptr);
  EXPECT_EQ(bodyCopy->Header.SubType, kSolidSubtypeBodySolid);
  EXPECT_NEAR(Props(bodyCopy).centroid.z, 3.5, 1e-9);
  EXPECT_EQ(bodyCopy->data.faceColors.size(), 1u) << "copies keep face colours";
}

TEST_F(SolidTransformTest, DuplicateAnswersWhatItDid) {
  BlockClass block(&o, 1.0, 2.0, 3.0);
  SolidClass* copy = nullptr;
  EXPECT_EQ(SolidClass::Duplicate(nullptr, &copy), 0);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(SolidClass::Duplicate(&block, nullptr), 0);
  ASSERT_EQ(SolidClass::Duplicate(&block, &copy), 1);
  std::unique_ptr<SolidClass> owned(copy);
  EXPECT_DOUBLE_EQ(copy->data.params[2], 3);
  EXPECT_NE(GetAcisEntity(copy), nullptr);
  EXPECT_NE(GetAcisEntity(copy), GetAcisEntity(&block));
}

}  // namespace

// Scaling bodies per axis: the volume follows the product of the factors,
// the box the factors, and attributes stay on their faces.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/Check.h"
#include "kernel/MassProps.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"
#include "kernel/Warp.h"
#include "kernel_fixture.h"

namespace {

// One row of the table: a body, where it stands before the warp, the warp itself and the box the
// result must fill.
struct WarpCase {
  const char* name;
  bool cylinder;  // else a 2 x 1 x 1 block at the origin
  kern::Pt moved;  // the body's placement before the warp
  // Each coordinate goes to centre + factor * (coordinate - centre). With centre x 1 and factor
  // 0.5, the block's x range 0 to 2 becomes 0.5 to 1.5.
  kern::Pt centre, factors;
  kern::Pt low, high;  // expected box
};

TEST(KernelWarp, ScalesEachAxisAboutTheCentre) {
  const WarpCase cases[] = {
      {"x only", false, {}, {0, 0, 0}, {2, 1, 1}, {0, 0, 0}, {4, 1, 1}},
      {"all three about a centre", false, {}, {1, 0, 0}, {0.5, 3, 2}, {0.5, 0, 0}, {1.5, 3, 2}},
      {"no change still makes splines", false, {}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}},
      {"a tiny factor is not zero", false, {}, {0, 0, 0}, {0.0000004, 1, 1}, {0, 0, 0}, {0.0000008, 1, 1}},
      {"a mirror in x", false, {}, {0, 0, 0}, {-1, 1, 1}, {-2, 0, 0}, {0, 1, 1}},
      {"a moved body is warped where it is", false, {1, 0, 0}, {0, 0, 0}, {2, 1, 1}, {2, 0, 0}, {6, 1, 1}},
      {"a cylinder turns elliptical", true, {}, {0, 0, 0}, {2, 1, 1}, {-2, -1, 0}, {2, 1, 3}},
  };
  for (const WarpCase& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body;
    if (c.cylinder)
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, body).ok());
    else
      ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, body).ok());
    kern::Xform move;
    move.t = c.moved;
    ASSERT_TRUE(kern::Transform(*body, move).ok());
    // The numbers go on before the warp, and the list of face ids is taken from the source, so the
    // comparison further down shows that each face kept its own number and the order held.
    kerntest::NumberItems(*body, 1, 101);
    const std::vector<int> faces = kerntest::FaceIds(*body);
    double before = 0, after = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-6, before).ok());
    kern::BodyPtr warped;
    ASSERT_TRUE(kern::Warp(*body, c.centre, c.factors, warped).ok());
    ASSERT_TRUE(kern::Volume(*warped, 1e-6, after).ok());
    // The mirror's factors multiply to -1 while a volume stays positive, hence the absolute value.
    // For factors 0.5, 3 and 2 the product is 3, so the block's volume of 2 must become 6.
    const double product = std::fabs(c.factors.x * c.factors.y * c.factors.z);
    // The tolerance scales with the expected volume. The tiny factor leaves a volume of only
    // 0.0000008, which a fixed tolerance of 1e-5 would accept even if the result were empty.
    EXPECT_NEAR(after, before * product, 1e-5 * before * product);
    EXPECT_GT(after, 0);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*warped, true, box).ok());
    EXPECT_NEAR(box.low.x, c.low.x, 1e-6);
    EXPECT_NEAR(box.high.x, c.high.x, 1e-6);
    EXPECT_NEAR(box.low.y, c.low.y, 1e-6);
    EXPECT_NEAR(box.high.y, c.high.y, 1e-6);
    EXPECT_NEAR(box.high.z, c.high.z, 1e-6);
    EXPECT_EQ(kerntest::FaceIds(*warped), faces);
    // Every face must report this one kind, also for factors of 1, so a shortcut that hands back
    // an unconverted copy fails here.
    for (const kern::Ref& face : kern::Faces(*warped)) EXPECT_EQ(kern::FaceSurfaceKind(face), 6);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*warped, problems).ok());
    EXPECT_TRUE(problems.empty());
    // The variable after is reused here for the source's volume, measured again once the warp is
    // done.
    ASSERT_TRUE(kern::Volume(*body, 1e-6, after).ok());
    EXPECT_NEAR(after, before, 1e-9) << "the source is left as it was";
  }
}

TEST(KernelWarp, RefusesFactorsThatFlattenOrAreNotNumbers) {
  kern::BodyPtr body, warped;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, body).ok());
  // A factor of 0 would press the block into a plane. NAN compares unequal to everything, 0
  // included, so a test for zero alone lets it through.
  for (const kern::Pt factors : {kern::Pt{0, 1, 1}, kern::Pt{1, NAN, 1}}) {
    EXPECT_EQ(kern::Warp(*body, {0, 0, 0}, factors, warped).error, kern::err::BadArgument);
    EXPECT_FALSE(warped);
  }
}

}  // namespace

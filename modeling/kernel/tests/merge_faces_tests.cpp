// Merging faces that lie on one surface after a block was split and united.
#include <gtest/gtest.h>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/MassProps.h"
#include "kernel/MergeFaces.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

// Two 5 x 10 x 10 blocks meet at x = 5. The union drops the two faces that touch and keeps five of
// each block, 10 in all. The four long sides are each in two coplanar halves, so merging takes
// away 4 and leaves 6.
TEST(KernelMergeFaces, JoinsFacesOnOneSurfaceOnly) {
  struct Case {
    const char* name;
    bool splines;  // the halves' faces turned free-form first
    std::size_t before, after;
  };
  for (const Case& c : {Case{"two blocks side by side", false, 10, 6}, Case{"free-form faces stay", true, 10, 10}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr left, right;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {5, 10, 10}, left).ok());
    ASSERT_TRUE(kern::Block({5, 0, 0}, {10, 10, 10}, right).ok());
    // The spline faces still lie on the same planes, yet the count must stay at 10.
    if (c.splines) {
      kern::BodyPtr a, b;
      ASSERT_TRUE(kern::ConvertToSpline(*left, a).ok());
      ASSERT_TRUE(kern::ConvertToSpline(*right, b).ok());
      left = std::move(a);
      right = std::move(b);
    }
    // Only the left block is numbered, and before the union, so a merged face may carry one of its
    // ids from 1 to 6 or none (-1), but no other number.
    kerntest::NumberItems(*left, 1, 101);
    ASSERT_TRUE(kern::Unite(*right, *left).ok());
    ASSERT_EQ(kern::Faces(*left).size(), c.before);
    ASSERT_TRUE(kern::MergeFaces(*left).ok());
    EXPECT_EQ(kern::Faces(*left).size(), c.after);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*left, 1e-7, volume).ok());
    EXPECT_NEAR(volume, 1000, 1e-6);
    EXPECT_TRUE(kern::IsClosed(*left));
    for (const kern::Ref& face : kern::Faces(*left)) {
      const int id = kern::GetId(face);
      EXPECT_TRUE(id == -1 || (id >= 1 && id <= 6));
    }
  }
}

}  // namespace

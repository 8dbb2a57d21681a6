#include "misc/transform/XformEntities.h"

#include <gtest/gtest.h>

TEST(XformEntitiesTest, EmptyListChangesNothing) {
  zolList list(0, -1);
  EXPECT_EQ(XformEntities(&list, Xform3D().SetIdentity(), 0, 0, nullptr), 1);
}

#include <gtest/gtest.h>
#include "math/MathUtil.h"
TEST(Scalar, Build) { EXPECT_EQ(MathRound(2.5), 3); }

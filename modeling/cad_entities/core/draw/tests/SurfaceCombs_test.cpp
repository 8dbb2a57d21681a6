// The sample parameters of a surface's curvature combs.
#include "cad_entities/core/draw/SurfaceCombs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SurfaceCombs, ParametersRunFromZeroToOneAndNeedTwoSamples) {
  struct Case {
    double density;
    std::vector<double> parameters;
  };
  const Case cases[] = {
      {-3, {}}, {0, {}}, {1, {}}, {1.9, {}}, {2, {0, 1}}, {5, {0, 0.25, 0.5, 0.75, 1}}, {3.7, {0, 0.5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    const std::vector<double> got = CombParameters(c.density);
    ASSERT_EQ(got.size(), c.parameters.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.parameters[i]);
  }
  const std::vector<double> most = CombParameters(1e6);
  ASSERT_EQ(most.size(), static_cast<std::size_t>(kCombMostSamples));
  EXPECT_DOUBLE_EQ(most.back(), 1.0);
}

}  // namespace

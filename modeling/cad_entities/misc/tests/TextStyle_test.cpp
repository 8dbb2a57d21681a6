/*
 * Runs TextStyle's two setters over tables of inputs, with a new style for each row so that no row
 * depends on the one before.
 */
#include "cad_entities/misc/TextStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TextStyle, HeightIsMagnitudeOverScaleAndAngleStaysInRange) {
  const struct {
    float value, scale, height;
  } heights[] = {{2.0f, 1.0f, 2.0f}, {-2.0f, 1.0f, 2.0f}, {3.0f, 2.0f, 1.5f}, {-1.0f, 4.0f, 0.25f}};
  for (const auto& h : heights) {
    TextStyle style;
    style.SetHeight(h.value, h.scale);
    EXPECT_FLOAT_EQ(style.height, h.height) << h.value << "/" << h.scale;
  }
  const float huge = 3.0e38f;
  // Positive full turns stay at 360, so 720 gives 360, while -360 gives 0, as do both infinities
  // and NaN. The huge rows take their expected value from fmod, because subtracting 360 from 3e38
  // leaves a float unchanged.
  const struct {
    float in, out;
  } angles[] = {{0.0f, 0.0f},
                {370.0f, 10.0f},
                {-90.0f, 270.0f},
                {360.0f, 360.0f},
                {720.0f, 360.0f},
                {-360.0f, 0.0f},
                {huge, std::fmod(huge, 360.0f)},
                {-huge, 360.0f + std::fmod(-huge, 360.0f)},
                {std::numeric_limits<float>::infinity(), 0.0f},
                {-std::numeric_limits<float>::infinity(), 0.0f},
                {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& a : angles) {
    TextStyle style;
    style.SetAngle(a.in);
    EXPECT_FLOAT_EQ(style.angle, a.out) << a.in;
  }
}

}  // namespace

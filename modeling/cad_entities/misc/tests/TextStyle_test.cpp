#include "cad_entities/misc/TextStyle.h"

#include <gtest/gtest.h>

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
  const struct {
    float in, out;
  } angles[] = {{0.0f, 0.0f}, {370.0f, 10.0f}, {-90.0f, 270.0f}, {360.0f, 0.0f}};
  for (const auto& a : angles) {
    TextStyle style;
    style.SetAngle(a.in);
    EXPECT_FLOAT_EQ(style.angle, a.out) << a.in;
  }
}

}  // namespace

// Plane coding: run limits, the raw fallback, and expansion that never
// writes past the picture whatever a damaged plane claims.
#include <gtest/gtest.h>

#include <vector>

#include "base/ColorPlanes.h"

namespace {

using ColorPlanesBytes = std::vector<std::uint8_t>;

TEST(ColorPlanes, CodingCases) {
  struct Case {
    const char* name;
    ColorPlanesBytes raw;
    std::int32_t length;
    ColorPlanesBytes kept;
  };
  const std::vector<Case> cases = {
      {"300 equal bytes split at 255", ColorPlanesBytes(300, 7), 4, {255, 7, 45, 7}},
      {"no runs stay raw", {1, 2, 3, 4}, -4, {1, 2, 3, 4}},
      {"a code as long as the plane stays coded", {9, 9}, 2, {2, 9}},
      {"an empty plane", {}, 0, {}},
      {"a single byte codes longer, stays raw", {5}, -1, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColorPlane plane = CompressPlane(c.raw);
    EXPECT_EQ(plane.length, c.length);
    EXPECT_EQ(plane.bytes, c.kept);
  }
}

TEST(ColorPlanes, RawAndCodedPlanesExpandAlike) {
  const int w = 37, h = 11;
  ColorPlanesBytes rgb(3 * w * h);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i / 3) / 9 * 40 + i % 3);
  ColorPlane coded[3], raw[3];
  ASSERT_TRUE(SplitRGBPlanes(rgb.data(), rgb.size(), w, h, true, coded));
  ASSERT_TRUE(SplitRGBPlanes(rgb.data(), rgb.size(), w, h, false, raw));
  EXPECT_GE(coded[0].length, 0);
  EXPECT_EQ(raw[0].length, -w * h);
  ColorPlanesBytes a, b;
  ASSERT_TRUE(JoinRGBPlanes(coded, w, h, true, a));
  ASSERT_TRUE(JoinRGBPlanes(raw, w, h, true, b));
  EXPECT_EQ(a, rgb);
  EXPECT_EQ(b, rgb);
  ColorPlanesBytes black;
  ASSERT_TRUE(JoinRGBPlanes(coded, w, h, false, black));
  EXPECT_EQ(black, ColorPlanesBytes(3 * w * h, 0));
}

TEST(ColorPlanes, DamagedPlanesStayInsideThePicture) {
  // Guard bytes around a 4-pixel picture catch any write past it.
  struct Case {
    const char* name;
    ColorPlanesBytes plane;
    std::int32_t length;
  };
  const std::vector<Case> cases = {
      {"runs longer than the picture", {255, 1, 255, 2}, 4},
      {"a length beyond the bytes present", {3, 1}, 1000},
      {"a raw length beyond the picture", ColorPlanesBytes(50, 3), -50},
      {"a raw length beyond the bytes present", {1, 2}, -100000},
      {"an odd coded length", {2, 9, 7}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColorPlanesBytes buffer(3 * 4 + 2 * 8, 0xEE);
    for (int ch = 0; ch < 3; ++ch) ExpandPlane(ch, buffer.data() + 8, 12, c.plane.data(), c.plane.size(), c.length);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(buffer[i], 0xEE);
      EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xEE);
    }
  }
}

TEST(ColorPlanes, RefusesSizesOutOfRange) {
  ColorPlane planes[3];
  ColorPlanesBytes rgb(12);
  ColorPlanesBytes out;
  EXPECT_FALSE(SplitRGBPlanes(rgb.data(), rgb.size(), 3, 2, false, planes));  // 18 bytes needed
  EXPECT_FALSE(JoinRGBPlanes(planes, 0, 5, true, out));
  EXPECT_FALSE(JoinRGBPlanes(planes, 40000, 40000, true, out));
}

}  // namespace

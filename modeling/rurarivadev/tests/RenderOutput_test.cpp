// The output settings of a render world: drivers of the image types, names
// cut to their field, refused types, crop insets, and the render timer.
#include "rurarivadev/zolRenderOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RenderOutput, ImageTypesAndTheirDrivers) {
  struct {
    std::int16_t type;
    bool listed;
    const char* driver;
  } cases[] = {
      {12, true, "lidrvps"},   {19, true, "lidrvbmp"},  {20, true, "lidrvtga"}, {21, true, "lidrvtif"},
      {22, true, "lidrvjpg"},  {23, true, "lidrvlwi"},  {28, true, "lidrvjpg"}, {29, true, "lidrvjpg"},
      {24, false, "lidrvbmp"}, {0, false, "lidrvbmp"}, {-3, false, "lidrvbmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRenderOutputImageType(c.type), c.listed) << c.type;
    EXPECT_STREQ(RenderOutputDriverName(c.type), c.driver) << c.type;
    RenderOutputSettings settings;
    ASSERT_EQ(settings.SetImageType(23), 1);
    EXPECT_EQ(settings.SetImageType(c.type), c.listed ? 1 : 0) << c.type << ": a refused type is reported";
    EXPECT_EQ(settings.GetImageType(), c.listed ? c.type : 23) << c.type;
  }
  char small[5] = {};
  EXPECT_EQ(RenderOutputDriverName(22, small, sizeof small), small);
  EXPECT_STREQ(small, "lidr");
  EXPECT_EQ(RenderOutputSettings().GetImageType(), 19);
}

TEST(RenderOutput, FileNamesAndCrop) {
  RenderOutputSettings settings;
  EXPECT_EQ(settings.SetImageFileName(nullptr), 0);
  EXPECT_STREQ(settings.GetImageFileName(), "");
  ASSERT_EQ(settings.SetImageFileName(std::string(300, 'n').c_str()), 1);
  EXPECT_EQ(std::string(settings.GetImageFileName()), std::string(255, 'n'));
  ASSERT_EQ(settings.SetImageFileName("out.bmp"), 1);
  EXPECT_EQ(settings.SetImageFileName(nullptr), 0);
  char buffer[4] = {};
  EXPECT_STREQ(settings.GetImageFileName(buffer, sizeof buffer), "out");

  RenderCropRect insets;
  EXPECT_FALSE(settings.GetCrop(&insets));
  const RenderCropRect set{10, 20, 30, 40};
  settings.SetCrop(&set);
  EXPECT_TRUE(settings.GetCrop(&insets));
  EXPECT_EQ(insets.left, 10);
  EXPECT_EQ(insets.top, 20);
  EXPECT_EQ(insets.right, 30);
  EXPECT_EQ(insets.bottom, 40);
  settings.SetCrop(nullptr);
  EXPECT_FALSE(settings.GetCrop(nullptr));
}

TEST(RenderOutput, TimerElapsedRemainingAndRestart) {
  std::uint32_t now = 1000;
  RenderTimer timer([&now] { return now; });
  now += 60 * 60;  // a minute
  int h = -1, m = -1, s = -1;
  EXPECT_DOUBLE_EQ(timer.GetElapsedTime(&h, &m, &s), 60.0);
  struct {
    double percent, remaining;
    int h, m, s;
  } cases[] = {{25, 180, 0, 3, 0}, {0, 0, 0, 0, 0}, {-5, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {50, 60, 0, 1, 0},
               {1, 5940, 1, 39, 0}, {150, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(timer.GetRemainingTime(c.percent, &h, &m, &s), c.remaining) << c.percent;
    EXPECT_EQ(h, c.h) << c.percent;
    EXPECT_EQ(m, c.m) << c.percent;
    EXPECT_EQ(s, c.s) << c.percent;
  }
  timer.Stop();
  now += 600;
  EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 60.0) << "a stopped timer stays";
  EXPECT_DOUBLE_EQ(timer.RestartTimer(), 60.0);
  now += 30;  // half a second rounds up
  EXPECT_DOUBLE_EQ(timer.GetElapsedTime(&h, &m, &s), 0.5);
  EXPECT_EQ(s, 1);

  now = 0xFFFFFFF0u;
  RenderTimer wrapping([&now] { return now; });
  now += 0x40;  // across the counter's wrap
  EXPECT_NEAR(wrapping.GetElapsedTime(), 64.0 / 60.0, 1e-12);

  SplitRenderSeconds(3725.4, &h, &m, &s);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 5);
}

}  // namespace

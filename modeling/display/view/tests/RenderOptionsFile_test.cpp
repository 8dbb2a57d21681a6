// The "RenderOptions" switches read from a settings file: readable values
// change their field, anything else keeps it.
#include "display/view/RenderOptionsFile.h"

#include <gtest/gtest.h>

#include <string>

#include "display/view/ShadedRenderOptions.h"
#include "testing/test_env.h"

namespace {

TEST(RenderOptionsFile, ReadableValuesChangeTheirFieldOthersKeepIt) {
  const std::string folder = zoltest::MakeTempFolder("render-options");
  struct {
    const char* what;
    const char* text;
    std::uint8_t doubleBuffer, zBufCurves, eyeClip, transparency, clipPlanes;
    float intensity, clipIntensity;
  } cases[] = {
      {"empty file keeps the defaults", "", 1, 0, 1, 0, 0, 20.0f, 80.0f},
      {"switches in any case",
       "[RenderOptions]\nDoubleBuffer=false\nZBufCurves=TRUE\nEyeClip=False\nUseTransparency=true\nUseClipPlanes=TRUE\n",
       0, 1, 0, 1, 1, 20.0f, 80.0f},
      {"words that are no switch", "[RenderOptions]\nDoubleBuffer=0\nZBufCurves=yes\nEyeClip=\n", 1, 0, 1, 0, 0,
       20.0f, 80.0f},
      {"percentages with a point", "[RenderOptions]\nTransparencyIntensity=35.5\nClipPlaneTransparencyIntensity=0\n",
       1, 0, 1, 0, 0, 35.5f, 0.0f},
      {"percentages out of range or unreadable",
       "[RenderOptions]\nTransparencyIntensity=150\nClipPlaneTransparencyIntensity=-3\n", 1, 0, 1, 0, 0, 20.0f, 80.0f},
      {"huge and non-numbers", "[RenderOptions]\nTransparencyIntensity=1e999\nClipPlaneTransparencyIntensity=half\n",
       1, 0, 1, 0, 0, 20.0f, 80.0f},
      {"other sections are not read", "[ToFile]\nZBufCurves=TRUE\nTransparencyIntensity=50\n", 1, 0, 1, 0, 0, 20.0f,
       80.0f},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = folder + "/Render" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(path, c.text));
    ShadedRenderOptions options;
    ASSERT_TRUE(LoadRenderOptions(options, path)) << c.what;
    EXPECT_EQ(options.DoubleBuffer, c.doubleBuffer) << c.what;
    EXPECT_EQ(options.ZBufCurves, c.zBufCurves) << c.what;
    EXPECT_EQ(options.EyeClip, c.eyeClip) << c.what;
    EXPECT_EQ(options.UseTransparency, c.transparency) << c.what;
    EXPECT_EQ(options.UseClipPlanes, c.clipPlanes) << c.what;
    EXPECT_FLOAT_EQ(options.TransparencyIntensity, c.intensity) << c.what;
    EXPECT_FLOAT_EQ(options.ClipPlaneTransparencyIntensity, c.clipIntensity) << c.what;
  }
}

TEST(RenderOptionsFile, AMissingFileChangesNothing) {
  ShadedRenderOptions options;
  options.ZBufCurves = 1;
  EXPECT_FALSE(LoadRenderOptions(options, zoltest::MakeTempFolder("render-none") + "/Render.ini"));
  EXPECT_FALSE(LoadRenderOptions(options, ""));
  EXPECT_EQ(options.ZBufCurves, 1);
  EXPECT_EQ(options.DoubleBuffer, 1);
}

}  // namespace

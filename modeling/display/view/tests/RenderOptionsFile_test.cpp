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
  // The numeric columns are the expected fields after loading into fresh options. The first row
  // shows the defaults, so in the other rows a value that differs from it was taken from the file.
  struct {
    const char* what;
    const char* text;
    std::uint8_t doubleBuffer, zBufCurves, eyeClip, transparency, clipPlanes;
    float intensity, clipIntensity;
  } cases[] = {
      {"empty file gives the defaults", "", 1, 0, 0, 0, 0, 20.0f, 80.0f},
      {"switches in any case",
       "[RenderOptions]\nDoubleBuffer=false\nZBufCurves=TRUE\nEyeClip=False\nUseTransparency=true\nUseClipPlanes=TRUE\n",
       0, 1, 0, 1, 1, 20.0f, 80.0f},
      {"words that are no switch", "[RenderOptions]\nDoubleBuffer=0\nZBufCurves=yes\nEyeClip=\n", 1, 0, 0, 0, 0,
       20.0f, 80.0f},
      {"percentages with a point", "[RenderOptions]\nTransparencyIntensity=35.5\nClipPlaneTransparencyIntensity=0\n",
       1, 0, 0, 0, 0, 35.5f, 0.0f},
      {"percentages out of range or unreadable",
       "[RenderOptions]\nTransparencyIntensity=150\nClipPlaneTransparencyIntensity=-3\n", 1, 0, 0, 0, 0, 20.0f, 80.0f},
      {"huge and non-numbers", "[RenderOptions]\nTransparencyIntensity=1e999\nClipPlaneTransparencyIntensity=half\n",
       1, 0, 0, 0, 0, 20.0f, 80.0f},
      {"other sections are not read", "[ToFile]\nZBufCurves=TRUE\nTransparencyIntensity=50\n", 1, 0, 0, 0, 0, 20.0f,
       80.0f},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own numbered file, so that no case can read the text of another.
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

// ZBufCurves is set away from its default first: a loader that reset the options before finding no
// file would turn it back to 0. An empty path has to fail in the same way.
TEST(RenderOptionsFile, AMissingFileChangesNothing) {
  ShadedRenderOptions options;
  options.ZBufCurves = 1;
  EXPECT_FALSE(LoadRenderOptions(options, zoltest::MakeTempFolder("render-none") + "/Render.ini"));
  EXPECT_FALSE(LoadRenderOptions(options, ""));
  EXPECT_EQ(options.ZBufCurves, 1);
  EXPECT_EQ(options.DoubleBuffer, 1);
}

}  // namespace

namespace {

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns a string.
std::string WriteOptionsFile(const std::string& name, const std::string& text) {
  const std::string path = zoltest::MakeTempFolder("render-modes") + "/" + name;
  EXPECT_TRUE(zoltest::WriteFile(path, text));
  return path;
}

TEST(RenderOptionsFile, ModesAreReadByNameWithTheirDefaults) {
  struct {
    const char* what;
    const char* text;
    // The expected codes when a key is absent or its value is refused are 1, 1, 3 and 6. In the
    // second row the names give 6, 2, 8 and 3 whatever their letter case. In the third, "Phong w/"
    // is only part of a name and "3" is a code, not a name, so both keep the default.
    int staticMode, dynamicMode, nowMode, userShaded;
    const char* preset;
  } cases[] = {
      {"absent keys", "[RenderOptions]\n", 1, 1, 3, 6, ""},
      {"names in any letter case",
       "[RenderOptions]\nStaticMode=pHONG W/EDGES\nDynamicMode=flat\nNowMode=HIDDEN W/DIMMED\n"
       "UserShadedStaticMode=gouraud\n",
       6, 2, 8, 3, ""},
      {"unknown names and codes", "[RenderOptions]\nStaticMode=Phong w/\nDynamicMode=3\nNowMode=Unknown\n"
       "UserShadedStaticMode=Wireframe \n", 1, 1, 3, 6, ""},
      {"the preset of the user-preset mode", "[RenderOptions]\nNowMode=user preset\nRenderPreset=Studio Glow\n", 1, 1,
       27, 6, "Studio Glow"},
      {"a preset under another mode", "[RenderOptions]\nNowMode=Auto Full, Sh On, AA\nRenderPreset=Studio Glow\n", 1,
       1, 26, 6, ""},
  };
  for (const auto& c : cases) {
    ShadedRenderOptions options;
    // A preset from earlier must not survive the load: the rows expect an empty one except where
    // NowMode is 27, the mode that uses it. Mode 26 drops the preset even though the file names
    // one.
    options.RenderPreset = "left over";
    ASSERT_TRUE(LoadRenderOptions(options, WriteOptionsFile("Render.ini", c.text))) << c.what;
    EXPECT_EQ(options.StaticMode, c.staticMode) << c.what;
    EXPECT_EQ(options.DynamicMode, c.dynamicMode) << c.what;
    EXPECT_EQ(options.NowMode, c.nowMode) << c.what;
    EXPECT_EQ(options.UserShadedStaticMode, c.userShaded) << c.what;
    EXPECT_EQ(options.RenderPreset, c.preset) << c.what;
  }
}

// Follows the options through load, change, save and a second load. AntiAlias is the exception to
// the round trip: it is read but not written, so the 0 set here is gone after the reload and the
// file's TRUE returns.
TEST(RenderOptionsFile, WrittenValuesReadBackAndAHandEditedAntiAliasStays) {
  const std::string path = WriteOptionsFile("Render.ini", "[RenderOptions]\nAntiAlias=TRUE\nFlipNormals=FALSE\n");
  ShadedRenderOptions options;
  ASSERT_TRUE(LoadRenderOptions(options, path));
  EXPECT_EQ(options.AntiAlias, 1);
  EXPECT_EQ(options.FlipNormals, 0);
  options.AntiAlias = 0;  // a dialog choice lasts until the program ends
  options.StaticMode = 5;
  options.DynamicMode = 40;  // no name: written as "Unknown", read as the default
  // Mode 27 is needed here, because under another mode the preset "Night" would not come back.
  options.NowMode = 27;
  options.RenderPreset = "Night";
  options.FlipNormals = 1;
  options.FacetEdges = 1;
  options.UseEnvironmentMap = 1;
  options.TransparencyIntensity = 42.5f;
  options.ClipPlaneTransparencyIntensity = 7.25f;
  options.UserShadedStaticMode = 4;
  ASSERT_TRUE(SaveRenderOptions(options, path));
  const std::string text = zoltest::ReadFile(path);
  // The search would also accept "Phong w/Edges"; the check for code 5 after the reload settles
  // which name was written.
  EXPECT_NE(text.find("StaticMode=Phong"), std::string::npos) << text;
  EXPECT_NE(text.find("DynamicMode=Unknown"), std::string::npos) << text;
  EXPECT_NE(text.find("AntiAlias=TRUE"), std::string::npos) << "never written:\n" << text;

  // A fresh object is used, so the values checked below can only be defaults or come from the
  // file.
  ShadedRenderOptions back;
  ASSERT_TRUE(LoadRenderOptions(back, path));
  EXPECT_EQ(back.StaticMode, 5);
  EXPECT_EQ(back.DynamicMode, 1);
  EXPECT_EQ(back.NowMode, 27);
  EXPECT_EQ(back.RenderPreset, "Night");
  EXPECT_EQ(back.AntiAlias, 1);
  EXPECT_EQ(back.FlipNormals, 1);
  EXPECT_EQ(back.FacetEdges, 1);
  EXPECT_EQ(back.UseEnvironmentMap, 1);
  EXPECT_FLOAT_EQ(back.TransparencyIntensity, 42.5f);
  EXPECT_FLOAT_EQ(back.ClipPlaneTransparencyIntensity, 7.25f);
  EXPECT_EQ(back.UserShadedStaticMode, 4);
  EXPECT_FALSE(SaveRenderOptions(options, ""));
}

// Goes through each one-byte code and back by way of its name. Codes 1 to 8 and 21 to 27 have
// names and return to themselves; the rest share a name that maps to 0. A named mode need not be
// shaded: 1, 7, 8 and 27 are not.
TEST(ShadedRenderOptionsModes, NamesCodesAndShading) {
  for (int code = 0; code < 256; ++code) {
    const char* name = ShadedRenderOptions::ModeName(static_cast<DisplayMode>(code));
    const DisplayMode back = ShadedRenderOptions::ModeFromName(name);
    const bool named = (code >= 1 && code <= 8) || (code >= 21 && code <= 27);
    EXPECT_EQ(back, named ? code : 0) << code << " " << name;
    EXPECT_EQ(IsShadedDisplayMode(code), (code >= 2 && code <= 6) || (code >= 21 && code <= 26)) << code;
  }
  EXPECT_STREQ(ShadedRenderOptions::ModeName(4), "Gouraud w/Edges");
  EXPECT_STREQ(ShadedRenderOptions::ModeName(33), "Unknown");
  // The buffer starts without a closing zero, so ModeName has to write one itself. Four bytes hold
  // "Unk" and the zero, and a single byte leaves room for the zero alone.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(ShadedRenderOptions::ModeName(40, small, sizeof small), small);
  EXPECT_STREQ(small, "Unk");
  char one[1] = {'x'};
  EXPECT_STREQ(ShadedRenderOptions::ModeName(1, one, 1), "");
  // Null and empty names must give 0, the same answer as an unknown name, so callers can test for
  // one value.
  EXPECT_EQ(ShadedRenderOptions::ModeFromName(nullptr), 0);
  EXPECT_EQ(ShadedRenderOptions::ModeFromName(""), 0);
  EXPECT_EQ(ShadedRenderOptions::ModeFromName("preview raytrace, sh on"), 22);
}

// Equal modes mean that nothing has to switch when the view starts to move. Both modes are set
// explicitly, so the test does not depend on their defaults.
TEST(ShadedRenderOptionsModes, AMovingViewChangesModeOnlyWhenTheModesDiffer) {
  ShadedRenderOptions options;
  options.StaticMode = 5;
  options.DynamicMode = 5;
  EXPECT_FALSE(options.IsModeChanged());
  options.DynamicMode = 1;
  EXPECT_TRUE(options.IsModeChanged());
}

}  // namespace

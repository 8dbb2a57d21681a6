// The shader classes: their records, the colour shader's entity colour, the
// light's shadow levels and the texture-space placement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "files/stream/ModelTextCodec.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"

namespace {

// The count of live kit objects is taken before each test and compared after it, so a shader
// leaked or destroyed twice is caught in the test that did it. Shadow defaults and cached INI
// files outlive a test, so they are reset on both sides.
class ShaderClassesTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ModelTextClose(nullptr);
    live_ = LiLiveObjectCount();
    Fix("");
    ini_ = Installed() + "classes.ini";
    SharedShadowEdgeDefaults() = ShadowEdgeDefaults{};
  }
  void TearDown() override {
    // gtest calls this after the test body has returned, so the wrappers on its stack are already
    // gone and the count must be back at its start.
    EXPECT_EQ(LiLiveObjectCount(), live_);
    IniFileCache::Forget(RenderFixFilePath());
    IniFileCache::Forget(ini_);
    SharedShadowEdgeDefaults() = ShadowEdgeDefaults{};
    RenderLibraryFixture::TearDown();
  }
  // Drops the cached copy of the fix-up file as well as replacing its text, or a later lookup
  // could still be answered from the previous case's sections.
  void Fix(const std::string& text) {
    IniFileCache::Forget(RenderFixFilePath());
    Write(RenderFixFilePath(), text);
  }
  std::string ini_;
  std::int32_t live_ = 0;
};

// The colour starts at -1, outside the 0 to 1 values the cases expect, so an argument that was not
// read shows up as a mismatch.
Pt3D Colour(const zolShaderInfo& s, const char* arg) {
  Pt3D c(-1, -1, -1);
  s.GetColor(arg, c);
  return c;
}

// Version 1 carries the class's own fields; another version's are not read
// and the shader record after them still is.
TEST_F(ShaderClassesTest, ColourRecordsOfVersionsOneAndTwo) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    zolShaderColor out("checker");
    // The colour argument belongs to the class's own fields and "squares" to the shader record
    // behind them, so the checks below cover both parts.
    out.SetColorArg(1, "second colour", 0.5);
    ASSERT_TRUE(out.SetValue("squares", 9u));
    std::FILE* f = std::tmpfile();
    ModelTextClose(nullptr);
    ASSERT_EQ(out.SaveShaderStream(f, mode), kShaderRecordRead);
    std::rewind(f);
    ModelTextClose(nullptr);
    zolShaderColor in;
    ASSERT_EQ(in.LoadShaderStream(f, mode), kShaderRecordRead);
    EXPECT_STREQ(in.ColorArg(1), "second colour");
    EXPECT_DOUBLE_EQ(in.ColorArgMult(1), 0.5);
    std::uint32_t squares = 0;
    EXPECT_TRUE(in.GetUInt32("squares", squares));
    EXPECT_EQ(squares, 9u);
    std::fclose(f);

    // Version 2: no own fields read, the shader record follows at once.
    f = std::tmpfile();
    ModelTextClose(nullptr);
    // The record is put together by hand: the version number 2, then what the base class writer
    // puts out for a plain shader, with no class fields between them.
    ModelWriteShort(f, mode, 2);
    zolShaderInfo plain(kShaderClassColor, "checker");
    ASSERT_TRUE(plain.SetValue("squares", 11u));
    plain.SaveShaderStream(f, mode);
    std::rewind(f);
    ModelTextClose(nullptr);
    zolShaderColor v2;
    ASSERT_EQ(v2.LoadShaderStream(f, mode), kShaderRecordRead) << "mode " << mode;
    // The variable still holds 9 from the first half, so 11 can only have come from this record.
    EXPECT_TRUE(v2.GetUInt32("squares", squares));
    EXPECT_EQ(squares, 11u);
    EXPECT_STREQ(v2.ColorArg(1), "");
    std::fclose(f);
  }
}

TEST_F(ShaderClassesTest, EntityColourGoesToTheNamedArgumentsOrToColour) {
  const Pt3D red(1.0, 0.0, 0.0);
  // The expected second value is the red component times the multiplier: 1.0 * 0.5 = 0.5. An
  // unknown second name sends the colour to "colour" as well, while an empty second name beside a
  // valid first one leaves "colour" at its white default, as the last case shows.
  const struct {
    const char* what;
    std::int16_t use, force;
    const char *arg1, *arg2;
    std::int16_t result;
    Pt3D colour, second;
  } cases[] = {
      {"first name, second names no argument: colour too", 1, 0, "second colour", "nothing", 1, red, {0.5, 0, 0}},
      {"no names: colour", 1, 0, "", "", 1, red, {0, 0, 0}},
      {"switch off", 0, 0, "second colour", "", 0, {1, 1, 1}, {0, 0, 0}},
      {"switch off, forced", 0, 1, "second colour", "", 1, {1, 1, 1}, {0.5, 0, 0}},
  };
  for (const auto& c : cases) {
    zolShaderColor s("checker");
    s.SetUseEntityColor(c.use);
    s.SetColorArg(1, c.arg1, 0.5);
    s.SetColorArg(2, c.arg2, 1.0);
    EXPECT_EQ(s.SetColor(red, c.force), c.result) << c.what;
    const Pt3D colour = Colour(s, "colour"), second = Colour(s, "second colour");
    EXPECT_NEAR(colour.x, c.colour.x, 1e-6) << c.what;
    // Red and the default white both have x = 1, so the y component is what tells whether "colour"
    // was set.
    EXPECT_NEAR(colour.y, c.colour.y, 1e-6) << c.what;
    EXPECT_NEAR(second.x, c.second.x, 1e-6) << c.what;
  }
}

TEST_F(ShaderClassesTest, ColourSectionKeysAndDefaultsFromTheFixUpFile) {
  // The section has no UseEntityColor key, which must read as on, and both multipliers lie outside
  // 0 to 1: 1.5 comes back as 1.0 and -2 as 0.0.
  Write(ini_, "[Color]\nClass=Color\nType=checker\nObjColorArg1=colour\nObjColorArg1Mult=1.5\n"
              "ObjColorArg2=second colour\nObjColorArg2Mult=-2\n");
  IniFileCache::Forget(ini_);
  {
    IniFile ini(ini_);
    zolShaderColor s("checker");
    ASSERT_EQ(s.LoadShaderArgsIni(ini, nullptr), 1);
    EXPECT_EQ(s.GetUseEntityColor(), 1);
    EXPECT_DOUBLE_EQ(s.ColorArgMult(1), 1.0);
    EXPECT_DOUBLE_EQ(s.ColorArgMult(2), 0.0);
    // Written back, the switch is an empty value that reads as on.
    ASSERT_EQ(s.SaveShaderArgsIni(ini, nullptr), 1);
    // The default "x" tells a missing key from one that is present but empty. The null section
    // name used for saving stands for the section named after the class, "Color".
    EXPECT_EQ(ini.GetString("Color", "UseEntityColor", "x"), "");
    zolShaderColor back("checker");
    // Switched off first, so that the 1 expected below has to come from the file and not from the
    // constructor.
    back.SetUseEntityColor(0);
    ASSERT_EQ(back.LoadShaderArgsIni(ini, nullptr), 1);
    EXPECT_EQ(back.GetUseEntityColor(), 1);
    EXPECT_STREQ(back.ColorArg(2), "second colour");
  }
  // Default sections are named by class and prototype. The class's own keys and the prototype's
  // arguments, such as squares, share the one section.
  Fix("[Color.checker]\nUseEntityColor=\nObjColorArg1=second colour\nObjColorArg1Mult=0.25\nsquares=3\n");
  zolShaderColor d("checker");
  ASSERT_EQ(d.LoadDefaults(), 1);
  EXPECT_STREQ(d.ColorArg(1), "second colour");
  EXPECT_DOUBLE_EQ(d.ColorArgMult(1), 0.25);
  std::uint32_t squares = 0;
  EXPECT_TRUE(d.GetUInt32("squares", squares));
  EXPECT_EQ(squares, 3u);
}

TEST_F(ShaderClassesTest, ReflectanceAmbientFactorIsOneUnlessTheSectionSaysSo) {
  Write(ini_, "[Reflectance]\nClass=Reflectance\nType=glass\n[Other]\nClass=Reflectance\nType=glass\nambient factor=0.25\n");
  IniFileCache::Forget(ini_);
  IniFile ini(ini_);
  // A null section name reads [Reflectance], which has no ambient factor, so the class has to
  // supply 1. The named section's 0.25 must win over that.
  const struct {
    const char* section;
    float ambient;
  } cases[] = {{nullptr, 1.0f}, {"Other", 0.25f}};
  for (const auto& c : cases) {
    zolShaderRefl s("glass");  // its prototype's own ambient factor is 0
    ASSERT_EQ(s.LoadShaderArgsIni(ini, c.section), 1);
    float ambient = -1;
    EXPECT_TRUE(s.GetFloat("ambient factor", ambient));
    EXPECT_FLOAT_EQ(ambient, c.ambient);
  }
}

TEST_F(ShaderClassesTest, LightShadowsAndEdgeLevels) {
  LightShaderInfo ambient("ambient");
  EXPECT_EQ(ambient.CastsShadows(), 0);
  EXPECT_EQ(ambient.GetShadows(), 0);

  // Starts from values no case expects, so an argument that could not be read is not taken for a
  // right one.
  struct Sent {
    std::int32_t resolution = -1, quality = -1;
    std::uint32_t type = 0;
    double softness = -1;
  };
  auto sent = [](const LightShaderInfo& l) {
    Sent s;
    l.GetInt32("shadow resolution", s.resolution);
    l.GetInt32("shadow quality", s.quality);
    l.GetEnum("shadow type", s.type);
    l.GetDouble("shadow softness", s.softness);
    return s;
  };
  LightShaderInfo fresh("distant");
  EXPECT_EQ(fresh.CastsShadows(), 1);
  EXPECT_EQ(sent(fresh).resolution, 0);
  EXPECT_EQ(sent(fresh).type, 2u);

  // Level 0 gives the same resolution 0 and type 2 as a fresh light; the higher levels here give
  // type 1. In the last case resolution and quality come straight from the file, and the maximum
  // softness of 6 becomes 6 / 3 = 2 at level 1.
  const struct {
    const char* fix;
    int level;
    std::int32_t resolution, quality;
    std::uint32_t type;
    double softness;
  } cases[] = {
      {"", 2, 512, 15, 1, 8.0 / 3.0},
      {"", 0, 0, 4, 2, 1.0},
      {"[ShadowEdgeDefaults]\nUseIniDefaults=TRUE\nResolution=1024\nMaxSoftness=6\nQuality=20\n", 1, 1024, 20, 1, 2.0},
  };
  for (const auto& c : cases) {
    Fix(c.fix);
    LightShaderInfo l("spot");
    ASSERT_TRUE(l.SetShadowEdgeLevel(c.level)) << c.level;
    const Sent s = sent(l);
    EXPECT_EQ(s.resolution, c.resolution) << c.level;
    EXPECT_EQ(s.type, c.type) << c.level;
    EXPECT_EQ(s.quality, c.quality) << c.level;
    EXPECT_NEAR(s.softness, c.softness, 1e-6) << c.level;
  }
  // A wrapper without a kit shader has no arguments to set, so the call reports 0.
  LightShaderInfo empty;
  EXPECT_EQ(empty.SetShadowEdgeLevel(1), 0);
}

TEST_F(ShaderClassesTest, TextureSpacePlacementByPrototype) {
  zolShaderTxSpace plane("arbitrary plane");
  ASSERT_TRUE(plane.SetValue("scale", 4.0));
  ASSERT_TRUE(plane.SetValue("aspect ratio", 0.5));
  // For the plane, "scale" is the V scale and U is scale times aspect ratio. U starts as 4 * 0.5 =
  // 2; setting V to 2 must keep it, so the aspect ratio becomes 2 / 2 = 1.
  ASSERT_TRUE(plane.SetVScale(2.0));
  double scale = 0, aspect = 0;
  plane.GetDouble("scale", scale);
  plane.GetDouble("aspect ratio", aspect);
  EXPECT_DOUBLE_EQ(scale, 2.0);
  EXPECT_DOUBLE_EQ(aspect, 1.0);
  // The plane's scales are ratios: 0 would divide by zero.
  EXPECT_EQ(plane.SetVScale(0.0), 0);
  EXPECT_EQ(plane.SetUScale(0.0), 0);
  plane.GetDouble("scale", scale);
  EXPECT_DOUBLE_EQ(scale, 2.0);
  // Setting U leaves V alone and changes only the ratio: 3 / 2 = 1.5.
  ASSERT_TRUE(plane.SetUScale(3.0));
  plane.GetDouble("aspect ratio", aspect);
  EXPECT_DOUBLE_EQ(aspect, 1.5);

  ASSERT_TRUE(plane.SetPoint("origin", Pt3D(0, 0, 5)));
  // The expected normal points from the centre to the origin point: (0,0,5) - (0,0,1) = (0,0,4),
  // which has length 4 and becomes (0,0,1).
  ASSERT_TRUE(plane.SetCentre(Pt3D(0, 0, 1)));
  Pt3D normal;
  plane.GetVector("normal vector", normal);
  EXPECT_NEAR(normal.z, 1.0, 1e-6);

  zolShaderTxSpace uv("uv");
  // The hash is the sum of the character codes, 117 + 118 = 235.
  EXPECT_EQ(uv.PrototypeHash(), 235);
  EXPECT_EQ(uv.PrototypeHash("vu"), 0) << "a name with the character sum of \"uv\" is not \"uv\"";
  EXPECT_EQ(uv.SetOrigin(Pt3D(1, 2, 3)), 0);
  // Here the V scale is an argument of its own, so the value is stored as given, without the
  // plane's ratio.
  ASSERT_TRUE(uv.SetVScale(0.25));
  double v = 0;
  uv.GetDouble("v scale", v);
  EXPECT_DOUBLE_EQ(v, 0.25);
}

}  // namespace

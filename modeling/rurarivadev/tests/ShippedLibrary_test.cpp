// The backgrounds, foregrounds, decals and environment maps the program
// ships, with their pictures, are the files our own writers make: each is
// built here and compared byte for byte with the file in the data folder,
// then read back as its kind. ZOL_WRITE_MATERIALS=<data folder>/RurarIvadev
// writes them there instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "math/RGBColor.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "rurarivadev/zolShaderKinds.h"
#include "test_paths.h"

namespace {

// An uncompressed true-colour TGA of the given pixel function (bottom row
// first, as TGA stores it without the top-left bit).
std::string Tga(int width, int height, int bits, const std::function<void(int, int, std::uint8_t*)>& pixel) {
  // The header is 18 bytes, and the fields not set here stay zero: no id text, no palette and an
  // origin at 0, 0.
  std::string out(18, '\0');
  out[2] = 2;
  // Sizes are stored low byte first: 128 becomes 0x80, 0x00.
  out[12] = static_cast<char>(width & 0xFF);
  out[13] = static_cast<char>(width >> 8);
  out[14] = static_cast<char>(height & 0xFF);
  out[15] = static_cast<char>(height >> 8);
  out[16] = static_cast<char>(bits);
  // The number of alpha bits per pixel, 8 for 32-bit pictures and none for 24-bit ones.
  out[17] = static_cast<char>(bits == 32 ? 8 : 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Opaque black to begin with, so a pixel function need set no more than what differs; the
      // diamond leaves alpha alone except outside its edge.
      std::uint8_t rgba[4] = {0, 0, 0, 255};
      pixel(x, y, rgba);
      // TGA keeps its channels as blue, green, red and then alpha.
      out += static_cast<char>(rgba[2]);
      out += static_cast<char>(rgba[1]);
      out += static_cast<char>(rgba[0]);
      if (bits == 32) out += static_cast<char>(rgba[3]);
    }
  return out;
}

// A red diamond on a clear ground, edged in white: the decal's picture.
std::string DiamondPicture() {
  return Tga(64, 64, 32, [](int x, int y, std::uint8_t* p) {
    // 31.5 is the middle of 0 to 63. The sum of the two distances makes a diamond and not a
    // circle: x = 60, y = 31 gives 28.5 + 0.5 = 29, which lies in the white edge between 26 and
    // 30.
    const double d = std::fabs(x - 31.5) + std::fabs(y - 31.5);
    if (d > 30) {
      p[3] = 0;
    } else if (d > 26) {
      p[0] = p[1] = p[2] = 255;
    } else {
      p[0] = 200;
      p[1] = 30;
      p[2] = 40;
    }
  });
}

// A studio seen in a mirror ball: a bright ceiling, a grey floor and two
// soft lamps, for the sphere layout of environment maps.
std::string StudioPicture() {
  return Tga(128, 128, 24, [](int x, int y, std::uint8_t* p) {
    // Puts the 128 pixels evenly around zero, from about -0.99 to 0.99, so that the ball has a
    // radius of 1.
    const double u = (x - 63.5) / 64.0, v = (y - 63.5) / 64.0;
    const double r = std::sqrt(u * u + v * v);
    if (r > 1) {
      p[0] = p[1] = p[2] = 0;
      return;
    }
    const double up = v;  // rows run bottom to top
    // The shade jumps from 110 to 150 at the horizon. Halfway up it is 150 + 45 = 195, halfway
    // down 110 - 15 = 95.
    double shade = up > 0 ? 150 + 90 * up : 110 + 30 * up;
    for (const double lampX : {-0.45, 0.45}) {
      const double dx = u - lampX, dy = v - 0.55;
      // Each lamp adds 160 at its centre and about 59 at a distance of 0.1.
      shade += 160 * std::exp(-(dx * dx + dy * dy) / 0.01);
    }
    // Limited before it is rounded, so that it fits a byte: a lamp's centre comes to 359.5 and is
    // held at 255. Blue is limited again after its extra 8.
    const int s = static_cast<int>(std::lround(std::fmin(shade, 255.0)));
    p[0] = static_cast<std::uint8_t>(s);
    p[1] = static_cast<std::uint8_t>(s);
    p[2] = static_cast<std::uint8_t>(std::fmin(255.0, s + 8.0));
  });
}

// Either compares fresh files with the shipped ones or, when the environment variable is set,
// writes them into the folder it names. A deliberate change to a recipe or a writer makes the
// comparison fail until the files are written again.
class ShippedLibraryTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    regenerate_ = std::getenv("ZOL_WRITE_MATERIALS");
    shipped_ = std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/";
    // The variable's folder is taken without a closing slash, which is added here.
    out_ = regenerate_ ? std::string(regenerate_) + "/" : Installed() + "RurarIvadev/";
    live_ = LiLiveObjectCount();
  }
  void TearDown() override {
    EXPECT_EQ(LiLiveObjectCount(), live_);
    RenderLibraryFixture::TearDown();
  }
  // Writes a file through the writer and checks it against the shipped one.
  void Check(const std::string& relative, const std::function<void(const std::string&)>& write) {
    SCOPED_TRACE(relative);
    const std::string path = out_ + relative;
    // Gives the writer an empty file to start from, so nothing from an earlier run ends up in the
    // result.
    Write(path, "");
    // Forgotten before writing so that the writer does not start from a cached text, and after it
    // so that later readers get the file from disk.
    IniFileCache::Forget(path);
    write(path);
    IniFileCache::Forget(path);
    if (regenerate_) return;
    // A file that cannot be read comes back empty and is reported as not shipped, apart from one
    // whose content differs.
    const std::string want = zoltest::ReadFile(shipped_ + relative);
    ASSERT_FALSE(want.empty()) << "not shipped";
    EXPECT_TRUE(zoltest::ReadFile(path) == want) << "the shipped file is not what the writer makes";
  }
  template <class Shader>
  static void WriteShader(const std::string& path, const char* section, Shader& shader) {
    IniFile ini(path, true);
    // A failed ASSERT leaves this helper alone; Check still goes on to compare the file. The
    // IniFile is closed on return, before that comparison.
    ASSERT_EQ(shader.SaveShaderArgsIni(ini, section), 1);
  }

  const char* regenerate_ = nullptr;
  std::string shipped_, out_;
  std::int32_t live_ = 0;
};

// A spec with a shader is written in two steps: WriteSpecFile puts down the category and name,
// then the shader's arguments go into a section of the same file. The order matters, as the files
// are compared byte for byte.
TEST_F(ShippedLibraryTest, ShippedScenesAndDecalsAreTheOnesOurWritersMake) {
  Check("Textures/DecalDiamond.tga", [](const std::string& path) { Write(path, DiamondPicture()); });
  Check("Textures/StudioSphere.tga", [](const std::string& path) { Write(path, StudioPicture()); });
  Check("Backgrounds/SkyGraduated.twb", [](const std::string& path) {
    zolBackgroundSpec spec;
    spec.SetSysDefined(1);
    ASSERT_EQ(spec.WriteSpecFile(path.c_str(), "Skies", "Graduated Sky"), 1);
    BackgroundShaderInfo sky("graduated");
    sky.SetColor("top colour", RGBColor{77, 110, 200});
    sky.SetColor("bottom colour", RGBColor{235, 240, 250});
    WriteShader(path, "Background", sky);
  });
  Check("Backgrounds/White.twb", [](const std::string& path) {
    zolBackgroundSpec spec;
    spec.SetSysDefined(1);
    ASSERT_EQ(spec.WriteSpecFile(path.c_str(), "Plain", "White"), 1);
    BackgroundShaderInfo white("plain");
    white.SetColor("colour", RGBColor{255, 255, 255});
    WriteShader(path, "Background", white);
  });
  Check("Foregrounds/Haze.twf", [](const std::string& path) {
    zolForegroundSpec spec;
    spec.SetSysDefined(1);
    ASSERT_EQ(spec.WriteSpecFile(path.c_str(), "Air", "Haze"), 1);
    ForegroundShaderInfo haze("depth cue");
    haze.SetColor("colour", RGBColor{225, 228, 235});
    haze.SetValue("far distance", 400.0);
    WriteShader(path, "Foreground", haze);
  });
  Check("Decals/Diamond.twd", [](const std::string& path) {
    // The decal holds its picture and size itself, so one call writes all of it.
    zolRenderDecal decal;
    decal.SetImageFile("DecalDiamond.tga");
    decal.SetWidth(2.0);
    decal.SetHeight(2.0);
    ASSERT_EQ(decal.WriteSpecFile(path.c_str(), "Shapes", "Diamond"), 1);
  });
  Check("EnvMaps/Studio.twy", [](const std::string& path) {
    zolEnvMapSpec spec;
    spec.SetSysDefined(1);
    ASSERT_EQ(spec.WriteSpecFile(path.c_str(), "Rooms", "Studio"), 1);
    // Two fields are set and the others keep what RenderParams starts with; a change of those
    // defaults can therefore change this file.
    RenderParams map;
    map.type = kEnvMapSphere;
    map.image[0] = "StudioSphere.tga";
    IniFile ini(path, true);
    ASSERT_EQ(EnvMapSettingsTextSave(&map, ini), 1);
  });

  // Each reads back as its kind and makes its part of a preview.
  zolBackgroundSpec sky((out_ + "Backgrounds/SkyGraduated.twb").c_str());
  EXPECT_TRUE(sky.IsValid());
  IniFile skyIni(out_ + "Backgrounds/SkyGraduated.twb", false);
  // Made with a class but no prototype; "graduated" afterwards can only have come from the file.
  zolShaderInfo background(kShaderClassBackground);
  EXPECT_EQ(sky.InitPreviewBackground(skyIni, &background), 1);
  EXPECT_STREQ(background.PrototypeName(), "graduated");
  zolForegroundSpec haze((out_ + "Foregrounds/Haze.twf").c_str());
  IniFile hazeIni(out_ + "Foregrounds/Haze.twf", false);
  zolShaderInfo foreground(kShaderClassForeground);
  EXPECT_EQ(haze.InitPreviewForeground(hazeIni, &foreground), 1);
  double far = 0;
  EXPECT_TRUE(foreground.GetDouble("far distance", far));
  EXPECT_DOUBLE_EQ(far, 400.0);
  zolRenderDecal diamond((out_ + "Decals/Diamond.twd").c_str());
  EXPECT_EQ(diamond.GetImageFile(), "DecalDiamond.tga");
  EXPECT_DOUBLE_EQ(diamond.GetWidth(), 2.0);
  zolEnvMapSpec studio((out_ + "EnvMaps/Studio.twy").c_str());
  EXPECT_TRUE(studio.IsValid());
  IniFile studioIni(out_ + "EnvMaps/Studio.twy", false);
  RenderParams map;
  EXPECT_EQ(studio.ReadEnvMap(studioIni, &map), 1);
  EXPECT_EQ(map.type, kEnvMapSphere);
  LiImage picture = LiImageRead((out_ + "Textures/StudioSphere.tga").c_str());
  EXPECT_NE(picture, nullptr);
  // A bare handle without a wrapper, so it is released by hand. The test goes on after a failed
  // EXPECT, hence the check for null.
  if (picture) LiImageDestroy(picture);
}

}  // namespace

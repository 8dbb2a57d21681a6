// The material library and texture the program ships are the files our own
// writer makes: each is built here, written with WriteSpecFile and compared
// byte for byte with the file in the data folder, then read back.
// ZOL_WRITE_MATERIALS=<data folder>/RurarIvadev writes them there instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/IniFileCache.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "test_paths.h"
#include "testing/log_capture.h"

namespace {

// Called without arguments it gives a setting that is switched on but tied to no shader argument.
// The texts are cut to the size of their fields and stay closed with a zero.
MaterialEditSetting Enabled(const char* arg = "", int shClass = 0, const char* type = "", const char* label = "") {
  MaterialEditSetting s;
  s.Enable = 1;
  std::snprintf(s.ArgName, sizeof s.ArgName, "%s", arg);
  s.ArgShClass = shClass;
  std::snprintf(s.ArgShType, sizeof s.ArgShType, "%s", type);
  std::snprintf(s.Label, sizeof s.Label, "%s", label);
  return s;
}

// Leaves all fields at their initial values, where Enabled sets Enable to 1.
MaterialEditSetting Disabled() { return MaterialEditSetting{}; }

// One recipe: where the file goes, how it is filed in the library, and what must be found on
// reading it back.
struct ShippedMaterial {
  const char* file;
  const char* category;
  const char* name;
  const char* shape;
  // A class without a shader is written as "-"; the order must match the loop that reads the
  // classes back.
  const char* slots;  // the prototypes read back: reflectance/transparency/displacement/colour/texture space
  // Gets a material whose edit settings are all switched on, so a recipe names just those it turns
  // off or ties to an argument.
  std::function<void(zolRenderMaterial&)> build;
};

// The material takes over the new wrapper, and nothing here deletes it. The values are set after
// the handover through the same pointer, which works because the material keeps this object and
// not a copy.
void Refl(zolRenderMaterial& m, const char* prototype, std::initializer_list<std::pair<const char*, float>> values) {
  auto* s = new zolShaderRefl(prototype);
  ASSERT_TRUE(m.SetShaderRefl(s));
  for (const auto& v : values) ASSERT_TRUE(s->SetValue(v.first, v.second)) << prototype << "." << v.first;
}

// The pointer returned still belongs to the material and is good for as long as that holds it.
// EXPECT is used because ASSERT cannot leave a function that returns a value.
zolShaderColor* Colour(zolRenderMaterial& m, const char* prototype, std::int16_t useEntityColour) {
  auto* s = new zolShaderColor(prototype);
  EXPECT_TRUE(m.SetShaderColor(s));
  s->SetUseEntityColor(useEntityColour);
  return s;
}

// Built before main runs, but it holds functions and texts alone; kit shaders are made when a test
// calls build, after the fixture has set up.
const ShippedMaterial kMaterials[] = {
    // What a body without a material of its own is given.
    {"None.twm", "Default", "None", "Sphere", "plastic/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "plastic", {{"diffuse factor", 0.75f}, {"specular factor", 0.2f}, {"roughness", 0.3f}});
       // The one recipe that passes 1 for the entity colour; the others pass 0.
       zolShaderColor* c = Colour(m, "plain", 1);
       c->SetColorArg(1, "colour", 1.0);
       c->SetArg("colour", Pt3D(0.7, 0.7, 0.7));
       // The prototype named here has to be the one given to Refl above, or the setting would
       // point to a shader the material does not have.
       m.SetEditSetting(kEditRoughness, Enabled("roughness", kShaderClassRefl, "plastic"));
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"PlasticOpaqueRough.twm", "Plastic", "Opaque Rough", "Sphere", "plastic/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "plastic", {{"diffuse factor", 0.8f}, {"specular factor", 0.3f}, {"roughness", 0.35f}});
       Colour(m, "plain", 0)->SetArg("colour", Pt3D(0.8, 0.12, 0.1));
       // No recipe sets a displacement shader. The material comes with one, "rough" in the slots
       // text, and just its arguments are changed.
       m.ShaderDispl()->SetValue("amplitude", 0.02f);
       m.SetEditSetting(kEditTransparency, Disabled());
       m.SetEditSetting(kEditRoughness, Enabled("roughness", kShaderClassRefl, "plastic"));
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"PlasticGlossy.twm", "Plastic", "Glossy", "Sphere", "plastic/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "plastic", {{"specular factor", 0.8f}, {"roughness", 0.05f}});
       Colour(m, "plain", 0)->SetArg("colour", Pt3D(0.1, 0.3, 0.8));
       m.SetEditSetting(kEditRoughness, Enabled("roughness", kShaderClassRefl, "plastic"));
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"PatternsGrid.twm", "Patterns", "Grid", "Flat", "matte/plain/rough/grid/auto axis",
     [](zolRenderMaterial& m) {
       Refl(m, "matte", {{"diffuse factor", 0.9f}});
       zolShaderColor* c = Colour(m, "grid", 0);
       c->SetArg("grid colour", Pt3D(0, 0, 0));
       c->SetArg("background colour", Pt3D(1, 1, 1));
       c->SetValue("grid size", 0.08f);
       // Handed over like the other wrappers. Recipes that leave this out have no texture space at
       // all, which reads back as "-".
       m.SetShaderTxSpace(new zolShaderTxSpace("auto axis"));
       m.SetEditSetting(kEditScale, Enabled("scale", kShaderClassTxSpace, "auto axis"));
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"MetalsBrushedSteel.twm", "Metals", "Brushed Steel", "Sphere", "metal/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "metal", {{"diffuse factor", 0.15f}, {"specular factor", 0.85f}, {"roughness", 0.3f}});
       Colour(m, "plain", 0)->SetArg("colour", Pt3D(0.74, 0.75, 0.78));
       m.ShaderDispl()->SetValue("amplitude", 0.01f);
       m.SetEditSetting(kEditTransparency, Disabled());
       m.SetEditSetting(kEditRoughness, Enabled("roughness", kShaderClassRefl, "metal"));
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"MetalsChrome.twm", "Metals", "Chrome", "Sphere", "mirror/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "mirror", {{"diffuse factor", 0.05f}, {"specular factor", 0.9f}, {"mirror factor", 0.85f},
                          {"roughness", 0.02f}});
       Colour(m, "plain", 0)->SetArg("colour", Pt3D(0.9, 0.9, 0.92));
       m.SetEditSetting(kEditTransparency, Disabled());
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    // The mirror sphere of the environment maps' previews.
    {"Environment.twm", "Misc", "Environment", "Sphere", "mirror/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "mirror", {{"diffuse factor", 0.0f}, {"specular factor", 0.5f}, {"mirror factor", 1.0f},
                          {"roughness", 0.01f}});
       Colour(m, "plain", 0)->SetArg("colour", Pt3D(1.0, 1.0, 1.0));
       m.SetEditSetting(kEditTransparency, Disabled());
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"GlassClear.twm", "Glass", "Clear", "Sphere", "glass/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "glass", {{"specular factor", 0.95f}, {"roughness", 0.01f}});
       // The transparency shader is also one the material already has; glass gives it a tint and a
       // refractive index of 1.5.
       m.ShaderTrans()->SetArg("colour", Pt3D(0.08, 0.08, 0.08));
       m.ShaderTrans()->SetValue("refractive index", 1.5f);
       Colour(m, "plain", 0);
       m.SetEditSetting(kEditReflectivity, Disabled());
       m.SetEditSetting(kEditRoughness, Disabled());
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"MasonryCobble.twm", "Masonry", "Cobble", "Cube", "matte/plain/rough/wrapped image/auto axis",
     [](zolRenderMaterial& m) {
       Refl(m, "matte", {{"diffuse factor", 0.85f}});
       // A bare file name without a folder, which keeps the shipped material free of paths; the
       // end of the test checks that the texture is found by it.
       Colour(m, "wrapped image", 0)->SetString("file name", "MasonryCobble.tga");
       m.ShaderDispl()->SetValue("amplitude", 0.04f);
       m.ShaderDispl()->SetValue("scale", 2.0f);
       auto* space = new zolShaderTxSpace("auto axis");
       m.SetShaderTxSpace(space);
       // Given as a double where the other recipes pass floats; SetValue converts it to the
       // argument's declared type.
       space->SetValue("scale", 0.5);
       m.SetEditSetting(kEditReflectivity, Disabled());
       m.SetEditSetting(kEditTransparency, Disabled());
       m.SetEditSetting(kEditScale, Enabled("scale", kShaderClassTxSpace, "auto axis"));
       // The one recipe that keeps the texture setting on, since it alone has an image to choose.
       m.SetEditSetting(kEditTextureFile, Enabled("file name", kShaderClassColor, "wrapped image"));
     }},
    // Drawing views shaded with highlights, and without them (the view gives
    // each entity its own colour).
    {"MiscPhong.twm", "Misc", "Phong", "Sphere", "plastic/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "plastic", {{"diffuse factor", 0.8f}, {"specular factor", 0.5f}, {"roughness", 0.1f}});
       Colour(m, "plain", 0);
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
    {"MiscPlain.twm", "Misc", "Plain", "Sphere", "matte/plain/rough/plain/-",
     [](zolRenderMaterial& m) {
       Refl(m, "matte", {{"diffuse factor", 0.9f}});
       Colour(m, "plain", 0);
       m.SetEditSetting(kEditReflectivity, Disabled());
       m.SetEditSetting(kEditRoughness, Disabled());
       m.SetEditSetting(kEditTextureFile, Disabled());
     }},
};

// Cobbles: a jittered grid of stones, each of its own grey-brown, with dark
// mortar where two stones meet. Uncompressed 24-bit, rows from the bottom.
std::string CobbleTexture() {
  // 8 x 8 cells of 16 pixels each, so 64 stones.
  constexpr int kSize = 128, kCells = 8;
  // A fixed seed and a generator written out here give the same texture on every run, which the
  // byte comparison needs. The arithmetic is unsigned and wraps at 32 bits by definition.
  std::uint32_t seed = 20261230u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    // Takes the upper 24 bits and divides by 2 to the 24th, so the result is at least 0 and below
    // 1.
    return (seed >> 8) / 16777216.0;
  };
  struct Stone {
    double x, y;
    int r, g, b;
  };
  std::vector<Stone> stones;
  const double cell = static_cast<double>(kSize) / kCells;
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      // From 96 to 165, since next() stays below 1.
      const int shade = 96 + static_cast<int>(next() * 70);
      // Braces fix the order from left to right, so x is drawn before y; in an ordinary call the
      // order would be open and the texture could differ. Stones keep to the middle of their cell,
      // from 0.2 to 0.8, which for the first one is 3.2 to 12.8 pixels.
      stones.push_back({(i + 0.2 + 0.6 * next()) * cell, (j + 0.2 + 0.6 * next()) * cell, shade + 14, shade + 6, shade});
    }
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(kSize & 0xFF);
  out[13] = static_cast<char>(kSize >> 8);
  out[14] = static_cast<char>(kSize & 0xFF);
  out[15] = static_cast<char>(kSize >> 8);
  out[16] = 24;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Larger than any distance in the picture, so the first stone is always taken and nearest is
      // set after the loop.
      double first = 1e9, second = 1e9;
      const Stone* nearest = nullptr;
      for (const Stone& s : stones) {
        // The texture repeats: distances wrap around its edges.
        double dx = std::fabs(x + 0.5 - s.x), dy = std::fabs(y + 0.5 - s.y);
        // A difference of 120 pixels becomes 8, measured over the edge, so no seam shows where
        // copies of the texture meet.
        dx = std::fmin(dx, kSize - dx);
        dy = std::fmin(dy, kSize - dy);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < first) {
          // The old nearest stone becomes the second before it is overwritten.
          second = first;
          first = d;
          nearest = &s;
        } else if (d < second) {
          second = d;
        }
      }
      // Zero where two stones are equally near, growing towards the middle of a stone.
      const double edge = second - first;
      // Drawn for mortar pixels too, though they do not use it. Skipping it there would shift the
      // sequence and change all pixels that follow.
      const double grain = 0.9 + 0.2 * next();
      // Below 1.5 it is mortar at 0.35. An edge of 3 gives 0.75 + 0.125 = 0.875, and from 6 on it
      // stays at 1. The grain, 0.9 to 1.1, is applied after that limit and to stones alone.
      const double light = edge < 1.5 ? 0.35 : std::fmin(1.0, 0.75 + edge / 24.0) * grain;
      auto channel = [light](int c) { return static_cast<char>(std::lround(std::fmin(255.0, c * light))); };
      out += channel(nearest->b);
      out += channel(nearest->g);
      out += channel(nearest->r);
    }
  return out;
}

class ShippedMaterialsTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    live_ = LiLiveObjectCount();
    // The shipped fix-up file: the colour shaders' entity-colour settings.
    IniFileCache::Forget(RenderFixFilePath());
    // Works on a copy at the fixture's own path, so the shipped file itself is just read.
    Write(RenderFixFilePath(), zoltest::ReadFile(std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/RenderFix.ini"));
  }
  void TearDown() override {
    EXPECT_EQ(LiLiveObjectCount(), live_);
    IniFileCache::Forget(RenderFixFilePath());
    RenderLibraryFixture::TearDown();
  }
  std::int32_t live_ = 0;
};

TEST_F(ShippedMaterialsTest, ShippedFilesAreTheOnesOurWriterMakes) {
  const char* regenerate = std::getenv("ZOL_WRITE_MATERIALS");
  const std::string shipped = std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/";
  const std::string out = regenerate ? std::string(regenerate) + "/" : Installed() + "RurarIvadev/";
  // Writing a placeholder makes sure that the Materials folder is there for WriteSpecFile. It is
  // removed again so that it does not stay behind in the data folder when regenerating.
  Write(out + "Materials/.folder", "");
  Write(out + "Textures/MasonryCobble.tga", CobbleTexture());
  std::remove((out + "Materials/.folder").c_str());
  if (!regenerate) {
    EXPECT_TRUE(zoltest::ReadFile(out + "Textures/MasonryCobble.tga") ==
                zoltest::ReadFile(shipped + "Textures/MasonryCobble.tga"))
        << "the shipped texture is not the generated one";
  }
  // Equal bytes do not show that the picture can be used, so the kit also has to read it and find
  // the right size.
  LiImage image = LiImageRead((out + "Textures/MasonryCobble.tga").c_str());
  ASSERT_NE(image, nullptr);
  std::int32_t width = 0, height = 0, bits = 0;
  LiImageGetSize(image, &width, &height, &bits);
  EXPECT_EQ(width, 128);
  EXPECT_EQ(height, 128);
  LiImageDestroy(image);

  for (const ShippedMaterial& s : kMaterials) {
    SCOPED_TRACE(s.file);
    const std::string path = out + "Materials/" + s.file;
    {
      zolRenderMaterial m("");
      // Has to come before build, which switches some of these off again.
      for (int kind = 0; kind < kEditSettingCount; ++kind) m.SetEditSetting(kind, Enabled());
      s.build(m);
      m.SetSysDefined(1);
      m.PreviewSection().SetShape(s.shape);
      // The writer must not start from a cached text of this path.
      IniFileCache::Forget(path);
      ASSERT_EQ(m.WriteSpecFile(path.c_str(), s.category, s.name), 1);
    }
    // When regenerating, the file just written is itself the shipped one, so there is nothing to
    // compare it with.
    if (!regenerate) {
      const std::string want = zoltest::ReadFile(shipped + "Materials/" + s.file);
      ASSERT_FALSE(want.empty()) << "not shipped";
      EXPECT_TRUE(zoltest::ReadFile(path) == want) << "the shipped file is not what the writer makes";
    }
    // A second material read from disk, after the one that wrote it is gone, so none of its state
    // can help the checks.
    zolRenderMaterial back(path.c_str());
    EXPECT_NE(back.GetMaterial(), nullptr);
    EXPECT_EQ(std::string(back.GetName()), s.name);
    std::string slots;
    for (int c : {kShaderClassRefl, kShaderClassTrans, kShaderClassDispl, kShaderClassColor, kShaderClassTxSpace}) {
      // Stays "-" when the material has no shader of this class, as with the texture space of most
      // recipes.
      char prototype[64] = "-";
      if (const zolShaderInfo* w = back.GetShaderByClass(c)) w->GetPrototypeName(prototype, sizeof prototype);
      slots += std::string(slots.empty() ? "" : "/") + prototype;
    }
    EXPECT_EQ(slots, s.slots);
    if (!regenerate) {
      // Its library icon renders, whatever camera its preview names.
      zoltest::LogCapture log;
      // The log is captured before the call, because a camera that cannot be set is looked for in
      // the log as well as in the result.
      EXPECT_EQ(back.InitPreviewWorld(nullptr), 1) << "the library icon";
      EXPECT_FALSE(log.Contains("SetViewCamera() failed"));
    }
  }
  // The cobbles find their texture in the textures folder.
  zolRenderMaterial cobble((out + "Materials/MasonryCobble.twm").c_str());
  char file[64] = {};
  // Gives the bare file name, as the recipe set it.
  EXPECT_EQ(cobble.GetTextureFile(file, sizeof file), 1);
  EXPECT_STREQ(file, "MasonryCobble.tga");
}

}  // namespace

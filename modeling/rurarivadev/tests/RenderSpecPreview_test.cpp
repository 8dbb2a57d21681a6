// The parts of a specification's preview scene read from its file: the
// object by its shape, the floor, the lights, foreground and background,
// each falling back to the render fix-up file and then to built-in values.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "math/RGBColor.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"

namespace {

class PreviewScene : public RenderLibraryFixture {
 protected:
  void TearDown() override {
    FILE_ForgetCachedPaths();
    RenderLibraryFixture::TearDown();
  }
  // A background specification whose file holds the given preview lines.
  zolRenderSpec& Spec(const std::string& preview, const std::string& more = "") {
    // A file of its own each time: INI files are read once per process.
    path_ = Library("Backgrounds") + "scene" + std::to_string(++files_) + ".twb";
    Write(path_, rendertest::SpecText("Info", "Test", "Scene", "[Preview]\r\n" + preview + more));
    spec_ = std::make_unique<zolRenderSpec>(RenderSpecFolder::kBackgrounds, path_.c_str());
    return *spec_;
  }
  IniFile File() const { return IniFile(path_, false); }
  // The fix-up file through its cached handle, so that every reader sees it.
  void WriteFixFile(const std::vector<std::array<const char*, 3>>& entries) {
    // The fix-up file's path is kept per run; each test has a tree of its own.
    FILE_ForgetCachedPaths();
    IniFile fix(RenderFixFilePath(), true);
    fix.Clear();
    for (const auto& [section, key, value] : entries) fix.SetString(section, key, value);
  }

  int files_ = 0;
  std::string path_;
  std::unique_ptr<zolRenderSpec> spec_;
};

TEST_F(PreviewScene, TheShapeChoosesTheObjectAndTheFloorComesLast) {
  struct Case {
    const char* shape;
    std::size_t primitives;  // the object's (cones and cylinders with their end disks), then the floor's
    bool fromAbove;          // the flat preview's camera
  } const cases[] = {
      {"CUBE", 1, false}, {"SPHERE", 1, false}, {"CONE", 2, false}, {"CYLINDER", 3, false},
      {"FLAT", 1, true},  {"cylinder", 3, false}, {"VIEWPORT", 0, false}, {"X", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    for (const bool floor : {false, true}) {
      zolRenderSpec& spec = Spec(std::string("Shape=") + c.shape + "\r\nShowFloor=" + (floor ? "TRUE" : "FALSE") +
                                 "\r\nRadius=0.5\r\n");
      IniFile ini = File();
      zolRenderWorld world;
      const std::int16_t result = spec.InitPreviewGeometry(ini, world, nullptr, nullptr);
      EXPECT_EQ(result, floor ? 1 : 0) << "the floor's result, 0 without one";
      EXPECT_EQ(world.Primitives().size(), c.primitives + (floor ? 1 : 0));
      DPt3D eye, reference, up;
      world.GetViewCamera(&eye, &reference, &up);
      EXPECT_EQ(eye.z == 4 && reference.x == 0.5, c.fromAbove);
    }
  }
}

TEST_F(PreviewScene, LightsComeFromTheFileThenTheFixUpFileThenFourBuiltIn) {
  const std::string lights = "[PreviewLights]\r\nKey=Lamp\r\n[Key]\r\nType=point\r\n";
  struct Case {
    const char* label;
    bool inFile, inFix;
    std::size_t lights;
  } const cases[] = {{"own", true, true, 1}, {"fix-up", false, true, 1}, {"built in", false, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.inFix) {
      WriteFixFile({{"PreviewLights", "Key", "Lamp"}, {"Key", "Type", "point"}});
    } else {
      WriteFixFile({{"Other", "a", "b"}});
    }
    zolRenderSpec& spec = Spec("Shape=CUBE\r\n", c.inFile ? lights : "");
    IniFile ini = File();
    zolRenderWorld world;
    world.AddAmbientLight(1.0, std::array<double, 3>{1, 1, 1}.data());
    EXPECT_EQ(spec.InitPreviewLights(ini, world), 1);
    ASSERT_EQ(world.Lights().size(), c.lights) << "the world's own lights go first";
    if (c.lights == 4) {
      EXPECT_STREQ(world.Lights()[0]->PrototypeName(), "distant");
      EXPECT_STREQ(world.Lights()[3]->PrototypeName(), "ambient");
    }
  }
}

TEST_F(PreviewScene, ForegroundAndBackgroundFallBackToTheFixUpFileAndAGraduatedSky) {
  WriteFixFile({{"PreviewBackground", "Type", "plain"}});
  zolRenderSpec& spec = Spec("Shape=CUBE\r\n", "[PreviewForeground]\r\nType=none\r\n");
  IniFile ini = File();
  zolShaderInfo foreground(kShaderClassForeground), background(kShaderClassBackground);
  EXPECT_EQ(spec.InitPreviewForeground(ini, &foreground), 1);
  EXPECT_STREQ(foreground.PrototypeName(), "none");
  EXPECT_EQ(spec.InitPreviewBackground(ini, &background), 1);
  EXPECT_STREQ(background.PrototypeName(), "plain") << "from the fix-up file";

  WriteFixFile({{"Other", "a", "b"}});
  zolRenderSpec& bare = Spec("Shape=CUBE\r\n", "[PreviewForeground]\r\nType=no such shader\r\n");
  IniFile bareIni = File();
  zolShaderInfo noForeground(kShaderClassForeground), sky(kShaderClassBackground);
  EXPECT_EQ(bare.InitPreviewForeground(bareIni, &noForeground), 0);
  EXPECT_EQ(bare.InitPreviewBackground(bareIni, &sky), 1);
  EXPECT_STREQ(sky.PrototypeName(), "graduated");
  RGBColor bottom, top;
  ASSERT_TRUE(sky.GetColor("bottom colour", bottom));
  ASSERT_TRUE(sky.GetColor("top colour", top));
  EXPECT_EQ(bottom, (RGBColor{222, 222, 222}));
  EXPECT_EQ(top, (RGBColor{148, 148, 148}));
  RenderParams envMap;
  EXPECT_EQ(bare.InitPreviewEnvMap(bareIni, &envMap), 0);
}

TEST_F(PreviewScene, MaterialsAreNamedPlainlyInsideTheLibrary) {
  Write(Library("Materials") + "Red.twm",
        rendertest::SpecText("Material", "Test", "Red",
                             "[Reflectance]\r\nClass=Reflectance\r\nType=plastic\r\n"
                             "[Color]\r\nClass=Color\r\nType=plain\r\ncolour=200,0,0\r\n"));
  struct Case {
    const char* preview;
    std::int16_t object, floor;
    bool objectMade;  // the object's material has its shaders
  } const cases[] = {
      {"GeomTWMFile=Red.twm\r\nFloorTWMFile=Red.twm\r\n", 1, 1, true},
      {"GeomTWMFile=\r\n", 0, 0, false},
      // A name reaching outside the library takes the default shaders.
      {"GeomTWMFile=../Backgrounds/scene.twb\r\n", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    zolRenderSpec& spec = Spec(c.preview);
    IniFile ini = File();
    zolRenderWorld world;  // the kit session for the materials
    zolRenderMaterial object, floor;
    EXPECT_EQ(spec._InitPrevMaterial(ini, &object), c.object);
    EXPECT_EQ(spec._InitFloorMaterial(ini, &floor), c.floor);
    EXPECT_EQ(object.ShaderColor() != nullptr, c.objectMade);
  }
}

}  // namespace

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
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "undo/UndoManager.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "math/RGBColor.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "testing/log_capture.h"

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
  Write(Library("Materials") + "PlasticOpaqueRough.twm",
        rendertest::SpecText("Material", "Test", "Plastic",
                             "[Reflectance]\r\nClass=Reflectance\r\nType=plastic\r\n"
                             "[Color]\r\nClass=Color\r\nType=plain\r\ncolour=128,128,128\r\n"));
  struct Case {
    const char* preview;
    std::int16_t object, floor;
    bool objectMade;  // the object's material has its shaders
    bool reported;    // an error line in the log
  } const cases[] = {
      {"GeomTWMFile=Red.twm\r\nFloorTWMFile=Red.twm\r\n", 1, 1, true, false},
      {"GeomTWMFile=\r\n", 0, 0, false, false},
      // A background naming no material is seen on the default one.
      {"", 1, 0, true, false},
      // A name reaching outside the library takes the default shaders.
      {"GeomTWMFile=../Backgrounds/scene.twb\r\n", 1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    zolRenderSpec& spec = Spec(c.preview);
    IniFile ini = File();
    zolRenderWorld world;  // the kit session for the materials
    zolRenderMaterial object, floor;
    const zoltest::LogCapture log(Log::Level::Error);
    EXPECT_EQ(spec._InitPrevMaterial(ini, &object), c.object);
    EXPECT_EQ(spec._InitFloorMaterial(ini, &floor), c.floor);
    EXPECT_EQ(object.ShaderColor() != nullptr, c.objectMade);
    EXPECT_EQ(!log.Lines().empty(), c.reported) << (log.Lines().empty() ? "" : log.Lines().front());
  }
}

}  // namespace

// The four kinds of the render library beside materials: what assigning
// each means, and the part of the preview each makes its own.
namespace {

class RenderSpecKinds : public PreviewScene {
 protected:
  void SetUp() override {
    PreviewScene::SetUp();
    savedList_ = gEntList;
    savedUndo_ = gUndo;
    gEntList = &list_;
    gUndo = &undo_;
  }
  void TearDown() override {
    gEntList = savedList_;
    gUndo = savedUndo_;
    PreviewScene::TearDown();
  }
  std::string File(const std::string& kind, const std::string& name, const std::string& text) {
    const std::string path = Library(kind) + name;
    Write(path, text);
    return path;
  }

  EntListClass list_;
  UndoManager undo_;
  EntListClass* savedList_ = nullptr;
  UndoManager* savedUndo_ = nullptr;
};

TEST_F(RenderSpecKinds, BackgroundsAndForegroundsGoToTheModelAndNotToEntities) {
  const std::string sky = File("Backgrounds", "sky.twb",
                               rendertest::SpecText("Info", "Skies", "Sky", "[Background]\r\nType=graduated\r\n"));
  const std::string none = File("Backgrounds", "none.twb",
                                rendertest::SpecText("Info", "<None>", "<None>", "[Background]\r\nType=plain\r\n"));
  const std::string fog = File("Foregrounds", "fog.twf",
                               rendertest::SpecText("Info", "Air", "Fog", "[Foreground]\r\nType=depth cue\r\n"));
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  ASSERT_NE(model, nullptr);
  model->_DefaultBackground = 1;

  zolBackgroundSpec background(sky.c_str());
  EXPECT_EQ(background.AssignToEntities(nullptr, nullptr), 0);
  ASSERT_TRUE(undo_.BeginGroup("scene", 1));
  EXPECT_EQ(background.AssignToEntity(nullptr), 1);
  undo_.CloseGroup();
  ASSERT_NE(model->GetBackground(0), nullptr);
  EXPECT_STREQ(model->GetBackground(0)->PrototypeName(), "graduated");
  EXPECT_EQ(model->_DefaultBackground, 0);
  zolBackgroundSpec nothing(none.c_str());
  ASSERT_TRUE(undo_.BeginGroup("scene", 1));
  EXPECT_EQ(nothing.AssignToEntity(nullptr), 1);
  undo_.CloseGroup();
  EXPECT_EQ(model->GetBackground(0), nullptr) << "<None> removes it";

  zolForegroundSpec foreground(fog.c_str());
  EXPECT_EQ(foreground.AssignToEntities(nullptr, nullptr), 0);
  ASSERT_TRUE(undo_.BeginGroup("scene", 1));
  EXPECT_EQ(foreground.AssignToEntity(nullptr), 1);
  undo_.CloseGroup();
  ASSERT_NE(model->GetForeground(0), nullptr);
  EXPECT_STREQ(model->GetForeground(0)->PrototypeName(), "depth cue");

  // Their previews use their own shader only: without "Type" there is none.
  IniFile skyIni(sky, false);
  zolShaderInfo shader(kShaderClassBackground);
  EXPECT_EQ(background.InitPreviewBackground(skyIni, &shader), 1);
  EXPECT_STREQ(shader.PrototypeName(), "graduated");
  const std::string bare = File("Backgrounds", "bare.twb", rendertest::SpecText("Info", "Skies", "Bare"));
  zolBackgroundSpec bareSpec(bare.c_str());
  IniFile bareIni(bare, false);
  zolShaderInfo none2(kShaderClassBackground);
  EXPECT_EQ(bareSpec.InitPreviewBackground(bareIni, &none2), 0) << "no fix-up file, no built-in sky";
}

TEST_F(RenderSpecKinds, ADecalSpecificationTellsWhichEntitiesCanCarryIt) {
  const std::string path = File("Decals", "logo.twd", rendertest::SpecText("Info", "Logos", "Logo"));
  zolDecalSpec decal(path.c_str());
  const Pt3D a{0, 0, 0}, b{1, 0, 0};
  EntData* line = nullptr;
  ASSERT_EQ(EntApi::NewLineTwoPoints(&a, &b, &line), EntApi::kDone);
  std::unique_ptr<EntData> owned(line);
  EXPECT_EQ(decal.AssignToEntity(nullptr), 0);
  line->Header.SetSelected(1);
  EXPECT_EQ(decal.AssignToEntity(line), 0) << "a line cannot carry a decal";
  SolidClass solid;
  EXPECT_EQ(decal.AssignToEntity(&solid), 0) << "not selected";
  solid.Header.SetSelected(1);
  EXPECT_EQ(decal.AssignToEntity(&solid), 1);
  solid.Header.SetDeleted(2);
  EXPECT_EQ(decal.AssignToEntity(&solid), 0) << "hidden";
  EXPECT_EQ(decal.ApplyToEntities(nullptr, nullptr), decal.AssignToEntities(nullptr, nullptr));
}

TEST_F(RenderSpecKinds, TheDecalPreviewLiesOnTheObjectUntilReleased) {
  const std::string plain = File("Decals", "plain.twd", rendertest::SpecText("Info", "Logos", "Plain"));
  const std::string placed = File("Decals", "placed.twd",
                                  rendertest::SpecText("Info", "Logos", "Placed",
                                                       "[DecalPreview]\r\nWidth=0.8\r\nHeight=0.2\r\nRotation=30\r\n"
                                                       "Location=0.5,0.5,1\r\nWrapRadius=2\r\n"));
  struct Case {
    const std::string* file;
    double width, height, rotation;
  } const cases[] = {{&plain, 0.5, 0.5, 0}, {&placed, 0.8, 0.2, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.file);
    zolDecalSpec decal(c.file->c_str());
    IniFile ini(*c.file, false);
    zolRenderWorld world;
    zolRenderMaterial object("");
    const LiShader colour = LiMaterialGetShader(object.GetMaterial(), LI_SHADER_CLASS_COLOUR);
    ASSERT_NE(colour, nullptr);
    decal.InitPreviewGeometry(ini, world, &object, nullptr);
    const zolRenderDecal* preview = decal.GetPreviewDecal();
    ASSERT_NE(preview, nullptr);
    EXPECT_DOUBLE_EQ(preview->GetWidth(), c.width);
    EXPECT_DOUBLE_EQ(preview->GetHeight(), c.height);
    EXPECT_DOUBLE_EQ(preview->GetRotation(), c.rotation);
    EXPECT_EQ(preview->_WrapAuto, 0);
    EXPECT_EQ(world.Primitives().size(), 1u) << "the base scene's cube";
    EXPECT_NE(LiMaterialGetShader(object.GetMaterial(), LI_SHADER_CLASS_COLOUR), colour) << "the decal lies over it";
    decal.ReleasePreviewDecal(nullptr, &object, nullptr);
    EXPECT_EQ(decal.GetPreviewDecal(), nullptr);
    EXPECT_EQ(LiMaterialGetShader(object.GetMaterial(), LI_SHADER_CLASS_COLOUR), colour);
  }
}

TEST_F(RenderSpecKinds, EnvironmentMapsReadTheirSectionAndPreviewWithIt) {
  const std::string path = File("Environment Maps", "room.twe",
                                rendertest::SpecText("Info", "Rooms", "Room",
                                                     "[EnvironmentMap]\r\ntype=sphere\r\nimage1=room.bmp\r\n"));
  zolEnvMapSpec envMap(path.c_str());
  EXPECT_EQ(envMap.UsesEnvMap(), 1);
  EXPECT_EQ(envMap.AssignToEntities(nullptr, nullptr), 0);
  IniFile ini(path, false);
  RenderParams record;
  EXPECT_EQ(envMap.ReadEnvMap(ini, &record), 1);
  EXPECT_EQ(record.image[0], "room.bmp");
  EXPECT_EQ(envMap.InitPreviewEnvMap(ini, &record), 1);
  const std::string bare = File("Environment Maps", "bare.twe", rendertest::SpecText("Info", "Rooms", "Bare"));
  IniFile bareIni(bare, false);
  EXPECT_EQ(envMap.ReadEnvMap(bareIni, &record), 0);
}

}  // namespace

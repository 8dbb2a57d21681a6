// Render materials: parameter sets, reading material files, the shader
// slots, copying, the preview defaults, the edit settings and writing the
// material file back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/CParametersSet.h"
#include "rurarivadev/MaterialPreviewDefaults.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "testing/log_capture.h"

namespace {

using rendertest::SpecText;

// Checks kit object lifetimes around each test: SetUp records the live object count and TearDown
// expects it back. A test must therefore delete or hand over each wrapper it makes, and its
// materials must be locals, which are destroyed before TearDown runs.
class RenderMaterialTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    // Taken after the base SetUp, so kit objects the base fixture may hold belong to the baseline
    // and not to the test.
    live_ = LiLiveObjectCount();
    // The same path is rewritten for each test, so its cached entry is dropped first; otherwise
    // settings from an earlier test could still be answered. The empty file then means no shader
    // overrides.
    IniFileCache::Forget(RenderFixFilePath());
    Write(RenderFixFilePath(), "");
  }
  void TearDown() override {
    EXPECT_EQ(LiLiveObjectCount(), live_);
    IniFileCache::Forget(RenderFixFilePath());
    RenderLibraryFixture::TearDown();
  }
  // Puts a material file into the Materials library and returns its full path. Forgetting the path
  // before writing lets a test reuse one name with new text, as the loop over "one.twm" does.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = Library("Materials") + name;
    IniFileCache::Forget(path);
    Write(path, text);
    return path;
  }
  // A material file with a plain colour shader and no edit sections.
  std::string PlainFile() {
    // With only a Color section in the file, the reflectance, transparency and displacement slots
    // get their defaults, so a material read from it shows "mirror/plain/rough/plain/-".
    return File("plain.twm", SpecText("Material", "Test", "Plain", "[Color]\r\nClass=Color\r\nType=plain\r\n"));
  }
  std::int32_t live_ = 0;
};

// Gives "-" for an empty slot, which keeps it apart from a wrapper whose prototype name is empty.
// The zeroed buffer keeps the result a valid string even if nothing is written to it.
std::string Prototype(const zolShaderInfo* s) {
  if (!s) return "-";
  char name[64] = {};
  s->GetPrototypeName(name, sizeof name);
  return name;
}

// The slots as "refl/trans/displ/colour/texture space" prototypes.
std::string Slots(const zolRenderMaterial& m) {
  // A material built from the name "" gives "mirror/plain/rough/plain/-". The order differs from
  // the one in KitHoldsSlots, so expected strings must be written reflectance first.
  return Prototype(m.ShaderRefl()) + "/" + Prototype(m.ShaderTrans()) + "/" + Prototype(m.ShaderDispl()) + "/" +
         Prototype(m.ShaderColor()) + "/" + Prototype(m.ShaderTxSpace());
}

// Whether the kit material holds exactly the slots' shaders of classes 1 to 4.
bool KitHoldsSlots(const zolRenderMaterial& m) {
  // Without a kit material the answer is false, even when the slots are empty too. The comparison
  // is by kit handle, so an equal copy does not count. Texture space is left out because the kit
  // material does not receive it; the tests check that separately.
  if (!m.GetMaterial()) return false;
  return LiMaterialGetShader(m.GetMaterial(), LI_SHADER_CLASS_COLOUR) == m.ColorKitShader() &&
         LiMaterialGetShader(m.GetMaterial(), LI_SHADER_CLASS_REFLECTANCE) == m.ReflKitShader() &&
         LiMaterialGetShader(m.GetMaterial(), LI_SHADER_CLASS_TRANSPARENCY) == m.TransKitShader() &&
         LiMaterialGetShader(m.GetMaterial(), LI_SHADER_CLASS_DISPLACEMENT) == m.DisplKitShader();
}

// Set answers the index of the triple it stored, or -1 when the section and key exist and the last
// argument forbids overwriting. Here "Type" takes index 0 and "type" index 1; the refused "c"
// leaves "a" in place, and the later "d" overwrites index 0 without adding a triple.
TEST(ParametersSet, KeepsTriplesInOrderAndComparesExactly) {
  CPreviewSectionInfo set;
  set.SetShape("Torus");
  std::string value = "untouched";
  // A miss answers -1 and leaves the caller's string alone, so a caller can preload a default.
  EXPECT_EQ(set.Find("Preview", "Type", value), -1);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(set.Set("Preview", "Type", "a", false), 0);
  EXPECT_EQ(set.Set("Preview", "type", "b", false), 1) << "keys differ in case";
  EXPECT_EQ(set.Set("Preview", "Type", "c", false), -1);
  EXPECT_EQ(set.Find("Preview", "Type", value), 0);
  EXPECT_EQ(value, "a");
  EXPECT_EQ(set.Set("Preview", "Type", "d", true), 0);
  // Empty section, key and value still make a real triple, which takes the next index, 2.
  EXPECT_EQ(set.Set("", "", "", false), 2);
  std::string s, k, v;
  EXPECT_TRUE(set.GetAt(2, s, k, v));
  EXPECT_EQ(s + k + v, "");
  EXPECT_TRUE(set.GetAt(0, s, k, v));
  EXPECT_EQ(v, "d");
  EXPECT_FALSE(set.GetAt(-1, s, k, v));
  EXPECT_FALSE(set.GetAt(set.Count(), s, k, v));
  EXPECT_TRUE(set.Remove("Preview", "Type"));
  EXPECT_FALSE(set.Remove("Preview", "Type"));
  ASSERT_EQ(set.Count(), 2);
  EXPECT_TRUE(set.GetAt(0, s, k, v));
  EXPECT_EQ(k + v, "typeb") << "the later triples move up in their order";
  // Clear drops the triples but not the shape, and numbering starts again: the next Set answers 0.
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.GetShape(), "Torus");
  EXPECT_EQ(set.Set("X", "Y", "Z", false), 0);
}

// The counts show how the set is built. An unknown, too short or empty category adds just 5
// triples for shape and camera, and a known family adds its own on top: "Misc" gives 6, one more
// for RenderRaytrace. "metals" and "METALS" both give 29, so case does not matter. The shape
// "Flat" gets its own camera, with eye height 2.9 instead of 7.0 and a field of view of 1.0.
TEST(PreviewDefaults, FamiliesByTheCategorysFirstThreeLetters) {
  const struct {
    const char* shape;
    const char* category;
    int count;                 // triples added
    const char* section;       // one triple to look at
    const char* key;
    const char* value;
  } cases[] = {
      {"Flat", "Glass", 19, "Preview", "CameraEyePt", "10.0,10.0,2.9"},
      {"Flat", "Glass", 19, "Preview", "CameraFOV", "1.0"},
      {"Flat", "Glass", 19, "Preview", "CameraUpPt", ""},
      {"Sphere", "metals", 29, "PreviewBackground", "top colour", "222/1.5,222/1.5,222/1.5"},
      {"Sphere", "METALS", 29, "Prev02", "intensity", "1.7"},
      {"Cube", "Masonry", 18, "Prev02", "location", "9.0,4.5,9.0"},
      {"", "Plastic", 13, "FloorColor", "grid colour", "0,0,255"},
      {"", "Plastic", 13, "Preview", "Shape", ""},
      {"", "Plastic", 13, "Preview", "CameraEyePt", "10.0,10.0,7.0"},
      {"Torus", "Patterns", 11, "PreviewColor", "", ""},
      {"Torus", "Natural", 10, "PreviewTextureSpace", "", ""},
      {"Torus", "Roofing", 12, "Preview", "RenderFeatFollow", "TRUE"},
      {"Cone", "Stone", 10, "PreviewTextureSpace", "scale", "1.5"},
      {"Cone", "Walls", 10, "PreviewTextureSpace", "scale", "2.0"},
      {"Cone", "Tiles", 9, "Prev01", "Type", "ambient"},
      {"Cone", "Wood", 9, "Prev01", "intensity", "1.0"},
      {"Cone", "Woven", 9, "PreviewLights", "Prev01", "Preview Light 1"},
      {"Cone", "Floors", 10, "PreviewTextureSpace", "scale", ""},
      {"Cone", "Misc", 6, "Preview", "RenderRaytrace", "TRUE"},
      {"Cone", "Gl", 5, "Preview", "CameraEyePt", "10.0,10.0,7.0"},
      {"Cone", "Xyz", 5, "Preview", "Shape", "Cone"},
      {"Cone", "", 5, "Preview", "CameraRefPt", "0.0,0.0,0.15"},
  };
  for (const auto& c : cases) {
    // A new set for each row, so that Count is exactly what this one call added.
    CPreviewSectionInfo set;
    set.SetShape(c.shape);
    AddPreviewDefaults(set, c.category);
    EXPECT_EQ(set.Count(), c.count) << c.category;
    // Several rows expect a key that is present with an empty value. The marker makes a missing
    // key differ from those.
    std::string value = "(none)";
    EXPECT_GE(set.Find(c.section, c.key, value), 0) << c.category << " " << c.section << "/" << c.key;
    EXPECT_EQ(value, c.value) << c.category << " " << c.section << "/" << c.key;
  }
  // A second call replaces shape and camera, and keeps the family's values.
  CPreviewSectionInfo set;
  set.SetShape("Flat");
  AddPreviewDefaults(set, "Stone");
  // Stands for a value the user has changed; the second AddPreviewDefaults must not put the
  // family's 1.5 back.
  set.Set("PreviewTextureSpace", "scale", "9", true);
  set.SetShape("Cube");
  AddPreviewDefaults(set, "Stone");
  std::string value;
  set.Find("Preview", "Shape", value);
  EXPECT_EQ(value, "Cube");
  // "Flat" had set this to 1.0, and "Cube" must overwrite it with an empty value. A missing key
  // would leave "Cube" from the previous Find in the string and fail as well.
  set.Find("Preview", "CameraFOV", value);
  EXPECT_EQ(value, "");
  set.Find("PreviewTextureSpace", "scale", value);
  EXPECT_EQ(value, "9");
}

// A null name gives a kit material with empty slots, while an empty name fills the four kit slots
// with defaults. A file naming some shaders has the other kit slots filled with defaults, and an
// unknown prototype falls back to the default of its class. The file with an empty Color type and
// a texture space ends without a kit material, yet keeps its texture space wrapper.
TEST_F(RenderMaterialTest, MaterialFilesAndNames) {
  const std::string material = "[Material]\r\nCategory=Test\r\nName=One\r\n";
  const struct {
    const char* what;
    const char* text;  // null: no file at all
    const char* name;  // with text null: the name given
    bool kitMaterial;
    const char* slots;
    const char* report;
  } cases[] = {
      {"null name", nullptr, nullptr, true, "-/-/-/-/-", nullptr},
      {"empty name", nullptr, "", true, "mirror/plain/rough/plain/-", nullptr},
      {"no Color section", "[Reflectance]\nClass=Reflectance\nType=plastic\nroughness=0.5\n[Displacement]\nType=none\n",
       nullptr, true, "plastic/plain/rough/plain/-", "Color.LoadShaderArgsIni (Test.One) failed"},
      {"only Reflectance", "[Reflectance]\nClass=Reflectance\nType=metal\n", nullptr, true,
       "metal/plain/rough/plain/-", nullptr},
      {"only TextureSpace", "[Color]\nType=\n[TextureSpace]\nClass=TextureSpace\nType=uv\nu scale=2\n", nullptr, false,
       "-/-/-/-/uv", "zolRenderMaterialInit.ReadSpecFile() failed"},
      {"unknown prototype", "[Reflectance]\nClass=Reflectance\nType=velvet\n[Color]\nClass=Color\nType=plain\n", nullptr,
       true, "mirror/plain/rough/plain/-", "Refl.Create (Test.One) failed"},
  };
  for (const auto& c : cases) {
    // The capture must exist before the material is constructed, since reading the file and
    // reporting its failures happen in the constructor.
    zoltest::LogCapture log;
    std::string path;
    if (c.text) path = File("one.twm", material + c.text);
    const char* name = c.text ? path.c_str() : c.name;
    zolRenderMaterial m(name);
    EXPECT_EQ(m.GetMaterial() != nullptr, c.kitMaterial) << c.what;
    EXPECT_EQ(Slots(m), c.slots) << c.what;
    if (c.kitMaterial) {
      EXPECT_TRUE(KitHoldsSlots(m)) << c.what;
    }
    if (c.report) {
      EXPECT_TRUE(log.Contains(c.report)) << c.what;
    }
  }
  // A spec with no name refuses with 0 and must leave the shaders already in the target untouched.
  zolMaterialSpec unnamed;
  zolRenderMaterial target("");
  EXPECT_EQ(unnamed.InitMaterial(&target), 0);
  EXPECT_EQ(Slots(target), "mirror/plain/rough/plain/-");
}

// Ownership follows the result. A setter that answers 1 has taken the wrapper; one that answers 0
// leaves it with the caller. A replaced wrapper comes back through the out pointer when one is
// given, and the caller then deletes it. The fixture's object count exposes a mistake in either
// direction that leaves kit objects behind.
TEST_F(RenderMaterialTest, SlotsInstallReplaceAndHandBack) {
  zolRenderMaterial m;  // kit material, no shaders
  auto* refl = new zolShaderRefl("matte");
  ASSERT_EQ(m.SetShaderRefl(refl), 1);
  // Installing the wrapper already held must not be treated as a replacement, which would delete
  // the very object being installed.
  EXPECT_EQ(m.SetShaderRefl(refl), 1) << "the wrapper the slot holds stays";
  auto* other = new zolShaderRefl("metal");
  zolShaderRefl* previous = nullptr;
  ASSERT_EQ(m.SetShaderRefl(other, &previous), 1);
  EXPECT_EQ(previous, refl);
  delete previous;
  // The requested type "glass" is ignored because the slot is filled; GetOrCreateShader does not
  // change an existing shader's prototype.
  EXPECT_EQ(m.GetOrCreateShader(kShaderClassRefl, "glass"), other) << "a filled slot answers what it holds";
  std::int16_t made = 0;
  zolShaderInfo* colour = m.GetOrCreateShader(kShaderClassColor, "checker", &made);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(KitHoldsSlots(m));
  zolShaderInfo* space = zolRenderMaterial::NewShaderWrapper(kShaderClassTxSpace, "uv");
  ASSERT_EQ(m.SetShaderByClass(space), 1);
  // The texture space wrapper lives in its slot only. The call succeeds, but the kit material is
  // not given the shader.
  EXPECT_EQ(LiMaterialGetShader(m.GetMaterial(), LI_SHADER_CLASS_TEXTURE_SPACE), nullptr);
  for (int wrongClass : {kShaderClassForeground, kShaderClassBackground, kShaderClassLight}) {
    // A stack object can be used here because a refused wrapper is not adopted. If the material
    // took it, it would later delete an object that was never allocated.
    zolShaderInfo foreign(wrongClass, "none");
    EXPECT_EQ(m.SetShaderByClass(&foreign), 0) << wrongClass;
  }
  // The class code alone does not decide. It says colour, but the object is a bare zolShaderInfo
  // and the colour slot needs a zolShaderColor, so it is refused.
  zolShaderInfo plain(kShaderClassColor, "plain");  // not a colour wrapper
  EXPECT_EQ(m.SetShaderByClass(&plain), 0);

  // The entity-colour settings are loaded only when the wrapper replaced
  // used the entity colour.
  IniFileCache::Forget(RenderFixFilePath());
  // Gives the checker prototype an entity-colour argument in the fix file, so the loop can tell by
  // ColorArg(1) whether the settings were loaded.
  Write(RenderFixFilePath(), "[Color.checker]\nObjColorArg1=second colour\n");
  for (std::int16_t use : {1, 0}) {
    // The flag is set on the wrapper about to be replaced, not on the new one. With 1 the new
    // checker gets "second colour"; with 0 its argument stays empty, although the same file is
    // there to read.
    m.SetUseEntityColor(use);
    auto* next = new zolShaderColor("checker");
    ASSERT_EQ(m.SetShaderColor(next, nullptr, 1), 1);
    EXPECT_STREQ(m.ShaderColor()->ColorArg(1), use ? "second colour" : "") << use;
  }

  zolRenderMaterial bare;
  bare.Clear();  // no kit material
  auto* lost = new zolShaderTrans("plain");
  zoltest::LogCapture log;
  // The kit classes need a kit material to be laid on. The failed call leaves the wrapper with the
  // test, which must delete it below.
  EXPECT_EQ(bare.SetShaderTrans(lost), 0);
  EXPECT_TRUE(log.Contains("_SetShader(_Material == NIL)"));
  delete lost;
  // Texture space does not go to the kit, so it can be installed without a kit material, and the
  // material owns the wrapper from here on.
  EXPECT_EQ(bare.SetShaderTxSpace(new zolShaderTxSpace("uv")), 1);
  EXPECT_EQ(bare.SetUseEntityColor(1), 0);
  EXPECT_EQ(bare.SetEntityColor(Pt3D(1, 0, 0), 1), 0);
}

// Copying makes new shaders with the same prototypes, so two materials never share a wrapper or
// kit shader here. Face ids and the whole-entity flag travel with them.
TEST_F(RenderMaterialTest, AssignmentAndCopiedShaders) {
  zolRenderMaterial rich("");
  rich.SetShaderTxSpace(new zolShaderTxSpace("spherical"));
  rich.FaceIds() = {4, 7};
  rich.SetWholeEntity(0);
  zolRenderMaterial poor;
  poor = rich;
  EXPECT_EQ(Slots(poor), Slots(rich));
  EXPECT_NE(poor.ReflKitShader(), rich.ReflKitShader()) << "each holds its own copy";
  EXPECT_TRUE(KitHoldsSlots(poor));
  EXPECT_EQ(LiMaterialGetShader(poor.GetMaterial(), LI_SHADER_CLASS_TEXTURE_SPACE), nullptr);
  EXPECT_EQ(poor.FaceIds(), rich.FaceIds());
  EXPECT_EQ(poor.IsWholeEntity(), 0);

  zolRenderMaterial fewer;
  fewer.SetNewShader(kShaderClassColor, "checker");
  // Assignment replaces the whole set and does not merge: slots that are empty in the source are
  // emptied in the target, and the kit material has to follow.
  rich = fewer;
  EXPECT_EQ(Slots(rich), "-/-/-/checker/-");
  EXPECT_TRUE(KitHoldsSlots(rich));

  zolRenderMaterial noKit("");
  noKit.Clear();
  MaterialEditSetting s;
  s.Enable = 1;
  std::strcpy(s.ArgName, "roughness");
  poor.SetEditSetting(kEditRoughness, s);
  // Without a kit material no shader is copied, not even the spherical texture space that
  // SetShaderTxSpace would accept. The edit settings are copied all the same.
  noKit.CopyShaders(poor);
  EXPECT_EQ(Slots(noKit), "-/-/-/-/-");
  EXPECT_STREQ(noKit.EditSetting(kEditRoughness).ArgName, "roughness");
  zolRenderMaterial copy(poor);
  EXPECT_EQ(Slots(copy), Slots(poor));
}

// ReadEditSetting answers 1 when the section gives an argument name, after trimming leading
// blanks. Light is not a class an edit setting can refer to, so it answers 1 but disables the
// setting and empties its fields. Class names are read in any case: " displacement" is written
// back as "Displacement".
TEST_F(RenderMaterialTest, EditSettingsReadAndWritten) {
  const struct {
    const char* what;
    const char* section;
    std::int16_t result, enable;
    const char *arg, *type;
    std::int32_t shClass;
    const char *label, *written;  // the section as written back
  } cases[] = {
      {"no section", "", 0, 1, "", "", 0, "", ""},
      {"disabled", "Enable=FALSE\nArgName=x\n", 0, 0, "", "", 0, "", "Enable=FALSE\n"},
      {"blank name", "ArgName=   \nLabel=L\n", 0, 1, "", "", 0, "L", ""},
      {"name without class", "ArgName=  mirror factor\nLabel=Shine\n", 1, 1, "mirror factor", "", 0, "Shine",
       "ArgName=mirror factor\n"},
      {"class Light", "ArgName=intensity\nArgShClass=Light\n", 1, 0, "", "", 0, "", "Enable=FALSE\n"},
      {"full", "ArgName=amplitude\nArgShClass= displacement\nArgShType=rough\nLabel=Bumps\n", 1, 1, "amplitude",
       "rough", kShaderClassDispl, "Bumps", "ArgName=amplitude\nArgShClass=Displacement\nArgShType=rough\nLabel=Bumps\n"},
  };
  const std::string path = Installed() + "edit.ini";
  for (const auto& c : cases) {
    IniFileCache::Forget(path);
    Write(path, std::string("[EditScale]\n") + c.section);
    IniFile ini(path);
    MaterialEditSetting s;
    // Rows expecting an empty name would keep this text if reading did not reset the setting
    // first.
    std::strcpy(s.ArgName, "stale");
    EXPECT_EQ(zolRenderMaterial::ReadEditSetting(ini, "EditScale", s), c.result) << c.what;
    EXPECT_EQ(s.Enable, c.enable) << c.what;
    EXPECT_STREQ(s.ArgName, c.arg) << c.what;
    EXPECT_STREQ(s.ArgShType, c.type) << c.what;
    EXPECT_EQ(s.ArgShClass, c.shClass) << c.what;
    EXPECT_STREQ(s.Label, c.label) << c.what;
    // Written over the section just read, so entries that no longer apply must disappear. With a
    // blank name even the Label goes, and nothing is left.
    EXPECT_EQ(zolRenderMaterial::WriteEditSetting(ini, "EditScale", s), 1);
    std::string written;
    ini.ForEachEntry("EditScale", [&written](const std::string& k, const std::string& v) { written += k + "=" + v + "\n"; });
    EXPECT_EQ(written, c.written) << c.what;
    // A setting with nothing to say leaves no section header behind. Indexing an empty string at 0
    // yields the terminator, so the test is well defined.
    EXPECT_EQ(ini.HasSection("EditScale"), written[0] != '\0') << c.what;
  }
}

// The values the material editors show and change through the settings.
TEST_F(RenderMaterialTest, EditValuesWithTheirFallbacks) {
  zolRenderMaterial m(PlainFile().c_str());
  ASSERT_EQ(Slots(m), "mirror/plain/rough/plain/-");
  // A value none of the getters should answer, so an untouched variable cannot pass for a result
  // of 0.
  double v = -5;
  EXPECT_TRUE(m.GetReflectivity(v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_TRUE(m.GetTransparency(v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_TRUE(m.GetRoughness(v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_TRUE(m.GetScale(v));
  EXPECT_DOUBLE_EQ(v, 1.0);
  char file[64] = "x";
  EXPECT_EQ(m.GetTextureFile(file, sizeof file), 0) << "plain has no file name";
  // Even when no file name can be given, the buffer is emptied, so the caller does not show old
  // text.
  EXPECT_STREQ(file, "");

  // Transparency is stored as a grey filter colour, one minus the value after limiting it to 0 to
  // 1. So 0.25 gives 0.75 in each component, 1.5 is limited to 1 and gives black, and -0.2 is
  // limited to 0 and gives white.
  const struct {
    double set;
    Pt3D colour;
    double shown;
  } transparency[] = {{1.5, {0, 0, 0}, 1.0}, {-0.2, {1, 1, 1}, 0.0}, {0.25, {0.75, 0.75, 0.75}, 0.25}};
  MaterialEditSetting enabled;
  enabled.Enable = 1;
  for (const auto& t : transparency) {
    zolRenderMaterial bare;  // no transparency shader, no argument name
    bare.SetEditSetting(kEditTransparency, enabled);
    ASSERT_EQ(bare.SetTransparency(t.set), 1) << t.set;
    // The slot was empty, so the setter itself must have created the transparency shader.
    ASSERT_NE(bare.ShaderTrans(), nullptr);
    Pt3D c;
    bare.ShaderTrans()->GetColor("colour", c);
    EXPECT_NEAR(c.x, t.colour.x, 1e-6) << t.set;
    EXPECT_TRUE(bare.GetTransparency(v));
    EXPECT_NEAR(v, t.shown, 1e-6) << t.set;
  }

  // A named argument the shader lacks: the setting falls back for good.
  MaterialEditSetting s;
  s.Enable = 1;
  std::strcpy(s.ArgName, "sheen");
  m.SetEditSetting(kEditReflectivity, s);
  ASSERT_EQ(m.SetReflectivity(0.4), 1);
  EXPECT_STREQ(m.EditSetting(kEditReflectivity).ArgName, "mirror factor");
  EXPECT_STREQ(m.EditSetting(kEditReflectivity).ArgShType, "mirror");
  EXPECT_EQ(m.EditSetting(kEditReflectivity).ArgShClass, kShaderClassRefl);
  EXPECT_TRUE(m.GetReflectivity(v));
  EXPECT_NEAR(v, 0.4, 1e-6);

  // Disabled: the getter leaves the value, the setter still sets.
  s = MaterialEditSetting{};
  // A freshly initialised setting is disabled, unlike one read from a missing section, which comes
  // out enabled.
  m.SetEditSetting(kEditRoughness, s);
  v = 7;
  EXPECT_EQ(m.GetRoughness(v), 0);
  EXPECT_DOUBLE_EQ(v, 7);
  EXPECT_EQ(m.SetRoughness(0.3), 1);
  float amplitude = 0;
  // Roughness set through the fallback ends up as the amplitude of the "rough" displacement
  // shader, not in the reflectance shader.
  m.ShaderDispl()->GetFloat("amplitude", amplitude);
  EXPECT_FLOAT_EQ(amplitude, 0.3f);

  // Scales from the pairs of other placements.
  m.SetShaderTxSpace(new zolShaderTxSpace("spherical"));
  m.ShaderTxSpace()->SetValue("latitude scale", 2.0);
  m.ShaderTxSpace()->SetValue("longitude scale", 4.0);
  EXPECT_TRUE(m.GetScale(v));
  // The spherical placement has two scales, and the single value shown is their mean: (2.0 + 4.0)
  // / 2 = 3.0.
  EXPECT_DOUBLE_EQ(v, 3.0);

  // Texture files: a full path is kept and shown bare; a missing default
  // is reported and leaves the name empty.
  zolRenderMaterial t(PlainFile().c_str());
  // The plain shader has no file name to set, yet the call answers 1. Success therefore does not
  // prove that a texture was stored.
  ASSERT_EQ(t.SetTextureFile("C:\\Maps\\brick.tga"), 1);
  EXPECT_EQ(Prototype(t.ShaderColor()), "plain") << "the slot's wrapper stays";
  t.SetShaderColor(new zolShaderColor("wrapped image"));
  ASSERT_EQ(t.SetTextureFile("C:\\Maps\\brick.tga"), 1);
  EXPECT_EQ(t.GetTextureFile(file, sizeof file), 1);
  EXPECT_STREQ(file, "brick.tga");
  zoltest::LogCapture log;
  // Null asks for the default texture. With no such file in the library the miss is logged, but
  // the call still answers 1.
  EXPECT_EQ(t.SetTextureFile(nullptr), 1);
  EXPECT_TRUE(log.Contains("zolRenderMaterial::folder.GetFullName(Txt, s)"));
  t.ShaderColor()->GetString("file name", file, sizeof file);
  EXPECT_STREQ(file, "");
  Write(Library("Textures") + "MasonryCobble.tga", "x");
  // Folder contents are remembered after the first search, so the new file would not be found
  // without dropping the lists.
  FILE_ForgetFolderLists();
  EXPECT_EQ(t.SetTextureFile(nullptr), 1);
  EXPECT_EQ(t.GetTextureFile(file, sizeof file), 1);
  EXPECT_STREQ(file, "MasonryCobble.tga");

  // Labels: the setting's own, else the language text.
  s = MaterialEditSetting{};
  s.Enable = 1;
  std::strcpy(s.Label, "Gloss");
  t.SetEditSetting(kEditReflectivity, s);
  EXPECT_EQ(t.GetReflectivityLabel(), "Gloss");
  // The fallback text depends on the language in use, so the test checks only that there is one.
  EXPECT_FALSE(t.GetRoughnessLabel().empty());
}

TEST_F(RenderMaterialTest, WrittenFilesReadBackAsTheSameMaterial) {
  zolRenderMaterial m("");
  m.SetShaderRefl(new zolShaderRefl("plastic"));
  m.ShaderRefl()->SetValue("roughness", 0.25f);
  // The components cover three cases of colour writing: 1/255 is written as "1/255" and not as a
  // bare 1, 0.5 is rounded from 127.5 to 128, and 1 becomes 255. Only the first is compared after
  // reading back, since 128/255 is not exactly 0.5.
  m.ShaderColor()->SetArg("colour", Pt3D(1 / 255.0, 0.5, 1));
  m.SetShaderTxSpace(new zolShaderTxSpace("uv"));
  m.ShaderTxSpace()->SetValue("u scale", 2.5);
  MaterialEditSetting s;
  s.Enable = 1;
  std::strcpy(s.ArgName, "roughness");
  s.ArgShClass = kShaderClassRefl;
  std::strcpy(s.ArgShType, "plastic");
  std::strcpy(s.Label, "Rough");
  m.SetEditSetting(kEditRoughness, s);
  m.PreviewSection().SetShape("Sphere");
  Write(Library("Materials") + "other.txt", "");  // the folder exists
  const std::string path = Library("Materials") + "written.twm";
  ASSERT_EQ(m.WriteSpecFile(path.c_str(), "Metals", "Brushed"), 1);

  zolRenderMaterial back(path.c_str());
  EXPECT_EQ(Slots(back), Slots(m));
  float roughness = 0;
  back.ShaderRefl()->GetFloat("roughness", roughness);
  EXPECT_FLOAT_EQ(roughness, 0.25f);
  Pt3D colour;
  back.ShaderColor()->GetColor("colour", colour);
  EXPECT_NEAR(colour.x, 1 / 255.0, 1e-6);
  double u = 0;
  back.ShaderTxSpace()->GetDouble("u scale", u);
  EXPECT_DOUBLE_EQ(u, 2.5);
  EXPECT_STREQ(back.EditSetting(kEditRoughness).Label, "Rough");
  EXPECT_EQ(back.EditSetting(kEditRoughness).ArgShClass, kShaderClassRefl);
  EXPECT_STREQ(back.GetCategory(), "Metals");

  // The path was read through the material just above, so the cached entry is dropped to check the
  // text on disk.
  IniFileCache::Forget(path);
  IniFile ini(path, false);
  EXPECT_EQ(ini.GetString("Preview", "Shape"), "Sphere");
  EXPECT_EQ(ini.GetString("PreviewBackground", "Type"), "graduated");
  // The material's own shaders replace the family's preview overrides.
  EXPECT_EQ(ini.GetString("PreviewReflectance", "Type"), "plastic");
  // The default "absent" proves the key is gone, not merely empty: the plastic shader replaces the
  // whole section rather than being merged into the family's entries.
  EXPECT_EQ(ini.GetString("PreviewReflectance", "mirror factor", "absent"), "absent");
  EXPECT_EQ(ini.GetString("Color", "colour"), "1/255,128,255");

  // Without shaders: identity, preview settings and the edit sections only.
  zolRenderMaterial empty;
  empty.PreviewSection().SetShape("Cube");
  // Writes over the file of the previous material, so the missing Color section below also shows
  // that old sections do not survive.
  ASSERT_EQ(empty.WriteSpecFile(path.c_str(), "Misc", "Nothing"), 1);
  IniFileCache::Forget(path);
  IniFile plain(path, false);
  EXPECT_FALSE(plain.HasSection("Color"));
  EXPECT_TRUE(plain.HasSection("Material"));
  EXPECT_EQ(plain.GetString("Preview", "RenderRaytrace"), "TRUE");
  EXPECT_EQ(empty.WriteSpecFile(path.c_str(), "", "Nothing"), 0) << "an empty category writes nothing";
}

}  // namespace

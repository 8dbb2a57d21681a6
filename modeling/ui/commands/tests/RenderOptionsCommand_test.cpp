// The Render Options command on the display options: what the dialog
// accepts is stored, redraws only when the picture changes, remembers the
// shaded mode, loads the named preset and is written at once; Cancel keeps
// everything. Render Now draws once in its own mode.
#include "ui/commands/RenderOptionsCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/view/ShadedRenderOptions.h"
#include "drafting/EnvMapSettings.h"
#include "testing/test_env.h"
#include "ui/commands/ViewToolPalette.h"

namespace {

// What the fake dialog does to the values it is given, in the order the
// dialog receives them.
struct DialogValues {
  // The fields must stay in the order of FakeDialog's parameters, because they are filled by
  // position. The first ten share one type, so two swapped fields would still compile and the
  // tests would edit the wrong option.
  std::uint8_t *staticMode, *dynamicMode, *nowMode, *flipNormals, *antiAlias, *zBufCurves, *eyeClip, *facetEdges,
      *useTransparency, *useClipPlanes;
  float* transparency;
  std::int16_t* transparencyOn;
  std::uint8_t* useEnvironmentMap;
  EnvMapSettings* envMap;
  float* clipTransparency;
  std::string* preset;
};
// Globals because the dialog is installed as a plain function, which has no place for state of its
// own. A test sets the edit and the answer beforehand and reads the redraws and loaded presets
// afterwards.
std::function<void(DialogValues&)> gEdit;
bool gAccept = true;
std::vector<short> gRedraws;
std::vector<std::string> gPresets;

short FakeDialog(std::uint8_t* a, std::uint8_t* b, std::uint8_t* c, std::uint8_t* d, std::uint8_t* e,
                 std::uint8_t* f, std::uint8_t* g, std::uint8_t* h, std::uint8_t* i, std::uint8_t* j, float* k,
                 std::int16_t* l, std::uint8_t* m, EnvMapSettings* n, float* o, std::string* p) {
  DialogValues values{a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p};
  // The edit runs even when the answer will be Cancel. That is what lets a test show that values
  // already written by the dialog are dropped.
  if (gEdit) gEdit(values);
  return gAccept ? 1 : 0;
}

// Gives each test its own options behind the global pointer, with the dialog, the preset loader
// and the redraw replaced by fakes.
class RenderOptionsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = zoltest::MakeTempFolder("render-options-command");
    gRenderOptions = &options_;
    options_.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    SetRenderOptionsDialog(FakeDialog);
    SetRenderPresetLoader([](const std::string& name) { gPresets.push_back(name); });
    // Accepting the dialog writes files at once, so both paths must point into the test's folder
    // before any Apply().
    SetRenderOptionsFilePaths(RenderIni(), folder_ + "/glDialogs.ini");
    ViewToolHooks hooks;
    hooks.redraw = [](short mode) { gRedraws.push_back(mode); };
    SetViewToolHooks(hooks);
    // The globals keep their values from test to test; without this reset a test would start with
    // the edit and the records of the one before.
    gEdit = nullptr;
    gAccept = true;
    gRedraws.clear();
    gPresets.clear();
  }
  void TearDown() override {
    SetRenderOptionsDialog(nullptr);
    SetRenderPresetLoader(nullptr);
    SetRenderOptionsFilePaths("", "");
    SetViewToolHooks(ViewToolHooks{});
    // The options are a member of the fixture and die with it, so the global pointer must not
    // outlast the test.
    gRenderOptions = nullptr;
    gEdit = nullptr;
  }
  std::string RenderIni() const { return folder_ + "/Render.ini"; }

  std::string folder_;
  ShadedRenderOptions options_;
};

TEST_F(RenderOptionsCommandTest, AcceptedValuesAreStoredAndRedrawOnlyWhenThePictureChanges) {
  // Each row edits at most one value, so a wrong redraw points to a single option. The dynamic and
  // render-now modes do not show in the standing picture and ask for no redraw; the other edits
  // do.
  struct {
    const char* what;
    std::function<void(DialogValues&)> edit;
    bool redraw;
  } cases[] = {
      {"nothing changed", [](DialogValues&) {}, false},
      {"only the dynamic mode", [](DialogValues& v) { *v.dynamicMode = 2; }, false},
      {"only the render-now mode", [](DialogValues& v) { *v.nowMode = 5; }, false},
      {"the static mode", [](DialogValues& v) { *v.staticMode = 7; }, true},
      {"flipped normals", [](DialogValues& v) { *v.flipNormals = 1; }, true},
      {"smooth lines", [](DialogValues& v) { *v.antiAlias = 1; }, true},
      {"curves in the depth test", [](DialogValues& v) { *v.zBufCurves = 1; }, true},
      {"eye clipping", [](DialogValues& v) { *v.eyeClip = 0; }, true},
      {"facet edges", [](DialogValues& v) { *v.facetEdges = 1; }, true},
      {"transparency", [](DialogValues& v) { *v.useTransparency = 1; }, true},
      {"clip planes", [](DialogValues& v) { *v.useClipPlanes = 1; }, true},
      {"the face transparency", [](DialogValues& v) { *v.transparency = 55.0f; }, true},
      {"the clip-plane transparency", [](DialogValues& v) { *v.clipTransparency = 10.0f; }, true},
      {"the environment map", [](DialogValues& v) { *v.useEnvironmentMap = 1; }, true},
  };
  for (const auto& c : cases) {
    // Every row starts from the defaults, or the edit of the row before would still be in force.
    // The assignment replaces the environment map as well, which is why it is created anew.
    options_ = ShadedRenderOptions{};
    options_.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    // Taken before Apply() runs, so that it holds the untouched values for the edit to be repeated
    // on.
    ShadedRenderOptions expected = options_;
    gRedraws.clear();
    gEdit = c.edit;
    options_.Apply();
    // Tells only whether there was a redraw; how many and in which mode is not looked at here.
    EXPECT_EQ(!gRedraws.empty(), c.redraw) << c.what;
    // The edit applied to a copy gives what the options must hold.
    DialogValues values{&expected.StaticMode,        &expected.DynamicMode,    &expected.NowMode,
                        &expected.FlipNormals,       &expected.AntiAlias,      &expected.ZBufCurves,
                        &expected.EyeClip,           &expected.FacetEdges,     &expected.UseTransparency,
                        &expected.UseClipPlanes,     &expected.TransparencyIntensity, nullptr,
                        &expected.UseEnvironmentMap, nullptr, &expected.ClipPlaneTransparencyIntensity, nullptr};
    // Three of the pointers are null: transparencyOn, envMap and preset. A row that writes through
    // one of them would crash here, so edits of those values belong in another test.
    c.edit(values);
    EXPECT_EQ(options_.StaticMode, expected.StaticMode) << c.what;
    EXPECT_EQ(options_.DynamicMode, expected.DynamicMode) << c.what;
    EXPECT_EQ(options_.NowMode, expected.NowMode) << c.what;
    EXPECT_EQ(options_.FlipNormals, expected.FlipNormals) << c.what;
    EXPECT_EQ(options_.AntiAlias, expected.AntiAlias) << c.what;
    EXPECT_EQ(options_.ZBufCurves, expected.ZBufCurves) << c.what;
    EXPECT_EQ(options_.EyeClip, expected.EyeClip) << c.what;
    EXPECT_EQ(options_.FacetEdges, expected.FacetEdges) << c.what;
    EXPECT_EQ(options_.UseTransparency, expected.UseTransparency) << c.what;
    EXPECT_EQ(options_.UseClipPlanes, expected.UseClipPlanes) << c.what;
    EXPECT_FLOAT_EQ(options_.TransparencyIntensity, expected.TransparencyIntensity) << c.what;
    EXPECT_FLOAT_EQ(options_.ClipPlaneTransparencyIntensity, expected.ClipPlaneTransparencyIntensity) << c.what;
    EXPECT_EQ(options_.UseEnvironmentMap, expected.UseEnvironmentMap) << c.what;
  }
}

TEST_F(RenderOptionsCommandTest, TheShadedStaticModeIsRememberedAndThePresetLoaded) {
  // Of the static modes here only 3 is remembered as the shaded one; 1 and 27 leave the earlier 6
  // alone. A preset name is stored only along with mode 27: the first row passes "Studio" with
  // mode 3 and stores nothing, the fourth passes it with render-now mode 27 and keeps it.
  struct {
    const char* what;
    DisplayMode staticMode, nowMode;
    const char* preset;
    DisplayMode userShaded;
    const char* storedPreset;
  } cases[] = {
      {"a shaded static mode", 3, 3, "Studio", 3, ""},
      {"wireframe", 1, 3, "", 6, ""},
      {"the user preset as static mode", 27, 3, "", 6, ""},
      {"a render-now preset", 1, 27, "Studio", 6, "Studio"},
      {"the user preset without a name", 1, 27, "", 6, ""},
  };
  for (const auto& c : cases) {
    options_.StaticMode = 1;
    // A value that no row asks for, so that 6 afterwards means the remembered mode was left alone.
    options_.UserShadedStaticMode = 6;
    options_.RenderPreset.clear();
    gPresets.clear();
    // Holds the row by reference, which is sound because Apply() runs within the same pass and the
    // table outlives the loop.
    gEdit = [&c](DialogValues& v) {
      *v.staticMode = c.staticMode;
      *v.nowMode = c.nowMode;
      *v.preset = c.preset;
    };
    options_.Apply();
    EXPECT_EQ(options_.UserShadedStaticMode, c.userShaded) << c.what;
    EXPECT_EQ(options_.RenderPreset, c.storedPreset) << c.what;
    // The loader must be called exactly once with the stored name, and not at all when no name was
    // stored.
    EXPECT_EQ(gPresets, std::string(c.storedPreset).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.storedPreset})
        << c.what;
  }
}

TEST_F(RenderOptionsCommandTest, AcceptingWritesTheSectionAtOnceAndCancelKeepsEverything) {
  // Changes one plain value and one inside the environment map, as the two are taken over and
  // written separately.
  gEdit = [](DialogValues& v) {
    *v.dynamicMode = 2;
    v.envMap->ThicknessLevel = 4;
  };
  gAccept = false;
  options_.Apply();
  EXPECT_EQ(options_.DynamicMode, 1);
  // The dialog did set the level to 4, so it must have been working on a copy of the map;
  // otherwise Cancel could not leave the 2 in place.
  EXPECT_EQ(options_.EnvMap->ThicknessLevel, 2);
  EXPECT_EQ(gRedraws, std::vector<short>{1}) << "Cancel redraws in the static mode";
  EXPECT_TRUE(zoltest::ReadFile(RenderIni()).empty()) << "nothing written on Cancel";

  gAccept = true;
  gRedraws.clear();
  options_.Apply();
  // The same edit, now accepted, asks for no redraw, since neither the dynamic mode nor the
  // thickness level changes the picture here. Cancel, by contrast, did redraw.
  EXPECT_TRUE(gRedraws.empty());
  EXPECT_EQ(options_.EnvMap->ThicknessLevel, 4) << "the edited environment map is taken";
  const std::string text = zoltest::ReadFile(RenderIni());
  // Modes are written by name, so the 2 appears as "Flat". The environment map goes to the second
  // file, checked below.
  EXPECT_NE(text.find("DynamicMode=Flat"), std::string::npos) << text;
  EXPECT_NE(zoltest::ReadFile(folder_ + "/glDialogs.ini").find("thickness level=4"), std::string::npos);
}

TEST_F(RenderOptionsCommandTest, RenderNowDrawsOnceInItsModeThenTheStaticModeHolds) {
  // The render-now mode differs from the static one, so the single recorded redraw shows which of
  // them was used.
  options_.StaticMode = 2;
  options_.NowMode = 5;
  options_.CurrentMode = 2;
  RenderNowCommand();
  EXPECT_EQ(gRedraws, std::vector<short>{5});
  // The mode is switched only for that one drawing; the current mode is back at 2 without a second
  // redraw.
  EXPECT_EQ(options_.CurrentMode, 2);
}

}  // namespace

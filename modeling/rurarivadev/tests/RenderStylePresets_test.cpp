// Render style presets: found by name in their folders, their styles
// handed out as independent kit copies, and files of any content read or
// refused without harm.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "drafting/RenderImage.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "testing/log_capture.h"
#include "test_paths.h"

namespace {

// The text in more follows SysDefined directly, so its lines land in [Settings] beside Type. It is
// joined on as it stands, so each argument line a caller passes brings its own line end.
std::string Preset(const std::string& type, const std::string& more = "") {
  return "[Settings]\r\nClass=RenderStyle\r\nType=" + type + "\r\nSysDefined=TRUE\r\n" + more;
}

// Reads the level through a temporary info that is told not to own the shader, so the caller can
// go on using the handle and still destroys it. The level starts at 0, which no preset here asks
// for, so a failed read shows up in the comparisons.
std::uint32_t Oversampling(LiShader shader) {
  zolShaderInfo info;
  info.AttachShader(shader, 0);
  info.SetOwnsShader(0);
  std::uint32_t level = 0;
  info.GetUInt32("oversampling level", level);
  return level;
}

class RenderStylePresets : public RenderLibraryFixture {
 protected:
  // Folder and file name are joined without a separator, so Library() has to return a path that
  // already ends in one. The folder is created first because a test may write into a kind that has
  // none yet.
  void WritePreset(const std::string& kind, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(Library(kind));
    Write(Library(kind) + file, text);
  }
};

// Preset names are file names less the final .tws: "Blue.Print.tws" keeps its inner point, and
// notes.txt is left out. The expected vector also fixes the order of the names.
TEST_F(RenderStylePresets, SketchPresetsAreNamedByTheirFilesAndTellLinesAndShadowByAnyCase) {
  WritePreset("Sketch", "Blue.Print.tws", Preset("LINES AND Shadow"));
  WritePreset("Sketch", "Plain.tws", Preset("pencil"));
  WritePreset("Sketch", "Shaded lines.tws", Preset("lines and shadows"));
  WritePreset("Sketch", "notes.txt", "not a preset");
  EXPECT_EQ(RND2_PresetNames(kSketchPresetFolder), (std::vector<std::string>{"Blue.Print", "Plain", "Shaded lines"}));

  zolRenderWorld world;
  const struct {
    const char* preset;
    std::int16_t before, after;
    bool made;
  } cases[] = {
      {"Blue.Print", 0, 1, true},      // only the text from the last point on goes; case aside
      {"Plain", 0, 0, true},           // another style
      {"Plain", 1, 1, true},           // the switch is never cleared here
      {"Shaded lines", 0, 0, false},   // the whole name must match; the kit has no such style
      {"Blue", 0, 0, false},           // no such file
  };
  // One world serves all cases, so each sets its preset before asking. The switch goes in holding
  // the case's before value: "Plain" run with 0 and then with 1 shows that another style leaves it
  // alone instead of writing 0.
  for (const auto& c : cases) {
    world.SetSketchPreset(c.preset);
    LiShader shader = nullptr;
    std::int16_t lines = c.before;
    world.MakeSketchRenderProperties(&shader, &lines);
    EXPECT_EQ(lines, c.after) << c.preset << " " << c.before;
    // Only a style of a prototype the kit knows gets its shader.
    EXPECT_EQ(shader != nullptr, c.made) << c.preset;
    // The shader handed out belongs to the caller, so it is destroyed here. Cases that made none
    // still hold the null set above.
    if (shader) LiShaderDestroy(shader);
  }
}

// Render mode 14 draws the current sketch preset's style.
TEST_F(RenderStylePresets, TheSketchModeRendersThePresetsStyle) {
  // The line colour is given as black so that the pixel count below can tell the outline from the
  // white ground by exact values.
  WritePreset("Sketch", "Ink.tws", Preset("outline", "line colour=0,0,0\r\n"));
  zolRenderWorld world;
  world.Quiet = 1;
  world.SetViewCamera({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(world.AddSphere({0, 0, 0}, 2.0, nullptr, RenderSwitches{}), 1);
  world.SetSketchPreset("Ink");
  world.RenderModeCode = 14;
  RenderImage image(32, 24, 24);
  ASSERT_EQ(world.ExecuteRender(image.GetImage(), 24, 32, 1, 0, nullptr), 1);
  const char* prototype = nullptr;
  ASSERT_EQ(LiShaderEnquire(world.Style(), nullptr, &prototype, nullptr, nullptr), LI_OK);
  EXPECT_STREQ(prototype, "outline");
  int ink = 0, paper = 0;
  for (int y = 0; y < 24; ++y) {
    const std::uint8_t* row = LiImageGetRow(image.GetImage(), y);
    ASSERT_NE(row, nullptr);
    for (int x = 0; x < 32; ++x) {
      // Pixels are four bytes apart, and the first three decide. Black counts as ink and white as
      // paper; blended shades count as neither, so the two sums need not add up to 768.
      ink += row[4 * x] == 0 && row[4 * x + 1] == 0 && row[4 * x + 2] == 0;
      paper += row[4 * x] == 255 && row[4 * x + 1] == 255 && row[4 * x + 2] == 255;
    }
  }
  EXPECT_GT(ink, 10) << "the ball's outline";
  // More than 384 of the 768 pixels must stay white. A ball filled with black or a ground of
  // another colour would fail here even though it passes the ink check.
  EXPECT_GT(paper, 32 * 24 / 2);
}

// Both copies are alive at once, so differing handles prove two objects. Destroying the first and
// then reading the second shows that the copies share no state that dies with one of them.
TEST_F(RenderStylePresets, EachRenderGetsItsOwnCopyOfThePresetStyle) {
  WritePreset("Photorealistic", "Fine.tws", Preset("photorealistic", "oversampling level=4\r\n"));
  zolRenderWorld world;
  world.SetPhotorealisticPreset("Fine");
  LiShader first = nullptr, second = nullptr;
  world.MakePhotorealisticRenderProperties(&first);
  world.MakePhotorealisticRenderProperties(&second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(Oversampling(first), 4u);
  EXPECT_EQ(LiShaderDestroy(first), LI_OK);
  EXPECT_EQ(Oversampling(second), 4u) << "the second copy outlives the first";
  EXPECT_EQ(LiShaderDestroy(second), LI_OK);
}

TEST_F(RenderStylePresets, MissingEmptyAndDamagedPresetsLeaveTheCallersValues) {
  // The length 12 is passed because the text begins with a zero byte. Built from the pointer
  // alone, the string would end there and the file would be empty instead of damaged.
  WritePreset("Photorealistic", "Garbage.tws", std::string("\0\xff[[[=\r\n=]]\x01", 12));
  WritePreset("Photorealistic", "NoSettings.tws", "[Default]\r\nClass=RenderStyle\r\nType=photorealistic\r\n");
  WritePreset("Photorealistic", "WrongClass.tws", "[Settings]\r\nClass=Color\r\nType=plain\r\n");
  WritePreset("Photorealistic", "UnknownStyle.tws", Preset("no such style", "max ray bounces=banana\r\n"));
  // A folder bearing a preset's name: the path exists but can't be read as a file, which a mere
  // check for existence would miss.
  std::filesystem::create_directories(Library("Photorealistic") + "Folder.tws");
  zolRenderWorld world;
  // A value that is neither null nor a real shader. It is compared and never used as a shader, and
  // it tells "left alone" apart from "set to null".
  LiShader sentinel = reinterpret_cast<LiShader>(0x1);
  for (const char* name : {"Garbage", "NoSettings", "WrongClass", "UnknownStyle", "Folder", "Gone"}) {
    world.SetPhotorealisticPreset(name);
    LiShader shader = sentinel;
    world.MakePhotorealisticRenderProperties(&shader);
    EXPECT_EQ(shader, sentinel) << name;
  }
  // The capture starts after the loop, so the message looked for belongs to the empty name and not
  // to one of the damaged files.
  const zoltest::LogCapture log;
  world.SetPhotorealisticPreset("");
  LiShader shader = sentinel;
  world.MakePhotorealisticRenderProperties(&shader);
  EXPECT_EQ(shader, sentinel);
  bool told = false;
  for (const std::string& line : log.Lines()) told = told || line.find("_CurrentRenderPreset is empty") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(RenderStylePresets, APresetIsChosenOnlyWhileItsFileIsThere) {
  WritePreset("Sketch", "Alpha.tws", Preset("pencil"));
  WritePreset("Sketch", "Beta.tws", Preset("pencil"));
  zolRenderWorld world;
  // Beta is chosen first so that the refusals below have something to preserve: after asking for
  // the deleted Alpha and for an empty name, the world must still hold Beta.
  ASSERT_TRUE(RND2_ChooseSketchPreset(world, "Beta"));
  EXPECT_EQ(world.SketchPreset(), "Beta");
  std::filesystem::remove(Library("Sketch") + "Alpha.tws");
  EXPECT_EQ(RND2_PresetNames(kSketchPresetFolder), std::vector<std::string>{"Beta"}) << "the folder is read afresh";
  EXPECT_FALSE(RND2_ChooseSketchPreset(world, "Alpha"));
  EXPECT_FALSE(RND2_ChooseSketchPreset(world, ""));
  EXPECT_EQ(world.SketchPreset(), "Beta");
  // Writing the file again makes the name valid at once, so an earlier refusal must not be
  // remembered.
  WritePreset("Sketch", "Alpha.tws", Preset("pencil"));
  EXPECT_TRUE(RND2_ChooseSketchPreset(world, "Alpha"));
}

TEST_F(RenderStylePresets, EveryShippedPresetReadsBack) {
  const zolRenderWorld world;  // the kit runs
  const std::filesystem::path data = std::filesystem::path(ZOL_DATA_SOURCE_DIR) / "RurarIvadev";
  int photorealistic = 0, sketch = 0;
  for (const char* kind : {"Photorealistic", "Sketch"})
    for (const auto& entry : std::filesystem::directory_iterator(data / kind)) {
      if (entry.path().extension() != ".tws") continue;
      IniFile ini(entry.path().string(), false);
      char type[64] = {};
      // The default is empty, so a preset without a Type fails the next check instead of passing
      // with some fallback.
      ini.GetString("Settings", "Type", "", type, sizeof type);
      EXPECT_STRNE(type, "") << entry.path();
      if (std::string(kind) == "Sketch") {
        ++sketch;
        continue;
      }
      ++photorealistic;
      // The constructor makes the shader from the section's Type, and LoadShaderArgsIni then fills
      // in its arguments. The null check between them stops the test before arguments are read
      // into a shader that isn't there.
      zolShaderInfo style(ini, "Settings");
      ASSERT_NE(style.GetShader(), nullptr) << entry.path();
      EXPECT_EQ(style.LoadShaderArgsIni(ini, "Settings"), 1) << entry.path();
      // "simple shaded" is left out because it has no such argument, and Oversampling() would
      // return its starting 0.
      if (std::string(type) != "simple shaded") {
        EXPECT_GE(Oversampling(style.GetShader()), 1u) << entry.path() << ": the style has no oversampling";
      }
    }
  // The lower bounds keep the test from passing on empty folders, where the loop would check
  // nothing.
  EXPECT_GE(photorealistic, 6);
  EXPECT_GE(sketch, 2);
}

}  // namespace

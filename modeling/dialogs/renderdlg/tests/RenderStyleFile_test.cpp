// Render style files: a style opened, stored and reset through its
// ".tws" file, and the path of a style's file with the user copy made
// from the installed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/IniFile.h"
#include "dialogs/renderdlg/RenderStyleFile.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolShader.h"
#include "testing/log_capture.h"

namespace {

// The tests write small ini texts into the user's Sketch folder, open them as styles and then look
// at both the style in memory and the file on disk. A style comes from OpenRenderStyle over an
// IniFile, is changed through its argument setters and goes back through the same IniFile with
// StoreRenderStyle or ResetRenderStyle. Where the raw text is read afterwards, an inner scope ends
// the IniFile and the style first. Nested shaders are reached by dotted argument names that follow
// the dotted section names of the text.
constexpr const char* kFillStyle =
    "[Settings]\r\nClass=RenderStyle\r\nType=lines and colour fill\r\nSysDefined=FALSE\r\n"
    "line thickness=2.5\r\nstroke offset=-40\r\nline style=2\r\nretired argument=7\r\nfill shader=Fill\r\n"
    "[Fill]\r\nClass=Color\r\nType=decal\r\n"
    "[Fill.decal colour]\r\nClass=Color\r\nType=wrapped image\r\nfile name=brick.bmp\r\n"
    "[Default]\r\nClass=RenderStyle\r\nType=lines and colour fill\r\nline thickness=4\r\n";

class RenderStyleFileTest : public RenderLibraryFixture {
 protected:
  // The file name is the same for each call, so a later text in one test takes the place of the
  // earlier one.
  std::string StyleFile(const std::string& text) {
    const std::string path = UserLibrary("Sketch") + "Style.tws";
    std::filesystem::create_directories(UserLibrary("Sketch"));
    Write(path, text);
    return path;
  }
  // The start value of -1 is one that no test here expects, so a read that leaves the variable
  // alone fails its comparison.
  static double Real(const zolShaderInfo& s, const char* name) {
    double v = -1;
    s.GetDouble(name, v);
    return v;
  }
  static std::int32_t Whole(const zolShaderInfo& s, const char* name) {
    std::int32_t v = -1;
    s.GetInt32(name, v);
    return v;
  }
};

TEST_F(RenderStyleFileTest, AStoredStyleReadsBackWithItsNestedShadersAndBareTextureName) {
  const std::string path = StyleFile(kFillStyle);
  {
    IniFile ini(path);
    auto style = OpenRenderStyle(ini);
    ASSERT_TRUE(style && style->GetShader());
    EXPECT_EQ(style->IsSysDefined(), 0);
    EXPECT_DOUBLE_EQ(Real(*style, "line thickness"), 2.5);
    EXPECT_EQ(Whole(*style, "stroke offset"), -40);
    char texture[512] = {};
    ASSERT_TRUE(style->GetString("fill shader.decal colour.file name", texture, sizeof texture));
    // Only the end of the path matters here, as the style may hold the texture with a folder in
    // front of the name.
    EXPECT_NE(std::string(texture).find("brick.bmp"), std::string::npos);
    // A texture held with its folder is stored by its bare name.
    ASSERT_TRUE(style->SetString("fill shader.decal colour.file name", "/elsewhere/pictures/stone.bmp"));
    style->SetValue("line thickness", 3.0);
    // The 3.0 set above goes into "Settings" alone; the last check of this test still finds 4 in
    // "Default".
    ASSERT_TRUE(StoreRenderStyle(ini, *style, false));
  }
  const std::string text = zoltest::ReadFile(path);
  EXPECT_NE(text.find("file name=stone.bmp"), std::string::npos) << text;
  EXPECT_EQ(text.find("elsewhere"), std::string::npos);
  // The opened text had "retired argument=7" in "Settings", so the key could survive only if the
  // store merged into the old section.
  EXPECT_EQ(text.find("retired argument"), std::string::npos) << "a section is written afresh";
  IniFile ini(path);
  auto back = OpenRenderStyle(ini);
  ASSERT_TRUE(back && back->GetShader());
  EXPECT_DOUBLE_EQ(Real(*back, "line thickness"), 3.0);
  EXPECT_EQ(Whole(*back, "stroke offset"), -40);
  std::uint32_t lineStyle = 0;
  EXPECT_TRUE(back->GetEnum("line style", lineStyle));
  EXPECT_EQ(lineStyle, 2u);
  char texture[512] = {};
  ASSERT_TRUE(back->GetString("fill shader.decal colour.file name", texture, sizeof texture));
  EXPECT_NE(std::string(texture).find("stone.bmp"), std::string::npos);
  EXPECT_DOUBLE_EQ(ini.GetDFLOAT("Default", "line thickness", 0.0), 4.0) << "a store leaves the defaults";
}

TEST_F(RenderStyleFileTest, ResetGoesBackToTheDefaultsOrWritesThePrototypesIntoBothSections) {
  {
    IniFile ini(StyleFile(kFillStyle));
    auto style = OpenRenderStyle(ini);
    // "Default" is present in this text, so its 4 replaces the 2.5 in the style and in "Settings"
    // alike.
    ASSERT_TRUE(ResetRenderStyle(ini, style));
    EXPECT_DOUBLE_EQ(Real(*style, "line thickness"), 4.0);
    EXPECT_DOUBLE_EQ(ini.GetDFLOAT("Settings", "line thickness", 0.0), 4.0);
  }
  // This text has no "Default" section, so there is nothing to go back to but the pencil
  // prototype: 6 becomes 0.75.
  const std::string path = StyleFile(
      "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=6\r\n");
  IniFile ini(path);
  auto style = OpenRenderStyle(ini);
  // Kept for its address only. The reset puts another object into the pointer, so nothing may be
  // read through this one afterwards.
  const zolShaderInfo* before = style.get();
  ASSERT_TRUE(ResetRenderStyle(ini, style));
  EXPECT_NE(style.get(), before) << "a new style of the prototype takes the old one's place";
  EXPECT_DOUBLE_EQ(Real(*style, "line thickness"), 0.75);
  EXPECT_EQ(style->IsSysDefined(), 0);
  for (const char* section : {"Default", "Settings"}) {
    EXPECT_NEAR(ini.GetDFLOAT(section, "line thickness", 0.0), 0.75, 1e-6) << section;
    // The fallback is true, so a section in which the key is missing fails here just as one that
    // says TRUE.
    EXPECT_FALSE(ini.GetBool(section, "SysDefined", true)) << section;
  }
}

TEST_F(RenderStyleFileTest, AFileWithoutClassOrTypeGivesAStyleThatReadsAndWritesNothing) {
  // One text lacks the class, one lacks the type and one is empty. Each still gives a style
  // object, but one without a shader, so callers have to test GetShader and not just the pointer.
  for (const char* text : {"[Settings]\r\nType=pencil\r\nline thickness=6\r\n",
                           "[Settings]\r\nClass=RenderStyle\r\nline thickness=6\r\n", ""}) {
    const std::string path = StyleFile(text);
    {
      IniFile ini(path);
      auto style = OpenRenderStyle(ini);
      ASSERT_TRUE(style);
      EXPECT_FALSE(style->GetShader());
      EXPECT_EQ(style->IsSysDefined(), 1) << "no switch reads as an installed style";
      EXPECT_FALSE(StoreRenderStyle(ini, *style, true));
      EXPECT_FALSE(ResetRenderStyle(ini, style));
    }
      // None of the three texts contains the word "Default", so finding it would mean that the
      // refused store or reset had written something after all.
      EXPECT_EQ(zoltest::ReadFile(path).find("Default"), std::string::npos) << text;
  }
}

TEST_F(RenderStyleFileTest, TheStyleFilePathCopiesTheInstalledFileOnlyForTheCurrentName) {
  std::filesystem::create_directories(Library("Sketch"));
  std::filesystem::create_directories(UserLibrary("Sketch"));
  Write(Library("Sketch") + "Pencil.tws", "[Settings]\r\nType=pencil\r\n");
  Write(Library("Sketch") + "Blocked.tws", "[Settings]\r\nType=pencil\r\n");
  Write(UserLibrary("Sketch") + "Mine.tws", "[Settings]\r\nType=outline\r\n");
  // A folder where the copy should go makes the copy fail.
  std::filesystem::create_directories(UserLibrary("Sketch") + "Blocked.tws");
  // The order of the rows counts: "Pencil" without copying has to run before "Pencil" with
  // copying, because the first expects no file in the user folder and the second leaves one there.
  const struct {
    const char* name;
    bool copy;
    std::string want;  // relative to the user folder; empty: refused
    bool copied, failed;
  } cases[] = {
      {"Pencil", false, "Pencil.tws", false, false},  // a name given: never copied
      {"Pencil", true, "Pencil.tws", true, false},    // missing: copied from the installed one
      {"Mine", true, "Mine.tws", false, false},       // present: left as it is
      {"Gone", true, "Gone.tws", false, true},        // nothing to copy from
      {"Blocked", true, "Blocked.tws", false, true},  // the copy fails
      {"../Pencil", false, "", false, false},
      {"sub/Pencil", true, "", false, false},
      {"sub\\Pencil", false, "", false, false},
      {"..", true, "", false, false},
      {"", true, "", false, false},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row keeps the failure message of one case from counting for the
    // next.
    zoltest::LogCapture log;
    const std::string got = RenderStyleIniFileName(kSketchPresetFolder, c.name, c.copy);
    // The path is returned even when the copy fails, as for "Gone", so a path that is not empty
    // does not mean that the file exists. Only a name with a folder part, ".." or no name at all
    // gives an empty result.
    EXPECT_EQ(got, c.want.empty() ? "" : UserLibrary("Sketch") + c.want) << c.name << " " << c.copy;
    if (c.copied) {
      EXPECT_EQ(zoltest::ReadFile(got), "[Settings]\r\nType=pencil\r\n") << c.name;
      const auto perms = std::filesystem::status(got).permissions();
      EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none) << "made writable";
    }
    if (!c.copy && !c.want.empty()) {
      EXPECT_FALSE(std::filesystem::exists(got)) << "an explicit name never copies";
    }
    EXPECT_EQ(log.Contains("SYS_FileCopy failed"), c.failed) << c.name << " " << c.copy;
  }
}

}  // namespace

// Environment maps kept in the library: the entry file of a fixed cube read
// back section by section, names made into plain file names, what a file of
// the same name already holds, and pictures too large to render taken out
// of the settings by their header sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "rurarivadev/EnvMapImageSizes.h"
#include "rurarivadev/EnvMapLibraryEntry.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderSpecKinds.h"

namespace {

class EnvMapEntryTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    Write(UserLibrary("EnvMaps") + ".folder", "");
    Write(Library("EnvMaps") + ".folder", "");
  }
  static std::vector<std::string> Sections(const std::string& path) {
    IniFileCache::Forget(path);
    const IniFile ini(path, false);
    std::vector<std::string> names;
    ini.GetSectionNames(names);
    return names;
  }
};

TEST_F(EnvMapEntryTest, AFixedCubeIsWrittenSortedAndReadsBackWhole) {
  RenderParams settings;
  settings.type = kEnvMapFixedCube;
  const char* faces[] = {"right.bmp", "left.bmp", "back.bmp", "front.bmp", "top.bmp", "bottom.bmp"};
  for (int k = 0; k < kEnvMapImages; ++k) settings.image[k] = faces[k];
  settings.centre = Pt3D{1, 2, 3};
  settings.size = 4;
  settings.fit_to_model = 0;
  const std::string name = EnvMapEntryFileName(EnvMapDefaultCategory(settings.type), "A");
  EXPECT_EQ(name, "Fixed Cude - A.twy");
  const std::string path = EnvMapEntryPath(name);
  ASSERT_EQ(path, UserLibrary("EnvMaps") + name);
  Write(path, "[Stale]\r\nkey=1\r\n");

  const auto spec = WriteEnvMapLibraryEntry(settings, "Fixed Cude", "A", path);
  ASSERT_NE(spec, nullptr);
  EXPECT_TRUE(spec->IsValid());
  EXPECT_STREQ(spec->GetCategory(), "Fixed Cude");
  EXPECT_STREQ(spec->NameText(), "A");
  EXPECT_FALSE(spec->IsSysDefined());

  const std::vector<std::string> sections = Sections(path);
  ASSERT_GE(sections.size(), 4u);
  EXPECT_EQ(sections[0], "EnvironmentMap");
  EXPECT_EQ(sections[1], "Info");
  EXPECT_EQ(sections[2], "Preview");
  EXPECT_EQ(sections[3], "PreviewBackground");
  for (std::size_t i = 1; i < sections.size(); ++i)
    EXPECT_LT(AsciiCompareNoCase(sections[i - 1], sections[i]), 0) << sections[i];

  const IniFile ini(path, false);
  EXPECT_FALSE(ini.HasSection("Stale")) << "the file is emptied first";
  EXPECT_EQ(ini.GetString("Info", "Category"), "Fixed Cude");
  EXPECT_EQ(ini.GetString("Info", "Name"), "A");
  EXPECT_EQ(ini.GetString("Info", "SysDefined", "none"), "none");
  EXPECT_EQ(ini.GetString("Preview", "Shape"), "Sphere");
  EXPECT_EQ(ini.GetString("Preview", "GeomTWMFile"), "Environment.twm");
  EXPECT_EQ(ini.GetString("Preview", "RenderRaytrace"), "TRUE") << "the mirror shows the map";
  EXPECT_EQ(ini.GetString("Preview", "ImgAllowed", "none"), "none");
  EXPECT_EQ(ini.GetString("Preview", "CameraFOV", "none"), "none") << "the sphere keeps the built-in view size";
  EXPECT_EQ(ini.GetString("PreviewBackground", "Type"), "graduated");
  EXPECT_EQ(ini.GetString("PreviewBackground", "top colour"), "128/1.5,128/1.5,0/1.5");
  EXPECT_EQ(ini.GetString("PreviewBackground", "bottom colour"), "128,128,0");
  EXPECT_EQ(ini.GetString("EnvironmentMap", "type"), "fixedcube");

  RenderParams back;
  IniFile reading(path, false);
  ASSERT_EQ(EnvMapSettingsText(&back, reading), 1);
  EXPECT_EQ(back.type, kEnvMapFixedCube);
  for (int k = 0; k < kEnvMapImages; ++k) EXPECT_EQ(back.image[k], faces[k]);
  EXPECT_EQ(back.centre.x, 1.0) << "the centre is kept in inches";
  EXPECT_EQ(back.centre.y, 2.0);
  EXPECT_EQ(back.centre.z, 3.0);
  EXPECT_EQ(back.size, 4.0);

  const zolEnvMapSpec reread(path.c_str());
  EXPECT_TRUE(reread.IsValid());
  EXPECT_STREQ(reread.GetCategory(), "Fixed Cude");
}

TEST_F(EnvMapEntryTest, NamesBecomePlainFileNames) {
  const struct {
    const char* category;
    const char* name;
    const char* file;
  } cases[] = {
      {"Cube", "Sky", "Cube - Sky.twy"},
      {"Cube", "a/b\\c", "Cube - a_b_c.twy"},
      {"Cube", "../../x", "Cube - ______x.twy"},
      {"Cube", ".hidden", "Cube - _hidden.twy"},
      {"Cube", "c:drive", "Cube - c_drive.twy"},
      {"Cube", "tab\there\nline", "Cube - tab_here_line.twy"},
      {"Sphere", "Caf\xC3\xA9", "Sphere - Caf\xC3\xA9.twy"},
  };
  for (const auto& c : cases) EXPECT_EQ(EnvMapEntryFileName(c.category, c.name), c.file) << c.name;
  const char* categories[] = {"Cube", "Fixed Cude", "Cross", "Fixed Cross", "Sphere", "Angular", "Panorama"};
  for (std::int16_t type = 0; type < 7; ++type) EXPECT_STREQ(EnvMapDefaultCategory(type), categories[type]);
  EXPECT_EQ(EnvMapDefaultCategory(7), nullptr);
  EXPECT_EQ(EnvMapDefaultCategory(-1), nullptr);
}

TEST_F(EnvMapEntryTest, AFileOfTheSameNameIsFoundInEveryLibraryFolder) {
  EXPECT_EQ(FindEnvMapEntryOnDisk("Cube - Sky.twy"), EnvMapEntryOnDisk::kNone);
  Write(UserLibrary("EnvMaps") + "Cube - Sky.twy", rendertest::SpecText("Info", "Cube", "Sky"));
  Write(Library("EnvMaps") + "Sphere - Studio.twy",
        rendertest::SpecText("Info", "Sphere", "Studio", "SysDefined=TRUE\r\n"));
  Write(UserLibrary("EnvMaps") + "Cross - Junk.twy", "not an entry");
  FILE_ForgetFolderLists();
  EXPECT_EQ(FindEnvMapEntryOnDisk("Cube - Sky.twy"), EnvMapEntryOnDisk::kUserEntry);
  EXPECT_EQ(FindEnvMapEntryOnDisk("cube - sky.twy"), EnvMapEntryOnDisk::kUserEntry) << "letter case aside";
  EXPECT_EQ(FindEnvMapEntryOnDisk("Sphere - Studio.twy"), EnvMapEntryOnDisk::kSystemEntry);
  EXPECT_EQ(FindEnvMapEntryOnDisk("Cross - Junk.twy"), EnvMapEntryOnDisk::kUserEntry);
}

TEST_F(EnvMapEntryTest, PicturesTooLargeAreTakenOutEachNamedOnce) {
  const std::string textures = Library("Textures");
  Write(textures + "small.bmp", rendertest::Bmp(8, 8, 1, 2, 3));
  Write(textures + "wide.bmp", rendertest::Bmp(4097, 1, 1, 2, 3));
  // A header that claims far more than the file holds.
  std::string huge = rendertest::Bmp(1, 1, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    huge[static_cast<std::size_t>(18 + i)] = static_cast<char>((100000 >> (8 * i)) & 0xFF);
    huge[static_cast<std::size_t>(22 + i)] = static_cast<char>((100000 >> (8 * i)) & 0xFF);
  }
  Write(textures + "claims.bmp", huge);
  Write(textures + "broken.bmp", "BM not a picture");
  FILE_ForgetFolderLists();

  RenderParams record;
  record.type = kEnvMapSphere;  // pictures 2 to 6 are checked all the same
  const std::string names[] = {"wide.bmp", "small.bmp", "WIDE.BMP", "claims.bmp", "broken.bmp", "missing.bmp"};
  for (int k = 0; k < kEnvMapImages; ++k) record.image[k] = names[k];
  const std::vector<std::string> dropped = DropOversizedEnvMapImages(record);
  EXPECT_EQ(dropped, (std::vector<std::string>{"wide.bmp", "WIDE.BMP", "claims.bmp"}));
  EXPECT_EQ(record.image[0], "");
  EXPECT_EQ(record.image[1], "small.bmp");
  EXPECT_EQ(record.image[2], "");
  EXPECT_EQ(record.image[3], "");
  EXPECT_EQ(record.image[4], "broken.bmp") << "a file that gives no size stays";
  EXPECT_EQ(record.image[5], "missing.bmp");

  RenderParams twice;
  twice.image[0] = twice.image[3] = "wide.bmp";
  EXPECT_EQ(DropOversizedEnvMapImages(twice), std::vector<std::string>{"wide.bmp"});
  EXPECT_EQ(twice.image[0], "");
  EXPECT_EQ(twice.image[3], "");
}

}  // namespace

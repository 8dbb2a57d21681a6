// The environment-map settings: the picture each choice shows (the shipped
// zebra files among them), the fall-back that keeps the stored choice, the
// dialog settings section, the model record and copies.
#include "drafting/EnvMapSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "drafting/PictClass.h"
#include "test_paths.h"
#include "testing/test_env.h"

// Fixture with an installed tree that starts without the environment-map pictures; a test calls
// InstallZebras when it wants them there, and some do so halfway through.
class EnvMapSettingsTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    // Folder lists could otherwise outlive a test or hide files copied in later, so caching is off
    // and old lists are dropped before and after each test.
    FILE_SetFolderCaching(false);
    FILE_ForgetFolderLists();
  }
  void TearDown() override {
    FILE_ForgetFolderLists();
    FolderFixture::TearDown();
  }
  std::string Folder() const { return Installed() + "RurarIvadev/Textures/EnvMap/"; }
  // The shipped zebra files in the installed tree.
  void InstallZebras() const {
    std::filesystem::create_directories(Folder());
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/Textures/EnvMap"))
      std::filesystem::copy_file(entry.path(), Folder() + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    // Lists taken before the copy lack the new files; they are dropped so that the next lookup
    // sees them.
    FILE_ForgetFolderLists();
  }
  // A file of its own for each text: handles on one file share its reading.
  std::string IniPath(const std::string& text) {
    const std::string path = root_ + "glDialogs" + std::to_string(files_++) + ".ini";
    EXPECT_TRUE(zoltest::WriteFile(path, text));
    return path;
  }
  int files_ = 0;
};

TEST_F(EnvMapSettingsTest, EachChoiceShowsItsPictureAndAFallBackKeepsTheStoredChoice) {
  InstallZebras();
  // Shader types are 0 for an image file, 1 for a plain colour and 2 for stripes; orientation 0 is
  // vertical and 1 horizontal, and levels run from 0 to 4. Whatever does not fit falls back to
  // ZebraMediumV.bmp, even when horizontal stripes were chosen, as with level -1 and orientation
  // 1.
  struct {
    const char* what;
    int shader, orientation, level;
    const char* fileName;
    const char* shown;  // the file shown, "" for the plain colour
  } cases[] = {
      {"thickest horizontal stripes", 2, 1, 4, "", "ZebraThickestH.bmp"},
      {"thinnest vertical stripes", 2, 0, 0, "", "ZebraThinestV.bmp"},
      {"medium horizontal stripes", 2, 1, 2, "", "ZebraMediumH.bmp"},
      {"a level above the thickest", 2, 0, 7, "", "ZebraMediumV.bmp"},
      {"a negative level", 2, 1, -1, "", "ZebraMediumV.bmp"},
      {"an orientation of neither kind", 2, 2, 1, "", "ZebraMediumV.bmp"},
      {"an image file of the folder", 0, 1, 2, "zebrathinh.BMP", "zebrathinh.BMP"},
      {"an image file without a name", 0, 1, 2, "", "ZebraMediumV.bmp"},
      {"an image file that is not there", 0, 1, 2, "missing.bmp", "ZebraMediumV.bmp"},
      {"a plain colour", 1, 1, 2, "", ""},
      {"a shader of no kind", 9, 1, 2, "x.bmp", "ZebraMediumV.bmp"},
  };
  for (const auto& c : cases) {
    EnvMapSettings settings(EnvMapSettings::kNoPicture);
    settings.ShaderType = c.shader;
    settings.StripesOrientation = c.orientation;
    settings.ThicknessLevel = c.level;
    settings.FileNameStr = c.fileName;
    settings.Red = 10, settings.Green = 20, settings.Blue = 30;
    settings.LoadTexture();
    ASSERT_NE(settings.GetPicture(), nullptr) << c.what;
    EXPECT_EQ(settings.GetPictureFile(), c.shown) << c.what;
    // The fall-back changes just the picture. Were it written back to the fields, a later save
    // would replace the stored choice.
    EXPECT_EQ(settings.ShaderType, c.shader) << c.what << ": the stored choice stays";
    EXPECT_EQ(settings.StripesOrientation, c.orientation) << c.what;
    EXPECT_EQ(settings.ThicknessLevel, c.level) << c.what;
    EXPECT_EQ(settings.FileNameStr, c.fileName) << c.what;
    // The colour picture holds one byte per channel in the order red, green, blue.
    if (c.shader == 1) {
      const std::uint8_t* p = settings.GetPicture()->PixelAt(0, 0);
      EXPECT_EQ(p[0], 10);
      EXPECT_EQ(p[1], 20);
      EXPECT_EQ(p[2], 30);
    }
  }
}

TEST_F(EnvMapSettingsTest, TheShippedZebrasAreStripesOfFiveWidths) {
  InstallZebras();
  const int widths[5] = {2, 4, 8, 16, 32};
  for (int level = 0; level < 5; ++level)
    for (int orientation = 0; orientation < 2; ++orientation) {
      const char* name = EnvMapSettings::ZebraFileName(orientation, level);
      ASSERT_NE(name, nullptr);
      PictClass picture((Folder() + name).c_str(), 0);
      ASSERT_FALSE(picture.Failed()) << name;
      const int w = widths[level];
      // Swaps the coordinates by orientation, so that the first argument steps from stripe to
      // stripe and the second runs down a stripe, for both directions.
      auto at = [&](int along, int across) {
        return orientation == 0 ? picture.PixelAt(along, across)[0] : picture.PixelAt(across, along)[0];
      };
      // For level 2, w is 8: pixels 0 and 7 lie in one stripe, 8 in the next with another shade,
      // and 16 is back at the first shade.
      EXPECT_EQ(at(0, 5), at(w - 1, 5)) << name;
      EXPECT_NE(at(0, 5), at(w, 5)) << name;
      EXPECT_EQ(at(0, 5), at(2 * w, 5)) << name;
      EXPECT_EQ(at(3, 0), at(3, 100)) << name << ": the stripes run straight";
    }
  // Values out of range give null here, not the name of the medium stripes that LoadTexture falls
  // back to.
  EXPECT_EQ(EnvMapSettings::ZebraFileName(2, 0), nullptr);
  EXPECT_EQ(EnvMapSettings::ZebraFileName(0, 5), nullptr);
}

TEST_F(EnvMapSettingsTest, WithoutTheFolderNothingIsTextured) {
  EnvMapSettings fresh;
  EXPECT_EQ(fresh.GetPicture(), nullptr);
  // Neither the chosen stripes nor the medium fall-back can be found in the tree yet, so the
  // picture stays null.
  fresh.ShaderType = 2;
  fresh.LoadTexture();
  EXPECT_EQ(fresh.GetPicture(), nullptr);
  InstallZebras();
  EnvMapSettings shown;
  EXPECT_EQ(shown.ShaderType, 0) << "made with the medium vertical stripes while the type says file";
  EXPECT_EQ(shown.FileValue, 2);
  EXPECT_EQ(shown.GetPictureFile(), "ZebraMediumV.bmp");
}

TEST_F(EnvMapSettingsTest, TheDialogSettingsSectionWithItsDefaultsAndRefusedNames) {
  InstallZebras();
  // Missing keys give shader type 2, level 2, orientation 1 and file value 2, but a missing or
  // refused name leaves the one already held. With shader type 0 that name, kept, is not in the
  // folder, which explains the ZebraMediumV.bmp of the last two rows.
  struct {
    const char* what;
    std::string text;
    int shader, level, orientation, fileValue;
    std::string fileName;
    const char* shown;
  } cases[] = {
      {"an empty file", "", 2, 2, 1, 2, "kept", "ZebraMediumH.bmp"},
      {"every key", "[Environment Map Settings]\nShader Type=0\nthickness level=1\nstripes orientation=0\nfileName=5\n"
       "fileNameStr=ZebraThickV.bmp\nUseObjectColor=FALSE\nred=300\n", 0, 1, 0, 5, "ZebraThickV.bmp",
       "ZebraThickV.bmp"},
      {"a long name keeps 63 characters", "[Environment Map Settings]\nfileNameStr=" + std::string(80, 'a') + "\n", 2,
       2, 1, 2, std::string(63, 'a'), "ZebraMediumH.bmp"},
      {"a name with a folder", "[Environment Map Settings]\nShader Type=0\nfileNameStr=../../secret.bmp\n", 0, 2, 1, 2,
       "kept", "ZebraMediumV.bmp"},
      {"a name with a separator", "[Environment Map Settings]\nShader Type=0\nfileNameStr=sub\\ZebraThinH.bmp\n", 0, 2,
       1, 2, "kept", "ZebraMediumV.bmp"},
  };
  for (const auto& c : cases) {
    EnvMapSettings settings(EnvMapSettings::kNoPicture);
    settings.FileNameStr = "kept";
    {
      // The ini object is gone before the picture is asked for, so showing the picture must not
      // depend on it.
      const IniFile ini(IniPath(c.text), false);
      settings.ReadIni(ini);
    }
    EXPECT_EQ(settings.ShaderType, c.shader) << c.what;
    EXPECT_EQ(settings.ThicknessLevel, c.level) << c.what;
    EXPECT_EQ(settings.StripesOrientation, c.orientation) << c.what;
    EXPECT_EQ(settings.FileValue, c.fileValue) << c.what;
    EXPECT_EQ(settings.FileNameStr, c.fileName) << c.what;
    EXPECT_EQ(settings.GetPictureFile(), c.shown) << c.what;
  }
  EnvMapSettings written(EnvMapSettings::kNoPicture);
  written.ShaderType = 1, written.AttributeNum = 3, written.Red = 200, written.Green = 100, written.Blue = 7;
  written.ColorValue = 4, written.FileNameStr = "ZebraThinH.bmp", written.UseObjectColor = 0;
  const std::string path = IniPath("");
  {
    // The block ends the writer's life before the same path is opened again for reading.
    IniFile ini(path);
    written.WriteIni(ini);
  }
  EnvMapSettings back(EnvMapSettings::kNoPicture);
  {
    const IniFile ini(path, false);
    back.ReadIni(ini);
  }
  EXPECT_EQ(back.ShaderType, 1);
  EXPECT_EQ(back.AttributeNum, 3);
  EXPECT_EQ(back.Red, 200);
  EXPECT_EQ(back.Green, 100);
  EXPECT_EQ(back.Blue, 7);
  EXPECT_EQ(back.ColorValue, 4);
  EXPECT_EQ(back.FileNameStr, "ZebraThinH.bmp");
  EXPECT_EQ(back.UseObjectColor, 0);
  EXPECT_NE(back.GetPicture(), nullptr);
}

TEST_F(EnvMapSettingsTest, TheModelRecordReadsBackInBothForms) {
  InstallZebras();
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    EnvMapSettings written(EnvMapSettings::kNoPicture);
    written.ShaderType = 2, written.AttributeNum = 5, written.ThicknessLevel = 3, written.StripesOrientation = 0;
    written.Red = 250, written.Green = 1, written.Blue = 128, written.ColorValue = 6, written.FileValue = 1;
    written.FileNameStr = "ZebraThickV.bmp", written.UseObjectColor = 0;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    written.Save(stream, mode);
    // Save leaves the position at the end of the record; without the rewind Load would find
    // nothing to read.
    std::rewind(stream);
    EnvMapSettings back(EnvMapSettings::kNoPicture);
    EXPECT_EQ(back.Load(stream, mode), 1);
    std::fclose(stream);
    EXPECT_EQ(back.ShaderType, 2) << mode;
    EXPECT_EQ(back.AttributeNum, 5) << mode;
    EXPECT_EQ(back.ThicknessLevel, 3) << mode;
    EXPECT_EQ(back.StripesOrientation, 0) << mode;
    EXPECT_EQ(back.Red, 250) << mode;
    EXPECT_EQ(back.Green, 1) << mode;
    EXPECT_EQ(back.Blue, 128) << mode;
    EXPECT_EQ(back.ColorValue, 6) << mode;
    EXPECT_EQ(back.FileValue, 1) << mode;
    EXPECT_EQ(back.FileNameStr, "ZebraThickV.bmp") << mode;
    EXPECT_EQ(back.UseObjectColor, 0) << mode;
    EXPECT_EQ(back.GetPictureFile(), "ZebraThickV.bmp") << mode;
  }
  EnvMapSettings none(EnvMapSettings::kNoPicture);
  EXPECT_EQ(none.Load(nullptr, kModelStreamBinary), 0);
  std::FILE* stream = std::tmpfile();
  // A mode of 0 is answered with 0, as a null stream is; a successful load answers 1.
  EXPECT_EQ(none.Load(stream, 0), 0);
  std::fclose(stream);
}

TEST_F(EnvMapSettingsTest, CopiesOwnTheirPictureAndDropAFailedOne) {
  InstallZebras();
  EnvMapSettings original(EnvMapSettings::kNoPicture);
  // Only the level is set: the horizontal file name expected below comes from the kNoPicture
  // constructor, which starts with horizontal stripes.
  original.ThicknessLevel = 4;
  original.LoadTexture();
  ASSERT_NE(original.GetPicture(), nullptr);
  EnvMapSettings copy(original);
  ASSERT_NE(copy.GetPicture(), nullptr);
  // Different pointers show separate pictures, so either object can go without leaving the other
  // with a dangling one.
  EXPECT_NE(copy.GetPicture(), original.GetPicture());
  EXPECT_EQ(copy.GetPictureFile(), "ZebraThickestH.bmp");
  EXPECT_EQ(copy.ThicknessLevel, 4);
  EnvMapSettings assigned(EnvMapSettings::kNoPicture);
  assigned = original;
  EXPECT_NE(assigned.GetPicture(), nullptr);
  EXPECT_NE(assigned.GetPicture(), original.GetPicture());
  assigned = assigned;
  EXPECT_NE(assigned.GetPicture(), nullptr) << "assignment to itself keeps the picture";

  // Put directly into the member; the file does not exist, so the picture reports failure. Copy
  // construction and assignment both turn it into null, and assignment also lets go of the good
  // picture that assigned held before.
  original.Picture = std::make_unique<PictClass>((Folder() + "none.bmp").c_str(), 0);
  ASSERT_TRUE(original.Picture->Failed());
  EXPECT_EQ(EnvMapSettings(original).GetPicture(), nullptr);
  assigned = original;
  EXPECT_EQ(assigned.GetPicture(), nullptr);
}


// The stored choice is read at start-up, its picture only when first asked
// for: a file put in place in between is the one shown, copies made in
// between read their own, and a picture set in between is kept.
TEST_F(EnvMapSettingsTest, ThePictureOfTheStoredChoiceIsReadWhenFirstAskedFor) {
  const std::string ini = IniPath("[Environment Map Settings]\nShader Type=2\nstripes orientation=1\nthickness level=1\n");
  EnvMapSettings settings(EnvMapSettings::kNoPicture);
  {
    const IniFile file(ini, false);
    settings.ReadIni(file);
  }
  // Looks at the member itself, because GetPicture would start the very read that must not have
  // happened yet.
  EXPECT_EQ(settings.Picture, nullptr) << "nothing read yet";
  // The copies are made while the read is still due, so they have to carry that state along with
  // the choice; a plain null picture would leave copy with nothing to show.
  const EnvMapSettings copy(settings);
  EnvMapSettings replaced(settings);
  // Setting a picture cancels the due read for this object; otherwise the first GetPicture would
  // replace the colour with ZebraThinH.bmp.
  replaced.SetPicture(std::make_unique<PictClass>(std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}), "");
  // The files arrive after the settings and copies were made, so an earlier read would have found
  // nothing to show.
  InstallZebras();
  ASSERT_NE(settings.GetPicture(), nullptr);
  EXPECT_EQ(settings.GetPictureFile(), "ZebraThinH.bmp");
  ASSERT_NE(copy.GetPicture(), nullptr);
  EXPECT_NE(copy.GetPicture(), settings.GetPicture());
  EXPECT_EQ(copy.GetPictureFile(), "ZebraThinH.bmp");
  ASSERT_NE(replaced.GetPicture(), nullptr);
  EXPECT_EQ(replaced.GetPictureFile(), "") << "the colour set before the first ask stays";
}

// Pictures brought into the textures folder: which names are pictures for
// which file type, the copy and its report, a picture already in the
// folder, and a name the folder holds already.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "base/document/TextureFileImport.h"
#include "base/tests/folder_fixture.h"
#include "testing/test_env.h"

namespace {

// Given both to zolFolder in SetUp and to ImportTextureFile, so the tests look into the same
// folder the import copies to.
constexpr FolderID kTextures = 12;

// One message box as the user would have seen it.
struct Box {
  std::string text, title;
};

// Pairs a folder outside the program's own with its textures folder, and plays the user: Choose
// scripts the file dialog, answer_ replies to message boxes, and boxes_ keeps what they said.
class TextureImportTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    outside_ = zoltest::MakeTempFolder("pictures");
    // The folder is looked up only after the base SetUp, so that the fixture's folders are the
    // ones in force.
    zolFolder(kTextures, "", "").GetFirstFolder(texturesDir_);
    ASSERT_FALSE(texturesDir_.empty());
    // File names are appended to this path directly, so it has to end in a slash.
    if (texturesDir_.back() != '/') texturesDir_ += '/';
    std::filesystem::create_directories(texturesDir_);
    // The answerer holds this test's pointer, which is why TearDown removes it before the object
    // goes away.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back({text, title});
      return answer_;
    });
  }
  void TearDown() override {
    FileDialog::SetChooser(nullptr);
    SetMessageBoxDlgAnswerer({});
    FolderFixture::TearDown();
  }
  // The open dialog answers with that file (cancelled for an empty folder).
  void Choose(const std::string& folder, const std::string& name) {
    // Folder and name are captured by value because the dialog runs after Choose has returned. A
    // cancel returns false and leaves spec as it was.
    FileDialog::SetChooser([folder, name](bool, short, FileSpec& spec) {
      if (folder.empty()) return false;
      spec = FileSpec(folder.c_str(), name.c_str());
      return true;
    });
  }
  std::string outside_, texturesDir_;
  std::vector<Box> boxes_;
  // The reply to each box: 1 agrees and 0 declines.
  int answer_ = 1;
};

TEST_F(TextureImportTest, NamesArePicturesByTheirFileType) {
  struct Case {
    const char* name;
    short type;
    bool accepted;
  };
  // The order matters for "wood.png": its refused case comes first, while the textures folder does
  // not hold the file yet. After the accepted case the check that nothing was copied would fail.
  // The table also shows that "tif" and "tiff" are told apart, at least across these two types.
  const Case cases[] = {{"wood.png", kTextureImportType, false}, {"wood.png", kRasterImportType, true},
                        {"WOOD.TIF", kRasterImportType, false},  {"wood.tiff", kTextureImportType, true},
                        {"a.jpeg", kTextureImportType, true},    {"noextension", kRasterImportType, false},
                        {"logo.gif", kCommonImageImportType, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(c.type));
    boxes_.clear();
    ASSERT_TRUE(zoltest::WriteFile(outside_ + c.name, "picture"));
    Choose(outside_, c.name);
    // A marker value, so that a refused import can be seen to leave the caller's name untouched.
    std::string name = "before";
    EXPECT_EQ(ImportTextureFile(name, kTextures, c.type), c.accepted);
    EXPECT_EQ(std::filesystem::exists(texturesDir_ + c.name), c.accepted);
    EXPECT_EQ(name, c.accepted ? c.name : "before");
    ASSERT_EQ(boxes_.size(), 1u) << "one box says what happened";
    // The expected title is the language text cut before its "..."; a text without dots is
    // compared whole, since find then gives npos and substr takes everything.
    EXPECT_EQ(boxes_[0].title, c.accepted ? LanguageText(5331).substr(0, LanguageText(5331).find("...")) : "Warning!")
        << "the box has a title of its own";
  }
}

TEST_F(TextureImportTest, TheReportNamesBothPathsOnLinesOfTheirOwn) {
  ASSERT_TRUE(zoltest::WriteFile(outside_ + "brick.bmp", "bmp"));
  Choose(outside_, "brick.bmp");
  std::string name;
  ASSERT_TRUE(ImportTextureFile(name, kTextures, kTextureImportType));
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string& text = boxes_[0].text;
  // The source path must have a line break on both sides. The copy's path below is checked only
  // for the break before it, so it may end the text.
  EXPECT_NE(text.find("\n" + outside_ + "brick.bmp\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n" + texturesDir_ + "brick.bmp"), std::string::npos) << text;
  EXPECT_EQ(zoltest::ReadFile(texturesDir_ + "brick.bmp"), "bmp");
}

TEST_F(TextureImportTest, CancelAndAPictureOfTheFolderCopyNothing) {
  // An empty folder makes the dialog report a cancel, which ends the import without a box.
  Choose("", "");
  std::string name;
  EXPECT_FALSE(ImportTextureFile(name, kTextures, kTextureImportType));
  EXPECT_TRUE(boxes_.empty());
  // Chosen inside the folder: taken as it is, without a copy or a question.
  ASSERT_TRUE(zoltest::WriteFile(texturesDir_ + "own.jpg", "own"));
  // The source is already at its destination here, so the name alone is returned and the content
  // must stay "own".
  Choose(texturesDir_, "own.jpg");
  EXPECT_TRUE(ImportTextureFile(name, kTextures, kTextureImportType));
  EXPECT_EQ(name, "own.jpg");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(zoltest::ReadFile(texturesDir_ + "own.jpg"), "own");
}

TEST_F(TextureImportTest, ATakenNameIsReplacedOnlyWhenTheUserAgrees) {
  ASSERT_TRUE(zoltest::WriteFile(texturesDir_ + "stone.tga", "old"));
  ASSERT_TRUE(zoltest::WriteFile(outside_ + "stone.tga", "new"));
  Choose(outside_, "stone.tga");
  std::string name;
  // Declining the replacement fails the import after the one question, and the old content stays.
  answer_ = 0;
  EXPECT_FALSE(ImportTextureFile(name, kTextures, kTextureImportType));
  EXPECT_EQ(boxes_.size(), 1u) << "asked, and nothing more";
  EXPECT_EQ(zoltest::ReadFile(texturesDir_ + "stone.tga"), "old");
  answer_ = 1;
  // Emptied so that the count of two covers the second import alone.
  boxes_.clear();
  EXPECT_TRUE(ImportTextureFile(name, kTextures, kTextureImportType));
  EXPECT_EQ(boxes_.size(), 2u) << "the question, then the report";
  EXPECT_EQ(zoltest::ReadFile(texturesDir_ + "stone.tga"), "new");
  // Without a user the file in the folder stays.
  ASSERT_TRUE(zoltest::WriteFile(outside_ + "stone.tga", "newer"));
  // answer_ is still 1, so a question that reached the answerer would have replaced the file. The
  // switch is turned back right after the import, and the EXPECT between does not leave the test
  // early, so later tests get their boxes again.
  SetSilentMessages(true);
  EXPECT_FALSE(ImportTextureFile(name, kTextures, kTextureImportType));
  SetSilentMessages(false);
  EXPECT_EQ(zoltest::ReadFile(texturesDir_ + "stone.tga"), "new");
}

}  // namespace

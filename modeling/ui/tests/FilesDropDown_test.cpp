// Drop-downs of the picture files of a folder: the fixed entries and the
// extension filters, items copied between equal drop-downs, a picked file
// shown in every drop-down of the folder, and a cancelled pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/document/FileDialog.h"
#include "base/tests/folder_fixture.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"

namespace {

constexpr FolderID kMaterials = 11;
const std::string kLongName = "a picture whose name is longer than 39 characters.bmp";

class FilesDropDownTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    FILE_ForgetFolderLists();
    for (const char* name : {"Brick.JPG", "logo.PNG", "notes.txt", "sky.tga"}) zoltest::WriteFile(Folder() + name, "");
    zoltest::WriteFile(Folder() + kLongName, "");
    dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
    other = std::make_unique<uitest::RecordingDialog>(kDlgModal);
  }
  void TearDown() override {
    FileDialog::SetChooser(nullptr);
    dialog.reset();
    other.reset();
    uitest::Drain();
    SetToolkitEventPump({});
    FILE_ForgetFolderLists();
    FolderFixture::TearDown();
  }
  std::string Folder() const { return Installed() + "RurarIvadev/Materials/"; }
  zolFilesDropDownControl* Make(zolDialog* on, std::int32_t id, const char* extensions) {
    return new zolFilesDropDownControl(on, id, 0, uitest::Box(5, 5, 200, 200), kMaterials, extensions);
  }
  static std::vector<std::string> Items(zolFilesDropDownControl* control) {
    std::vector<std::string> items;
    std::int32_t count = 0;
    control->GetCount(&count);
    char text[256];
    for (int i = 0; i < count; ++i)
      if (control->GetItemText(i, text, sizeof text)) items.emplace_back(text);
    return items;
  }
  // The user opens the list, then picks the item.
  static void Pick(zolDialog* on, zolFilesDropDownControl* control, int index) {
    zolEvent press(MOUSEBTN, 0, control);
    control->HandleEvent(on, &press);
    ASSERT_TRUE(control->SetSelection(index));
    zolEventList change(LIST_SELCHANGE, control);
    control->HandleEvent(on, &change);
  }
  std::unique_ptr<uitest::RecordingDialog> dialog, other;
};

TEST_F(FilesDropDownTest, FixedEntriesThenThePictureFilesOfTheExtensions) {
  struct Case {
    const char* extensions;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      // Every picture the program imports, whatever the letter case.
      {"", {kLongName, "Brick.JPG", "logo.PNG", "sky.tga"}},
      {"bmp;tga;", {kLongName, "sky.tga"}},       // as stored: Brick.JPG has no ".bmp" nor ".tga"
      {"txt;", {"notes.txt"}},
      {"png;", {}},
  };
  std::int32_t id = 300;
  for (const Case& c : cases) {
    zolFilesDropDownControl* control = Make(dialog.get(), id++, c.extensions);
    std::vector<std::string> expected{LanguageText(3691), LanguageText(5332)};
    expected.insert(expected.end(), c.files.begin(), c.files.end());
    EXPECT_EQ(Items(control), expected) << c.extensions;
    char buffer[16] = "untouched";
    EXPECT_EQ(control->GetFileName(buffer, sizeof buffer), 0) << "the no-file entry is selected";
    EXPECT_STREQ(buffer, "untouched");
  }
  EXPECT_EQ(FileDropDownCount(), 4);
  dialog.reset();
  EXPECT_EQ(FileDropDownCount(), 0);
}

TEST_F(FilesDropDownTest, EqualDropDownsShareTheirItemsWithoutListingAgain) {
  zolFilesDropDownControl* first = Make(dialog.get(), 300, "tga;");
  zoltest::WriteFile(Folder() + "wall.tga", "");
  FILE_ForgetFolderLists();
  zolFilesDropDownControl* copy = Make(other.get(), 301, "tga;");
  zolFilesDropDownControl* scanned = Make(other.get(), 302, "tga;bmp;");
  EXPECT_EQ(Items(copy), Items(first));
  EXPECT_EQ(Items(copy).size(), 3u);
  EXPECT_EQ(Items(scanned).back(), "wall.tga") << "other extensions list the folder";
  AddFileToDropDowns("new.tga", kMaterials);
  EXPECT_EQ(Items(first).back(), "new.tga");
  EXPECT_EQ(Items(copy).back(), "new.tga");
}

// The program keeps folder listings: a file copied into the folder while no
// list of it was open is listed by the next one opened.
TEST_F(FilesDropDownTest, AFileCopiedInWhileNoListIsOpenIsListedByTheNext) {
  const bool caching = FILE_SetFolderCaching(true);
  EXPECT_EQ(Items(Make(dialog.get(), 300, "ies;")).size(), 2u) << "the fixed entries alone";
  dialog.reset();
  zoltest::WriteFile(Folder() + "Spot.ies", "IESNA:LM-63-2002");
  dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
  EXPECT_EQ(Items(Make(dialog.get(), 301, "ies;")).back(), "Spot.ies");
  FILE_SetFolderCaching(caching);
}

// A file copied into the folder while a list of it is open is offered when
// that list next drops down; the selected file stays selected.
TEST_F(FilesDropDownTest, AFileCopiedInWhileTheListIsOpenIsListedWhenItDropsDown) {
  const bool caching = FILE_SetFolderCaching(true);
  zoltest::WriteFile(Folder() + "Area.ies", "IESNA:LM-63-2002");
  zolFilesDropDownControl* control = Make(dialog.get(), 300, "ies;");
  EXPECT_EQ(Items(control).size(), 3u);
  ASSERT_TRUE(control->SelectText("Area.ies"));
  zoltest::WriteFile(Folder() + "Spot.ies", "IESNA:LM-63-2002");
  // The list drops down: the control tells its dialog before it opens.
  plat::SendMessage(dialog->GetSysObj(), plat::WM_COMMAND, (plat::CBN_DROPDOWN << 16) | 300, control->GetSysObj());
  const std::vector<std::string> expected{LanguageText(3691), LanguageText(5332), "Area.ies", "Spot.ies"};
  EXPECT_EQ(Items(control), expected);
  EXPECT_EQ(control->SelectedFileName(), "Area.ies");
  FILE_SetFolderCaching(caching);
}

TEST_F(FilesDropDownTest, APickedFileIsShownInEveryDropDownAndLongNamesStaySelected) {
  zolFilesDropDownControl* here = Make(dialog.get(), 300, "");
  zolFilesDropDownControl* there = Make(other.get(), 301, "");
  zolFilesDropDownControl* longOne = Make(other.get(), 302, "");
  ASSERT_TRUE(there->SelectText("sky.tga"));
  ASSERT_TRUE(longOne->SelectText(kLongName.c_str()));

  const std::string outside = zoltest::MakeTempFolder("outside");
  zoltest::WriteFile(outside + "Marble.bmp", "pixels");
  FileDialog::SetChooser([&outside](bool open, short, FileSpec& spec) {
    EXPECT_TRUE(open);
    spec = FileSpec(outside.c_str(), "Marble.bmp");
    return true;
  });
  Pick(dialog.get(), here, 1);
  EXPECT_EQ(zoltest::ReadFile(User() + "RurarIvadev/Materials/Marble.bmp"), "pixels")
      << "brought into the folder's first place, the user's own";
  EXPECT_EQ(here->SelectedFileName(), "Marble.bmp");
  // A picture of any kind the program imports is offered and chosen once
  // brought in; the "Other..." entry is never a file's name.
  zoltest::WriteFile(outside + "Photo.png", "png");
  FileDialog::SetChooser([&outside](bool, short, FileSpec& spec) {
    spec = FileSpec(outside.c_str(), "Photo.png");
    return true;
  });
  Pick(dialog.get(), here, 1);
  EXPECT_EQ(here->SelectedFileName(), "Photo.png");
  FileDialog::SetChooser([](bool, short, FileSpec&) { return false; });
  ASSERT_TRUE(here->SetSelection(1));
  EXPECT_EQ(here->SelectedFileName(), "") << "the Other entry names no file";
  for (zolFilesDropDownControl* control : {here, there, longOne}) {
    const std::vector<std::string> items = Items(control);
    EXPECT_NE(std::find(items.begin(), items.end(), "Marble.bmp"), items.end());
  }
  EXPECT_EQ(there->SelectedFileName(), "sky.tga") << "the other drop-downs keep their files";
  EXPECT_EQ(longOne->SelectedFileName(), kLongName) << "a name of more than 39 characters is kept whole";
}

TEST_F(FilesDropDownTest, ACancelledPickGoesBackToThePreviousFile) {
  zolFilesDropDownControl* control = Make(dialog.get(), 300, "");
  ASSERT_TRUE(control->SelectText("sky.tga"));
  const std::vector<std::string> before = Items(control);
  int asked = 0;
  FileDialog::SetChooser([&asked](bool, short, FileSpec&) {
    ++asked;
    return false;
  });
  Pick(dialog.get(), control, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(control->SelectedFileName(), "sky.tga");
  EXPECT_EQ(Items(control), before);

  // Picking a file of the list asks nothing.
  Pick(dialog.get(), control, 2);
  EXPECT_EQ(asked, 1);
}

}  // namespace

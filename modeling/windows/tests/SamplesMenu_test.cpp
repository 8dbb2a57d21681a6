// The Samples menu: item n opens the n-th file of the Samples listing as a
// new document; items beyond the listing do nothing.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "base/FileTables.h"
#include "base/FileVersions.h"
#include "base/FolderList.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "display/view/ModelWindowData.h"
#include "files/stream/ModelFile.h"
#include "ui/commands/TutorialsRouter.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowFileHooks.h"

namespace {

class SamplesMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fixed time keeps the headers of the saved samples independent of the real clock.
    ModelSetHeaderClock([]() -> std::time_t { return 1000000000; });
    FILE_SetSaveVersion(kDefaultSaveVersion);
    CurrentDocumentViews() = DocumentViews{};
    InstallWindowFileHooks();
    samples = FILE_GetFolderPath(36, "");
    ASSERT_FALSE(samples.empty());
    // The folder is emptied so that the listing holds only what a test saves. The remembered
    // folder lists are dropped too, as they may describe the old contents.
    std::filesystem::remove_all(samples);
    std::filesystem::create_directories(samples);
    FILE_ForgetFolderLists();
  }
  void TearDown() override {
    std::filesystem::remove_all(samples);
    FILE_ForgetFolderLists();
    FILE_SetDocumentHooks(FileDocumentHooks{});
    ModelSetHeaderClock(nullptr);
    ShellTest::TearDown();
  }
  std::string samples;
};

TEST_F(SamplesMenuTest, ItemIsTheIndexInTheListing) {
  ASSERT_EQ(FILE_SaveFile(FileSpec(samples.c_str(), "A Sample.pn"), 1, 1), 1);
  ASSERT_EQ(FILE_SaveFile(FileSpec(samples.c_str(), "B Sample.pn"), 1, 1), 1);
  // This must follow the saves, or a listing remembered from before them could miss the new files.
  FILE_ForgetFolderLists();
  zolFolder listing(36, "", "", 1, 31);
  ASSERT_EQ(listing.Count(), 2);
  std::string second;
  // Names count from 0, as the menu items do, so index 1 is the second file. Taking the name from
  // the listing avoids assuming its sort order.
  ASSERT_TRUE(listing.GetName(1, second));

  DoSamplesMenu(1);
  EXPECT_EQ(CurrentFileSpec().Name(), second);
  EXPECT_EQ(CurrentFileSpec().Folder(), std::filesystem::path(samples).string());

  const short windows = Window::Count();
  // With two files the valid items are 0 and 1, so 2 is the first one past the end.
  for (short item : {short{2}, short{99}, short{-1}}) {
    DoSamplesMenu(item);
    EXPECT_EQ(Window::Count(), windows) << item;
    EXPECT_EQ(CurrentFileSpec().Name(), second) << item;
  }
}

}  // namespace

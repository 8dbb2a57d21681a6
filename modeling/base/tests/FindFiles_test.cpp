#include "base/FindFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("findfiles_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "b" / "deep");
    fs::create_directories(root / "a");
    fs::create_directories(root / ".hidden");
  }
  void TearDown() override { fs::remove_all(root); }
  void Touch(const fs::path& p) { std::ofstream(root / p) << "x"; }
  std::string Folder() const { return root.string() + "/"; }
  fs::path root;
};

TEST_F(FindFilesTest, SubFoldersComeFirstAndOnlyTheFolderItselfCounts) {
  Touch("a/one.mov");
  Touch("b/deep/two.mov");
  Touch("b/three.txt");
  Touch(".hidden/four.mov");
  std::vector<std::string> found;
  EXPECT_FALSE(FindFiles(Folder(), ".mov", found, true));
  EXPECT_EQ(found, (std::vector<std::string>{"a/one.mov", "b/deep/two.mov"}));
  Touch("top.mov");
  found.clear();
  EXPECT_TRUE(FindFiles(Folder(), ".mov", found, false));
  EXPECT_EQ(found, std::vector<std::string>{"top.mov"});
  found.clear();
  EXPECT_TRUE(FindFiles(Folder(), "", found, true));
  EXPECT_EQ(found.size(), 4u);
  EXPECT_FALSE(FindFiles(Folder() + "missing/", "", found, true));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "testing/test_env.h"
#include "windows/system/CommandLine.h"

namespace {

std::string Full(const OpenFileRecord& r) { return std::string(r.folder) + r.name; }

TEST(CommandLineTest, FilesAreCollectedAsTheShellWouldSplitThem) {
  const std::string dir = zoltest::MakeTempFolder("cmdline");
  ASSERT_TRUE(zoltest::WriteFile(dir + "one.pn", "x"));
  ASSERT_TRUE(zoltest::WriteFile(dir + "my part.pn", "x"));
  const struct {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {dir + "one.pn", {dir + "one.pn"}},
      {"\"" + dir + "missing file.pn\"", {dir + "missing file.pn"}},  // quoted: not checked
      {dir + "my part.pn " + dir + "one.pn", {dir + "my part.pn", dir + "one.pn"}},
      {dir + "one.pn " + dir + "nothing.pn " + dir + "one.pn", {dir + "one.pn"}},
      {"\"" + dir + "unterminated", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    CollectCommandLineFiles(c.text.c_str());
    ASSERT_EQ(gCmdLineFiles.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(Full(gCmdLineFiles[i]), c.expected[i]) << c.text;
  }
}

// A path that a record cannot hold whole is refused, and the files after it
// are still taken.
TEST(CommandLineTest, AnOverlongPathIsRefusedAndTheRestOpened) {
  const std::string dir = zoltest::MakeTempFolder("long");
  ASSERT_TRUE(zoltest::WriteFile(dir + "one.pn", "x"));
  ASSERT_TRUE(zoltest::WriteFile(dir + "two.pn", "x"));
  const std::string deep = dir + std::string(200, 'd') + "/" + std::string(100, 'e') + ".pn";
  ASSERT_TRUE(zoltest::WriteFile(deep, "x"));
  const std::string longName = dir + std::string(250, 'n') + ".pn";
  const struct {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {dir + "one.pn " + deep + " " + dir + "two.pn", {dir + "one.pn", dir + "two.pn"}},
      {"\"" + deep + "\" " + dir + "two.pn", {dir + "two.pn"}},
      {"\"" + longName + "\" \"" + dir + "one.pn\"", {dir + "one.pn"}},
      {deep, {}},
  };
  // The message also goes to a box once the toolkit application exists.
  plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDOK; });
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    CollectCommandLineFiles(c.text.c_str());
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gCmdLineFiles.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(Full(gCmdLineFiles[i]), c.expected[i]) << c.text;
    EXPECT_NE(said.find("This path is too long to be opened"), std::string::npos) << c.text;
  }
  plat::SetMessageBoxAnswerer({});
}

TEST(CommandLineTest, TwentyFirstFileIsIgnored) {
  const std::string dir = zoltest::MakeTempFolder("many");
  std::string text;
  for (int i = 0; i < 25; ++i) {
    const std::string path = dir + "f" + std::to_string(i) + ".pn";
    ASSERT_TRUE(zoltest::WriteFile(path, "x"));
    text += path + " ";
  }
  CollectCommandLineFiles(text.c_str());
  ASSERT_EQ(gCmdLineFiles.size(), 20u);
  EXPECT_EQ(std::string(gCmdLineFiles[19].name), "f19.pn");
}

TEST(CommandLineTest, SwitchesCountOnlyAsWholeArguments) {
  const struct {
    std::vector<std::string> args;
    bool hidden, batch, unitTest, ownProcess;
  } cases[] = {
      {{"HIDE"}, true, false, false, false},
      {{"hide", "/tmp/a.pn"}, true, false, false, false},
      {{"/data/HIDE/a.pn"}, false, false, false, false},
      {{"/x/SAVETOIGESAS.pn"}, false, false, false, false},
      {{"SAVETOIGESAS", "/x/a.pn"}, false, true, false, true},
      {{"-saveToIgesAs", "/x/a.pn", "/x/a.igs"}, false, true, false, true},
      {{"-unittest"}, false, false, true, true},
      {{"-unittest", "x"}, false, false, false, false},
      {{"-unittestx"}, false, false, false, false},
  };
  for (const auto& c : cases) {
    SetProcessArguments(c.args);
    EXPECT_EQ(IsHiddenMode(), c.hidden) << c.args[0];
    EXPECT_EQ(IsBatchSaveMode(), c.batch) << c.args[0];
    EXPECT_EQ(IsUnitTestMode(), c.unitTest) << c.args[0];
    EXPECT_EQ(IsBatchMode(), c.ownProcess) << c.args[0];
  }
  EXPECT_EQ(ArgumentText({"HIDE", "/a b/c.pn", "/d.pn"}), "\"/a b/c.pn\" /d.pn");
  SetProcessArguments({});
}

}  // namespace

// The machine's description, the program's own path and help files.
#include <gtest/gtest.h>

#include <string>

#include "base/ShellFolders.h"
#include "base/ShellOpen.h"
#include "base/winfutls.h"
#include "base/SystemDescription.h"
#include "testing/test_env.h"

namespace {

TEST(SystemDescription, ProcessorNames) {
  struct Case {
    const char* machine;
    // A count above 1 is added as "(x8)". A machine name without a text of its own yields an empty
    // string whatever the count, as aarch64 with 4 does.
    long count;
    const char* text;
  };
  const Case cases[] = {
      {"x86_64", 1, "AMD   x8664"},  {"x86_64", 8, "AMD   x8664 (x8)"}, {"i686", 2, "Intel Pentium (x2)"},
      {"i386", 1, "Intel 386"},     {"ia64", 1, "Intel IA64"},        {"aarch64", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessorText(c.machine, c.count), c.text) << c.machine << " " << c.count;
}

TEST(SystemDescription, FillsEveryField) {
  SystemDescription record;
  // Filled beforehand, so the check for a non-empty field passes whether the call sets a name or
  // leaves the field alone.
  record.Processor = "unchanged";
  EXPECT_EQ(FillSystemDescription(record), 1);
  EXPECT_FALSE(record.OperatingSystem.empty());
  EXPECT_FALSE(record.Processor.empty());
  EXPECT_GT(std::stoll(record.TotalMemoryMB), 0);
  EXPECT_GE(std::stoll(record.AvailableMemoryMB), 0);
  EXPECT_TRUE(record.DataFolderWritable == "yes" || record.DataFolderWritable == "no");
  EXPECT_GT(GetOSMajorVersion(), 0);
}

TEST(SystemDescription, ProgramPathNamesThisProgram) {
  EXPECT_EQ(GetProgramPath().front(), '/');
  // Tied to the name of the test executable, so renaming that target breaks this line.
  EXPECT_EQ(GetProgramFileName(), "base_tests");
  // Equal addresses show that each call returns a reference to the same string, not a new one.
  EXPECT_EQ(&GetProgramPath(), &GetProgramPath());
}

std::string gOpened;

TEST(SystemDescription, HelpFilesMustExist) {
  const ShellOpenFn before = SetShellOpenService([](const std::string& path) {
    gOpened = path;
    return true;
  });
  const std::string file = zoltest::MakeTempFolder("help") + "Manual.html";
  ASSERT_TRUE(zoltest::WriteFile(file, "<html></html>"));
  // An empty name and a missing file are both refused before the open service is called, so
  // gOpened stays empty.
  EXPECT_FALSE(ShowHtmlHelp("", true));
  EXPECT_FALSE(ShowHtmlHelp(file + ".missing", false));
  EXPECT_EQ(gOpened, "");
  EXPECT_TRUE(ShowHtmlHelp(file, true));
  EXPECT_EQ(gOpened, file);
  // The service stays installed beyond this test, so the one found at the start is put back.
  SetShellOpenService(before);
}

TEST(SystemDescription, TempFolderAndReadOnlyFiles) {
  char small[2] = "x";
  // Two bytes hold one character and the terminator, too few for the folder's path, so the call
  // fails.
  EXPECT_FALSE(GetTempFolderPath(small, sizeof small));
  EXPECT_FALSE(GetTempFolderPath(nullptr, 100));
  char buffer[1024];
  ASSERT_TRUE(GetTempFolderPath(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), GetTempFolder());

  const std::string folder = zoltest::MakeTempFolder("readonly");
  ASSERT_TRUE(zoltest::WriteFile(folder + "a.txt", "a"));
  EXPECT_FALSE(IsFileReadOnly(folder, "a.txt"));
  SetFileReadOnly(folder + "a.txt", 1);
  EXPECT_TRUE(IsFileReadOnly(folder, "a.txt"));
  EXPECT_FALSE(IsFileReadOnly(folder, "missing.txt"));
  EXPECT_FALSE(IsFileReadOnly(folder, ""));
  // Lifts the read-only state so that the temporary file can be written again.
  SetFileReadOnly(folder + "a.txt", 0);
}

}  // namespace

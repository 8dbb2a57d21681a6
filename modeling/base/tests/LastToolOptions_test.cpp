// The tools' last options in section "Last Tools Options": read with their
// defaults for anything missing or unusable, cut to their widths, written
// as fixed-point text and read back the same.
#include "base/LastToolOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

// The options are global variables, so they are reset before each test and again after it.
// Otherwise a value set by one test could pass for a value read by the next.
class LastToolOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = zoltest::MakeTempFolder("lasttools");
    ResetLastToolOptions();
  }
  void TearDown() override { ResetLastToolOptions(); }

  // Each file has a name of its own: the INI cache may take a file rewritten
  // within the same second for the one it read before.
  std::string Write(const std::string& entries) {
    const std::string path = dir_ + "dialogs" + std::to_string(count_++) + ".ini";
    EXPECT_TRUE(zoltest::WriteFile(path, "[Last Tools Options]\n" + entries));
    return path;
  }
  void ReadFrom(const std::string& entries) {
    // The file is read straight into the global options, which the tests then check by name.
    const IniFile file(Write(entries), false);
    ReadLastToolOptions(file);
  }

  std::string dir_;
  int count_ = 0;
};

TEST_F(LastToolOptionsTest, TheTableHoldsSeventyDistinctKeysInOrder) {
  const auto table = LastToolOptionTable();
  ASSERT_EQ(table.size(), 70u);
  EXPECT_STREQ(table.front().key, "gPolySmartType");
  EXPECT_STREQ(table[31].key, "gCMeshOption");
  EXPECT_STREQ(table.back().key, "gBossDirType");
  std::set<std::string> keys;
  // The set holds std::string copies, so keys are compared by their letters and not by their
  // addresses.
  for (const LastToolOption& option : table) keys.insert(option.key);
  EXPECT_EQ(keys.size(), 70u) << "keys differing by a leading g are distinct";
}

TEST_F(LastToolOptionsTest, ValuesAreTruncatedAndCutToTheirWidth) {
  // A value is evaluated as a number, truncated toward zero and then cut to the width of its
  // variable. With eight bits -1 becomes 255, with sixteen bits -1 becomes 65535 and 65537 becomes
  // 65537 - 65536 = 1, while a signed 32-bit option keeps -1. Double options keep their fraction.
  ReadFrom(
      "LastExtrudeSelect=2.7\n"
      "LastHoleSelect=-1\n"
      "gRotateAxis=-1\n"
      "gFilletType=-1\n"
      "gChamferType=65537\n"
      "LastRibSelect=-2.9\n"
      "gCopyType=-2147483648\n"
      "SlopeMethod=1.5\n"
      "projectOption=2*3\n");
  EXPECT_EQ(LastExtrudeSelect, 2);
  EXPECT_EQ(LastHoleSelect, 255);
  EXPECT_EQ(gRotateAxis, -1);
  EXPECT_EQ(gFilletType, 65535);
  EXPECT_EQ(gChamferType, 1);
  EXPECT_EQ(LastRibSelect, 254) << "toward zero: -2, then the low eight bits";
  // Written as a difference because 2147483648 does not fit an int, so the smallest int has no
  // literal of its own.
  EXPECT_EQ(gCopyType, -2147483647 - 1);
  EXPECT_EQ(SlopeMethod, 1.5);
  EXPECT_EQ(projectOption, 6.0) << "values are expressions";
}

TEST_F(LastToolOptionsTest, MissingAndHostileValuesTakeTheDefault) {
  struct Case {
    const char* text;
  };
  // Whole-number options must fit the signed 32-bit range before they are cut to their width. So
  // 4294967295 gives the default and does not wrap to 255 or -1, whereas 65537 above is accepted
  // and cut.
  const Case cases[] = {{"abc"}, {""}, {"nan"}, {"1e400"}, {"-1e400"}, {"1/0"},
                        {"2147483648"}, {"-2147483649"}, {"1e300"}, {"4294967295"}};
  for (const Case& c : cases) {
    // The 9 differs from the expected defaults, so a read that skipped a bad value and left the
    // variable alone would be noticed.
    LastBlockSelect = 9;
    gCopyType = 9;
    gKeepCore = 9;
    gMirrorMode = 9.0;
    const std::string v = c.text;
    ReadFrom("LastBlockSelect=" + v + "\ngCopyType=" + v + "\ngKeepCore=" + v + "\n");
    EXPECT_EQ(LastBlockSelect, 2) << c.text;
    EXPECT_EQ(gCopyType, 0) << c.text;
    EXPECT_EQ(gKeepCore, 0) << c.text;
    EXPECT_EQ(gMirrorMode, 1.0) << c.text << ": an absent key takes its default too";
  }
  gMirrorMode = 3.0;
  ReadFrom("gMirrorMode=1e400\n");
  EXPECT_EQ(gMirrorMode, 1.0) << "a double option never holds a value that is not finite";
  ReadFrom("gMirrorMode=1e300\n");
  EXPECT_EQ(gMirrorMode, 1e300) << "a finite double is taken as it is";
}

TEST_F(LastToolOptionsTest, AFileWithoutTheSectionGivesEveryDefault) {
  const std::string path = dir_ + "other.ini";
  ASSERT_TRUE(zoltest::WriteFile(path, "[Elsewhere]\nLastBlockSelect=5\n"));
  // These values differ from the defaults, and 5 is also what the foreign section holds. A result
  // of 2 shows that the entry there was not used and that the variable was really set.
  LastBlockSelect = 5;
  projectOption = 1.0;
  LastTwistSelected = -4;
  const IniFile file(path, false);
  ReadLastToolOptions(file);
  EXPECT_EQ(LastBlockSelect, 2);
  EXPECT_EQ(projectOption, 4.0);
  EXPECT_EQ(LastTwistSelected, 1);
}

TEST_F(LastToolOptionsTest, WrittenValuesReadBackTheSame) {
  const std::string path = dir_ + "written.ini";
  SlopeMethod = 1.5;
  LastHoleSelect = 255;
  gFilletType = 65535;
  gRotateAxis = -1;
  gCopyType = 2147483647;
  gCMeshOption = 3.0;
  {
    // The braces end the life of the writing IniFile before the path is opened again for reading.
    IniFile file(path);
    WriteLastToolOptions(file);
  }
  {
    const IniFile file(path, false);
    std::vector<std::string> keys;
    file.GetSectionEntries("Last Tools Options", keys);
    ASSERT_EQ(keys.size(), 70u);
    EXPECT_EQ(keys.front(), "gPolySmartType") << "written in table order";
    // Numbers are written with eight decimals whatever the type of the variable, so whole-number
    // options also get a fraction of zeros.
    EXPECT_EQ(file.GetString("Last Tools Options", "SlopeMethod"), "1.50000000");
    EXPECT_EQ(file.GetString("Last Tools Options", "gPolySmartType"), "1.00000000");
    EXPECT_EQ(file.GetString("Last Tools Options", "LastHoleSelect"), "255.00000000");
    EXPECT_EQ(file.GetString("Last Tools Options", "gRotateAxis"), "-1.00000000");
    EXPECT_EQ(file.GetString("Last Tools Options", "gCopyType"), "2147483647.00000000");
  }
  // The reset wipes the values from memory, so the ones found after the read must come from the
  // file.
  ResetLastToolOptions();
  EXPECT_EQ(SlopeMethod, 1.0);
  EXPECT_EQ(gCopyType, 0);
  const IniFile file(path, false);
  ReadLastToolOptions(file);
  EXPECT_EQ(SlopeMethod, 1.5);
  EXPECT_EQ(LastHoleSelect, 255);
  EXPECT_EQ(gFilletType, 65535);
  EXPECT_EQ(gRotateAxis, -1);
  EXPECT_EQ(gCopyType, 2147483647) << "the whole 32-bit range survives the file";
  EXPECT_EQ(gCMeshOption, 3.0);
}

TEST_F(LastToolOptionsTest, ResetGivesEveryDefault) {
  // The table points to variables of several types, so a generic lambda sets each one. 77 fits
  // even the eight-bit options and is stored unchanged.
  for (const LastToolOption& option : LastToolOptionTable())
    std::visit([](auto* variable) { *variable = 77; }, option.variable);
  ResetLastToolOptions();
  for (const LastToolOption& option : LastToolOptionTable()) {
    const double value = std::visit([](auto* variable) { return static_cast<double>(*variable); }, option.variable);
    EXPECT_EQ(value, option.byDefault) << option.key;
  }
}

TEST_F(LastToolOptionsTest, ValuesReadTheSameInEveryLocale) {
  for (const std::string& name : zoltest::TestLocales()) {
    // The scope holds the locale for one round of the loop, covering both reading and writing. A
    // locale with a decimal comma must neither stop the read at "2" nor put a comma into the file.
    const zoltest::LocaleScope locale(name);
    ReadFrom("SurfaceMethod=2.50000000\n");
    EXPECT_EQ(SurfaceMethod, 2.5) << locale.Name();
    const std::string path = dir_ + "locale" + std::to_string(count_++) + ".ini";
    {
      IniFile file(path);
      WriteLastToolOptions(file);
    }
    EXPECT_EQ(IniFile(path, false).GetString("Last Tools Options", "SurfaceMethod"), "2.50000000") << locale.Name();
  }
}

}  // namespace

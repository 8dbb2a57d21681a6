/*
 * Compiles small master texts in a temporary folder and checks the return value, the texts of the
 * loaded table and the log. The fixture's helper writes the master, compiles it and loads the
 * output, so a test can look up texts by id at once. Ids start at 1 and follow the order of the
 * lines. Tests of failed compiles and of the search for a master call those functions directly.
 */
#include "base/LanguageCompiler.h"

#include <gtest/gtest.h>

#include "base/IString.h"
#include "testing/test_env.h"

class LanguageCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = zoltest::MakeTempFolder("lngc"); }
  // Compiles the master bytes and loads the result.
  short Compile(const std::string& master) {
    zoltest::WriteFile(dir_ + "Master_Strings_X.txt", master);
    const short result = CompileMasterText(dir_ + "Master_Strings_X.txt", Output(), Log());
    table_.LoadFile(Output());
    return result;
  }
  std::string Output() const { return dir_ + "Strings_X.lng"; }
  std::string Log() const { return dir_ + "StringErrors.log"; }
  std::string dir_;
  IString table_;
};

TEST_F(LanguageCompilerTest, LineNumbersBecomeIds) {
  // The plain double quotes are dropped, the first $$DC$$ of the line becomes a quote and the
  // second stays as text. CR LF, LF and a lone CR each end a line here, and the last line needs no
  // line end, so there are four ids.
  ASSERT_EQ(Compile("Open \"file\"\r\nSay $$DC$$hi$$DC$$\nlone\rend"), 1);
  ASSERT_EQ(table_.Count(), 4u);
  EXPECT_STREQ(table_.GetString(1), "Open file");
  EXPECT_STREQ(table_.GetString(2), "Say \"hi$$DC$$");
  EXPECT_STREQ(table_.GetString(3), "lone");
  EXPECT_STREQ(table_.GetString(4), "end");
  EXPECT_EQ(zoltest::ReadFile(Log()), "Parsing file " + dir_ + "Master_Strings_X.txt\n\nNo errors found.\n");
  EXPECT_FALSE(zoltest::ReadFile(dir_ + "Strings_X.lng.tmp").size());
}

TEST_F(LanguageCompilerTest, BlankLinesKeepTheFollowingIdsAndAreReported) {
  // The line end after c starts no further entry, and the blank line holds id 2 with a message as
  // its text.
  ASSERT_EQ(Compile("a\n\nc\n"), 1);
  ASSERT_EQ(table_.Count(), 3u);
  EXPECT_STREQ(table_.GetString(2), "2 BLANK LINE FOUND");
  EXPECT_STREQ(table_.GetString(3), "c");
  const std::string log = zoltest::ReadFile(Log());
  EXPECT_NE(log.find("Line: 2 BLANK LINE FOUND\n"), std::string::npos);
  EXPECT_TRUE(log.ends_with("\n1 error found.\n"));

  ASSERT_EQ(Compile("\n\n"), 1);
  EXPECT_TRUE(zoltest::ReadFile(Log()).ends_with("\n2 errors found.\n"));
}

TEST_F(LanguageCompilerTest, Utf16MasterIsStoredAsUtf8) {
  // "Größe" CR LF "a" CR "b" LF, with an emoji as a surrogate pair
  const std::string master = std::string("\xFF\xFE", 2) + std::string("G\0r\0\xF6\0\xDF\0e\0\r\0\n\0a\0\r\0b\0\n\0", 22) +
                             std::string("\x3D\xD8\x00\xDE", 4);
  ASSERT_EQ(Compile(master), 1);
  ASSERT_EQ(table_.Count(), 3u);
  EXPECT_STREQ(table_.GetString(1), "Größe");
  // Unlike in the 8-bit master above, a lone CR stays inside the text.
  EXPECT_STREQ(table_.GetString(2), "a\rb");
  EXPECT_STREQ(table_.GetString(3), "\xF0\x9F\x98\x80");
}

TEST_F(LanguageCompilerTest, LongLinesGoOnAsTheNextTextAndAreReportedWithBlankLines) {
  ASSERT_EQ(Compile(std::string(1000, 'x') + "\n\nnext\n"), 1);
  ASSERT_EQ(table_.Count(), 4u);
  // 999 of the 1000 bytes fill text 1 and the last x becomes text 2. The blank line, second in the
  // master, therefore gets id 3, and the log counts by id too.
  EXPECT_EQ(table_.Entry(1)->length, 999u);
  EXPECT_STREQ(table_.GetString(2), "x");
  EXPECT_STREQ(table_.GetString(3), "3 BLANK LINE FOUND");
  EXPECT_STREQ(table_.GetString(4), "next");
  EXPECT_EQ(zoltest::ReadFile(Log()), "Parsing file " + dir_ +
                                          "Master_Strings_X.txt\n\n"
                                          "Line: 1 LONGER THAN 999 BYTES, THE REST BECOMES LINE 2\n"
                                          "Line: 3 BLANK LINE FOUND\n"
                                          "\n2 errors found.\n");
}

TEST_F(LanguageCompilerTest, FailedCompileKeepsTheEarlierFile) {
  ASSERT_EQ(Compile("kept\n"), 1);
  const std::string before = zoltest::ReadFile(Output());
  EXPECT_EQ(CompileMasterText(dir_ + "Master_Strings_Missing.txt", Output(), Log()), 0);
  EXPECT_EQ(zoltest::ReadFile(Output()), before);
  EXPECT_EQ(zoltest::ReadFile(Log()).find("No errors found."), std::string::npos);
  // A missing output folder also gives 0, and the log is then left empty.
  EXPECT_EQ(CompileMasterText(dir_ + "Master_Strings_X.txt", dir_ + "no/such/folder/S.lng", Log()), 0);
  EXPECT_EQ(zoltest::ReadFile(Log()), "");
}

TEST_F(LanguageCompilerTest, MasterFoundWithCsvOrTxtExtension) {
  zoltest::WriteFile(dir_ + "Master_Strings_A.csv", "x");
  zoltest::WriteFile(dir_ + "Master_Strings_A.txt", "x");
  zoltest::WriteFile(dir_ + "Master_Strings_B", "x");
  // With both extensions present .csv wins. The bare name is taken when only it exists, and a name
  // without a file yields the .txt path.
  EXPECT_EQ(FindMasterText(dir_ + "Master_Strings_A"), dir_ + "Master_Strings_A.csv");
  EXPECT_EQ(FindMasterText(dir_ + "Master_Strings_B"), dir_ + "Master_Strings_B");
  EXPECT_EQ(FindMasterText(dir_ + "Master_Strings_C"), dir_ + "Master_Strings_C.txt");
}

/*
 * Loads the program's string table from language files built in a test folder and checks which
 * language ends up in use. The choice comes from the [IString] section of "Strings.ini", while
 * "StrSysIds.ini" gives the default language and maps system language codes to names. The fixture
 * starts with German chosen but only an English file present, so a test that wants German adds its
 * file or a master to compile. Loading also sets the current language, which later folder lookups
 * use.
 */
#include <gtest/gtest.h>

#include "base/FileTables.h"
#include "base/IString.h"
#include "folder_fixture.h"
#include "testing/log_capture.h"
#include "test_paths.h"

namespace {

// Builds a language file with a single text: four 32-bit numbers, high byte first, then the bytes
// of the text without a terminator. For "Hello" the last number is 00 00 00 05 and the file is 16
// + 5 = 21 bytes long.
std::string LanguageLoadLng(const std::string& text, uint32_t version = 1) {
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  return be(version) + be(1) + be(1) + be(static_cast<uint32_t>(text.size())) + text;
}

}  // namespace

class LanguageLoadTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    Strings("Language_new=German\r\n");
    zoltest::WriteFile(Installed() + "Strings/StrSysIds.ini",
                       "[Common]\r\nDefaultLanguage=English USA\r\n[Windows]\r\nde=German\r\n");
    zoltest::WriteFile(Win() + "Strings_English USA.lng", LanguageLoadLng("Hello"));
  }
  void TearDown() override {
    // The table is global, so it is freed here to keep its texts from the next test.
    FreeStringTable();
    FolderFixture::TearDown();
  }
  void Strings(const std::string& entries) {
    zoltest::WriteFile(Installed() + "Strings/Strings.ini", "[IString]\r\n" + entries);
  }
  std::string Win() const { return Installed() + "Strings/win/"; }
  std::string FirstText() const { return LocalString(1).c_str(); }
};

TEST_F(LanguageLoadTest, ChosenLanguageIsLoadedAndSelectsLanguageFolders) {
  zoltest::WriteFile(Win() + "Strings_German.lng", LanguageLoadLng("Hallo"));
  ASSERT_EQ(LoadStringTable(), 1);
  EXPECT_EQ(FirstText(), "Hallo");
  EXPECT_EQ(GetCurrentLanguage(), "German");

  zoltest::WriteFile(Installed() + "Environ/German/a.ini", "");
  zoltest::WriteFile(User() + "Environ/German/b.ini", "");
  // An installed file in the German folder is preferred to the plain folder, and the user path for
  // a.ini follows it even though the user has no such file. b.ini exists only in the user's German
  // folder, which does not count, so its path is the plain one.
  EXPECT_EQ(FILE_GetFolderPath(2, "a.ini"), Installed() + "Environ/German/a.ini");
  EXPECT_EQ(FILE_ResolvePath(2, "a.ini", true, false), User() + "Environ/German/a.ini");
  EXPECT_EQ(FILE_ResolvePath(2, "b.ini", true, false), User() + "Environ/b.ini");
  EXPECT_EQ(FILE_GetFolderPath(0, "a.ini"), Installed() + "Airfoil/a.ini");
}

TEST_F(LanguageLoadTest, MissingOrUnsafeChoiceFallsBackToTheDefaultLanguage) {
  // This creates the folder "Strings_x", so the second choice would resolve: from win/Strings_x
  // three steps up lead to the installed folder and its "evil.lng". The text "Hello" thus shows
  // that the name was refused, not merely that no file was found.
  zoltest::WriteFile(Win() + "Strings_x/.keep", "");
  zoltest::WriteFile(Installed() + "evil.lng", LanguageLoadLng("evil"));
  const struct {
    const char* choice;
    const char* report;
  } cases[] = {
      {"Language_new=German\r\n", "Strings file is not found"},
      {"Language_new=x/../../../evil\r\n", "IsValidLanguageName (language)"},
  };
  int run = 0;
  for (const auto& c : cases) {
    Set("XDG_DATA_HOME", root_ + "user" + std::to_string(++run) + "/");  // a fresh user copy of "Strings.ini"
    Forget();
    Strings(c.choice);
    zoltest::LogCapture log;
    ASSERT_EQ(LoadStringTable(), 1) << c.choice;
    EXPECT_EQ(FirstText(), "Hello");
    EXPECT_EQ(GetCurrentLanguage(), "English USA");
    EXPECT_TRUE(log.Contains(c.report)) << c.choice;
  }
}

TEST_F(LanguageLoadTest, AutoTakesTheSystemLanguage) {
  zoltest::WriteFile(Win() + "Strings_German.lng", LanguageLoadLng("Hallo"));
  Strings("Language_new=Auto\r\n");
  Set("LC_ALL", "de_DE.UTF-8");
  ASSERT_EQ(LoadStringTable(), 1);
  EXPECT_EQ(FirstText(), "Hallo");
  // The [Windows] section has an entry for de but none for ja, so the default language is
  // returned.
  Set("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(GetAutoLanguage(), "English USA");
}

TEST_F(LanguageLoadTest, UnusableLanguageFileFailsTheLoad) {
  Strings("Language_new=English USA\r\n");
  // The same text loads with version 1, so only the version makes the load fail. The table object
  // still exists afterwards but is empty, and a lookup gives an empty text.
  zoltest::WriteFile(Win() + "Strings_English USA.lng", LanguageLoadLng("Hello", 2));
  EXPECT_EQ(LoadStringTable(), 0);
  EXPECT_EQ(gStringTable->Count(), 0u);
  EXPECT_EQ(FirstText(), "");
}

TEST_F(LanguageLoadTest, CreateFileCompilesTheChosenLanguageOnce) {
  Strings("Language_new=German\r\nCreateFile=TRUE\r\n");
  // No compiled German file exists, so the text can only come from this master. The switch is then
  // set to FALSE in the user's copy of "Strings.ini", which keeps the next start from compiling
  // again.
  zoltest::WriteFile(Win() + "Master_Strings_German.txt", "Guten Tag\n");
  ASSERT_EQ(LoadStringTable(), 1);
  EXPECT_EQ(FirstText(), "Guten Tag");
  EXPECT_EQ(zoltest::ReadFile(User() + "Strings/Strings.ini"),
            "\r\n[IString]\r\nLanguage_new=German\r\nCreateFile=FALSE\r\n");
  EXPECT_EQ(zoltest::ReadFile(User() + "temp/StringErrors.log"),
            "Parsing file " + Win() + "Master_Strings_German.txt\n\nNo errors found.\n");
}

TEST_F(LanguageLoadTest, ListsLanguageFilesOrTheBuiltInNames) {
  std::vector<std::string> languages;
  ListLanguages(languages, false);
  EXPECT_EQ(languages, (std::vector<std::string>{"English USA"}));

  // Empty files are enough, as the names are taken from the file names. The found languages come
  // in alphabetical order, and English USA still ends the list although its file is removed.
  zoltest::WriteFile(Win() + "Strings_German.lng", "");
  zoltest::WriteFile(Win() + "Strings_French.lng", "");
  zoltest::WriteFile(Win() + "notes.txt", "");
  std::remove((Win() + "Strings_English USA.lng").c_str());
  languages.clear();
  ListLanguages(languages, false);
  EXPECT_EQ(languages, (std::vector<std::string>{"French", "German", "English USA"}));

  std::remove((Win() + "Strings_German.lng").c_str());
  std::remove((Win() + "Strings_French.lng").c_str());
  languages.clear();
  // With no language file left the list is the built-in one of 11 names.
  ListLanguages(languages, true);
  EXPECT_EQ(languages.size(), 11u);
  EXPECT_EQ(languages.front(), "English USA");
  EXPECT_EQ(languages.back(), "UK");
}

TEST_F(LanguageLoadTest, StagedEnglishFileLoads) {
  Set("ZOL_PROGRAM_DIR", std::string(ZOL_STAGE_DIR) + "/bin/");
  Forget();
  ASSERT_EQ(LoadStringTable(), 1);
  EXPECT_EQ(GetCurrentLanguage(), "English USA");
  EXPECT_EQ(FirstText(), "Duzevuru V8");
}

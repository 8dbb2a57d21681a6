// The localisation preferences: the decimal comma over the factory file and
// written when changed, the language choice in the string settings file
// written only when it changed, and the start-up language kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/IString.h"
#include "preferences/LocalPrefs.h"
#include "base/IniFileCache.h"
#include "testing/test_env.h"

namespace {

// The file as another program leaves it: the parsed copy kept in the
// process is forgotten.
bool PutLocal(const std::string& path, const std::string& text) {
  IniFileCache::Forget(path);
  return zoltest::WriteFile(path, text);
}

// Answers the group's question for its file with the two paths of the test. The answer follows
// FileId, so the same object reads the factory file or the user's, depending on which one is
// selected at the moment.
class LocalGroup : public zolLocalPrefsGroup {
 public:
  LocalGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class PrefsLocalGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("local");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
    strings = dir + "Strings.ini";
  }
  // Gives the name the group is expected to show when no language is stored; an empty current
  // language stands for "English USA".
  std::string Current() const {
    const std::string language = GetCurrentLanguage();
    return language.empty() ? "English USA" : language;
  }
  std::string dir, user, factory, strings;
};

TEST_F(PrefsLocalGroupTest, CommaReadOverTheFactoryFileAndWrittenWhenChanged) {
  struct Case {
    const char* factory;
    const char* user;
    std::int16_t comma;
  };
  const Case cases[] = {
      {"", "", 0},
      {"[Localization]\nCommaAsDecimal=TRUE\n", "", 1},
      {"[Localization]\nCommaAsDecimal=TRUE\n", "[Localization]\nCommaAsDecimal=FALSE\n", 0},
      {"", "[Localization]\nCommaAsDecimal=TRUE\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.factory) + "|" + c.user);
    // The two paths are the same for every case, so the files go through PutLocal: a plain write
    // could leave the parsed copy of the case before in use.
    ASSERT_TRUE(PutLocal(factory, c.factory));
    ASSERT_TRUE(PutLocal(user, c.user));
    LocalGroup group(user, factory);
    group.LoadSettings(user, factory, strings);
    EXPECT_EQ(group.CommaAsDecimal, c.comma);
    group.SaveToFile(user, strings);
    // Compares the whole text and not just the key, so an added section or version line would be
    // noticed too.
    EXPECT_EQ(zoltest::ReadFile(user), c.user) << "unchanged: nothing written";
    // Flips the switch, so each case saves a real change. A loaded 1 becomes 0 and the file must
    // then hold FALSE; a loaded 0 becomes 1 and must give TRUE.
    group.CommaAsDecimal = static_cast<std::int16_t>(1 - c.comma);
    group.SaveToFile(user, strings);
    EXPECT_NE(zoltest::ReadFile(user).find(c.comma ? "CommaAsDecimal=FALSE" : "CommaAsDecimal=TRUE"),
              std::string::npos);
  }
}

TEST_F(PrefsLocalGroupTest, LanguageKeyWrittenOnlyWhenTheChoiceChanged) {
  struct Case {
    const char* name;
    const char* stored;  // null: no key
    const char* chosen;  // null: left as loaded
    const char* expected;  // null: the file stays without the key
  };
  // In the second row "Auto" counts as a change because the load had put the name of the current
  // language into ChosenLanguage, not "Auto". The third row stores a key and leaves it alone, so
  // it must still be there after the save.
  const Case cases[] = {
      {"absent, untouched", nullptr, nullptr, nullptr},
      {"absent, Auto chosen", nullptr, "Auto", "Auto"},
      {"stored, untouched", "German", nullptr, "German"},
      {"stored, another", "German", "French", "French"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFileCache::Forget(strings);
    // Both the parsed copy and the file itself have to go, or a row without a stored key would
    // find the language of the row before.
    std::filesystem::remove(strings);
    if (c.stored) {
      ASSERT_TRUE(PutLocal(strings, std::string("[IString]\nLanguage_new=") + c.stored + "\n"));
    }
    LocalGroup group(user, factory);
    group.LoadSettings(user, factory, strings);
    EXPECT_EQ(group.ChosenLanguage, c.stored ? c.stored : Current());
    EXPECT_EQ(group.ConfiguredLanguage(), group.ChosenLanguage);
    if (c.chosen) group.ChosenLanguage = c.chosen;
    group.SaveToFile(user, strings);
    // With no key stored and none chosen, the save may leave no file at all, so a missing file is
    // read as empty text.
    const std::string text = std::filesystem::exists(strings) ? zoltest::ReadFile(strings) : "";
    if (c.expected) {
      EXPECT_NE(text.find(std::string("Language_new=") + c.expected), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("Language_new"), std::string::npos) << text;
    }
  }
}

TEST_F(PrefsLocalGroupTest, SameChoiceTwiceWritesOnceAndStartupLanguageStays) {
  ASSERT_TRUE(PutLocal(strings, "[IString]\nLanguage_new=German\n"));
  LocalGroup group(user, factory);
  group.LoadSettings(user, factory, strings);
  // Set by the first load and compared again at the end of the test, after a second load has
  // brought in another language.
  EXPECT_EQ(group.StartupLanguage(), "German");
  group.ChosenLanguage = "French";
  group.SaveToFile(user, strings);
  // Someone else writes the file between the two saves: the second OK with
  // the same choice leaves it alone.
  ASSERT_TRUE(PutLocal(strings, "[IString]\nLanguage_new=Slovak\n"));
  // Save compares the choice with the one it last saved, not with what the file holds now. French
  // equals French, so Slovak stays.
  group.SaveToFile(user, strings);
  EXPECT_NE(zoltest::ReadFile(strings).find("Language_new=Slovak"), std::string::npos);
  // ForceWrite makes other groups' values be written unchanged, but the language key follows only
  // a changed choice.
  group.ForceWrite = 1;
  group.SaveToFile(user, strings);
  EXPECT_NE(zoltest::ReadFile(strings).find("Language_new=Slovak"), std::string::npos) << "force plays no part";
  // The second load takes Slovak as the choice, while the start-up language remains German from
  // the first load. The two must be kept apart.
  group.LoadSettings(user, factory, strings);
  EXPECT_EQ(group.ChosenLanguage, "Slovak");
  EXPECT_EQ(group.StartupLanguage(), "German");
}

}  // namespace

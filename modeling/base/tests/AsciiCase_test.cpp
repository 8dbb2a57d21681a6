#include "base/AsciiCase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/FileTypes.h"
#include "base/Folder.h"
#include "base/IniDocument.h"
#include "base/PathNames.h"
#include "base/StrUtils.h"
#include "testing/test_env.h"

namespace {

TEST(AsciiCase, OnlyAsciiLettersChangeCase) {
  const struct {
    const char* a;
    const char* b;
    int lowerSign;  // folded to lower case, as strcasecmp in the "C" locale
    int upperSign;  // folded to upper case
  } cases[] = {
      {"FILE", "file", 0, 0},
      {"Filing", "FILING", 0, 0},
      {"a", "B", -1, -1},
      {"ab", "a", 1, 1},
      {"_", "a", -1, 1},  // "_" lies between the upper and the lower letters
      {"\xC4", "\xE4", -1, -1},
      {"\xC4\xB1", "I", 1, 1},  // a dotless i is no i
      {"\xC4\xB0", "i", 1, 1},  // nor is a dotted capital I
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsciiCompareNoCase(c.a, c.b), c.lowerSign) << c.a << " " << c.b;
    EXPECT_EQ(AsciiCompareNoCase(c.a, c.b, AsciiUpper), c.upperSign) << c.a << " " << c.b;
    EXPECT_EQ(AsciiEqualNoCase(c.a, c.b), c.lowerSign == 0) << c.a << " " << c.b;
  }
  EXPECT_EQ(AsciiLowered("Mixed CASE_1 \xC4\xB0"), "mixed case_1 \xC4\xB0");
  EXPECT_EQ(AsciiUppered("mixed case_1 \xC4\xB1"), "MIXED CASE_1 \xC4\xB1");
  EXPECT_TRUE(AsciiStartsWithNoCase("HTTPS://x", "https://"));
  EXPECT_FALSE(AsciiStartsWithNoCase("http", "https://"));
  EXPECT_TRUE(AsciiEndsWithNoCase("glPrefs.INI", ".ini"));
  EXPECT_FALSE(AsciiEndsWithNoCase("ini", ".ini"));

  const std::map<std::string, int, AsciiLessNoCase> keys{{"Filing", 1}};
  EXPECT_EQ(keys.count("FILING"), 1u);
  EXPECT_EQ(keys.count("F\xC4\xB1LING"), 0u);
}

// Names of settings, files, file types and views compare alike under every
// locale, those whose letter case pairs "I" with a dotless "ı" included.
TEST(AsciiCase, NamesCompareAlikeUnderEveryLocale) {
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    const std::string under = " under " + scope.Name();
    EXPECT_TRUE(Ini::NamesEqual("FILING", "filing")) << under;
    EXPECT_TRUE(PathsEqual("/Data/INI/glPrefs.ini", "/data/ini/GLPREFS.INI")) << under;
    EXPECT_EQ(FILE_FindFileTypeByExtension("IGS"), FILE_FindFileTypeByExtension("igs")) << under;
    EXPECT_EQ(StrEqualNoCaseN("LINE", "line", -1), 1) << under;
    EXPECT_EQ(StrCompareNoCase("Items", "ITEMS"), 0) << under;
    char text[] = "big item";
    StrChangeCaseInPlace(text, 1);
    EXPECT_STREQ(text, "BIG ITEM") << under;
    StrChangeCaseInPlace(text, 3);
    EXPECT_STREQ(text, "Big Item") << under;
  }
}

}  // namespace

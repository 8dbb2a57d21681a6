#include "base/IString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_fixture.h"
#include "testing/log_capture.h"

namespace {

std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A language file whose entries carry ids 1, 2, ... unless given.
std::string LanguageFile(const std::vector<std::string>& texts, uint32_t version = 1, std::vector<uint32_t> ids = {}) {
  std::string bytes = BigEndian(version) + BigEndian(static_cast<uint32_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i)
    bytes += BigEndian(i < ids.size() ? ids[i] : static_cast<uint32_t>(i + 1)) +
             BigEndian(static_cast<uint32_t>(texts[i].size())) + texts[i];
  return bytes;
}

}  // namespace

class IStringTest : public FolderFixture {
 protected:
  std::string Write(const std::string& bytes) {
    const std::string path = root_ + "t.lng";
    zoltest::WriteFile(path, bytes);
    return path;
  }
  IString table_;
};

TEST_F(IStringTest, LoadsOnlyCompleteFilesOfFormatOne) {
  const std::string good = LanguageFile({"one", "two", "three"});
  const struct {
    std::string bytes;
    bool loaded;
    uint32_t count;
  } cases[] = {
      {good, true, 3},
      {LanguageFile({}), true, 0},
      {LanguageFile({"one", "two"}, 2), false, 0},
      {good.substr(0, good.size() - 1), false, 0},
      {good + "x", false, 0},
      {BigEndian(1) + BigEndian(2) + good.substr(8), false, 0},
      {BigEndian(1) + BigEndian(0x40000000), false, 0},
      {BigEndian(1) + BigEndian(1) + BigEndian(1) + BigEndian(0xFFFFFFFF) + "x", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table_.LoadFile(Write(c.bytes)), c.loaded) << c.bytes.size();
    EXPECT_EQ(table_.Count(), c.count);
  }
  EXPECT_FALSE(table_.LoadFile(root_ + "missing.lng"));
  EXPECT_EQ(table_.Count(), 0u);
}

TEST_F(IStringTest, FetchesByNumberAndCountsMisses) {
  ASSERT_TRUE(table_.LoadFile(Write(LanguageFile({"one", "two", "three"}, 1, {1, 2, 7}))));
  EXPECT_STREQ(table_.GetString(2), "two");
  EXPECT_EQ(table_.Entry(2)->refCount, 1);
  table_.ReleaseString(2);
  EXPECT_EQ(table_.Entry(2)->refCount, 0);
  EXPECT_EQ(table_.Entry(2)->useCount, 1u);

  for (uint32_t id : {0u, 3u, 4u}) {
    const char* miss = table_.GetString(id);
    ASSERT_NE(miss, nullptr);
    EXPECT_STREQ(miss, "");
    table_.ReleaseString(id);
  }
  EXPECT_EQ(table_.MissCount(), 3u);
  EXPECT_EQ(table_.Entry(3)->refCount, 0);
}

TEST_F(IStringTest, ExpandsPlaceholdersAtLoad) {
  std::vector<std::string> texts(60, "t");
  texts[9] = "$$BR$$ $$OPTION_EQ$$";
  texts[49] = "x$$BR$$y";
  texts[59] = "[$$OPTION_EQ$$]";
  texts[1] = "1$$BR$$2$$BR$$3";
  texts[2] = "";
  ASSERT_TRUE(table_.LoadFile(Write(LanguageFile(texts))));
  EXPECT_STREQ(table_.GetString(10), "\r x$$BR$$y");
  EXPECT_STREQ(table_.GetString(60), "[x\ry]");
  EXPECT_STREQ(table_.GetString(2), "1\r2$$BR$$3");
  EXPECT_STREQ(table_.GetString(3), "");
  EXPECT_EQ(table_.Entry(60)->length, 5u);
}

TEST_F(IStringTest, DebugModePrefixesEveryTextWithItsId) {
  zoltest::WriteFile(root_ + "install/bin/debugstrings.txt", "");
  ASSERT_TRUE(table_.LoadFile(Write(LanguageFile({"a", "b", "c", "d", "e", "f", "seven"}))));
  EXPECT_STREQ(table_.GetString(7), "{7}seven");
}

TEST_F(IStringTest, LocalStringBorrowsFromTheGlobalTable) {
  {
    LocalString none(1);
    EXPECT_EQ(none.c_str(), nullptr);
  }
  zoltest::WriteFile(Installed() + "Strings/win/Strings_English USA.lng", LanguageFile({"Duzevuru V8", "Error"}));
  ASSERT_EQ(LoadStringTable(), 1);
  {
    LocalString text(2);
    EXPECT_STREQ(text, "Error");
    EXPECT_EQ(gStringTable->Entry(2)->refCount, 1);
  }
  EXPECT_EQ(gStringTable->Entry(2)->refCount, 0);
  EXPECT_EQ(GetCurrentLanguage(), "English USA");
  FreeStringTable();
  LocalString after(1);
  EXPECT_EQ(after.c_str(), nullptr);
}

TEST(LanguageNames, FileNamesAndNameChecks) {
  EXPECT_EQ(MakeLanguageFileName("French"), "Strings_French.lng");
  const struct {
    const char* file;
    bool accepted;
    const char* language;
  } cases[] = {
      {"Strings_French.lng", true, "French"},
      {"strings_German", true, "German"},
      {"strings_English UK.mac.lng", true, "English UK"},
      {"STRINGS_French.lng", false, "unchanged"},
      {"Master_Strings_French.txt", false, "unchanged"},
  };
  for (const auto& c : cases) {
    std::string language = "unchanged";
    EXPECT_EQ(ParseLanguageFileName(c.file, language), c.accepted) << c.file;
    EXPECT_EQ(language, c.language);
  }
  for (const char* bad : {"", "..", "../../etc/x", "a/b", "a\\b", ".hidden", "tab\there"})
    EXPECT_FALSE(IsValidLanguageName(bad)) << bad;
  for (const char* good : {"English USA", "Português", "a..b"}) EXPECT_TRUE(IsValidLanguageName(good)) << good;
}

/*
 * Exercises C string helpers for bounded copying, comparison, search, replacement, case changes
 * and field splitting. Sizes passed to the copy helpers include the terminating zero, so at most
 * size - 1 characters are kept. Those helpers cut text that is too long and still return 1,
 * whereas StrReplaceAll refuses a result that does not fit and leaves the buffer as it was.
 */
#include "base/StrUtils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(StrUtils, BoundedCopyAndAppend) {
  char buffer[8] = "xxxxxxx";
  // Size 0 has no room even for the terminator, so nothing is written and the result is 0. Size 1
  // succeeds with an empty string.
  EXPECT_EQ(StrCopyN(buffer, "abc", 0), 0);
  EXPECT_STREQ(buffer, "xxxxxxx");
  EXPECT_EQ(StrCopyN(buffer, "abc", 1), 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(StrCopyN(buffer, "abcdefghij", 8), 1);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(StrCatN(buffer, "z", 8), 0);  // already holds size - 1 characters
  EXPECT_STREQ(buffer, "abcdefg");
  StrCopyN(buffer, "ab", 8);
  EXPECT_EQ(StrCatN(buffer, "cdefghij", 8), 1);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(StrCopyN(nullptr, "a", 8), 0);
  EXPECT_EQ(StrCatN(buffer, nullptr, 8), 0);

  // Both indices are inclusive, so 2 to 4 yields "234". The call after it asks for ten characters,
  // and size 4 cuts them to three.
  EXPECT_EQ(StrCopyRange(buffer, 8, "0123456789", 2, 4), 1);
  EXPECT_STREQ(buffer, "234");
  EXPECT_EQ(StrCopyRange(buffer, 4, "0123456789", 0, 9), 1);
  EXPECT_STREQ(buffer, "012");
}

TEST(StrUtils, Comparisons) {
  struct Case {
    const char* a;
    const char* b;
    // -1 compares the whole strings, and 0 never counts as equal, not even for "a" with "a". A
    // count past the end is fine when both strings end together, as "ab" and "ab" do with 5.
    int16_t n;
    int16_t equal;
    int16_t equalNoCase;
  } cases[] = {
      {"ab", "abc", 3, 0, 0},  {"abx", "aby", 2, 1, 1}, {"abc", "abc", -1, 1, 1}, {"abc", "ab", -1, 0, 0},
      {"abc", "ABC", -1, 0, 1}, {"ab", "ab", 5, 1, 1},   {"a", "a", 0, 0, 0},      {nullptr, "a", 1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrEqualN(c.a, c.b, c.n), c.equal) << c.a << " " << c.b << " " << c.n;
    EXPECT_EQ(StrEqualNoCaseN(c.a, c.b, c.n), c.equalNoCase) << c.a << " " << c.b << " " << c.n;
  }
}

TEST(StrUtils, SearchAndReplace) {
  const char* text = "abcabc";
  EXPECT_EQ(StrFindIndex(text, "ca"), 2);
  EXPECT_EQ(StrFindIndex(text, "x"), -1);
  EXPECT_EQ(StrFindLast(text, "bc"), text + 4);
  EXPECT_EQ(StrFindLast(text, "abcabcabc"), nullptr);
  EXPECT_EQ(StrEndsWith(text, "abc"), text + 3);
  EXPECT_EQ(StrEndsWith(text, "ab"), nullptr);

  char out[16];
  EXPECT_EQ(StrReplaceFirst("a-b-c", out, sizeof out, "-", "+="), 1);
  EXPECT_STREQ(out, "a+=b-c");
  EXPECT_EQ(StrReplaceFirst("abc", out, sizeof out, "x", "y"), 0);
  EXPECT_STREQ(out, "abc");
  // Source and destination must be different buffers; the same one for both is refused with 0.
  EXPECT_EQ(StrReplaceFirst(out, out, sizeof out, "a", "b"), 0);

  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    // With 0 the text may not grow. "a.b.c" becomes 7 characters plus the terminator, so 16 is
    // enough and 7 is not.
    int32_t capacity;
    // A match directly followed by this text is kept, and the scan then goes on with the next
    // character. In "%%" the first sign stays and the second, followed by a blank, is replaced,
    // which gives "%#".
    const char* exception;
    bool ok;
    const char* result;
  } cases[] = {
      {"a\\b\\c", "\\", "/", 0, nullptr, true, "a/b/c"},
      {"xx-xx", "xx", "y", 0, nullptr, true, "y-y"},
      {"a.b.c", ".", "..", 16, nullptr, true, "a..b..c"},
      {"a.b.c", ".", "..", 7, nullptr, false, "a.b.c"},
      {"a.b.c", ".", "..", 0, nullptr, false, "a.b.c"},
      {"%d %% %s", "%", "#", 0, "%", true, "#d %# #s"},
  };
  for (const auto& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(StrReplaceAll(buffer, c.pattern, c.replacement, c.capacity, c.exception), c.ok) << c.text;
    EXPECT_STREQ(buffer, c.result);
  }
}

TEST(StrUtils, CaseBlanksSuffixesAndFields) {
  char text[] = "two wORDS";
  char out[16];
  // Mode 3 also lowers the rest of each word, so "wORDS" becomes "Words".
  EXPECT_STREQ(StrChangeCase(text, out, 3), "Two Words");
  EXPECT_STREQ(StrChangeCase(text, out, 2), "two words");
  StrChangeCaseInPlace(text, 1);
  EXPECT_STREQ(text, "TWO WORDS");
  std::string s = "MiXed";
  StdStrToLower(s);
  EXPECT_EQ(s, "mixed");

  char blanks[] = "   a b ";
  EXPECT_STREQ(StripLeadingBlanks(blanks), "a b ");

  const char* suffixes[] = {".ini", ".LNG"};
  EXPECT_TRUE(HasSuffixNoCase("Strings_English.lng", suffixes, 2));
  EXPECT_FALSE(HasSuffixNoCase("file.txt", suffixes, 2));
  EXPECT_FALSE(HasSuffixNoCase("file.ini", suffixes, 0));

  FieldSlot fields[3];
  int16_t count = -1;
  // Runs of separators make no empty fields, and the newline ends "30" although it is not in the
  // separator list. The three slots are then full, so "40" is not stored.
  SplitFields(";;10;20,,30\n40;", fields, 3, &count, ";,");
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(fields[0], "10");
  EXPECT_STREQ(fields[2], "30");
  const std::string longToken(100, 'x');
  SplitFields(longToken.c_str(), fields, 3, &count, ";");
  ASSERT_EQ(count, 1);
  // A token too long for its slot is cut to 79 characters and still counts as one field.
  EXPECT_EQ(std::strlen(fields[0]), 79u);
}

}  // namespace

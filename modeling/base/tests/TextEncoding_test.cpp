// UTF-8 and UTF-16: characters of every length both ways, bytes of no whole
// sequence kept as themselves, lone surrogates replaced, and cuts that keep
// whole characters.
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Utf16RoundTripsAndDamagedInputStaysBounded) {
  const struct {
    const char* utf8;
    std::u16string utf16;
    const char* back;
  } cases[] = {
      {"A\xC3\x98\xE2\x82\xAC\xF0\x9F\x93\x90", u"A\u00D8\u20AC\U0001F4D0", "A\xC3\x98\xE2\x82\xAC\xF0\x9F\x93\x90"},
      {"\xC3", u"\u00C3", "\xC3\x83"},           // a lead byte at the end
      {"\xE2\x82x", u"\u00E2\u0082x", "\xC3\xA2\xC2\x82x"},  // a sequence broken off
      {"\x80", u"\u0080", "\xC2\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.back) << c.utf8;
  }
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\xD800" u"b")), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"ab\0cd", 5)), "ab") << "up to the first zero unit";
  const std::string e = "ab\xC3\xA9";
  for (std::size_t n : {0u, 2u, 3u, 4u, 9u}) EXPECT_LE(Utf8CutLength(e, n), n < e.size() ? n : e.size());
  EXPECT_EQ(Utf8CutLength(e, 3), 2u);
  EXPECT_EQ(Utf8CutLength(e, 4), 4u);
}

}  // namespace

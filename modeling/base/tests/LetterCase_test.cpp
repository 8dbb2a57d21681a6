// Letter case by code point: the same under every locale (the Turkish
// dotted and dotless i keep to themselves), UTF-8 kept whole, bytes that
// start no character left alone.
#include <gtest/gtest.h>

#include "base/LetterCase.h"

namespace {

TEST(LetterCase, ChangesLettersByCodePointAndLeavesTheRest) {
  struct Case {
    const char* text;
    LetterCase mode;
    const char* expected;
  };
  const Case cases[] = {
      {"Bolt M8 x 20", LetterCase::Upper, "BOLT M8 X 20"},
      {"Bolt M8 x 20", LetterCase::Lower, "bolt m8 x 20"},
      {"\xC3\x98 12 \xC3\xA9t\xC3\xA9", LetterCase::Upper, "\xC3\x98 12 \xC3\x89T\xC3\x89"},   // Ø 12 été -> ÉTÉ
      {"\xC3\x98 \xC3\x89", LetterCase::Lower, "\xC3\xB8 \xC3\xA9"},                           // ø é
      {"\xC3\x97 \xC3\xB7", LetterCase::Upper, "\xC3\x97 \xC3\xB7"},                           // × ÷ stay
      {"\xC3\xBF \xC5\x82\xC5\xBC", LetterCase::Upper, "\xC5\xB8 \xC5\x81\xC5\xBB"},           // ÿ łż -> Ÿ ŁŻ
      {"i I \xC4\xB0 \xC4\xB1", LetterCase::Upper, "I I \xC4\xB0 \xC4\xB1"},                   // İ ı unchanged
      {"\xCE\xB1\xCE\xB2 \xD0\xB4\xD1\x91", LetterCase::Upper, "\xCE\x91\xCE\x92 \xD0\x94\xD0\x81"},  // αβ дё
      {"two words", LetterCase::CapitalWords, "Two Words"},
      {"ALREADY CAPITALS", LetterCase::CapitalWords, "ALREADY CAPITALS"},
      {"a\xFF" "b \xC3", LetterCase::Upper, "A\xFF" "B \xC3"},  // broken bytes stay
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeLetterCase(c.text, c.mode), c.expected) << c.text;
}

TEST(LetterCase, UpperAndLowerAreEachOthersInverse) {
  for (std::uint32_t code = 0; code < 0x500; ++code) {
    const std::uint32_t lower = ToLowerLetter(code), upper = ToUpperLetter(code);
    if (lower != code) {
      EXPECT_EQ(ToUpperLetter(lower), code) << std::hex << code;
    }
    if (upper != code) {
      EXPECT_EQ(ToLowerLetter(upper), code) << std::hex << code;
    }
  }
}

}  // namespace

#include "base/TextLines.h"

#include <gtest/gtest.h>

TEST(TextLines, CountsLinesAndTheLongestInCharacters) {
  const struct {
    const char* text;
    int lines;
    int longest;
  } cases[] = {
      {"", 1, 0},
      {"abc", 1, 3},
      {"ab\ncdef\ng", 3, 4},
      {"ab\r\ncd", 2, 2},        // one break, not two
      {"ab\n", 2, 2},            // a closing break starts an empty line
      {"\xC3\xA9t\xC3\xA9", 1, 3},  // characters, not bytes
  };
  for (const auto& c : cases) {
    int longest = -1, lines = -1;
    EXPECT_EQ(CountTextLines(c.text, longest, lines), c.lines) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(longest, c.longest) << c.text;
  }
}

#include "base/TextLines.h"

#include <algorithm>

namespace {

// UTF-8 continuation bytes belong to the character before them.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

int CountTextLines(std::string_view text, int& longestLine, int& lineCount) {
  longestLine = 0;
  lineCount = 1;
  int length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      longestLine = std::max(longestLine, length);
      length = 0;
      ++lineCount;
    } else if (StartsCharacter(c)) {
      ++length;
    }
  }
  longestLine = std::max(longestLine, length);
  return lineCount;
}

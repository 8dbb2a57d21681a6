#include "files/Part2dTexts.h"

#include <cctype>
#include <cstring>

namespace Part2d {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Texts are UTF-8: a code point below 256 as its one or two bytes.
std::size_t Utf8Of(int code, char out[2]) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  out[0] = static_cast<char>(0xC0 | (code >> 6));
  out[1] = static_cast<char>(0x80 | (code & 0x3F));
  return 2;
}

void ReplaceSpecials(std::string& text, bool& underline) {
  std::size_t i = 0;
  while (i + 2 < text.size()) {
    if (text[i] != '%' || text[i + 1] != '%') {
      ++i;
      continue;
    }
    const char c = text[i + 2];
    int code = -1;
    std::size_t length = 3;
    switch (c) {
      case '%': code = '%'; break;
      case 'D': case 'd': code = 176; break;
      case 'P': case 'p': code = 177; break;
      case 'C': case 'c': code = 216; break;
      case 'U': case 'u':
        text.erase(i, 3);
        underline = true;
        continue;
      default:
        if (IsDigit(c) && i + 4 < text.size() && IsDigit(text[i + 3]) && IsDigit(text[i + 4])) {
          code = ((c - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0')) % 256;
          length = 5;
        }
        break;
    }
    // A code the program does not know, or a character code cut short by
    // the text's end, stays as it is.
    if (code < 0 || code == 0) {
      ++i;
      continue;
    }
    char bytes[2] = {};
    const std::size_t n = Utf8Of(code, bytes);
    text.replace(i, length, bytes, n);
    i += n;
  }
}

void RemoveFormatCodes(std::string& text, bool& underline) {
  std::size_t i = 0;
  while (i + 2 < text.size()) {
    if (text[i] != '\\') {
      ++i;
      continue;
    }
    const char c = text[i + 1];
    if (c == 'L' || c == 'U') {
      text.erase(i, 2);
      if (c == 'U') underline = true;
      continue;
    }
    if (c != 0 && std::strchr("CFHf", c)) {
      const std::size_t end = text.find(';', i);
      if (end != std::string::npos) {
        text.erase(i, end - i + 1);
        continue;
      }
    }
    ++i;
  }
}

}  // namespace

int FilterTextCodes(std::string& text) {
  bool underline = false;
  ReplaceSpecials(text, underline);
  if (!text.empty() && text.front() == '{') text.erase(0, 1);
  if (!text.empty() && text.back() == '}') text.pop_back();
  RemoveFormatCodes(text, underline);
  return underline ? kUnderlineStyle : 0;
}

void StripLeadingMTextCode(std::string& text) {
  if (text.size() < 2 || text[0] != '\\') return;
  const char c = text[1];
  if (c == 0) return;
  if (std::strchr("ACHQWTFfS", c)) {
    const std::size_t end = text.find(';');
    if (end != std::string::npos) text.erase(0, end + 1);
    return;
  }
  if (std::strchr("LlOoP", c)) text.erase(0, 2);
}

}  // namespace Part2d

#include "files/dxf/DxfTextCodes.h"

#include <cstring>

#include "files/dxf/DxfCodepage.h"

namespace {

constexpr std::uint8_t kUnderlined = 4;

std::string Utf8(char32_t c) {
  std::string out;
  DxfAppendUtf8(out, c);
  return out;
}

// The character of a byte of the Windows-1252 page; nothing for control
// characters.
std::string FromCp1252(unsigned byte) {
  if (byte < 0x20) return {};
  const char c = static_cast<char>(byte);
  return DxfTextToUtf8(std::string_view(&c, 1), "ANSI_1252", false);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DxfTextCodesHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Both passes copy what stays into a new string, so that a text of many
// codes costs no more than its length.

// The end of a code that runs from i through the next ";" (to the end
// without one).
std::size_t PastSemicolon(const std::string& s, std::size_t i) {
  const std::size_t end = s.find(';', i);
  return end == std::string::npos ? s.size() : end + 1;
}

std::uint8_t PercentCodes(std::string& s) {
  std::uint8_t style = 0;
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  for (; i + 2 < s.size();) {
    if (s[i] != '%' || s[i + 1] != '%') {
      out.push_back(s[i++]);
      continue;
    }
    const char c = s[i + 2];
    std::size_t length = 3;
    switch (c) {
      case '%': out += '%'; break;
      case 'c':
      case 'C': out += Utf8(0xD8); break;
      case 'd':
      case 'D': out += Utf8(0xB0); break;
      case 'p':
      case 'P': out += Utf8(0xB1); break;
      case 'u':
      case 'U': style = kUnderlined; break;
      default:
        // Three digits or nothing: a code cut short stays as it stands.
        if (!IsDigit(c) || i + 4 >= s.size() || !IsDigit(s[i + 3]) || !IsDigit(s[i + 4])) {
          out.push_back(s[i++]);
          continue;
        }
        length = 5;
        out += FromCp1252(static_cast<unsigned>((c - '0') * 100 + (s[i + 3] - '0') * 10 + (s[i + 4] - '0')) % 256u);
    }
    i += length;
  }
  out.append(s, i, std::string::npos);
  s = std::move(out);
  return style;
}

std::uint8_t BackslashCodes(std::string& s) {
  std::uint8_t style = 0;
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  for (; i + 1 < s.size();) {
    if (s[i] != '\\') {
      out.push_back(s[i++]);
      continue;
    }
    switch (s[i + 1]) {
      case '\\':
        // An escaped backslash stands for itself; it starts no code.
        out.append(s, i, 2);
        i += 2;
        break;
      case 'L': i += 2; break;
      case 'U': {
        int value = 0;
        bool unicode = i + 6 < s.size() && s[i + 2] == '+';
        for (std::size_t k = 3; unicode && k < 7; ++k) {
          const int h = DxfTextCodesHexValue(s[i + k]);
          unicode = h >= 0;
          value = value * 16 + h;
        }
        if (!unicode) {
          i += 2;
          style = kUnderlined;
          break;
        }
        if (value >= 0x20) out += Utf8(static_cast<char32_t>(value));
        i += 7;
        break;
      }
      case 'C':
      case 'c':
      case 'F':
      case 'f':
      case 'H': i = PastSemicolon(s, i); break;
      default: out.push_back(s[i++]);
    }
  }
  out.append(s, i, std::string::npos);
  s = std::move(out);
  return style;
}

// A "\U+XXXX" at i: its character appended and true, else false.
bool UnicodeAt(const std::string& s, std::size_t i, std::string& out) {
  if (i + 6 >= s.size() || s[i + 2] != '+') return false;
  int value = 0;
  for (std::size_t k = 3; k < 7; ++k) {
    const int h = DxfTextCodesHexValue(s[i + k]);
    if (h < 0) return false;
    value = value * 16 + h;
  }
  if (value >= 0x20) out += Utf8(static_cast<char32_t>(value));
  return true;
}

}  // namespace

std::uint8_t StripMTextCodes(std::string& s) {
  std::uint8_t style = PercentCodes(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c != '\\' || i + 1 >= s.size()) {
      out.push_back(s[i++]);
      continue;
    }
    const char code = s[i + 1];
    switch (code) {
      case '\\':
      case '{':
      case '}': out.push_back(code); i += 2; break;
      case 'P':
      case 'N':
      case 'X': out += "\\P"; i += 2; break;
      case '~': out.push_back(' '); i += 2; break;
      case 'L': style = kUnderlined; i += 2; break;
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k': i += 2; break;
      case 'U':
        if (UnicodeAt(s, i, out)) {
          i += 7;
        } else {
          style = kUnderlined;
          i += 2;
        }
        break;
      case 'S': {
        // A stacked pair: the upper and the lower part, split at "^", "/"
        // or "#", to its ";".
        const std::size_t end = PastSemicolon(s, i);
        const std::size_t stop = end > i + 2 && s[end - 1] == ';' ? end - 1 : end;
        for (std::size_t k = i + 2; k < stop; ++k) {
          const char part = s[k];
          if (part == '^' || part == '#' || part == '/') {
            out.push_back('/');
          } else if (part == '\\' && k + 1 < stop) {
            out.push_back(s[++k]);
          } else {
            out.push_back(part);
          }
        }
        i = end;
        break;
      }
      case 'A':
      case 'C':
      case 'c':
      case 'F':
      case 'f':
      case 'H':
      case 'Q':
      case 'T':
      case 'W':
      case 'p': i = PastSemicolon(s, i); break;
      default:
        // A code of no meaning shows its character.
        out.push_back(code);
        i += 2;
    }
  }
  s = std::move(out);
  return style;
}

void StripLeadingFormatCode(std::string& s) {
  if (s.size() < 2 || s[0] != '\\' || !std::strchr("ACHQWTFfS", s[1])) return;
  const std::size_t semicolon = s.find(';');
  if (semicolon != std::string::npos) s.erase(0, semicolon + 1);
}

std::uint8_t StripTextCodes(std::string& s) {
  std::uint8_t style = PercentCodes(s);
  if (!s.empty() && s.front() == '{') s.erase(0, 1);
  if (!s.empty() && s.back() == '}') s.pop_back();
  style |= BackslashCodes(s);
  return style;
}

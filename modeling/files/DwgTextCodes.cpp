#include "files/DwgTextCodes.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/dxf/DxfCodepage.h"

namespace {

constexpr std::uint8_t kUnderlined = 4;

// The Windows-1252 byte of a character, 0 when the page has none.
unsigned char Cp1252Byte(char32_t c) {
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  static constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] && kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// The next character of UTF-8 text; a malformed byte stands for itself in
// Latin-1.
char32_t NextChar(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  const int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
  char32_t v = static_cast<char32_t>(c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07));
  for (int k = 1; k <= extra; ++k) {
    const std::size_t at = i + static_cast<std::size_t>(k);
    if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    v = (v << 6) | (byte(at) & 0x3Fu);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return extra ? v : c;
}

void AppendUnicodeCode(std::string& out, char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
  out += buf;
}

// The byte of a character in the page, or in Windows-1252 without one.
unsigned char PageByte(const DxfCodePageEncoder* page, char32_t c) {
  return page ? page->byteOf(static_cast<std::uint32_t>(c)) : Cp1252Byte(c);
}

// R12 names hold letters, digits, "$", "-" and "_"; later ones any
// character but control bytes and <>/\":;?*|=`.
bool AllowedInName(char32_t c, bool r12) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '-' ||
      c == '_')
    return true;
  return !r12 && c >= 0x20 && std::string_view("<>/\\\":;?*|=`").find(static_cast<char>(c)) == std::string_view::npos;
}

bool HasOwnCode(char32_t c) { return c == 0xB0 || c == 0xB1 || c == 0xD8; }

}  // namespace

std::string EncodeDwgText(std::uint8_t styleByte, const std::string& utf8, bool multiLine, bool unicode,
                          const DxfCodePageEncoder* page, std::size_t* lost) {
  std::string out;
  out.reserve(utf8.size() + 8);
  if (styleByte == kUnderlined) out += multiLine ? "\\L" : "%%u";
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t c = NextChar(utf8, i);
    if (c == '\n' || c == '\r') {
      if (multiLine && c == '\n') out += "\\P";
      continue;
    }
    if (c < 0x20) continue;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (unicode) {
      out.append(utf8, at, i - at);
      continue;
    }
    if (c == 0xB0)
      out += "%%D";
    else if (c == 0xB1)
      out += "%%P";
    else if (c == 0xD8)
      out += "%%C";
    else if (const unsigned char byte = PageByte(page, c))
      out.push_back(static_cast<char>(byte));
    else {
      AppendUnicodeCode(out, c);
      if (lost) ++*lost;
    }
  }
  return out;
}

std::string EncodeDwgLayerName(const std::string& utf8, bool unicode, const DxfCodePageEncoder* page,
                               std::size_t* lost, bool r12, std::size_t* replaced) {
  std::string name;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t c = NextChar(utf8, i);
    if (c >= 0x80 && unicode) {
      name.append(utf8, at, i - at);
    } else if (c >= 0x80) {
      const unsigned char byte = PageByte(page, c);
      name.push_back(byte ? static_cast<char>(byte) : '_');
      if (!byte && lost) ++*lost;
    } else if (AllowedInName(c, r12)) {
      name.push_back(static_cast<char>(c));
    } else {
      name.push_back('_');
      // The separator of a layer's path is no character of its name.
      if (c != '/' && replaced) ++*replaced;
    }
  }
  // Never cut inside a character.
  std::size_t end = std::min<std::size_t>(name.size(), 255);
  while (unicode && end < name.size() && end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

void CollectDwgPageCharacters(const std::string& utf8, bool name, std::unordered_set<std::uint32_t>& characters) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = NextChar(utf8, i);
    if (c >= 0x80 && (name || !HasOwnCode(c))) characters.insert(static_cast<std::uint32_t>(c));
  }
}

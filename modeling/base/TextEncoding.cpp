#include "base/TextEncoding.h"

#include <cstring>

namespace {

int32_t CopyWholeCharacters(const char* source, int32_t sourceLength, char* destination, int32_t size) {
  if (!source) return 0;
  int32_t length = sourceLength < 0 ? static_cast<int32_t>(std::strlen(source)) : sourceLength;
  if (!destination || size <= 0) return length;
  if (length > size - 1) {
    length = size - 1;
    // Step back over the continuation bytes of a character that does not fit.
    while (length > 0 && (static_cast<unsigned char>(source[length]) & 0xC0) == 0x80) --length;
  }
  std::memmove(destination, source, static_cast<std::size_t>(length));
  destination[length] = '\0';
  return length;
}

}  // namespace

int32_t Utf8ToAnsi(const char* source, int32_t sourceLength, char* destination, int32_t size) {
  return CopyWholeCharacters(source, sourceLength, destination, size);
}

int32_t AnsiToUtf8(const char* source, int32_t sourceLength, char* destination, int32_t size) {
  return CopyWholeCharacters(source, sourceLength, destination, size);
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

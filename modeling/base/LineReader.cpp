#include "base/LineReader.h"

#include "base/TextEncoding.h"

#include <string>

namespace {

bool AtEnd(std::FILE* file) {
  const int c = std::fgetc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

// Reads one UTF-16LE code unit; -1 at the end of the file.
long ReadUnit(std::FILE* file) {
  const int low = std::fgetc(file);
  if (low == EOF) return -1;
  const int high = std::fgetc(file);
  if (high == EOF) return -1;
  return low | (high << 8);
}

}  // namespace

int16_t ReadLine(std::FILE* file, char* buffer, int32_t size) {
  if (!file || !buffer || size <= 0 || AtEnd(file)) return 0;
  int32_t count = 0;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\r') {
      const int next = std::fgetc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      break;
    }
    if (c == '\n') break;
    if (count == size - 1) {
      // The buffer is full: the character starts the next piece. A buffer
      // that holds no character at all drops the line rather than stall.
      if (count == 0) continue;
      std::ungetc(c, file);
      break;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  return 1;
}

int16_t ReadLineUtf16(std::FILE* file, char* buffer, int32_t size) {
  if (!file || !buffer || size <= 0 || AtEnd(file)) return 0;
  std::string line;
  for (;;) {
    const long unit = ReadUnit(file);
    if (unit < 0) break;
    if (unit == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      break;
    }
    unsigned long code = static_cast<unsigned long>(unit);
    long consumed = 2;
    if (unit >= 0xD800 && unit < 0xDC00) {
      const long second = ReadUnit(file);
      if (second >= 0xDC00 && second < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned long>(second) - 0xDC00);
        consumed = 4;
      } else {
        code = 0xFFFD;
        if (second >= 0) std::fseek(file, -2, SEEK_CUR);
      }
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      code = 0xFFFD;
    }
    std::string bytes;
    AppendUtf8(bytes, static_cast<uint32_t>(code));
    if (static_cast<int32_t>(line.size() + bytes.size()) > size - 1) {
      // The buffer is full: the character starts the next piece. A buffer
      // too small for any character drops the line rather than stall.
      if (!line.empty()) {
        std::fseek(file, -consumed, SEEK_CUR);
        break;
      }
      continue;
    }
    line += bytes;
  }
  line.copy(buffer, line.size());
  buffer[line.size()] = '\0';
  return 1;
}

#include "base/TextCopy.h"

#include <cstring>

namespace {

std::size_t CharBoundary(const char* text, std::size_t length, std::size_t limit) {
  if (length <= limit) return length;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

const char* CopyTextOrOwn(const char* text, char* buffer, int size) {
  if (!buffer || size <= 0) return text;
  const std::size_t n = CharBoundary(text, std::strlen(text), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return buffer;
}

std::string CutText(const std::string& text, std::size_t maxBytes) {
  return text.substr(0, CharBoundary(text.c_str(), text.size(), maxBytes));
}

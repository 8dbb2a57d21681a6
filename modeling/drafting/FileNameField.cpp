/*
 * Writes and reads a file name as a block of fixed size, so that the record length does not depend
 * on the name. The writer keeps at least one closing zero, and the reader stops at the first zero
 * or at the end of what was read.
 */
#include "drafting/FileNameField.h"

#include <algorithm>
#include <array>
#include <cstring>

void WriteFileNameField(ModelStream* stream, short mode, const std::string& name) {
  std::array<char, kFileNameFieldBytes> bytes{};
  // At most 254 bytes are taken, so a name of 300 bytes loses its last 46.
  const std::size_t n = std::min<std::size_t>(name.size(), kFileNameFieldBytes - 1);
  std::memcpy(bytes.data(), name.data(), n);
  if (ModelStreamIsText(mode))
    for (std::size_t i = 0; i < n; ++i)
      if (bytes[i] == '\n' || bytes[i] == '\r') bytes[i] = ' ';
  ModelWriteBytes(stream, mode, bytes.data(), kFileNameFieldBytes);
}

std::string ReadFileNameField(ModelStream* stream, short mode) {
  // The spare byte keeps a zero behind a completely filled field.
  std::array<char, kFileNameFieldBytes + 1> bytes{};
  const int n = ModelReadBytes(stream, mode, bytes.data(), kFileNameFieldBytes);
  if (n <= 0) return {};
  return std::string(bytes.data(), strnlen(bytes.data(), static_cast<std::size_t>(n)));
}

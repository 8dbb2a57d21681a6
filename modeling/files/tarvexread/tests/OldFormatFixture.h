#pragma once
// A stream over a temporary file for the field tests: written first, then
// read back from its start; and a writer of whole older-product files made
// with the program's own codec.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/PackedFields.h"

namespace zoltest {

class OldFieldStream {
 public:
  OldFieldStream() {
    stream.file = std::tmpfile();
    stream.mode = 'w';
  }
  // Switches to reading from the start.
  void Rewind() {
    std::fflush(stream.file);
    std::fseek(stream.file, 0, SEEK_END);
    stream.fileSize = std::ftell(stream.file);
    std::rewind(stream.file);
    stream.position = 0;
    stream.mode = 'r';
    stream.endOfData = false;
  }
  // Replaces the content with these bytes, ready for reading.
  void Load(const std::vector<unsigned char>& bytes) {
    std::fclose(stream.file);
    stream.file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream.file);
    Rewind();
  }
  std::vector<unsigned char> Bytes() {
    std::fflush(stream.file);
    const long at = std::ftell(stream.file);
    std::fseek(stream.file, 0, SEEK_END);
    std::vector<unsigned char> out(static_cast<std::size_t>(std::ftell(stream.file)));
    std::rewind(stream.file);
    if (!out.empty() && std::fread(out.data(), 1, out.size(), stream.file) != out.size()) out.clear();
    std::fseek(stream.file, at, SEEK_SET);
    return out;
  }
  long Position() const { return std::ftell(stream.file); }

  tarvex::OldFormatStream stream;
};

}  // namespace zoltest

namespace zoltest {

// Hand-built older-product files: a header with any magic, version and
// section offsets, then the bytes given (the body from offset 64).
struct OldFileBytes {
  std::uint32_t magic = 0xABCDE0;
  std::uint32_t version = 5;
  std::uint32_t offsets[6] = {};
  std::vector<unsigned char> after;

  std::vector<unsigned char> Build() const {
    std::vector<unsigned char> out;
    auto word = [&out](std::uint32_t w) {
      for (int b = 3; b >= 0; --b) out.push_back(static_cast<unsigned char>(w >> (8 * b)));
    };
    word(magic);
    word(version);
    word(64);
    for (const std::uint32_t o : offsets) word(o);
    while (out.size() < 64) out.push_back(0);
    out.insert(out.end(), after.begin(), after.end());
    return out;
  }
};

inline void AppendPacked(std::vector<unsigned char>& out, std::int32_t value) {
  unsigned char bytes[5];
  const int n = tarvex::EncodePackedInt(value, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

}  // namespace zoltest

#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/stream/ModelTextCodec.h"

// A scratch stream in memory-backed temporary storage, with the text
// codec's section level reset before and after each test.
class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModelTextClose(nullptr);
    stream_ = std::tmpfile();
    ASSERT_NE(stream_, nullptr);
  }
  void TearDown() override {
    if (stream_) std::fclose(stream_);
    ModelTextClose(nullptr);
  }
  // Everything written so far; leaves the stream at its start for reading.
  std::string Contents() {
    std::fflush(stream_);
    std::rewind(stream_);
    std::string bytes;
    for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) bytes += static_cast<char>(c);
    std::rewind(stream_);
    return bytes;
  }
  void Replace(const std::string& bytes) {
    std::fclose(stream_);
    stream_ = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    std::rewind(stream_);
  }
  std::FILE* stream_ = nullptr;
};

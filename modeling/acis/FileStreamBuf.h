#pragma once
// A std::istream over an open C file that reads exactly the bytes the reader
// consumes, so records that follow the kernel data stay in place.
#include <cstdio>
#include <istream>
#include <streambuf>

class FileReadBuf : public std::streambuf {
 public:
  explicit FileReadBuf(std::FILE* file) : file_(file) {}

 protected:
  int_type underflow() override {
    const int c = std::fgetc(file_);
    if (c == EOF) return traits_type::eof();
    std::ungetc(c, file_);
    return traits_type::to_int_type(static_cast<char>(c));
  }
  int_type uflow() override {
    const int c = std::fgetc(file_);
    return c == EOF ? traits_type::eof() : traits_type::to_int_type(static_cast<char>(c));
  }
  int_type pbackfail(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    return std::ungetc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    return static_cast<std::streamsize>(std::fread(s, 1, static_cast<size_t>(n), file_));
  }

 private:
  std::FILE* file_;
};

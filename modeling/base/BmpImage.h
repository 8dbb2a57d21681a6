#pragma once
// A BMP file read into memory: the pixels uncompressed, the top row first,
// red, green and blue in that order (and alpha for 32-bit files). Windows
// and OS/2 headers up to 64 bytes, 1, 4, 8, 16, 24 and 32 bits per pixel,
// run-length encoded 1-, 4- and 8-bit files. Every size in the headers is
// checked, in 64 bits and against the limits of base/BmpStream.h, before
// anything is allocated for the pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/BmpStream.h"

class BmpImage {
 public:
  // Loads the file when a path is given.
  explicit BmpImage(const char* path = nullptr);
  explicit BmpImage(const std::string& path) : BmpImage(path.c_str()) {}
  ~BmpImage();
  BmpImage(const BmpImage& other);
  BmpImage& operator=(const BmpImage& other);
  BmpImage(BmpImage&&) noexcept = default;
  BmpImage& operator=(BmpImage&&) noexcept = default;

  // Reads the file; true when it was read. A file that cannot be read keeps
  // the image loaded before and answers false (LastError says why). A null
  // path reads nothing and answers IsValid().
  bool Load(const char* path);
  bool Load(const std::string& path) { return Load(path.c_str()); }
  BmpError LastError() const { return lastError_; }

  bool IsValid() const { return Data && Width != 0 && Height != 0 && BytesPerPixel != 0; }
  int GetWidth() const { return Width; }
  int GetHeight() const { return Height; }
  short GetBytesPerPixel() const { return BytesPerPixel; }
  // The pixels, rows top-down, GetBytesPerPixel() bytes each; null when empty.
  const std::uint8_t* GetData() const { return Data.get(); }

  // The pixel at column x of row y (0 = top); false outside the image. A grey
  // image gives r = g = b; alpha is 255 unless the file stores it.
  bool GetPixel(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const;
  bool GetPixelRGBA(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) const;

 private:
  std::unique_ptr<std::uint8_t[]> Data;
  std::size_t dataSize_ = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int16_t BytesPerPixel = 0;
  BmpError lastError_ = BmpError::None;
};

// Fuzz target of the reader of BMP files with the longer info headers: any
// bytes give a picture or nothing, never both; a picture has its sides
// within the bound given, every pixel, and is opaque unless the file gives
// an alpha mask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "renderkit/LiBmpInfoHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int32_t kLargest = 4096;
  LiBmpPicture picture;
  const bool read = LiReadBmpWithInfoHeader(data, size, kLargest, picture);
  if (!read) {
    if (!picture.rgba.empty() || picture.width || picture.height) std::abort();
    return 0;
  }
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargest || picture.height > kLargest) std::abort();
  if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    std::abort();
  // The picture is bounded by the file's bytes: a bit a pixel, or for run
  // lengths at most 256 pixels a byte (a run of 255 takes two).
  if (static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height) > 256 * std::uint64_t{size})
    std::abort();
  if (!picture.hasAlpha)
    for (std::size_t p = 3; p < picture.rgba.size(); p += 4)
      if (picture.rgba[p] != 255) std::abort();
  (void)LiBmpHasLongInfoHeader(data, size);
  return 0;
}

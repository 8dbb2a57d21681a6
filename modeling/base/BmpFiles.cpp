/*
 * Copies a loaded BmpImage pixel by pixel into a packed picture, dropping any alpha.
 */
#include "base/BmpFiles.h"

#include "base/BmpImage.h"

bool ReadBmpFile(const std::string& path, BmpPicture& out, BmpError* why) {
  // Emptied first, so a failed load leaves no old pixels behind.
  out = BmpPicture{};
  BmpImage image;
  const bool read = image.Load(path);
  // Set on success too, where it becomes BmpError::None.
  if (why) *why = image.LastError();
  if (!read) return false;
  out.width = image.GetWidth();
  out.height = image.GetHeight();
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t r = 0, g = 0, b = 0;
      image.GetPixel(x, y, r, g, b);
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
  return true;
}

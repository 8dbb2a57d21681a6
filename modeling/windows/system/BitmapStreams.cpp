#include "windows/system/BitmapStreams.h"

#include <cstdio>
#include <vector>

#include "base/BmpStream.h"
#include "base/Log.h"
#include "base/winfutls.h"
#include "plat/shell.h"

namespace {

bool PictureOf(plat::Bitmap bitmap, BmpPicture& p) {
  const plat::ImageView v = plat::BitmapPixels(bitmap);
  if (!v.bits) return false;
  p.width = v.width;
  p.height = v.height;
  p.pixels.resize(static_cast<std::size_t>(v.width) * v.height);
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) p.pixels[static_cast<std::size_t>(y) * v.width + x] = v.Pixel(x, y) & 0xFFFFFF;
  return true;
}

plat::Bitmap BitmapOf(const std::uint32_t* pixels, int width, int height) {
  return plat::CreateBitmapFromPixels(
      {width, height, width * 4, reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(pixels))});
}

}  // namespace

bool WriteBitmapToStream(std::FILE* stream, plat::Bitmap bitmap) {
  BmpPicture p;
  return stream && PictureOf(bitmap, p) && WriteBmpStream(stream, p);
}

bool ReadBitmapFromStream(std::FILE* stream, plat::Bitmap* out) {
  BmpPicture p;
  const BmpError e = ReadBmpStream(stream, p);
  if (e != BmpError::None) {
    Log::Warning(std::string("Picture not read: ") + BmpErrorText(e));
    return false;
  }
  const plat::Bitmap b = BitmapOf(p.pixels.data(), p.width, p.height);
  if (!b) return false;
  if (out)
    *out = b;
  else
    plat::DeleteBitmap(b);
  return true;
}

bool BitmapToRGBPlanes(plat::Bitmap bitmap, ColorPlane planes[3], bool compress) {
  const plat::ImageView v = plat::BitmapPixels(bitmap);
  if (!v.bits || !planes) return false;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(v.width) * v.height * 3);
  std::size_t i = 0;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) {
      const std::uint32_t c = v.Pixel(x, y);
      rgb[i++] = static_cast<std::uint8_t>(c >> 16);
      rgb[i++] = static_cast<std::uint8_t>(c >> 8);
      rgb[i++] = static_cast<std::uint8_t>(c);
    }
  return SplitRGBPlanes(rgb.data(), rgb.size(), v.width, v.height, compress, planes);
}

bool CreateBitmapFromRGBPlanes(const ColorPlane planes[3], int width, int height, plat::Bitmap* out, bool fill) {
  std::vector<std::uint8_t> rgb;
  if (!out || !JoinRGBPlanes(planes, width, height, fill, rgb)) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint32_t>(rgb[3 * i]) << 16 | static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  *out = BitmapOf(pixels.data(), width, height);
  return *out != 0;
}

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  if (RenameFileNoReplace(oldPath, newPath)) return true;
  plat::Beep();
  return false;
}

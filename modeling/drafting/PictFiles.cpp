// Image files of pictures: BMP through the program's own reader and writer,
// every other format through the image library.
#include <FreeImage.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "base/BmpFiles.h"
#include "base/AsciiCase.h"
#include "base/Log.h"
#include "drafting/PictClass.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct DibDeleter {
  void operator()(FIBITMAP* dib) const {
    if (dib) FreeImage_Unload(dib);
  }
};
using DibPtr = std::unique_ptr<FIBITMAP, DibDeleter>;

std::string LowerExtension(const char* path) {
  const std::string p(path);
  const std::size_t slash = p.find_last_of('/');
  const std::size_t dot = p.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = p.substr(dot + 1);
  AsciiLowerInPlace(ext);
  return ext;
}

bool SizeAllowed(unsigned width, unsigned height) {
  return width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
         static_cast<std::int64_t>(width) * height <= kMaxBmpPixels;
}

bool LoadBmpFile(const char* path, BmpPicture& out) {
  BmpError why = BmpError::None;
  if (ReadBmpFile(path, out, &why)) return true;
  Log::Warning(std::string("The picture file \"") + path + "\" cannot be read: " + BmpErrorText(why) + ".");
  return false;
}

FREE_IMAGE_FORMAT FormatOfFile(const char* path) {
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path);
  return format;
}

bool LoadLibraryImage(const char* path, BmpPicture& out) {
  const FREE_IMAGE_FORMAT format = FormatOfFile(path);
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return false;
  // The header first, where the format allows it, so that an image too large
  // to hold is refused before its pixels are read.
  if (FreeImage_FIFSupportsNoPixels(format)) {
    DibPtr header(FreeImage_Load(format, path, FIF_LOAD_NOPIXELS));
    if (!header || !SizeAllowed(FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get()))) return false;
  }
  DibPtr image(FreeImage_Load(format, path, 0));
  if (!image || !FreeImage_HasPixels(image.get())) return false;
  const unsigned width = FreeImage_GetWidth(image.get()), height = FreeImage_GetHeight(image.get());
  if (!SizeAllowed(width, height)) return false;
  DibPtr rgb(FreeImage_ConvertTo24Bits(image.get()));
  if (!rgb) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // The library keeps its rows from the bottom up.
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(rgb.get(), static_cast<int>(height - 1 - y));
    if (!row) return false;
    for (unsigned x = 0; x < width; ++x) {
      const BYTE* p = row + x * 3;
      out.pixels[static_cast<std::size_t>(y) * width + x] = (static_cast<std::uint32_t>(p[FI_RGBA_RED]) << 16) |
                                                            (static_cast<std::uint32_t>(p[FI_RGBA_GREEN]) << 8) |
                                                            p[FI_RGBA_BLUE];
    }
  }
  return true;
}

bool SaveLibraryImage(const char* path, const BmpPicture& bitmap) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(path);
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(format)) {
    Log::Warning(std::string("No picture format is known for the file \"") + path + "\".");
    return false;
  }
  DibPtr image(FreeImage_Allocate(bitmap.width, bitmap.height, 24));
  if (!image) return false;
  for (int y = 0; y < bitmap.height; ++y) {
    BYTE* row = FreeImage_GetScanLine(image.get(), bitmap.height - 1 - y);
    for (int x = 0; x < bitmap.width; ++x) {
      const std::uint32_t p = bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
      row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(p >> 16);
      row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(p >> 8);
      row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(p);
    }
  }
  // Formats without 24-bit colour get the nearest depth they take.
  DibPtr converted;
  FIBITMAP* toSave = image.get();
  if (!FreeImage_FIFSupportsExportBPP(format, 24)) {
    if (FreeImage_FIFSupportsExportBPP(format, 32))
      converted.reset(FreeImage_ConvertTo32Bits(image.get()));
    else if (FreeImage_FIFSupportsExportBPP(format, 8))
      converted.reset(FreeImage_ColorQuantize(image.get(), FIQ_WUQUANT));
    if (!converted) return false;
    toSave = converted.get();
  }
  return FreeImage_Save(format, toSave, path, 0) != FALSE;
}

}  // namespace

bool LoadImageFileToBitmap(const char* path, BmpPicture& out) {
  out = BmpPicture{};
  if (!path || !*path) return false;
  const bool ok = LowerExtension(path) == "bmp" ? LoadBmpFile(path, out) : LoadLibraryImage(path, out);
  if (!ok) out = BmpPicture{};
  return ok;
}

bool SaveBitmapToImageFile(const char* path, const BmpPicture& bitmap) {
  if (!path || !*path || bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
    return false;
  if (LowerExtension(path) != "bmp") return SaveLibraryImage(path, bitmap);
  FilePtr file(std::fopen(path, "wb"));
  if (!file) return false;
  const bool written = WriteBmpStream(file.get(), bitmap);
  return std::fclose(file.release()) == 0 && written;
}

// Image files of pictures: every format the name's extension selects goes
// through the image library; names outside its table belong to the
// renderer's image reader and writer (RenderImage).
#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "base/AsciiCase.h"
#include "base/FileSpec.h"
#include "base/Log.h"
#include "base/WholeFileWrite.h"
#include "drafting/PictClass.h"
#include "drafting/PictStreamIo.h"
#include "drafting/RenderImage.h"
#include "renderkit/LiImageFile.h"

namespace {

// A DibPtr is the sole owner of its bitmap: raw FreeImage results are wrapped as soon as they are
// returned, so every early return in this file releases them through FreeImage_Unload.
struct DibDeleter {
  void operator()(FIBITMAP* dib) const {
    if (dib) FreeImage_Unload(dib);
  }
};
using DibPtr = std::unique_ptr<FIBITMAP, DibDeleter>;

// Several extensions may share one format, as "jpg", "jif", "jpeg" and "jpe" all give FIF_JPEG.
// Extensions are stored without the dot.
struct FormatName {
  const char* extension;
  FREE_IMAGE_FORMAT format;
};

constexpr FormatName kFormats[] = {
    {"bmp", FIF_BMP},    {"ico", FIF_ICO},    {"jpg", FIF_JPEG},   {"jif", FIF_JPEG},  {"jpeg", FIF_JPEG},
    {"jpe", FIF_JPEG},   {"jng", FIF_JNG},    {"koa", FIF_KOALA},  {"iff", FIF_LBM},   {"lbm", FIF_LBM},
    {"mng", FIF_MNG},    {"pbm", FIF_PBM},    {"pcd", FIF_PCD},    {"pcx", FIF_PCX},   {"pgm", FIF_PGM},
    {"png", FIF_PNG},    {"ppm", FIF_PPM},    {"ras", FIF_RAS},    {"tga", FIF_TARGA}, {"targa", FIF_TARGA},
    {"tif", FIF_TIFF},   {"tiff", FIF_TIFF},  {"wbmp", FIF_WBMP},  {"psd", FIF_PSD},   {"cut", FIF_CUT},
    {"xbm", FIF_XBM},    {"xpm", FIF_XPM},    {"dds", FIF_DDS},    {"gif", FIF_GIF},   {"hdr", FIF_HDR},
    {"g3", FIF_FAXG3},   {"sgi", FIF_SGI},
};

// The 32-bit image as the renderer's (row 0 at the top; alpha is not passed).
bool WriteRendererImage(FIBITMAP* image, const char* path) {
  const unsigned width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
  RenderImage out;
  if (!out.Allocate(static_cast<int>(width), static_cast<int>(height))) return false;
  for (unsigned j = 0; j < height; ++j) {
    const BYTE* line = FreeImage_GetScanLine(image, static_cast<int>(j));
    for (unsigned x = 0; x < width; ++x, line += 4)
      out.SetPixel(static_cast<int>(x), static_cast<int>(height - 1 - j), line[FI_RGBA_RED], line[FI_RGBA_GREEN],
                   line[FI_RGBA_BLUE]);
  }
  return out.WriteFile(path);
}

// The loaded image as 32 bits: high dynamic range (floating point) tone-
// mapped first; 16-bit colours are cut to 8 bits keeping their alpha; other
// types scaled to the standard one when the direct conversion fails.
DibPtr To32Bits(FIBITMAP* loaded) {
  const FREE_IMAGE_TYPE type = FreeImage_GetImageType(loaded);
  const bool highDynamicRange = type == FIT_RGBF || type == FIT_RGBAF || type == FIT_FLOAT || type == FIT_DOUBLE;
  DibPtr result;
  if (highDynamicRange) {
    // Floating point samples may lie far outside the displayable range, so tone mapping compresses
    // them before the cut to 8 bits. If it fails, result stays null and the fallback below gets
    // its turn.
    DibPtr mapped(FreeImage_ToneMapping(loaded, FITMO_DRAGO03, 0, 0));
    if (mapped) result.reset(FreeImage_ConvertTo32Bits(mapped.get()));
  } else {
    result.reset(FreeImage_ConvertTo32Bits(loaded));
  }
  if (!result || FreeImage_GetBPP(result.get()) != 32) {
    // TRUE scales the samples linearly between the image's smallest and largest value, so data
    // outside 0 to 255 remains visible instead of being clipped.
    DibPtr standard(FreeImage_ConvertToStandardType(loaded, TRUE));
    if (standard) result.reset(FreeImage_ConvertTo32Bits(standard.get()));
  }
  // Callers need only test for null: what is returned has 32 bits per pixel or does not exist.
  if (result && FreeImage_GetBPP(result.get()) != 32) result.reset();
  return result;
}

// The bitmap the target format takes (null when the conversion fails).
DibPtr ConvertForSaving(FIBITMAP* image, FREE_IMAGE_FORMAT format) {
  switch (format) {
    // Every icon comes out 128 by 128 whatever the picture's proportions: a 640 by 480 picture is
    // squeezed more in width than in height.
    case FIF_ICO: return DibPtr(FreeImage_Rescale(image, 128, 128, FILTER_CATMULLROM));
    case FIF_JPEG:
    case FIF_PBM:
    case FIF_PGM:
    case FIF_PPM: return DibPtr(FreeImage_ConvertTo24Bits(image));
    // WBMP holds black and white only, so grey tones are imitated by error diffusion.
    case FIF_WBMP: return DibPtr(FreeImage_Dither(image, FID_FS));
    case FIF_GIF: {
      // GIF stores palette indices, so the colours are first stripped of alpha and then reduced to
      // a palette. The null test keeps a failed first step from reaching the quantizer.
      DibPtr rgb(FreeImage_ConvertTo24Bits(image));
      return rgb ? DibPtr(FreeImage_ColorQuantize(rgb.get(), FIQ_WUQUANT)) : DibPtr();
    }
    case FIF_HDR: return DibPtr(FreeImage_ConvertToRGBF(image));
    default:
      // A format that takes no alpha gets the colours alone.
      if (!FreeImage_FIFSupportsExportBPP(format, 32) && FreeImage_FIFSupportsExportBPP(format, 24))
        return DibPtr(FreeImage_ConvertTo24Bits(image));
      // A copy, not the image itself: the caller still owns its bitmap, and wrapping that one in a
      // second DibPtr would unload it twice.
      return DibPtr(FreeImage_Copy(image, 0, 0, static_cast<int>(FreeImage_GetWidth(image)),
                                   static_cast<int>(FreeImage_GetHeight(image))));
  }
}

// The end of a message on a picture file that failed: why, when the image
// library (loaded on first use) could not be loaded.
std::string Why() {
  // An empty problem means the library is loaded, so the failure lies with the file or the picture
  // and the message just ends with a full stop.
  const std::string problem = LiImageLibraryProblem();
  return problem.empty() ? "." : ": the image library could not be loaded (" + problem + ").";
}

// The picture goes onto the road of saves and exports: the file takes its
// name once whole.
bool SaveConverted(FIBITMAP* image, FREE_IMAGE_FORMAT format, const char* path, std::string* failure) {
  DibPtr converted = ConvertForSaving(image, format);
  // The conversion failure is assumed first and replaced by the writer's answer once there is a
  // converted bitmap. An empty text therefore means success and nothing else.
  std::string why = "the picture cannot be converted to its format" + Why();
  if (converted) why = WriteWholeFile(path, [&](std::FILE* out) {
    FreeImageIO io = PictFileStreamIo();
    return FreeImage_SaveToHandle(format, converted.get(), &io, out, 0) != FALSE;
  });
  if (why.empty()) return true;
  Log::Warning(std::string("The picture file \"") + path + "\" cannot be written: " + why);
  if (failure) *failure = why;
  return false;
}

}  // namespace

// Both sides and their product are limited. The product is taken in 64 bits, since in 32 bits
// 65536 by 65536 would wrap to 0 and pass. A zero side is refused too.
bool PictureSizeAllowed(unsigned width, unsigned height) {
  return width > 0 && height > 0 && width <= static_cast<unsigned>(PictClass::kMaxSide) &&
         height <= static_cast<unsigned>(PictClass::kMaxSide) && static_cast<std::int64_t>(width) * height <= kMaxBmpPixels;
}

// The result is a FREE_IMAGE_FORMAT, or -1 for a name outside the table. FIF_BMP is 0, so callers
// must test for a negative value, not for zero.
int ImageFormatFromFileName(const char* fileName) {
  if (!fileName) return -1;
  const char* dot = std::strrchr(fileName, '.');
  // Only the text after the last dot counts: "scan.old.TIF" gives "TIF" and matches "tif". A name
  // without a dot is compared whole, so a bare "png" selects PNG as well.
  const char* extension = dot ? dot + 1 : fileName;
  for (const FormatName& entry : kFormats)
    if (AsciiEqualNoCase(extension, entry.extension)) return entry.format;
  return -1;
}

bool PictClass::SetFromFreeImage(FIBITMAP* image) {
  // The reset comes before the checks, so a refused image also costs the picture its former
  // content. Rescale works on a second picture for this reason.
  Reset(kSubtypeImage, kStyleImage);
  // The type is tested beside the depth because a FIT_FLOAT image also has 32 bits per pixel, and
  // its bytes are not colour channels.
  if (!image || FreeImage_GetBPP(image) != 32 || FreeImage_GetImageType(image) != FIT_BITMAP) {
    LoadFailed = 1;
    return false;
  }
  const unsigned width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
  if (!PictureSizeAllowed(width, height)) {
    LoadFailed = 1;
    return false;
  }
  std::vector<std::uint8_t> rgba;
  // A size within the limits may still exceed the memory at hand; that is reported as a failed
  // load rather than thrown at the caller.
  try {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
  } catch (const std::bad_alloc&) {
    LoadFailed = 1;
    return false;
  }
  bool anyAlpha = false;
  // Rows keep the library's order, bottom row first, while the channels are put into fixed red,
  // green, blue, alpha order, because FreeImage's own order depends on the platform. With a width
  // of 100, row 2 starts at byte 800.
  for (unsigned j = 0; j < height; ++j) {
    const BYTE* line = FreeImage_GetScanLine(image, static_cast<int>(j));
    std::uint8_t* to = rgba.data() + static_cast<std::size_t>(j) * width * 4;
    for (unsigned x = 0; x < width; ++x, line += 4, to += 4) {
      to[0] = line[FI_RGBA_RED];
      to[1] = line[FI_RGBA_GREEN];
      to[2] = line[FI_RGBA_BLUE];
      to[3] = line[FI_RGBA_ALPHA];
      // One nonzero alpha anywhere keeps all alpha values as they are. Only when every one is 0 is
      // the channel taken as absent and filled with 255, so a fully transparent image turns
      // opaque.
      anyAlpha = anyAlpha || to[3] != 0;
    }
  }
  // Images without an alpha channel come out opaque.
  if (!anyAlpha)
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  TakeBuffer(std::move(rgba), static_cast<int>(width), static_cast<int>(height));
  SetCornersFromSize();
  return true;
}

// The reverse of SetFromFreeImage, with the same row order and channel mapping. The caller owns
// the returned bitmap and must unload it; null means no usable pixels or no memory.
FIBITMAP* PictClass::ToFreeImage() const {
  // The buffer is compared with the claimed size because the loops below read Width * Height * 4
  // bytes without further checks.
  if (Width <= 0 || Height <= 0 || Pixels.size() < static_cast<std::size_t>(Width) * Height * 4) return nullptr;
  FIBITMAP* image = FreeImage_Allocate(Width, Height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (!image) return nullptr;
  for (int j = 0; j < Height; ++j) {
    BYTE* line = FreeImage_GetScanLine(image, j);
    const std::uint8_t* from = Pixels.data() + static_cast<std::size_t>(j) * Width * 4;
    for (int x = 0; x < Width; ++x, line += 4, from += 4) {
      line[FI_RGBA_RED] = from[0];
      line[FI_RGBA_GREEN] = from[1];
      line[FI_RGBA_BLUE] = from[2];
      line[FI_RGBA_ALPHA] = from[3];
    }
  }
  return image;
}

// Returns 1 when the picture is loaded, else 0. FileName and FileFolder are set only after the
// pixels are in place, so a failed load does not name a file.
int PictClass::LoadImageFile(const char* path) {
  Reset(kSubtypeImage, kStyleImage);
  if (!path || !*path) return 0;
  const int format = ImageFormatFromFileName(path);
  if (format < 0) {
    const RenderImage image(path);
    if (image.Empty() || !SetFromRendererImage(image)) {
      Reset(kSubtypeImage, kStyleImage);
      return 0;
    }
    const FileSpec spec(path);
    FileName = spec.Name();
    FileFolder = spec.Folder();
    return 1;
  }
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  // The header first, where the format allows it, so that an image too large
  // to hold is refused before its pixels are read.
  unsigned headerWidth = 0, headerHeight = 0;
  // When the header gives no size the load goes on; SetFromFreeImage then applies the same limit
  // to the decoded image.
  if (LiImageFileHeaderSize(fif, path, headerWidth, headerHeight) && !PictureSizeAllowed(headerWidth, headerHeight)) {
    Log::Warning(std::string("The picture file \"") + path + "\" is too large to read.");
    return 0;
  }
  // Read whole: a file cut short is refused, not shown with its missing part.
  DibPtr loaded(LiLoadImageFile(fif, path, 0));
  if (!loaded || !FreeImage_HasPixels(loaded.get())) {
    Log::Warning(std::string("The picture file \"") + path + "\" cannot be read" + Why());
    return 0;
  }
  DibPtr image = To32Bits(loaded.get());
  // The 32-bit image is a bitmap of its own, so the loaded one can go before SetFromFreeImage
  // allocates the pixel buffer. This keeps three copies of a large picture from existing at once.
  loaded.reset();
  if (!image || !SetFromFreeImage(image.get())) {
    Log::Warning(std::string("The picture file \"") + path + "\" cannot be held as a picture.");
    Reset(kSubtypeImage, kStyleImage);
    return 0;
  }
  const FileSpec spec(path);
  FileName = spec.Name();
  FileFolder = spec.Folder();
  return 1;
}

bool PictClass::Rescale(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  DibPtr image(ToFreeImage());
  if (!image) return false;
  DibPtr scaled(FreeImage_Rescale(image.get(), width, height, FILTER_CATMULLROM));
  image.reset();
  if (!scaled) return false;
  // The picture keeps its file, style and corners' placement; only the
  // pixels change.
  PictClass resampled;
  // Failure up to this point returns with this picture unchanged; only the finished pixels are
  // moved over.
  if (!resampled.SetFromFreeImage(scaled.get())) return false;
  TakeBuffer(std::move(resampled.Pixels), width, height);
  SetCornersFromSize();
  return true;
}

// Returns 1 when the file is written, else 0. Of all the ways to fail, only SaveConverted fills
// failure; the other returns leave it as it was passed in.
int PictClass::SaveToFile(const char* path, std::string* failure) const {
  if (!path || !*path || Failed()) return 0;
  const int format = ImageFormatFromFileName(path);
  if (format < 0) {
    // The renderer's writer reports its failures: a picture it did not
    // write is not reported as saved.
    PictClass copy;
    copy.Pixels = Pixels;
    copy.Width = Width, copy.Height = Height;
    // The order matters: the renderer's image is fetched and written only after it was built.
    return copy.BuildRendererImage() && copy.GetRendererImage()->WriteFile(path) ? 1 : 0;
  }
  if (!FreeImage_FIFSupportsWriting(static_cast<FREE_IMAGE_FORMAT>(format))) {
    Log::Warning(std::string("Pictures cannot be written as \"") + path + "\".");
    return 0;
  }
  DibPtr image(ToFreeImage());
  if (!image) return 0;
  return SaveConverted(image.get(), static_cast<FREE_IMAGE_FORMAT>(format), path, failure) ? 1 : 0;
}

// Converts without a PictClass where the library reads the source, so 8-bit and 24-bit images
// reach ConvertForSaving in their own depth.
int ConvertImageFile(const char* source, const char* destination) {
  if (!source || !*source || !destination || !*destination) return 0;
  const int from = ImageFormatFromFileName(source), to = ImageFormatFromFileName(destination);
  if (from < 0) {
    const RenderImage read(source);
    if (read.Empty()) return 0;
    // SaveToFile chooses the destination's format from its name again, so either kind of
    // destination works on this path.
    const PictClass picture(read);
    return picture.Failed() ? 0 : picture.SaveToFile(destination);
  }
  DibPtr image(LiLoadImageFile(from, source, 0));
  if (!image || !FreeImage_HasPixels(image.get())) {
    Log::Warning(std::string("The picture file \"") + source + "\" cannot be read" + Why());
    return 0;
  }
  // Deep or non-standard images are brought to 32 bits, and so are palettes below 8 bits, such as
  // a 16-colour image of 4 bits.
  if (FreeImage_GetBPP(image.get()) > 32 || FreeImage_GetImageType(image.get()) != FIT_BITMAP) {
    image = To32Bits(image.get());
  } else if (FreeImage_GetBPP(image.get()) < 8) {
    image.reset(FreeImage_ConvertTo32Bits(image.get()));
  }
  if (!image) return 0;
  if (to < 0) {
    // WriteRendererImage steps through 4 bytes per pixel, so 8-bit and 24-bit images have to be
    // widened first.
    DibPtr rgba(FreeImage_ConvertTo32Bits(image.get()));
    return rgba && WriteRendererImage(rgba.get(), destination) ? 1 : 0;
  }
  if (!FreeImage_FIFSupportsWriting(static_cast<FREE_IMAGE_FORMAT>(to))) {
    Log::Warning(std::string("Pictures cannot be written as \"") + destination + "\".");
    return 0;
  }
  return SaveConverted(image.get(), static_cast<FREE_IMAGE_FORMAT>(to), destination, nullptr) ? 1 : 0;
}

bool LoadImageFileToBitmap(const char* path, BmpPicture& out) {
  // Cleared first, so that a failed load does not leave the caller with an earlier picture.
  out = BmpPicture{};
  PictClass picture;
  if (!picture.LoadImageFile(path)) return false;
  out = picture.ToBitmap();
  return !out.pixels.empty();
}

bool SaveBitmapToImageFile(const char* path, const BmpPicture& bitmap) {
  // The bitmap must hold at least one entry per pixel: 10 by 10 needs 100. The product is formed
  // in size_t to avoid overflow in int.
  if (!path || !*path || bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
    return false;
  PictClass picture;
  if (!picture.TakePixels(bitmap)) return false;
  return picture.SaveToFile(path) == 1;
}

namespace {

std::string FullPath(const FileSpec& file) {
  char buffer[1024];
  const char* path = file.GetFullPath(buffer, sizeof buffer);
  // An empty string stands for a path that could not be built; both callers treat it as failure.
  return path ? std::string(path) : std::string();
}

}  // namespace

int LoadImageToBitmap(const FileSpec& file, BmpPicture& bitmap, int* width, int* height) {
  bitmap = BmpPicture{};
  // The optional outputs are zeroed before anything can fail and get the real size only on
  // success.
  if (width) *width = 0;
  if (height) *height = 0;
  const std::string path = FullPath(file);
  if (path.empty()) return 0;
  const PictClass picture(path.c_str(), 0);
  if (picture.Failed()) return 0;
  bitmap = picture.ToBitmap();
  if (bitmap.pixels.empty()) return 0;
  if (width) *width = bitmap.width;
  if (height) *height = bitmap.height;
  return 1;
}

// Judges by existence and extension; the content is not decoded here. Names outside the table give
// false, even though LoadImageFile would offer them to the renderer's reader.
bool IsPictureFileAvailable(const FileSpec& file) {
  const std::string path = FullPath(file);
  if (path.empty() || !file.Exists()) return false;
  const int format = ImageFormatFromFileName(path.c_str());
  return format >= 0 && FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format));
}

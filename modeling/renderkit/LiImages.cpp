// Images read over FreeImage, and environments holding their pictures.
#include <FreeImage.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "renderkit/LiBmpInfoHeaders.h"
#include "renderkit/LiImageFile.h"
#include "renderkit/LiInternal.h"
#include "renderkit/LiRegistry.h"

namespace {

using ImageObject = LiImageObject;

// Keeps images and environments behind handles, and reads picture files into one common form: RGBA
// bytes, four to a pixel, top row first. A file goes from LiImageRead through Decode and
// LiLoadImageFile, which spots truncated files and handles the BMP headers FreeImage refuses, into
// the Images() registry. An image may exist without pixels, so functions that need them go through
// Picture or test rgba themselves. Environments are built by Make, which copies the pictures and
// so does not depend on the image handles afterwards.
struct EnvironmentObject {
  std::int32_t mapType = LI_ENV_UNKNOWN;
  // One picture, or six of equal size for the cube types.
  std::vector<ImageObject> images;
  float centre[3] = {0, 0, 0};
  // Stays zero unless the environment was made with a box; Make then accepts only sizes above
  // zero.
  float size[3] = {0, 0, 0};
};

// The registry is a function's static, so it is ready whenever the first caller comes, even during
// the start of another source file.
LiRegistry<LiImageTag, ImageObject>& Images() {
  static LiRegistry<LiImageTag, ImageObject> r;
  return r;
}
LiRegistry<LiEnvironmentTag, EnvironmentObject>& Environments() {
  static LiRegistry<LiEnvironmentTag, EnvironmentObject> r;
  return r;
}

// FreeImage keeps one process-wide state, started once.
void StartFreeImage() {
  // The initialiser of a static runs once even when several threads arrive together, so the
  // library is started a single time.
  static const bool started = [] {
    FreeImage_Initialise(FALSE);
    return true;
  }();
  (void)started;
}

FIBITMAP* LoadWhole(const char* fileName) {
  // The contents decide first, so a PNG named .jpg is still read as a PNG; the name is only asked
  // when the contents tell nothing.
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(fileName, 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(fileName);
  return format == FIF_UNKNOWN ? nullptr : LiLoadImageFile(format, fileName, 0);
}

// Finds an image only if it has pixels; an unknown handle and an image without data both give
// null.
const ImageObject* Picture(LiImage image) {
  const ImageObject* i = Images().Find(image);
  return i && !i->rgba.empty() ? i : nullptr;
}

// Builds an environment from count pictures, or returns null without registering anything if a
// check fails. A null centre or size leaves the zeros in place.
LiEnvironment Make(std::int32_t mapType, const LiImage* images, int count, const float* centre, const float* size) {
  if (!images) return nullptr;
  auto e = std::make_unique<EnvironmentObject>();
  e->mapType = mapType;
  for (int i = 0; i < count; ++i) {
    const ImageObject* p = Picture(images[i]);
    if (!p || p->width > kLiLargestEnvironmentSide || p->height > kLiLargestEnvironmentSide) return nullptr;
    // A copy, so the source image can be changed or destroyed without touching the environment.
    e->images.push_back(*p);
  }
  // The faces are compared with the first one, so all six end up with the same width and height.
  if (count == 6) {
    for (int i = 1; i < 6; ++i)
      if (e->images[static_cast<std::size_t>(i)].width != e->images[0].width ||
          e->images[static_cast<std::size_t>(i)].height != e->images[0].height)
        return nullptr;
  }
  if (centre) std::memcpy(e->centre, centre, sizeof e->centre);
  if (size) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    for (int i = 0; i < 3; ++i)
      if (!(size[i] > 0)) return nullptr;
    std::memcpy(e->size, size, sizeof e->size);
  }
  return Environments().Add(std::move(e));
}

}  // namespace

namespace {

// The file's picture, 8, 24 or 32 bits, as RGBA rows; none when the file
// holds anything else.
std::unique_ptr<ImageObject> Decode(const char* fileName) {
  // Must come before LoadWhole, whose format queries need the library started.
  StartFreeImage();
  FIBITMAP* bitmap = LoadWhole(fileName);
  if (!bitmap) return nullptr;
  const unsigned bits = FreeImage_GetBPP(bitmap);
  const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
  std::unique_ptr<ImageObject> result;
  // The type test matters beside the bit count: FreeImage also holds greyscale of 16 bits and
  // floating-point pixels, which are other types than FIT_BITMAP. The side limit is checked before
  // the pixel buffer is sized.
  if (FreeImage_GetImageType(bitmap) == FIT_BITMAP && (bits == 8 || bits == 24 || bits == 32) && width > 0 &&
      height > 0 && width <= static_cast<unsigned>(kLiLargestImageSide) &&
      height <= static_cast<unsigned>(kLiLargestImageSide)) {
    // Gives a separate bitmap with one layout for all three depths, so palette and 24-bit pictures
    // need no loops of their own. Both bitmaps have to be unloaded.
    if (FIBITMAP* rgba = FreeImage_ConvertTo32Bits(bitmap)) {
      auto image = std::make_unique<ImageObject>();
      image->fileName = fileName;
      image->width = static_cast<std::int32_t>(width);
      image->height = static_cast<std::int32_t>(height);
      // The depth of the file, not of the rgba buffer, which has 32 bits a pixel in every case.
      image->bits = static_cast<std::int32_t>(bits);
      image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
      for (unsigned y = 0; y < height; ++y) {
        // FreeImage rows run bottom up, in blue, green, red, alpha order here.
        const BYTE* src = FreeImage_GetScanLine(rgba, static_cast<int>(height - 1 - y));
        std::uint8_t* dst = &image->rgba[static_cast<std::size_t>(y) * width * 4];
        for (unsigned x = 0; x < width; ++x) {
          dst[4 * x + 0] = src[4 * x + FI_RGBA_RED];
          dst[4 * x + 1] = src[4 * x + FI_RGBA_GREEN];
          dst[4 * x + 2] = src[4 * x + FI_RGBA_BLUE];
          // Only a 32-bit file brings its own alpha; pictures of 8 and 24 bits are made opaque.
          dst[4 * x + 3] = bits == 32 ? src[4 * x + FI_RGBA_ALPHA] : 255;
        }
      }
      FreeImage_Unload(rgba);
      // A fourth byte left zero throughout (32-bit BMPs without alpha) is
      // no alpha channel: the picture is opaque, not invisible.
      bool anyAlpha = false;
      // Alpha is every fourth byte from index 3. One value other than zero is enough to keep the
      // whole channel as read.
      for (std::size_t p = 3; p < image->rgba.size() && !anyAlpha; p += 4) anyAlpha = image->rgba[p] != 0;
      if (!anyAlpha)
        for (std::size_t p = 3; p < image->rgba.size(); p += 4) image->rgba[p] = 255;
      result = std::move(image);
    }
  }
  FreeImage_Unload(bitmap);
  return result;
}

}  // namespace

LiImageObject* LiFindImage(LiImage image) { return Images().Find(image); }

// Either output may be null when it is not wanted. The pictures are copied in full, pixels
// included, so ask for them only when needed.
bool LiEnvironmentPictures(LiEnvironment environment, std::int32_t* mapType, std::vector<LiImageObject>* images) {
  const EnvironmentObject* e = Environments().Find(environment);
  if (!e) return false;
  if (mapType) *mapType = e->mapType;
  if (images) *images = e->images;
  return true;
}
// Only the two fixed types have a box. On false the arrays are left as they were.
bool LiEnvironmentBox(LiEnvironment environment, float centre[3], float half[3]) {
  const EnvironmentObject* e = Environments().Find(environment);
  if (!e || (e->mapType != LI_ENV_FIXED_CUBE && e->mapType != LI_ENV_FIXED_CROSS)) return false;
  for (int i = 0; i < 3; ++i) {
    centre[i] = e->centre[i];
    // A size of 10 along an axis gives 5, so the box runs from centre - 5 to centre + 5.
    half[i] = e->size[i] / 2;
  }
  return true;
}
LiImage LiAddImage(std::unique_ptr<LiImageObject> image) { return Images().Add(std::move(image)); }

LiImage LiImageRead(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  std::unique_ptr<ImageObject> image = Decode(fileName);
  return image ? Images().Add(std::move(image)) : nullptr;
}

// Finds the size without creating an image. The outputs are written only on LI_OK, and either may
// be null.
LiStatus LiImageFileSize(const char* fileName, std::int32_t* width, std::int32_t* height) {
  if (!fileName || !*fileName) return LI_ERR_FILE;
  StartFreeImage();
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(fileName, 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(fileName);
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return LI_ERR_FILE;
  unsigned w = 0, h = 0;
  // The header is tried first because it is cheap; a format that cannot be read without its pixels
  // is loaded whole just to be measured.
  if (!LiImageFileHeaderSize(format, fileName, w, h)) {
    FIBITMAP* bitmap = LiLoadImageFile(format, fileName, 0);
    if (!bitmap) return LI_ERR_FILE;
    w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    FreeImage_Unload(bitmap);
  }
  // The largest value the signed 32-bit outputs can hold; a bigger size would turn negative in the
  // cast.
  constexpr unsigned kLargest = 0x7fffffff;
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return LI_ERR_FILE;
  if (width) *width = static_cast<std::int32_t>(w);
  if (height) *height = static_cast<std::int32_t>(h);
  return LI_OK;
}

// The new image has size 0 x 0 and no pixels: LiImageSetSize and then LiImageAllocateData have to
// follow before it can be drawn on.
LiImage LiImageCreate() { return Images().Add(std::make_unique<ImageObject>()); }

// Sets the size and drops the pixels, since the old rows would not fit the new width. Zero sides
// are accepted here but refused by LiImageAllocateData.
LiStatus LiImageSetSize(LiImage image, std::int32_t width, std::int32_t height, std::int32_t bits) {
  ImageObject* i = Images().Find(image);
  if (!i) return LI_ERR_HANDLE;
  if (width < 0 || height < 0 || width > kLiLargestImageSide || height > kLiLargestImageSide ||
      (bits != 8 && bits != 24 && bits != 32))
    return LI_ERR_RANGE;
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<std::uint8_t>().swap(i->rgba);
  i->width = width;
  i->height = height;
  i->bits = bits;
  return LI_OK;
}

// Makes the picture opaque black and replaces any pixels already there. The buffer has four bytes
// a pixel whatever bits says: 100 x 50 takes 20000 bytes.
LiStatus LiImageAllocateData(LiImage image) {
  ImageObject* i = Images().Find(image);
  if (!i) return LI_ERR_HANDLE;
  if (i->width <= 0 || i->height <= 0) return LI_ERR_RANGE;
  try {
    // The factors are widened before multiplying, so the product is not formed in 32-bit
    // arithmetic.
    i->rgba.assign(static_cast<std::size_t>(i->width) * static_cast<std::size_t>(i->height) * 4, 0);
  } catch (const std::bad_alloc&) {
    return LI_ERR_MEMORY;
  }
  for (std::size_t p = 3; p < i->rgba.size(); p += 4) i->rgba[p] = 255;
  return LI_OK;
}

// The copy has its own pixels and keeps the file name, so it can be decoded again by itself after
// its data is deallocated.
LiImage LiImageDup(LiImage image) {
  const ImageObject* i = Images().Find(image);
  if (!i) return nullptr;
  try {
    return Images().Add(std::make_unique<ImageObject>(*i));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Brings back the pixels of an image read from a file after LiImageDeallocateData. The object is
// replaced in place, so the handle stays good, but size and bits become those of the file again,
// even if LiImageSetSize had changed them.
LiStatus LiImageDataDecode(LiImage image) {
  ImageObject* i = Images().Find(image);
  if (!i) return LI_ERR_HANDLE;
  // Pixels in memory win over the file, so changes made through LiImageGetRowForWriting are not
  // lost.
  if (!i->rgba.empty()) return LI_OK;
  if (i->fileName.empty()) return LI_ERR_STATE;
  std::unique_ptr<ImageObject> again = Decode(i->fileName.c_str());
  if (!again) return LI_ERR_FILE;
  *i = std::move(*again);
  return LI_OK;
}

// Row 0 is the top one, with width * 4 bytes in RGBA order. The pointer goes stale once the pixels
// are reallocated, deallocated or the image is destroyed.
std::uint8_t* LiImageGetRowForWriting(LiImage image, std::int32_t row) {
  ImageObject* i = Images().Find(image);
  if (!i || i->rgba.empty() || row < 0 || row >= i->height) return nullptr;
  return &i->rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(i->width) * 4];
}

// Empty for an image not read from a file, null for an unknown handle. The text belongs to the
// image and must not be kept beyond it.
const char* LiImageGetFileName(LiImage image) {
  const ImageObject* i = Images().Find(image);
  return i ? i->fileName.c_str() : nullptr;
}

// Header and pixels share one block, so a single LiDeallocate frees both. Rows stay top first and
// need no padding, as four bytes a pixel already end on a 32-bit boundary.
LiDib* LiImageToMSBitmap(LiImage image) {
  const ImageObject* i = Picture(image);
  if (!i) return nullptr;
  const std::size_t stride = static_cast<std::size_t>(i->width) * 4;
  void* block = LiAllocateBlock(sizeof(LiDib) + stride * static_cast<std::size_t>(i->height));
  if (!block) return nullptr;
  // Constructed in place, because the block is raw memory.
  LiDib* dib = new (block) LiDib;
  dib->width = i->width;
  dib->height = i->height;
  dib->stride = static_cast<std::int32_t>(stride);
  dib->bits = static_cast<std::uint8_t*>(block) + sizeof(LiDib);
  for (std::size_t p = 0; p < static_cast<std::size_t>(i->width) * static_cast<std::size_t>(i->height); ++p) {
    // Packs alpha, red, green, blue from the high byte down: 1, 2, 3 with alpha 255 gives
    // 0xFF010203, which lies in memory as blue, green, red, alpha on a little-endian machine.
    const std::uint32_t argb = (std::uint32_t{i->rgba[4 * p + 3]} << 24) | (std::uint32_t{i->rgba[4 * p]} << 16) |
                               (std::uint32_t{i->rgba[4 * p + 1]} << 8) | i->rgba[4 * p + 2];
    std::memcpy(dib->bits + 4 * p, &argb, 4);
  }
  return dib;
}

// Like LiImageToMSBitmap, but the caller gets two blocks to free, the header and the rows. The
// outputs are set only on success.
LiStatus LiImageToMSDIB(LiImage image, LiDib** info, std::uint8_t** bits) {
  if (!info || !bits) return LI_ERR_TYPE;
  if (!Images().Find(image)) return LI_ERR_HANDLE;
  LiDib* dib = LiImageToMSBitmap(image);
  // Null has two causes: an image with pixels means the block could not be had, one without means
  // there was nothing to convert.
  if (!dib) return Picture(image) ? LI_ERR_MEMORY : LI_ERR_STATE;
  // The rows are their own block, so that both are freed alike.
  const std::size_t bytes = static_cast<std::size_t>(dib->stride) * static_cast<std::size_t>(dib->height);
  auto* rows = static_cast<std::uint8_t*>(LiAllocateBlock(bytes));
  if (!rows) {
    LiDeallocate(dib);
    return LI_ERR_MEMORY;
  }
  std::memcpy(rows, dib->bits, bytes);
  // The header now points at the separate rows; the copy behind the header stays in its block and
  // is freed with it.
  dib->bits = rows;
  *info = dib;
  *bits = rows;
  return LI_OK;
}

// Answers for images without pixels too, with the size set or read before.
LiStatus LiImageGetSize(LiImage image, std::int32_t* width, std::int32_t* height, std::int32_t* bits) {
  const ImageObject* i = Images().Find(image);
  if (!i) return LI_ERR_HANDLE;
  if (width) *width = i->width;
  if (height) *height = i->height;
  if (bits) *bits = i->bits;
  return LI_OK;
}

const std::uint8_t* LiImageGetRow(LiImage image, std::int32_t row) {
  const ImageObject* i = Picture(image);
  if (!i || row < 0 || row >= i->height) return nullptr;
  return &i->rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(i->width) * 4];
}

// Only the pixels go; size, bits and file name stay, which is what lets LiImageDataDecode or
// LiImageAllocateData fill the image again.
LiStatus LiImageDeallocateData(LiImage image) {
  ImageObject* i = Images().Find(image);
  if (!i) return LI_ERR_HANDLE;
  std::vector<std::uint8_t>().swap(i->rgba);
  return LI_OK;
}

LiStatus LiImageDestroy(LiImage image) { return Images().Remove(image) ? LI_OK : LI_ERR_HANDLE; }

// By shape: 4:3 or 3:4 a cross, 2:1 a latitude-longitude map, square a
// sphere (mirror ball); anything else is not a map.
std::int32_t LiEnvironmentDetectMapType(LiImage image) {
  const ImageObject* i = Picture(image);
  if (!i) return LI_ENV_UNKNOWN;
  // The ratios are compared by 64-bit products, exact and without overflow: 400 x 300 gives 1200
  // on both sides and is a cross, 512 x 256 a latitude-longitude map.
  const std::int64_t w = i->width, h = i->height;
  if (w * 3 == h * 4 || w * 4 == h * 3) return LI_ENV_CROSS;
  if (w == 2 * h) return LI_ENV_LATLONG;
  if (w == h) return LI_ENV_SPHERE;
  return LI_ENV_UNKNOWN;
}

// Takes the map type as given, without comparing it with the picture's shape. The fixed types fall
// to the default, as they need a box this call has no place for. For LI_ENV_CUBE the array must
// hold six handles.
LiEnvironment LiEnvironmentCreate(LiImage* images, std::int32_t mapType) {
  switch (mapType) {
    case LI_ENV_CROSS:
    case LI_ENV_SPHERE:
    case LI_ENV_LATLONG:
    case LI_ENV_ANGULAR: return Make(mapType, images, 1, nullptr, nullptr);
    case LI_ENV_CUBE: return Make(mapType, images, 6, nullptr, nullptr);
    default: return nullptr;
  }
}

LiEnvironment LiEnvironmentCreateCross(LiImage image) {
  return LiEnvironmentDetectMapType(image) == LI_ENV_CROSS ? Make(LI_ENV_CROSS, &image, 1, nullptr, nullptr) : nullptr;
}
LiEnvironment LiEnvironmentCreateSphere(LiImage image) { return Make(LI_ENV_SPHERE, &image, 1, nullptr, nullptr); }
LiEnvironment LiEnvironmentCreateCube(LiImage* sixImages) { return Make(LI_ENV_CUBE, sixImages, 6, nullptr, nullptr); }
// Unlike Make, which takes a null centre or size as absent, the fixed types insist on both.
LiEnvironment LiEnvironmentCreateFixedCross(LiImage image, const float centre[3], const float size[3]) {
  if (!centre || !size || LiEnvironmentDetectMapType(image) != LI_ENV_CROSS) return nullptr;
  return Make(LI_ENV_FIXED_CROSS, &image, 1, centre, size);
}
LiEnvironment LiEnvironmentCreateFixedCube(LiImage* sixImages, const float centre[3], const float size[3]) {
  if (!centre || !size) return nullptr;
  return Make(LI_ENV_FIXED_CUBE, sixImages, 6, centre, size);
}

LiStatus LiEnvironmentEnquire(LiEnvironment environment, std::int32_t* mapType, std::int32_t* images) {
  const EnvironmentObject* e = Environments().Find(environment);
  if (!e) return LI_ERR_HANDLE;
  if (mapType) *mapType = e->mapType;
  if (images) *images = static_cast<std::int32_t>(e->images.size());
  return LI_OK;
}

LiStatus LiEnvironmentDestroy(LiEnvironment environment) {
  return Environments().Remove(environment) ? LI_OK : LI_ERR_HANDLE;
}

// Counts live handles, so the pictures copied into environments do not add to it.
std::int32_t LiImageObjectCount() { return static_cast<std::int32_t>(Images().Size() + Environments().Size()); }

namespace {

// Reads through FreeImage's handle interface so that a file that ends
// before its picture does is noticed: FreeImage itself keeps such a picture,
// with whatever the missing part held.
struct Source {
  std::FILE* file = nullptr;
  // Set by ReadProc and never cleared, so one short read anywhere in the load is remembered to the
  // end.
  bool cameShort = false;
};
unsigned DLL_CALLCONV ReadProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  Source* s = static_cast<Source*>(handle);
  const std::size_t got = std::fread(buffer, size, count, s->file);
  // Readers that fill a buffer in pieces (JPEG) ask for more than is left
  // at the end of a whole file; a record cut short, or nothing at all where
  // data was asked for, is a file that ends too soon.
  if (got < count && (size > 1 || got == 0)) s->cameShort = true;
  // fread counts whole records, as the library expects. Asking for 4096 records of size 1 with 100
  // left is no fault, but one 40-byte record with 30 bytes left gives 0 and sets the flag.
  return static_cast<unsigned>(got);
}
int DLL_CALLCONV SeekProc(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<Source*>(handle)->file, offset, origin);
}
long DLL_CALLCONV TellProc(fi_handle handle) { return std::ftell(static_cast<Source*>(handle)->file); }

}  // namespace

namespace {

// A BMP with one of the longer info headers the image library refuses, read
// whole and decoded here; null when the file holds none (or cannot be read).
FIBITMAP* LoadBmpWithLongInfoHeader(std::FILE* file, bool* wasOne) {
  *wasOne = false;
  std::uint8_t start[18];
  // An ordinary BMP, or a file too short to tell, is rewound so that the library can read it from
  // its first byte.
  if (std::fread(start, 1, sizeof start, file) != sizeof start || !LiBmpHasLongInfoHeader(start, sizeof start)) {
    std::rewind(file);
    return nullptr;
  }
  *wasOne = true;
  // From here wasOne is true, so null means failure and the caller does not offer the file to the
  // library. The file stays open; closing it is the caller's task.
  if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
  const long size = std::ftell(file);
  if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) return nullptr;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The size came from the file itself, so fewer bytes mean a failed read and not a short picture.
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return nullptr;
  LiBmpPicture picture;
  try {
    if (!LiReadBmpWithInfoHeader(bytes.data(), bytes.size(), kLiLargestImageSide, picture)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const int bits = picture.hasAlpha ? 32 : 24;
  FIBITMAP* bitmap = FreeImage_Allocate(picture.width, picture.height, bits, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                        FI_RGBA_BLUE_MASK);
  if (!bitmap) return nullptr;
  // The target moves 3 or 4 bytes a pixel while the source always moves 4, so without alpha the
  // fourth source byte is skipped.
  const std::size_t step = static_cast<std::size_t>(bits / 8);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    // The library's rows run bottom up.
    BYTE* to = FreeImage_GetScanLine(bitmap, picture.height - 1 - y);
    const std::uint8_t* from = &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4];
    for (std::int32_t x = 0; x < picture.width; ++x, to += step, from += 4) {
      to[FI_RGBA_RED] = from[0];
      to[FI_RGBA_GREEN] = from[1];
      to[FI_RGBA_BLUE] = from[2];
      if (bits == 32) to[FI_RGBA_ALPHA] = from[3];
    }
  }
  return bitmap;
}

}  // namespace

// On false, width and height are left unchanged, and the caller may still load the file whole.
bool LiImageFileHeaderSize(int format, const char* path, unsigned& width, unsigned& height) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  if (!path || fif == FIF_UNKNOWN) return false;
  StartFreeImage();
  if (fif == FIF_BMP) {
    std::uint8_t start[26];
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    std::uint32_t w = 0, h = 0;
    // Passes the number of bytes really read, so a file shorter than the buffer is not judged by
    // bytes that were never filled. Any other BMP goes on to the library below.
    if (LiBmpLongInfoHeaderSize(start, got, w, h)) {
      width = w, height = h;
      return true;
    }
  }
  if (!FreeImage_FIFSupportsReading(fif) || !FreeImage_FIFSupportsNoPixels(fif)) return false;
  FIBITMAP* header = FreeImage_Load(fif, path, FIF_LOAD_NOPIXELS);
  if (!header) return false;
  width = FreeImage_GetWidth(header), height = FreeImage_GetHeight(header);
  FreeImage_Unload(header);
  return true;
}

// Every path after the file is opened closes it again. The result is a bitmap for the caller to
// unload, or null.
FIBITMAP* LiLoadImageFile(int format, const char* path, int flags) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  if (!path || fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return nullptr;
  StartFreeImage();
  Source source;
  source.file = std::fopen(path, "rb");
  if (!source.file) return nullptr;
  if (fif == FIF_BMP) {
    bool wasOne = false;
    FIBITMAP* bitmap = LoadBmpWithLongInfoHeader(source.file, &wasOne);
    // Tests wasOne and not the bitmap: a long-header BMP that failed to decode must end here as
    // null.
    if (wasOne) {
      std::fclose(source.file);
      return bitmap;
    }
  }
  // Only the reading side is filled in; the rest of the structure stays null.
  FreeImageIO io{};
  io.read_proc = ReadProc;
  io.seek_proc = SeekProc;
  io.tell_proc = TellProc;
  FIBITMAP* bitmap = FreeImage_LoadFromHandle(fif, &io, &source, flags);
  // The library may hand back a bitmap in spite of a short read, so success alone does not prove
  // that the picture is whole.
  if (bitmap && source.cameShort) {
    FreeImage_Unload(bitmap);
    bitmap = nullptr;
  }
  std::fclose(source.file);
  return bitmap;
}

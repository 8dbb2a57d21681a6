// Output drivers: into a kit image, or into a file over FreeImage.
#include <FreeImage.h>

#include <cstring>
#include <map>
#include <string>

#include "renderkit/LiInternal.h"

namespace {

struct DriverObject {
  const char* name;
  FREE_IMAGE_FORMAT format;  // FIF_UNKNOWN for the image driver
  std::map<std::int32_t, LiValue> controls;
  float lineThickness = 1.0f;
};

DriverObject* Table() {
  static DriverObject drivers[] = {
      {"lidrvimg", FIF_UNKNOWN, {}, 1.0f}, {"lidrvbmp", FIF_BMP, {}, 1.0f}, {"lidrvjpg", FIF_JPEG, {}, 1.0f},
      {"lidrvtga", FIF_TARGA, {}, 1.0f},   {"lidrvtif", FIF_TIFF, {}, 1.0f}, {"lidrvlwi", FIF_PNG, {}, 1.0f},
  };
  return drivers;
}
constexpr std::uintptr_t kDrivers = 6;

LiDriver& Current() {
  static LiDriver current = nullptr;
  return current;
}

DriverObject* Find(LiDriver driver) {
  const auto id = reinterpret_cast<std::uintptr_t>(driver);
  return id >= 1 && id <= kDrivers ? &Table()[id - 1] : nullptr;
}

bool Control(const DriverObject& d, std::int32_t code, LiValue& out) {
  auto it = d.controls.find(code);
  if (it == d.controls.end()) return false;
  out = it->second;
  return true;
}

unsigned DLL_CALLCONV WriteProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(std::fwrite(buffer, size, count, static_cast<std::FILE*>(handle)));
}
int DLL_CALLCONV SeekProc(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<std::FILE*>(handle), offset, origin);
}
long DLL_CALLCONV TellProc(fi_handle handle) { return std::ftell(static_cast<std::FILE*>(handle)); }

LiStatus ToImage(const DriverObject& d, const LiPicture& picture) {
  LiValue target;
  if (!Control(d, LI_CONTROL_IMAGE, target) || target.type != LI_TYPE_POINTER) return LI_ERR_STATE;
  const LiImage image = static_cast<LiImage>(target.p);
  LiImageObject* i = LiFindImage(image);
  if (!i) return LI_ERR_HANDLE;
  if (i->width != picture.width || i->height != picture.height || i->rgba.empty()) {
    const std::int32_t bits = i->bits ? i->bits : 32;
    if (const LiStatus st = LiImageSetSize(image, picture.width, picture.height, bits); st != LI_OK) return st;
    if (const LiStatus st = LiImageAllocateData(image); st != LI_OK) return st;
  }
  LiValue alpha;
  const bool keepAlpha = Control(d, LI_CONTROL_IMAGE_ALPHA, alpha) && alpha.i16 != 0;
  for (std::int32_t y = picture.yMin; y <= picture.yMax; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4;
    for (std::int32_t x = picture.xMin; x <= picture.xMax; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 4;
      std::memcpy(&i->rgba[at], &picture.rgba[at], 3);
      i->rgba[at + 3] = keepAlpha ? picture.rgba[at + 3] : 255;
    }
  }
  return LI_OK;
}

LiStatus ToFile(const DriverObject& d, const LiPicture& picture) {
  LiValue target;
  if (!Control(d, LI_CONTROL_FILE, target) || target.type != LI_TYPE_POINTER) return LI_ERR_STATE;
  std::FILE* file = LiFileStream(static_cast<LiFile>(target.p));
  if (!file) return LI_ERR_HANDLE;
  static const bool started = [] {
    FreeImage_Initialise(FALSE);
    return true;
  }();
  (void)started;
  FIBITMAP* bitmap = FreeImage_Allocate(picture.width, picture.height, 24);
  if (!bitmap) return LI_ERR_MEMORY;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    BYTE* dst = FreeImage_GetScanLine(bitmap, picture.height - 1 - y);
    const std::uint8_t* src = &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4];
    for (std::int32_t x = 0; x < picture.width; ++x) {
      dst[3 * x + FI_RGBA_RED] = src[4 * x];
      dst[3 * x + FI_RGBA_GREEN] = src[4 * x + 1];
      dst[3 * x + FI_RGBA_BLUE] = src[4 * x + 2];
    }
  }
  int flags = 0;
  if (d.format == FIF_JPEG) {
    LiValue q;
    flags = 95;
    if (Control(d, LI_CONTROL_JPEG_QUALITY, q))
      flags = q.type == LI_TYPE_INT32 ? q.i32 : q.type == LI_TYPE_UINT32 ? static_cast<int>(q.u32) : flags;
  }
  FreeImageIO io{};
  io.write_proc = WriteProc;
  io.seek_proc = SeekProc;
  io.tell_proc = TellProc;
  const bool saved = FreeImage_SaveToHandle(d.format, bitmap, &io, file, flags) && std::fflush(file) == 0;
  FreeImage_Unload(bitmap);
  return saved ? LI_OK : LI_ERR_FILE;
}

LiStatus Deliver(const DriverObject& d, const LiPicture& picture) {
  return d.format == FIF_UNKNOWN ? ToImage(d, picture) : ToFile(d, picture);
}

}  // namespace

LiDriver LiDriverFindFromName(const char* name) {
  if (!name) return nullptr;
  for (std::uintptr_t i = 0; i < kDrivers; ++i)
    if (std::strcmp(Table()[i].name, name) == 0) return reinterpret_cast<LiDriver>(i + 1);
  return nullptr;
}

LiDriver LiDriverGet() { return Current(); }

LiStatus LiDriverSet(LiDriver driver) {
  if (driver && !Find(driver)) return LI_ERR_HANDLE;
  Current() = driver;
  return LI_OK;
}

LiStatus LiDriverSetControl(LiDriver driver, std::int32_t code, const LiValue* value) {
  DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  if (!value || value->type == LI_TYPE_STRING) return LI_ERR_TYPE;
  if (code == LI_CONTROL_JPEG_QUALITY) {
    const std::int64_t q = value->type == LI_TYPE_INT32 ? value->i32 : value->type == LI_TYPE_UINT32 ? value->u32 : -1;
    if (q < 1 || q > 100) return LI_ERR_RANGE;
  }
  d->controls[code] = *value;
  return LI_OK;
}

LiStatus LiDriverGetControl(LiDriver driver, std::int32_t code, LiValue* value) {
  const DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  if (!value) return LI_ERR_TYPE;
  return Control(*d, code, *value) ? LI_OK : LI_ERR_NAME;
}

LiStatus LiDriverReset(LiDriver driver) { return Find(driver) ? LI_OK : LI_ERR_HANDLE; }

LiStatus LiDriverLineThickness(LiDriver driver, float thickness) {
  DriverObject* d = driver ? Find(driver) : Find(Current());
  if (!d) return LI_ERR_HANDLE;
  if (!(thickness > 0) || thickness > 256) return LI_ERR_RANGE;
  d->lineThickness = thickness;
  return LI_OK;
}

LiStatus LiDriverCopyImage(LiDriver driver, LiImage image) {
  const DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  const LiImageObject* i = LiFindImage(image);
  if (!i) return LI_ERR_HANDLE;
  if (i->rgba.empty()) return LI_ERR_STATE;
  LiPicture picture;
  picture.width = i->width;
  picture.height = i->height;
  picture.xMax = i->width - 1;
  picture.yMax = i->height - 1;
  picture.rgba = i->rgba;
  return Deliver(*d, picture);
}

// No driver here shows a window to refresh.
LiStatus LiDriverRefresh(LiDriver driver) { return Find(driver) ? LI_ERR_UNAVAILABLE : LI_ERR_HANDLE; }

LiStatus LiDeliverPicture(const LiPicture& picture) {
  const DriverObject* d = Find(Current());
  return d ? Deliver(*d, picture) : LI_OK;
}

void LiResetDrivers() {
  for (std::uintptr_t i = 0; i < kDrivers; ++i) Table()[i].controls.clear();
  Current() = nullptr;
}

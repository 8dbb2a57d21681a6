// Output drivers: into a kit image, into a file over FreeImage or as
// Encapsulated PostScript, or onto a window's surface.
#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "renderkit/LiInternal.h"

namespace {

// What a driver remembers between calls. Callers fill it through handles before a delivery, and
// Deliver picks the output routine from window, postScript and format, which then reads its target
// and options from controls.
struct DriverObject {
  const char* name;
  FREE_IMAGE_FORMAT format;  // FIF_UNKNOWN for the image driver
  // Values by control code, stored as given. Whether a target control holds a pointer is checked
  // at delivery, so a missing or mistyped one shows up there as LI_ERR_STATE.
  std::map<std::int32_t, LiValue> controls;
  float lineThickness = 1.0f;
  bool window = false;
  LiPicture last;  // the window driver's last picture, for a refresh
  bool postScript = false;
};

// The entries are built on first use and stay in place for the process, so pointers to them remain
// valid. Their order fixes the handles, since a handle is the index plus one.
DriverObject* Table() {
  static DriverObject drivers[] = {
      {"lidrvimg", FIF_UNKNOWN, {}, 1.0f}, {"lidrvbmp", FIF_BMP, {}, 1.0f}, {"lidrvjpg", FIF_JPEG, {}, 1.0f},
      {"lidrvtga", FIF_TARGA, {}, 1.0f},   {"lidrvtif", FIF_TIFF, {}, 1.0f}, {"lidrvlwi", FIF_PNG, {}, 1.0f},
      {"lidrvwin", FIF_UNKNOWN, {}, 1.0f, true, {}},  {"lidrvps", FIF_UNKNOWN, {}, 1.0f, false, {}, true},
  };
  return drivers;
}
// Must equal the number of entries in Table(), because Find and the loops below index the table up
// to it.
constexpr std::uintptr_t kDrivers = 8;

LiDriver& CurrentDriver() {
  static LiDriver current = nullptr;
  return current;
}

// Turns a handle back into its entry: "lidrvjpg" at index 2 has handle 3. Null is 0 and so matches
// no driver, and anything above kDrivers is refused rather than used as an index.
DriverObject* Find(LiDriver driver) {
  const auto id = reinterpret_cast<std::uintptr_t>(driver);
  return id >= 1 && id <= kDrivers ? &Table()[id - 1] : nullptr;
}

// Leaves out untouched when the control was never set, so callers can preload a default.
bool Control(const DriverObject& d, std::int32_t code, LiValue& out) {
  auto it = d.controls.find(code);
  if (it == d.controls.end()) return false;
  out = it->second;
  return true;
}

// The three callbacks let FreeImage write through the stdio stream passed as its handle. This one
// returns the number of whole items written, as fwrite does, which is how FreeImage learns of a
// short write.
unsigned DLL_CALLCONV WriteProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(std::fwrite(buffer, size, count, static_cast<std::FILE*>(handle)));
}
int DLL_CALLCONV SeekOutputFile(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<std::FILE*>(handle), offset, origin);
}
long DLL_CALLCONV TellOutputFile(fi_handle handle) { return std::ftell(static_cast<std::FILE*>(handle)); }

// Copies the picture's rectangle into the image named by the image control. Pixels outside the
// rectangle keep what the image already held, as long as its size matches and its buffer is not
// reallocated.
LiStatus ToImage(const DriverObject& d, const LiPicture& picture) {
  LiValue target;
  if (!Control(d, LI_CONTROL_IMAGE, target) || target.type != LI_TYPE_POINTER) return LI_ERR_STATE;
  const LiImage image = static_cast<LiImage>(target.p);
  LiImageObject* i = LiFindImage(image);
  if (!i) return LI_ERR_HANDLE;
  if (i->width != picture.width || i->height != picture.height || i->rgba.empty()) {
    // A reallocated image keeps its own bit depth; 32 is used only when none was set.
    const std::int32_t bits = i->bits ? i->bits : 32;
    if (const LiStatus st = LiImageSetSize(image, picture.width, picture.height, bits); st != LI_OK) return st;
    if (const LiStatus st = LiImageAllocateData(image); st != LI_OK) return st;
  }
  LiValue alpha;
  const bool keepAlpha = Control(d, LI_CONTROL_IMAGE_ALPHA, alpha) && alpha.i16 != 0;
  // The rectangle's bounds are inclusive. Pixels are four bytes each in rows from the top, so in a
  // picture 640 wide, x 3 and y 2 lie at (2 * 640 + 3) * 4 = 5132.
  for (std::int32_t y = picture.yMin; y <= picture.yMax; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4;
    for (std::int32_t x = picture.xMin; x <= picture.xMax; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 4;
      std::memcpy(&i->rgba[at], &picture.rgba[at], 3);
      // Unless the alpha control is set and non-zero, the image is made opaque whatever coverage
      // the picture carries.
      i->rgba[at + 3] = keepAlpha ? picture.rgba[at + 3] : 255;
    }
  }
  return LI_OK;
}

// Encodes the whole picture, not just its rectangle, as 24-bit colour without alpha. The stream is
// flushed but not closed, so it stays with whoever opened it.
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
    // FreeImage stores scanlines bottom up, so row 0 of a picture 480 high goes to scanline 479.
    // Without the flip the file would come out upside down.
    BYTE* dst = FreeImage_GetScanLine(bitmap, picture.height - 1 - y);
    const std::uint8_t* src = &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4];
    for (std::int32_t x = 0; x < picture.width; ++x) {
      // The FI_RGBA constants give the channel positions FreeImage uses on this platform, which
      // need not be red first.
      dst[3 * x + FI_RGBA_RED] = src[4 * x];
      dst[3 * x + FI_RGBA_GREEN] = src[4 * x + 1];
      dst[3 * x + FI_RGBA_BLUE] = src[4 * x + 2];
    }
  }
  // For JPEG the save flags carry the quality number. 95 applies when the control is unset;
  // LiDriverSetControl has already limited a stored value to 1 to 100.
  int flags = 0;
  if (d.format == FIF_JPEG) {
    LiValue q;
    flags = 95;
    if (Control(d, LI_CONTROL_JPEG_QUALITY, q))
      flags = q.type == LI_TYPE_INT32 ? q.i32 : q.type == LI_TYPE_UINT32 ? static_cast<int>(q.u32) : flags;
  }
  FreeImageIO io{};
  io.write_proc = WriteProc;
  io.seek_proc = SeekOutputFile;
  io.tell_proc = TellOutputFile;
  // The flush is part of the result: stdio may hold data back, and a full disk might only show
  // when the buffer is written out.
  const bool saved = FreeImage_SaveToHandle(d.format, bitmap, &io, file, flags) && std::fflush(file) == 0;
  FreeImage_Unload(bitmap);
  return saved ? LI_OK : LI_ERR_FILE;
}

// An Encapsulated PostScript page of the picture at one point a pixel: the
// RGB rows as hexadecimal data of a colour image, top row first.
LiStatus ToPostScript(const DriverObject& d, const LiPicture& picture) {
  LiValue target;
  if (!Control(d, LI_CONTROL_FILE, target) || target.type != LI_TYPE_POINTER) return LI_ERR_STATE;
  std::FILE* file = LiFileStream(static_cast<LiFile>(target.p));
  if (!file) return LI_ERR_HANDLE;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.empty()) return LI_ERR_STATE;
  const int w = picture.width, h = picture.height;
  // The scale makes the unit square w by h points, and the image matrix turns the rows so that the
  // first one read lands at the top. The row string holds 3 * w bytes, exactly one line of the
  // data that follows.
  bool ok = std::fprintf(file,
                         "%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 %d %d\n%%%%Pages: 1\n%%%%EndComments\n"
                         "gsave\n/row %d string def\n%d %d scale\n%d %d 8 [%d 0 0 -%d 0 %d]\n"
                         "{currentfile row readhexstring pop} false 3 colorimage\n",
                         w, h, 3 * w, w, h, w, h, w, h, h) > 0;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line;
  // Six hex digits a pixel plus the newline: 13 characters for a width of 2.
  line.reserve(static_cast<std::size_t>(6 * w + 1));
  for (std::int32_t y = 0; y < h && ok; ++y) {
    line.clear();
    const std::uint8_t* p = &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
    for (std::int32_t x = 0; x < w; ++x, p += 4)
      for (int c = 0; c < 3; ++c) {
        // High digit first, so a component of 200 becomes "c8".
        line.push_back(kHex[p[c] >> 4]);
        line.push_back(kHex[p[c] & 15]);
      }
    line.push_back('\n');
    ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  }
  ok = ok && std::fputs("grestore\nshowpage\n%%EOF\n", file) >= 0 && std::fflush(file) == 0;
  return ok ? LI_OK : LI_ERR_FILE;
}

struct WindowSurfaceHooks {
  LiWindowSurfaceFn surface = nullptr;
  LiWindowShowFn show = nullptr;
};
WindowSurfaceHooks& SurfaceHooks() {
  static WindowSurfaceHooks hooks;
  return hooks;
}

// Reads a whole-number control. A value of another type counts as unset, and an unsigned one
// beyond the int32 range is held at its maximum instead of turning negative.
std::int32_t IntControl(const DriverObject& d, std::int32_t code, std::int32_t fallback) {
  LiValue v;
  if (!Control(d, code, v)) return fallback;
  if (v.type == LI_TYPE_INT32) return v.i32;
  if (v.type == LI_TYPE_UINT32) return static_cast<std::int32_t>(std::min<std::uint32_t>(v.u32, 0x7FFFFFFF));
  return fallback;
}

// The picture stretched (nearest pixel) into the rectangle of the window's
// surface at the offset controls, of the width and height controls (the
// picture's own size when unset); what falls outside the surface is cut.
LiStatus ToWindow(DriverObject& d, const LiPicture& picture) {
  LiValue target;
  if (!Control(d, LI_CONTROL_WINDOW, target) || target.type != LI_TYPE_POINTER) return LI_ERR_STATE;
  const auto window = reinterpret_cast<std::intptr_t>(target.p);
  LiWindowSurface surface;
  // The surface is asked for anew at each paint, so no pointer to its bits is kept between calls.
  if (!SurfaceHooks().surface || !SurfaceHooks().surface(window, &surface) || !surface.bits || surface.width <= 0 ||
      surface.height <= 0)
    return LI_ERR_STATE;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.empty()) return LI_ERR_STATE;
  const std::int32_t x0 = IntControl(d, LI_CONTROL_X_OFFSET, 0), y0 = IntControl(d, LI_CONTROL_Y_OFFSET, 0);
  const std::int32_t w = IntControl(d, LI_CONTROL_WIDTH, picture.width);
  const std::int32_t h = IntControl(d, LI_CONTROL_HEIGHT, picture.height);
  if (w <= 0 || h <= 0) return LI_ERR_RANGE;
  // The painted area is the target rectangle cut to the surface, with right and bottom exclusive.
  // If nothing is left, the call succeeds without painting or calling show.
  const std::int32_t left = std::max(0, x0), top = std::max(0, y0);
  const std::int32_t right = std::min(surface.width, x0 + w), bottom = std::min(surface.height, y0 + h);
  if (right <= left || bottom <= top) return LI_OK;
  // The source column of each painted column, worked out once.
  std::vector<std::size_t> columns(static_cast<std::size_t>(right - left));
  // Columns are measured from x0, not from the cut edge, so clipping does not shift the picture.
  // With x0 -10, w 200 and a picture 100 wide, surface column 0 reads source column 10 * 100 / 200
  // = 5, byte offset 20. The product is taken in 64 bits to avoid overflow.
  for (std::int32_t x = left; x < right; ++x)
    columns[static_cast<std::size_t>(x - left)] =
        static_cast<std::size_t>(static_cast<std::int64_t>(x - x0) * picture.width / w) * 4;
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::int64_t sy = static_cast<std::int64_t>(y - y0) * picture.height / h;
    const std::uint8_t* row = &picture.rgba[static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) * 4];
    // The stride counts bytes, so the row is found on the byte pointer first; left is then added
    // in 32-bit pixels.
    auto* out = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride) + left;
    if (w == picture.width) {  // unscaled: one run of the row
      const std::uint8_t* p = row + static_cast<std::size_t>(left - x0) * 4;
      // Each pixel is one 32-bit word with full alpha on top, then red, green and blue.
      for (std::int32_t x = left; x < right; ++x, p += 4)
        *out++ = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      continue;
    }
    for (const std::size_t column : columns) {
      const std::uint8_t* p = row + column;
      *out++ = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  if (SurfaceHooks().show) SurfaceHooks().show(window, left, top, right, bottom);
  return LI_OK;
}

// The window and PostScript flags must be tested before the format, because those drivers also
// carry FIF_UNKNOWN and would otherwise be taken for the image driver. A window picture is kept
// for refresh only after it was painted.
LiStatus Deliver(DriverObject& d, const LiPicture& picture) {
  if (d.window) {
    const LiStatus st = ToWindow(d, picture);
    if (st == LI_OK && &d.last != &picture) d.last = picture;
    return st;
  }
  if (d.postScript) return ToPostScript(d, picture);
  return d.format == FIF_UNKNOWN ? ToImage(d, picture) : ToFile(d, picture);
}

}  // namespace

// Without a surface hook the window driver answers LI_ERR_STATE; the show hook is optional and is
// called after the pixels are written.
void LiSetWindowSurfaceHooks(LiWindowSurfaceFn surface, LiWindowShowFn show) {
  SurfaceHooks().surface = surface;
  SurfaceHooks().show = show;
}

LiDriver LiDriverFindFromName(const char* name) {
  if (!name) return nullptr;
  for (std::uintptr_t i = 0; i < kDrivers; ++i)
    if (std::strcmp(Table()[i].name, name) == 0) return reinterpret_cast<LiDriver>(i + 1);
  return nullptr;
}

LiDriver LiDriverGet() { return CurrentDriver(); }

// Null is accepted and deselects the driver; LiDeliverPicture then only records pictures.
LiStatus LiDriverSet(LiDriver driver) {
  if (driver && !Find(driver)) return LI_ERR_HANDLE;
  CurrentDriver() = driver;
  return LI_OK;
}

LiStatus LiDriverSetControl(LiDriver driver, std::int32_t code, const LiValue* value) {
  DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  if (!value || value->type == LI_TYPE_STRING) return LI_ERR_TYPE;
  if (code == LI_CONTROL_JPEG_QUALITY) {
    // A quality of any other type becomes -1 and so fails the range test below.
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

// A null driver means the current one here, unlike in the control calls, where null is an error.
LiStatus LiDriverLineThickness(LiDriver driver, float thickness) {
  DriverObject* d = driver ? Find(driver) : Find(CurrentDriver());
  if (!d) return LI_ERR_HANDLE;
  // Written as a negated comparison so that NaN is refused too.
  if (!(thickness > 0) || thickness > 256) return LI_ERR_RANGE;
  d->lineThickness = thickness;
  return LI_OK;
}

LiStatus LiDriverCopyImage(LiDriver driver, LiImage image) {
  DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  const LiImageObject* i = LiFindImage(image);
  if (!i) return LI_ERR_HANDLE;
  if (i->rgba.empty()) return LI_ERR_STATE;
  // The window driver keeps the picture as its last one, in the buffer it
  // already has.
  LiPicture local;
  // For the window driver this refers to its stored picture itself, so the assignments below
  // overwrite the last one before anything is painted.
  LiPicture& picture = d->window ? d->last : local;
  picture.width = i->width;
  picture.height = i->height;
  picture.xMin = picture.yMin = 0;
  picture.xMax = i->width - 1;
  picture.yMax = i->height - 1;
  picture.rgba.assign(i->rgba.begin(), i->rgba.end());
  if (!d->window) return Deliver(*d, picture);
  const LiStatus st = ToWindow(*d, picture);
  // The old picture is already gone, so after a failed paint the new one is dropped as well and a
  // refresh reports LI_ERR_UNAVAILABLE.
  if (st != LI_OK) picture = LiPicture{};
  return st;
}

// The window driver paints its last picture again; the others show no
// window.
LiStatus LiDriverRefresh(LiDriver driver) {
  DriverObject* d = Find(driver);
  if (!d) return LI_ERR_HANDLE;
  if (!d->window || d->last.rgba.empty()) return LI_ERR_UNAVAILABLE;
  return ToWindow(*d, d->last);
}

// The picture the "vector" edge style draws over when its size matches the view.
LiPicture& LiLastDeliveredPicture() {
  static LiPicture last;
  return last;
}

float LiCurrentLineThickness() {
  const DriverObject* d = Find(CurrentDriver());
  return d ? d->lineThickness : 1.0f;
}

LiStatus LiDeliverPicture(const LiPicture& picture) {
  // Recorded before delivery and even with no driver selected, so a later "vector" pass finds the
  // picture whatever the outcome. The address test skips copying the picture onto itself.
  if (&picture != &LiLastDeliveredPicture()) LiLastDeliveredPicture() = picture;
  DriverObject* d = Find(CurrentDriver());
  return d ? Deliver(*d, picture) : LI_OK;
}

// Clears the stored controls, among them the pointers to target images and files, so that none is
// used after the reset, and releases the kept pictures.
void LiResetDrivers() {
  for (std::uintptr_t i = 0; i < kDrivers; ++i) {
    Table()[i].controls.clear();
    Table()[i].last = LiPicture{};
  }
  CurrentDriver() = nullptr;
  LiLastDeliveredPicture() = LiPicture{};
}


#include "drafting/RenderImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "renderkit/LiValue.h"

namespace {

void ReportNotAvailable(const std::string& what) { Log::Warning(what + ": the renderer is not available."); }

std::uint8_t RenderImageColorByte(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 1.0) return 255;
  return static_cast<std::uint8_t>(std::lround(value * 255.0));
}

std::uint8_t ClampByte(std::int16_t value) { return static_cast<std::uint8_t>(std::clamp<int>(value, 0, 255)); }

// Puts the kept current driver back however the writing ends.
class CurrentDriverKept {
 public:
  CurrentDriverKept() : kept_(LiDriverGet()) {}
  ~CurrentDriverKept() { LiDriverSet(kept_); }
  CurrentDriverKept(const CurrentDriverKept&) = delete;
  CurrentDriverKept& operator=(const CurrentDriverKept&) = delete;

 private:
  LiDriver kept_;
};

}  // namespace

RenderImage::RenderImage(int width, int height, int bits) { SetSize(width, height, bits); }

RenderImage::RenderImage(const RenderImageRect& rect) {
  if (rect.right >= rect.left && rect.bottom >= rect.top) SetSize(rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

RenderImage::RenderImage(const char* path) { ReadFile(path); }

RenderImage::~RenderImage() { Free(); }

void RenderImage::Free() {
  if (!image_) return;
  LiImageDeallocateData(image_);
  LiImageDestroy(image_);
  image_ = nullptr;
}

short RenderImage::SetSize(int width, int height, int bits) {
  if (image_)
    LiImageDeallocateData(image_);
  else
    image_ = LiImageCreate();
  if (!image_) return 0;
  // Sizes beyond the kit's bound are refused before anything is allocated.
  if (width < 0 || height < 0 || LiImageSetSize(image_, width, height, bits) != LI_OK) {
    Free();
    return 0;
  }
  if (width > 0 && height > 0 && LiImageAllocateData(image_) != LI_OK) {
    Free();
    return 0;
  }
  return 1;
}

short RenderImage::IsValid() const { return image_ && GetWidth() > 0 && GetHeight() > 0 ? 1 : 0; }

int RenderImage::GetWidth() const {
  std::int32_t width = 0, height = 0, bits = 0;
  return image_ && LiImageGetSize(image_, &width, &height, &bits) == LI_OK ? width : 0;
}

int RenderImage::GetHeight() const {
  std::int32_t width = 0, height = 0, bits = 0;
  return image_ && LiImageGetSize(image_, &width, &height, &bits) == LI_OK ? height : 0;
}

int RenderImage::GetBitsPerPixel() const {
  std::int32_t width = 0, height = 0, bits = 0;
  return image_ && LiImageGetSize(image_, &width, &height, &bits) == LI_OK ? bits : 0;
}

short RenderImage::ReadFile(const char* path) {
  Free();
  if (!path || !*path) return 0;
  image_ = LiImageRead(path);
  return image_ ? 1 : 0;
}

bool RenderImage::WriteFile(const char* path) const {
  if (!IsValid() || !path || !*path) return false;
  const LiDriver driver = LiDriverFindFromName("lidrvlwi");
  if (!driver) return false;
  const CurrentDriverKept kept;
  if (LiDriverSet(driver) != LI_OK) return false;
  const LiFile file = LiFileOpen(path, LI_FILE_WRITE);
  if (!file) {
    Log::Warning(std::string("The image file \"") + path + "\" cannot be opened for writing.");
    return false;
  }
  const LiValue value = LiMakePointer(file);
  bool written = LiDriverSetControl(driver, LI_CONTROL_FILE, &value) == LI_OK;
  written = written && LiDriverCopyImage(driver, image_) == LI_OK;
  written = LiFileClose(file) == LI_OK && written;
  if (!written) Log::Warning(std::string("The image file \"") + path + "\" could not be written.");
  return written;
}

short RenderImage::GetPixel(int x, int y, std::uint8_t color[3]) const {
  if (!image_ || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
  LiImageDataDecode(image_);
  const std::uint8_t* row = LiImageGetRow(image_, y);
  if (!row) return 0;
  const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
  if (GetBitsPerPixel() == 8) {
    color[0] = p[0], color[1] = 0, color[2] = 0;
  } else {
    color[0] = p[0], color[1] = p[1], color[2] = p[2];
  }
  return 1;
}

short RenderImage::GetPixel(int x, int y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) const {
  std::uint8_t color[3] = {};
  if (!GetPixel(x, y, color)) return 0;
  if (r) *r = color[0];
  if (g) *g = color[1];
  if (b) *b = color[2];
  return 1;
}

short RenderImage::GetPixelColor(int x, int y, double color[3]) const {
  std::uint8_t bytes[3] = {};
  if (!GetPixel(x, y, bytes)) return 0;
  for (int i = 0; i < 3; ++i) color[i] = bytes[i] / 255.0;
  return 1;
}

short RenderImage::GetPixelRGB(int x, int y, std::int16_t* r, std::int16_t* g, std::int16_t* b) const {
  std::uint8_t bytes[3] = {};
  if (!GetPixel(x, y, bytes)) return 0;
  if (r) *r = bytes[0];
  if (g) *g = bytes[1];
  if (b) *b = bytes[2];
  return 1;
}

short RenderImage::SetPixel(int x, int y, const std::uint8_t color[3]) {
  if (!image_ || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
  LiImageDataDecode(image_);
  std::uint8_t* row = LiImageGetRowForWriting(image_, y);
  if (!row) return 0;
  std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
  switch (GetBitsPerPixel()) {
    case 8:
      p[0] = color[0];
      break;
    case 24:
    case 32:
      p[0] = color[0], p[1] = color[1], p[2] = color[2];
      break;
    default:
      break;
  }
  return 1;
}

short RenderImage::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint8_t color[3] = {r, g, b};
  return SetPixel(x, y, color);
}

short RenderImage::SetPixelColor(int x, int y, const double color[3]) {
  return SetPixel(x, y, RenderImageColorByte(color[0]), RenderImageColorByte(color[1]), RenderImageColorByte(color[2]));
}

short RenderImage::SetPixelRGB(int x, int y, std::int16_t r, std::int16_t g, std::int16_t b) {
  return SetPixel(x, y, ClampByte(r), ClampByte(g), ClampByte(b));
}

void RenderImage::CopyFrom(const RenderImage& other) {
  if (!other.image_ || &other == this) return;
  const int width = other.GetWidth(), height = other.GetHeight(), bits = other.GetBitsPerPixel();
  // An image of the same shape keeps its data: every byte is overwritten.
  const bool sameShape = IsValid() && GetWidth() == width && GetHeight() == height && GetBitsPerPixel() == bits &&
                         LiImageGetRowForWriting(image_, 0) != nullptr;
  if (!sameShape && !SetSize(width, height, bits)) return;
  if (width <= 0 || height <= 0) return;
  LiImageDataDecode(other.image_);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = LiImageGetRow(other.image_, y);
    std::uint8_t* to = LiImageGetRowForWriting(image_, y);
    if (!from || !to) return;
    std::memcpy(to, from, rowBytes);
  }
}

RenderImagePlacement PlaceRenderImage(int imageWidth, int imageHeight, const RenderImageRect& rect, bool keepAspect) {
  RenderImagePlacement place;
  place.x = rect.left;
  place.y = rect.top;
  place.width = rect.right - rect.left + 1;
  place.height = rect.bottom - rect.top + 1;
  if (!keepAspect || imageWidth <= 0 || imageHeight <= 0 || place.width <= 0 || place.height <= 0) return place;
  // The image's shape, as large as fits: limited by the rectangle's width
  // or by its height, whichever is tighter.
  const long long byWidth = static_cast<long long>(place.width) * imageHeight;
  const long long byHeight = static_cast<long long>(place.height) * imageWidth;
  if (byWidth <= byHeight)
    place.height = static_cast<int>(byWidth / imageWidth);
  else
    place.width = static_cast<int>(byHeight / imageHeight);
  return place;
}

short RenderImage::DrawToWindowRect(std::intptr_t window, const RenderImageRect& rect, short keepAspect, short) const {
  if (!window || !IsValid()) return 0;
  const RenderImagePlacement place = PlaceRenderImage(GetWidth(), GetHeight(), rect, keepAspect != 0);
  if (place.width <= 0 || place.height <= 0) return 0;
  const LiDriver driver = LiDriverFindFromName("lidrvwin");
  if (!driver) return 0;
  const CurrentDriverKept kept;
  if (LiDriverSet(driver) != LI_OK) return 0;
  LiValue former;
  const bool hadWindow = LiDriverGetControl(driver, LI_CONTROL_WINDOW, &former) == LI_OK;
  LiValue value = LiMakePointer(reinterpret_cast<void*>(window));
  if (LiDriverSetControl(driver, LI_CONTROL_WINDOW, &value) == LI_OK) {
    const std::int32_t placed[4][2] = {{LI_CONTROL_X_OFFSET, place.x},
                                       {LI_CONTROL_Y_OFFSET, place.y},
                                       {LI_CONTROL_WIDTH, place.width},
                                       {LI_CONTROL_HEIGHT, place.height}};
    for (const auto& [code, number] : placed) {
      value.type = LI_TYPE_INT32;
      value.i32 = number;
      LiDriverSetControl(driver, code, &value);
    }
    LiImageDataDecode(image_);
    LiDriverCopyImage(driver, image_);
  }
  if (hadWindow) LiDriverSetControl(driver, LI_CONTROL_WINDOW, &former);
  return 0;
}

namespace {
RenderImageHooks gImageHooks;
}  // namespace

void SetRenderImageHooks(const RenderImageHooks& hooks) { gImageHooks = hooks; }

short RenderImage::DrawToWindow(const zolUserObj* object, const RenderImageRect& rect, short keepAspect) const {
  const std::intptr_t window = object && gImageHooks.objectWindow ? gImageHooks.objectWindow(object) : 0;
  return DrawToWindowRect(window, rect, keepAspect, 1);
}

short RenderImage::DrawToViewWindow(short index, const RenderImageRect& rect, short keepAspect) const {
  const std::intptr_t window = gImageHooks.viewWindow ? gImageHooks.viewWindow(index) : 0;
  return DrawToWindowRect(window, rect, keepAspect, 1);
}

short RenderImage::DrawBitmapToWindow(const zolUserObj* object, const RenderImageRect& rect, short keepAspect) const {
  const std::intptr_t window = object && gImageHooks.objectWindow ? gImageHooks.objectWindow(object) : 0;
  return DrawToWindowRect(window, rect, keepAspect, 0);
}

short RenderImage::DrawBitmapToViewWindow(short index, const RenderImageRect& rect, short keepAspect) const {
  const std::intptr_t window = gImageHooks.viewWindow ? gImageHooks.viewWindow(index) : 0;
  return DrawToWindowRect(window, rect, keepAspect, 0);
}

short RND2_DrawImageOnDevice(LiImage image, int x, int y, int width, int height) {
  if (!image || width <= 0 || height <= 0 || !gImageHooks.drawOnDevice) return 0;
  LiImageDataDecode(image);
  LiDib* bitmap = LiImageToMSBitmap(image);
  if (!bitmap) return 0;
  const bool drawn = gImageHooks.drawOnDevice(*bitmap, x, y, width, height);
  LiDeallocate(bitmap);
  return drawn ? 1 : 0;
}

bool PictureScreenRect(const PictClass& picture, int* left, int* top, int* right, int* bottom) {
  Pt3D corners[4];
  if (!gCurView || !picture.Corners(false, corners)) return false;
  int l = 0, t = 0, r = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    short sx = 0, sy = 0;
    ViewClass::ModelToScreen(gCurView, corners[i], &sx, &sy);
    l = i ? std::min<int>(l, sx) : sx;
    r = i ? std::max<int>(r, sx) : sx;
    t = i ? std::min<int>(t, sy) : sy;
    b = i ? std::max<int>(b, sy) : sy;
  }
  *left = l;
  *top = t;
  *right = r;
  *bottom = b;
  return true;
}

short RND2_DrawPictureImage(PictClass* picture) {
  if (!picture) return 0;
  if (!picture->GetRendererImage()) picture->BuildRendererImage();
  const RenderImage* image = picture->GetRendererImage();
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!image || !image->IsValid() || !PictureScreenRect(*picture, &left, &top, &right, &bottom)) return 0;
  return RND2_DrawImageOnDevice(image->GetImage(), left, top, right - left, bottom - top);
}

bool RendererImagesAvailable() { return true; }

short DrawAuxViewPicture(EntData*) {
  ReportNotAvailable("A drawing view's rendered picture cannot be drawn");
  return 0;
}

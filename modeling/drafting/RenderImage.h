#pragma once
// The holder of one render-kit image of 8, 24 or 32 bits per pixel, row 0
// at the top: rendered pictures, previews, the images of picture entities.
// Pixels of 8-bit images read as (value, 0, 0) and are written from red.
// Rectangles are 16-bit (left, top, right, bottom) with inclusive corners.
#include <cstdint>
#include <string>
#include <utility>

#include "renderkit/LiKit.h"

class EntData;
class PictClass;
class zolUserObj;

struct RenderImageRect {
  std::int16_t left = 0, top = 0, right = -1, bottom = -1;
};

class RenderImage {
 public:
  RenderImage() = default;
  // A black width by height image of bits per pixel; none for a zero side,
  // a side beyond the kit's bound, another depth or short memory.
  RenderImage(int width, int height, int bits = 24);
  // Sized from an inclusive rectangle; none when it is empty.
  explicit RenderImage(const RenderImageRect& rect);
  // The kit's reading of the file; none when it cannot be read.
  explicit RenderImage(const char* path);
  RenderImage(const RenderImage&) = delete;
  RenderImage& operator=(const RenderImage&) = delete;
  RenderImage(RenderImage&& other) noexcept : image_(std::exchange(other.image_, nullptr)) {}
  RenderImage& operator=(RenderImage&& other) noexcept {
    if (this != &other) {
      Free();
      image_ = std::exchange(other.image_, nullptr);
    }
    return *this;
  }
  ~RenderImage();

  void Free();
  // 1 when an image exists afterwards. An existing image loses its data; a
  // zero side keeps an image without data (not valid).
  short SetSize(int width, int height, int bits = 24);
  // The same, false when no valid image results.
  bool Allocate(int width, int height) { return SetSize(width, height) && IsValid(); }
  short IsValid() const;
  bool Empty() const { return !IsValid(); }
  int GetWidth() const;
  int GetHeight() const;
  int GetBitsPerPixel() const;
  LiImage GetImage() const { return image_; }

  // Frees the image, then reads the file (none for an empty name or a file
  // the kit cannot read). 1 when an image was read.
  short ReadFile(const char* path);
  // Writes the kit's own image file; false when a step fails (no image, the
  // file cannot be opened, the driver refuses).
  bool WriteFile(const char* path) const;

  // Pixel (x, y); 0 without image or outside it.
  short GetPixel(int x, int y, std::uint8_t color[3]) const;
  short GetPixel(int x, int y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) const;
  short GetPixelColor(int x, int y, double color[3]) const;
  short GetPixelRGB(int x, int y, std::int16_t* r, std::int16_t* g, std::int16_t* b) const;
  short SetPixel(int x, int y, const std::uint8_t color[3]);
  short SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  short SetPixelColor(int x, int y, const double color[3]);
  short SetPixelRGB(int x, int y, std::int16_t r, std::int16_t g, std::int16_t b);

  // This image becomes a copy of the other's pixels (nothing happens when
  // the other has none). The other's file is not read again: it may have
  // changed since.
  void CopyFrom(const RenderImage& other);

  // Draws the image into a rectangle of a window (its handle value) through
  // the kit's window driver, stretched, or with keepAspect as large as fits
  // from the rectangle's top-left corner; 0 always. Nothing is drawn
  // without a window or without the driver. Both roads (device-independent
  // or device bitmap) end in the same blit here.
  short DrawToWindowRect(std::intptr_t window, const RenderImageRect& rect, short keepAspect, short dib) const;
  // The same into a toolkit object's window or a drawing window by its
  // index (nothing without one), device-independent or as a device bitmap.
  short DrawToWindow(const zolUserObj* object, const RenderImageRect& rect, short keepAspect) const;
  short DrawToViewWindow(short index, const RenderImageRect& rect, short keepAspect) const;
  short DrawBitmapToWindow(const zolUserObj* object, const RenderImageRect& rect, short keepAspect) const;
  short DrawBitmapToViewWindow(short index, const RenderImageRect& rect, short keepAspect) const;

 private:
  LiImage image_ = nullptr;
};

// Where an image of imageWidth by imageHeight is drawn in an inclusive
// rectangle: the whole rectangle, or with keepAspect the largest rectangle
// of the image's shape that fits inside it, from the same top-left corner.
// width and height are the drawn size in pixels.
struct RenderImagePlacement {
  int x = 0, y = 0, width = 0, height = 0;
};
RenderImagePlacement PlaceRenderImage(int imageWidth, int imageHeight, const RenderImageRect& rect, bool keepAspect);

// What drawing images needs of the windows above, lent by the shell.
// Headless nothing is drawn.
struct RenderImageHooks {
  std::intptr_t (*objectWindow)(const zolUserObj* object) = nullptr;  // 0 for none
  std::intptr_t (*viewWindow)(short index) = nullptr;
  // Draws the rows (0xAARRGGBB) stretched into the rectangle of the current
  // drawing target; false when there is none.
  bool (*drawOnDevice)(const LiDib& bitmap, int x, int y, int width, int height) = nullptr;
};
void SetRenderImageHooks(const RenderImageHooks& hooks);

// The kit image as a device bitmap stretched into the rectangle of the
// current drawing target; 1 when drawn.
short RND2_DrawImageOnDevice(LiImage image, int x, int y, int width, int height);
// The picture's image over its screen rectangle in the current view
// (width right - left, height bottom - top); 0 without picture, image or
// view.
short RND2_DrawPictureImage(PictClass* picture);
// The screen rectangle around the picture's corners in the current view.
bool PictureScreenRect(const PictClass& picture, int* left, int* top, int* right, int* bottom);

// Whether the renderer's image reader and writer can be used.
bool RendererImagesAvailable();

// Draws a view's rendered picture on the current device; 0 (logged) while
// the renderer is not available.
short DrawAuxViewPicture(EntData* view);

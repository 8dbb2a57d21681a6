#pragma once
// The renderer's image: red, green and blue bytes per pixel, row 0 at the
// top. Rendered pictures and image files of formats outside the image
// library's table (the renderer's own) go through it. Reading and writing
// files need the renderer, which this build does not have: they answer
// "not available".
#include <cstdint>
#include <string>
#include <vector>

class EntData;

class RenderImage {
 public:
  RenderImage() = default;
  // A black width by height image; empty for a side below 1.
  RenderImage(int width, int height);
  // Reads the file with the renderer's reader; empty (and logged) while
  // the renderer is not available.
  explicit RenderImage(const char* path);

  // Makes the image width by height, black; false (empty) for a side below
  // 1 or when memory is short.
  bool Allocate(int width, int height);
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // Pixel (x, y), y from the top row; false outside the image.
  bool GetPixel(int x, int y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) const;
  bool SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // Writes the image in the renderer's own format; false (logged) while the
  // renderer is not available.
  bool WriteFile(const char* path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

// Whether the renderer's image reader and writer can be used.
bool RendererImagesAvailable();

// Renders the current entity list through the view's camera into the view's
// picture; 0 (logged) while the renderer is not available.
short RND2_RenderAuxViewToImage(EntData* view);
// Draws a view's rendered picture on the current device; 0 (logged) while
// the renderer is not available.
short DrawAuxViewPicture(EntData* view);

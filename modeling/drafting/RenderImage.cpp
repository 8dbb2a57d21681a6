#include "drafting/RenderImage.h"

#include <new>

#include "base/Log.h"

namespace {

void ReportNotAvailable(const std::string& what) {
  Log::Warning(what + ": the renderer is not available.");
}

}  // namespace

RenderImage::RenderImage(int width, int height) { Allocate(width, height); }

RenderImage::RenderImage(const char* path) {
  ReportNotAvailable(std::string("The image \"") + (path ? path : "") + "\" cannot be read");
}

bool RenderImage::Allocate(int width, int height) {
  width_ = height_ = 0;
  rgb_.clear();
  if (width < 1 || height < 1) return false;
  try {
    rgb_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  } catch (const std::bad_alloc&) {
    rgb_.clear();
    return false;
  } catch (const std::length_error&) {
    rgb_.clear();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool RenderImage::GetPixel(int x, int y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3];
  if (r) *r = p[0];
  if (g) *g = p[1];
  if (b) *b = p[2];
  return true;
}

bool RenderImage::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3];
  p[0] = r, p[1] = g, p[2] = b;
  return true;
}

bool RenderImage::WriteFile(const char* path) const {
  ReportNotAvailable(std::string("The image \"") + (path ? path : "") + "\" cannot be written");
  return false;
}

bool RendererImagesAvailable() { return false; }

short RND2_RenderAuxViewToImage(EntData*) {
  ReportNotAvailable("A drawing view cannot be rendered");
  return 0;
}

short DrawAuxViewPicture(EntData*) {
  ReportNotAvailable("A drawing view's rendered picture cannot be drawn");
  return 0;
}

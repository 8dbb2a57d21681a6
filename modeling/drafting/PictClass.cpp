#include "drafting/PictClass.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/FileSpec.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/PictureDrawHooks.h"
#include "drafting/RenderImage.h"
#include "math/Xform3D.h"

namespace {

void ReportNoTexture() {
  static bool reported = false;
  if (!reported) Log::Warning("Pictures cannot be drawn: no drawing layer is available.");
  reported = true;
}

PictureDrawHooks gDrawHooks;
PictureDeviceDrawFn gDeviceDraw = nullptr;

std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

PictClass::PictClass() { Reset(kSubtypeImage, kStyleImage); }

PictClass::PictClass(const BmpPicture* bitmap, std::uint8_t subtype, const FileSpec* file,
                     std::uint8_t displayStyle) {
  Reset(subtype, displayStyle);
  if (!bitmap || !SetFromBitmap(*bitmap)) LoadFailed = 1;
  if (!Failed()) SetCornersFromSize();
  if (file) {
    FileName = file->Name();
    FileFolder = file->Folder();
    FileAttrA = file->volumeCode;
    FileAttrB = file->folderCode;
  }
}

PictClass::PictClass(const char* imagePath, int) {
  Reset(kSubtypeImage, kStyleImage);
  if (!imagePath || !*imagePath || !LoadImageFile(imagePath)) {
    LoadFailed = 1;
    return;
  }
  if (Width <= kMaxFileSide && Height <= kMaxFileSide) return;
  // The longer side becomes kMaxFileSide; the shorter keeps at least a pixel.
  const std::int64_t w = Width, h = Height;
  int newWidth = kMaxFileSide, newHeight = kMaxFileSide;
  if (w > h) newHeight = static_cast<int>(std::max<std::int64_t>(1, h * kMaxFileSide / w));
  if (h > w) newWidth = static_cast<int>(std::max<std::int64_t>(1, w * kMaxFileSide / h));
  if (!Rescale(newWidth, newHeight)) {
    Pixels.clear();
    LoadFailed = 1;
  }
}

PictClass::PictClass(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Reset(kSubtypeImage, kStyleImage);
  constexpr int kSide = 256;
  std::vector<std::uint8_t> rgba;
  try {
    rgba.resize(PixelBytes(kSide, kSide));
  } catch (const std::bad_alloc&) {
    LoadFailed = 1;
    return;
  }
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = 255;
  }
  TakeBuffer(std::move(rgba), kSide, kSide);
  SetCornersFromSize();
}

PictClass::PictClass(const RenderImage& image, bool keyColourClear) {
  Reset(kSubtypeImage, kStyleImage);
  SetFromRendererImage(image, keyColourClear);
}

bool PictClass::SetFromRendererImage(const RenderImage& image, bool keyColourClear) {
  const int width = image.GetWidth(), height = image.GetHeight();
  if (width <= 0 || height <= 0 || !PictureSizeAllowed(static_cast<unsigned>(width), static_cast<unsigned>(height))) {
    LoadFailed = 1;
    return false;
  }
  std::vector<std::uint8_t> rgba;
  try {
    rgba.resize(PixelBytes(width, height));
  } catch (const std::bad_alloc&) {
    LoadFailed = 1;
    return false;
  }
  // The image's row 0 is its top; the buffer starts with the bottom row.
  std::uint8_t* to = rgba.data();
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x, to += 4) {
      image.GetPixel(x, y, &to[0], &to[1], &to[2]);
      const bool clear = keyColourClear && to[0] == kTransparentColor[0] && to[1] == kTransparentColor[1] &&
                         to[2] == kTransparentColor[2];
      to[3] = clear ? 0 : 255;
    }
  TakeBuffer(std::move(rgba), width, height);
  SetCornersFromSize();
  return true;
}

bool PictClass::BuildRendererImage() {
  RendererImage.reset();
  if (Width <= 0 || Height <= 0 || Pixels.size() < PixelBytes(Width, Height)) return false;
  auto image = std::make_unique<RenderImage>();
  if (!image->Allocate(Width, Height)) return false;
  for (int r = 0; r < Height; ++r)
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t* p = Pixels.data() + (static_cast<std::size_t>(r) * Width + x) * 4;
      image->SetPixel(x, Height - 1 - r, p[0], p[1], p[2]);
    }
  RendererImage = std::move(image);
  return true;
}

bool PictClass::Regenerate() {
  LiPrimitiveDestroyChecked(&RenderPrimitive);
  return EntData::Regenerate();
}

PictClass::PictClass(const PictClass& other) : EntData() {
  Reset(kSubtypeImage, kStyleImage);
  EntHeader::InitForCopy(&other.Header, &Header);
  AssignPoints(other.Pts, other.NumDefPts);
  CopyImageFrom(other);
}

PictClass& PictClass::operator=(const PictClass& other) {
  if (this == &other) return *this;
  const std::int32_t id = Header.EntityId;
  EntHeader::InitForCopy(&other.Header, &Header);
  // The entity keeps its own identity; it takes the picture, not the id.
  Header.EntityId = id;
  AssignPoints(other.Pts, other.NumDefPts);
  CopyImageFrom(other);
  return *this;
}

PictClass::~PictClass() {
  DeleteTexture();
  LiPrimitiveDestroyChecked(&RenderPrimitive);
}

PictClass* PictClass::CopyConstruct(const PictClass& other) { return new (std::nothrow) PictClass(other); }

void PictClass::AssignFrom(const PictClass& other) {
  if (this == &other) return;
  EntHeader::InitForCopy(&other.Header, &Header);
  AssignPoints(other.Pts, other.NumDefPts);
  CopyImageFrom(other);
  Regenerate();
}

void PictClass::CopyImageFrom(const PictClass& other) {
  FileName = other.FileName;
  FileFolder = other.FileFolder;
  FileAttrA = other.FileAttrA;
  FileAttrB = other.FileAttrB;
  FileAttrC = other.FileAttrC;
  FileAttrD = other.FileAttrD;
  Width = other.Width;
  Height = other.Height;
  Scaled = other.Scaled;
  BitsPerPixel = other.BitsPerPixel;
  DisplayStyle = other.DisplayStyle;
  LoadFailed = other.LoadFailed;
  InModel = other.InModel;
  OffsetX = other.OffsetX;
  OffsetY = other.OffsetY;
  Header.SubType = other.Header.SubType;
  textureFailed = 0;
  DeleteTexture();
  // The renderer's image and primitive stay with the picture they were made for.
  RendererImage.reset();
  LiPrimitiveDestroyChecked(&RenderPrimitive);
  displayState[0] = other.displayState[0];
  displayState[1] = other.displayState[1];
  try {
    Pixels = other.Pixels;
  } catch (const std::bad_alloc&) {
    Pixels.clear();
    LoadFailed = 1;
  }
}

void PictClass::Reset(std::uint8_t subtype, std::uint8_t displayStyle) {
  Header.SetKind(kEntKindPicture);
  Header.SetSubType(subtype);
  Width = Height = 0;
  Scaled = 1;
  DisplayStyle = displayStyle;
  LoadFailed = 0;
  InModel = 1;
  BitsPerPixel = 0;
  Pixels.clear();
  Pixels.shrink_to_fit();
  OffsetX = OffsetY = 0;
  textureFailed = 0;
  DeleteTexture();
  RendererImage.reset();
  LiPrimitiveDestroyChecked(&RenderPrimitive);
  SetCornersFromSize();
}

void PictClass::SetCornersFromSize() {
  const double w = Width, h = Height;
  const Pt3D corners[4] = {{0, 0, 0}, {w, h, 0}, {0, h, 0}, {w, 0, 0}};
  AssignPoints(corners, 4);
}

bool PictClass::SetFromBitmap(const BmpPicture& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
    return false;
  if (bitmap.width > kMaxBitmapSide || bitmap.height > kMaxBitmapSide || !TakePixels(bitmap)) LoadFailed = 1;
  return true;
}

bool PictClass::TakePixels(const BmpPicture& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxSide || bitmap.height > kMaxSide) return false;
  const std::size_t count = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
  if (bitmap.pixels.size() < count) return false;
  std::vector<std::uint8_t> rgba;
  try {
    rgba.resize(count * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The bitmap runs from the top row down; the buffer from the bottom up.
  const std::size_t w = static_cast<std::size_t>(bitmap.width);
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint32_t* from = bitmap.pixels.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* to = rgba.data() + static_cast<std::size_t>(bitmap.height - 1 - y) * w * 4;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t p = from[x];
      to[x * 4] = static_cast<std::uint8_t>(p >> 16);
      to[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
      to[x * 4 + 2] = static_cast<std::uint8_t>(p);
      to[x * 4 + 3] = 255;
    }
  }
  TakeBuffer(std::move(rgba), bitmap.width, bitmap.height);
  return true;
}

void PictClass::TakeBuffer(std::vector<std::uint8_t>&& rgba, int width, int height) {
  Pixels = std::move(rgba);
  Width = static_cast<std::int16_t>(width);
  Height = static_cast<std::int16_t>(height);
  BitsPerPixel = 32;
  textureFailed = 0;
  // The textures showed the old pixels.
  DeleteTexture();
}

const std::uint8_t* PictClass::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height || Pixels.size() < PixelBytes(Width, Height)) return nullptr;
  return Pixels.data() + (static_cast<std::size_t>(Height - 1 - y) * static_cast<std::size_t>(Width) + x) * 4;
}

BmpPicture PictClass::ToBitmap() const {
  BmpPicture out;
  if (Width <= 0 || Height <= 0 || Pixels.size() < PixelBytes(Width, Height)) return out;
  out.width = Width;
  out.height = Height;
  out.pixels.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t* p = PixelAt(x, y);
      out.pixels[static_cast<std::size_t>(y) * Width + x] =
          (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  return out;
}

EntData* PictClass::Copy(const Xform3D& xform) const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  PictClass* copy = CopyConstruct(*this);
  if (!copy) return nullptr;
  if (copy->Failed() || copy->NumDefPts != NumDefPts) {
    delete copy;
    return nullptr;
  }
  Xform3D::TransformPoints(copy->NumDefPts, copy->Pts, xform);
  return copy;
}

namespace {

bool SamePoint(const Pt3D& a, const Pt3D& b) {
  return std::abs(a.x - b.x) <= 1e-6 && std::abs(a.y - b.y) <= 1e-6 && std::abs(a.z - b.z) <= 1e-6;
}

// The part of v along the direction from `from` to `to`.
Pt3D ProjectOn(const Pt3D& v, const Pt3D& from, const Pt3D& to) {
  const Pt3D d = to - from;
  const double length2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (length2 <= 0) return {0, 0, 0};
  const double f = (v.x * d.x + v.y * d.y + v.z * d.z) / length2;
  return {d.x * f, d.y * f, d.z * f};
}

}  // namespace

void PictClass::Transform(XformRequest request) {
  if (!Pts || NumDefPts <= 0 || NumPointRefs <= 0 || !PointRefs) request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints && NumDefPts == 4) {
    const Pt3D v{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    // Opposite, then the two adjacent corners of each corner.
    static constexpr int kNeighbours[4][3] = {{1, 3, 2}, {0, 2, 3}, {3, 0, 1}, {2, 1, 0}};
    for (int r = 0; r < NumPointRefs; ++r) {
      const int k = PointRefs[r].index;
      if (k < 0 || k > 3) continue;
      const int o = kNeighbours[k][0];
      Pts[k] = Pts[k] + v;
      bool cornerTakenBack = false;
      for (int side = 1; side <= 2; ++side) {
        const int a = kNeighbours[k][side];
        const Pt3D move = ProjectOn(v, Pts[o], Pts[a]);
        Pts[a] = Pts[a] + move;
        if (!SamePoint(Pts[a], Pts[o])) continue;
        // A side would close up: take the move back.
        Pts[a] = Pts[a] - move;
        if (!cornerTakenBack) Pts[k] = Pts[k] - v;
        cornerTakenBack = true;
      }
    }
  } else if (Pts && NumDefPts > 0) {
    Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

void InstallPictureDrawHooks(const PictureDrawHooks& hooks) { gDrawHooks = hooks; }
const PictureDrawHooks& CurrentPictureDrawHooks() { return gDrawHooks; }
void InstallPictureDeviceDrawing(PictureDeviceDrawFn draw) { gDeviceDraw = draw; }

void PictClass::DrawGeometry(short mode) {
  // A window background is drawn in the window's OpenGL frame, also while
  // printing.
  const bool printing = globals && globals->Printing && InModel;
  if (NumDefPts == 4 && !printing) {
    if (gDrawHooks.drawGeometry) {
      gDrawHooks.drawGeometry(*this, mode);
      return;
    }
    ReportNoTexture();
    return;
  }
  // Pictures of any other count of corners are not drawn.
  if (NumDefPts != 2 && NumDefPts != 4) return;
  if (gDeviceDraw) {
    gDeviceDraw(*this, mode);
    return;
  }
  static bool reported = false;
  if (!reported) Log::Warning("Pictures cannot be drawn on a device: no device drawing is available.");
  reported = true;
}

bool PictClass::PrepareTexture(float* s, float* t) {
  if (!HasPixels()) {
    LoadFailed = 1;
    return false;
  }
  if (gDrawHooks.prepareTexture) return gDrawHooks.prepareTexture(*this, s, t);
  ReportNoTexture();
  textureFailed = 1;
  return false;
}

void PictClass::DrawPixelsToWindow() const {
  if (gDrawHooks.drawPixelsToWindow) {
    gDrawHooks.drawPixelsToWindow(*this);
    return;
  }
  ReportNoTexture();
}

void PictClass::DeleteTexture() {
  if (Textures.empty()) return;
  if (gDrawHooks.deleteTextures) gDrawHooks.deleteTextures(*this);
  Textures.clear();
}

#include "drafting/PictClass.h"

#include <algorithm>
#include <new>

#include "base/FileSpec.h"
#include "base/Log.h"
#include "math/Xform3D.h"

namespace {

void ReportNoTexture() {
  static bool reported = false;
  if (!reported) Log::Warning("Pictures cannot be drawn yet: the drawing layer has no picture texture.");
  reported = true;
}

std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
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
  if (!imagePath || !*imagePath || !LoadImageFile(imagePath)) LoadFailed = 1;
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

PictClass::~PictClass() = default;

PictClass* PictClass::CopyConstruct(const PictClass& other) { return new (std::nothrow) PictClass(other); }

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
  DisplayStyle = other.DisplayStyle;
  LoadFailed = other.LoadFailed;
  InModel = other.InModel;
  OffsetX = other.OffsetX;
  OffsetY = other.OffsetY;
  Header.SubType = other.Header.SubType;
  textureFailed = 0;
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
  Pixels.clear();
  Pixels.shrink_to_fit();
  OffsetX = OffsetY = 0;
  textureFailed = 0;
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
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > 32767 || bitmap.height > 32767) return false;
  const std::size_t count = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
  if (bitmap.pixels.size() < count) return false;
  std::vector<std::uint8_t> rgb;
  try {
    rgb.resize(count * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = bitmap.pixels[i];
    rgb[i * 3] = static_cast<std::uint8_t>(p >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(p);
  }
  Pixels = std::move(rgb);
  Width = static_cast<std::int16_t>(bitmap.width);
  Height = static_cast<std::int16_t>(bitmap.height);
  textureFailed = 0;
  return true;
}

BmpPicture PictClass::ToBitmap() const {
  BmpPicture out;
  if (Width <= 0 || Height <= 0 || Pixels.size() < PixelBytes(Width, Height)) return out;
  out.width = Width;
  out.height = Height;
  const std::size_t count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
  out.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    out.pixels[i] = (static_cast<std::uint32_t>(Pixels[i * 3]) << 16) |
                    (static_cast<std::uint32_t>(Pixels[i * 3 + 1]) << 8) | Pixels[i * 3 + 2];
  return out;
}

bool PictClass::LoadImageFile(const char* path) {
  BmpPicture bitmap;
  if (!LoadImageFileToBitmap(path, bitmap)) return false;
  if (bitmap.width > kMaxFileSide || bitmap.height > kMaxFileSide) {
    // Large images are scaled down, keeping their proportions, by taking the
    // nearest pixel.
    const double scale = static_cast<double>(kMaxFileSide) / std::max(bitmap.width, bitmap.height);
    BmpPicture small;
    small.width = std::max(1, static_cast<int>(bitmap.width * scale));
    small.height = std::max(1, static_cast<int>(bitmap.height * scale));
    small.pixels.resize(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height));
    for (int y = 0; y < small.height; ++y) {
      const int sy = std::min(bitmap.height - 1, static_cast<int>(y / scale));
      for (int x = 0; x < small.width; ++x) {
        const int sx = std::min(bitmap.width - 1, static_cast<int>(x / scale));
        small.pixels[static_cast<std::size_t>(y) * small.width + x] =
            bitmap.pixels[static_cast<std::size_t>(sy) * bitmap.width + sx];
      }
    }
    bitmap = std::move(small);
  }
  if (!SetFromBitmap(bitmap) || Failed()) return false;
  const FileSpec spec(path);
  FileName = spec.Name();
  FileFolder = spec.Folder();
  SetCornersFromSize();
  return true;
}

int PictClass::SaveToFile(const char* path) const {
  if (!path || !*path || Failed()) return 0;
  const BmpPicture bitmap = ToBitmap();
  if (bitmap.pixels.empty()) return 0;
  return SaveBitmapToImageFile(path, bitmap) ? 1 : 0;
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

void PictClass::DrawGeometry(short mode) {
  if (HasPixels()) {
    EntData::DrawGeometry(mode);
    return;
  }
  ReportNoTexture();
}

bool PictClass::BindTexture(PictClass* picture, float* widthFraction, float* heightFraction) {
  if (widthFraction) *widthFraction = 0.0f;
  if (heightFraction) *heightFraction = 0.0f;
  if (!picture) return false;
  ReportNoTexture();
  picture->textureFailed = 1;
  return false;
}

// The picture's record in the model file. Its pixels travel as three colour
// planes (red, green, blue), each raw or run-length coded with its signed
// length, unless only the program's own files are written ("NativeOnly");
// records of newer file versions also carry the 32-bit pixel buffer or, from
// file version 10, a PNG image of it. Records of older files may carry an
// embedded BMP picture; they are read as well.
//
// Every size a record claims is checked against the bytes left in the file
// and against what the picture's size needs before anything is allocated for
// it; a damaged record is stepped over and the picture marked as failed.
#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/ColorPlanes.h"
#include "base/Log.h"
#include "drafting/FileNameField.h"
#include "drafting/PictClass.h"
#include "drafting/PictStreamIo.h"
#include "files/stream/ModelLength.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::int16_t kRecordPlanes = 1;      // planes only (file versions up to 8)
constexpr std::int16_t kRecordWithPoints = 3;  // pixel buffer, corners, background offset (file version 9)
constexpr std::int16_t kRecordPng = 4;         // a PNG image in place of the buffer (file versions from 10)
constexpr std::int32_t kMaxCorners = 4;

// The pixels one plane can stand for: its bytes when raw, 255 per pair when coded.
std::int64_t PlaneCoverage(std::int32_t length) {
  if (length < 0) return -static_cast<std::int64_t>(length);
  return static_cast<std::int64_t>(length / 2) * 255;
}

// Reads the rest of a PNG image whose 8-byte signature is in out: chunk after
// chunk up to the end chunk, never more than limit bytes in all.
bool ReadPngBytes(std::FILE* stream, long limit, std::vector<std::uint8_t>& out) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.resize(8);
  if (std::fread(out.data(), 1, 8, stream) != 8 || std::memcmp(out.data(), kSignature, 8) != 0) return false;
  for (;;) {
    std::uint8_t head[8];
    if (std::fread(head, 1, 8, stream) != 8) return false;
    const std::uint32_t length = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) |
                                 (std::uint32_t{head[2]} << 8) | head[3];
    const std::uint64_t total = out.size() + 8 + std::uint64_t{length} + 4;
    if (length > 0x7FFFFFFFu || total > static_cast<std::uint64_t>(limit)) return false;
    const std::size_t at = out.size();
    out.resize(static_cast<std::size_t>(total));
    std::memcpy(out.data() + at, head, 8);
    if (std::fread(out.data() + at + 8, 1, length + 4, stream) != length + 4) return false;
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
  }
}

// Decodes a PNG image into the picture; false (picture unchanged) when it
// cannot be decoded or held.
bool DecodePng(std::vector<std::uint8_t>& bytes, PictClass& picture) {
  FIMEMORY* memory = FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
  if (!memory) return false;
  // The size first: an image too large to hold is refused before decoding.
  FIBITMAP* header = FreeImage_LoadFromMemory(FIF_PNG, memory, FIF_LOAD_NOPIXELS);
  const bool fits = header && PictureSizeAllowed(FreeImage_GetWidth(header), FreeImage_GetHeight(header));
  if (header) FreeImage_Unload(header);
  FIBITMAP* image = nullptr;
  if (fits) {
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    image = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
  }
  FreeImage_CloseMemory(memory);
  if (!image) return false;
  FIBITMAP* rgba = FreeImage_GetBPP(image) == 32 ? image : FreeImage_ConvertTo32Bits(image);
  if (rgba != image) FreeImage_Unload(image);
  if (!rgba) return false;
  PictClass decoded;
  const bool taken = decoded.SetFromFreeImage(rgba);
  FreeImage_Unload(rgba);
  if (!taken) return false;
  picture.Pixels = std::move(decoded.Pixels);
  picture.Width = decoded.Width;
  picture.Height = decoded.Height;
  picture.BitsPerPixel = 32;
  return true;
}

// Writes the picture as a PNG image straight onto the stream (raw bytes in
// both stream forms); false when the image library cannot make it.
bool WritePng(const PictClass& picture, std::FILE* stream) {
  FIBITMAP* image = picture.ToFreeImage();
  if (!image) return false;
  FreeImageIO io = PictFileStreamIo();
  const bool saved = FreeImage_SaveToHandle(FIF_PNG, image, &io, stream, PNG_Z_BEST_SPEED) != FALSE;
  FreeImage_Unload(image);
  return saved;
}

// The pixels as red, green, blue bytes from the top row down, the planes'
// order.
std::vector<std::uint8_t> TopDownRgb(const PictClass& picture) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      std::memcpy(&rgb[(static_cast<std::size_t>(y) * picture.Width + x) * 3], picture.PixelAt(x, y), 3);
  return rgb;
}

// Opaque pixels, bottom row first, of red, green, blue bytes from the top row.
std::vector<std::uint8_t> BottomUpRgba(const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* from = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      std::uint8_t* to = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
      std::memcpy(to, from, 3);
      to[3] = 255;
    }
  return rgba;
}

bool WritePlanesFor(short) {
  const PrefsMgr* prefs = PrefsMgr::Get();
  return !prefs || prefs->filePrefs.NativeOnly == 0;
}

}  // namespace

short PictClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const long field = ModelWriteLengthBegin(stream, mode);
  const std::int16_t version = fileVersion <= 8 ? kRecordPlanes : fileVersion == 9 ? kRecordWithPoints : kRecordPng;
  const bool usable = HasPixels() && Width > 0 && Height > 0 &&
                      Pixels.size() == static_cast<std::size_t>(Width) * Height * 4;
  ModelWriteShort(stream, mode, version);
  WriteFileNameField(stream, mode, FileName);
  WriteFileNameField(stream, mode, FileFolder);
  ModelWriteShort(stream, mode, FileAttrA);
  ModelWriteLong(stream, mode, FileAttrB);
  ModelWriteShort(stream, mode, FileAttrC);
  ModelWriteLong(stream, mode, FileAttrD);
  ModelWriteShort(stream, mode, Width);
  ModelWriteShort(stream, mode, Height);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Scaled));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(DisplayStyle));
  for (int i = 0; i < 4; ++i) ModelWriteLong(stream, mode, 0);
  ColorPlane planes[3];
  bool split = false;
  if (usable && WritePlanesFor(version)) {
    const std::vector<std::uint8_t> rgb = TopDownRgb(*this);
    split = SplitRGBPlanes(rgb.data(), rgb.size(), Width, Height, true, planes);
  }
  for (const ColorPlane& plane : planes) ModelWriteLong(stream, mode, split ? plane.length : 0);
  if (split)
    for (const ColorPlane& plane : planes)
      ModelWriteBlock(stream, mode, plane.bytes.data(), static_cast<int>(plane.bytes.size()));
  if (version >= kRecordWithPoints) {
    if (version == kRecordWithPoints) {
      const std::int32_t size = usable ? static_cast<std::int32_t>(Pixels.size()) : 0;
      ModelWriteLong(stream, mode, Width);
      ModelWriteLong(stream, mode, Height);
      ModelWriteLong(stream, mode, size);
      ModelWriteLong(stream, mode, usable ? 32 : 0);
      if (ModelStreamIsBinary(mode)) {
        if (size > 0) std::fwrite(Pixels.data(), 1, Pixels.size(), stream);
      } else {
        for (std::int32_t i = 0; i < size; ++i) ModelWriteChar(stream, mode, static_cast<std::int8_t>(Pixels[static_cast<std::size_t>(i)]));
      }
    } else {
      // A picture with pixels that cannot become a PNG image fails the save
      // rather than leaving a record without its picture.
      ModelWriteChar(stream, mode, HasPixels() ? 1 : 0);
      if (HasPixels() && (!usable || !WritePng(*this, stream))) {
        Log::Error("A picture cannot be saved: its image cannot be written as PNG.");
        return 0;
      }
    }
    ModelWriteLong(stream, mode, NumDefPts);
    for (int i = 0; i < NumDefPts; ++i) Pts[i].Write(stream, mode);
    ModelWriteDouble(stream, mode, OffsetX);
    ModelWriteDouble(stream, mode, OffsetY);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short PictClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  const bool binary = ModelStreamIsBinary(mode);
  auto refuse = [&](const char* why) -> short {
    Log::Warning(std::string("A picture of the model file cannot be read: ") + why + ".");
    LoadFailed = 1;
    Pixels.clear();
    if (start >= 0 && length > 0) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  // A record longer than the rest of the file was cut short.
  if (length > available) return refuse("the record is cut short");
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version <= 0 || version > kRecordPng) return refuse("unknown record version");
  FileName = ReadFileNameField(stream, mode);
  FileFolder = ReadFileNameField(stream, mode);
  FileAttrA = ModelReadShort(stream, mode);
  FileAttrB = ModelReadLong(stream, mode);
  FileAttrC = ModelReadShort(stream, mode);
  FileAttrD = ModelReadLong(stream, mode);
  std::int32_t width = ModelReadShort(stream, mode);
  std::int32_t height = ModelReadShort(stream, mode);
  Scaled = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  DisplayStyle = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ModelReadLong(stream, mode);
  const std::int32_t packedSize = ModelReadLong(stream, mode);
  ModelReadLong(stream, mode);
  const std::int32_t bitmapSize = ModelReadLong(stream, mode);
  std::int32_t sizes[3];
  for (std::int32_t& size : sizes) size = ModelReadLong(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return refuse("the record is cut short");

  if (packedSize != 0) {
    // Packed bitmaps of old files are passed over; their picture comes from
    // the planes.
    if (packedSize < 0 || packedSize > ModelBytesLeft(stream)) return refuse("a block is larger than the file");
    std::vector<std::uint8_t> skipped(static_cast<std::size_t>(packedSize));
    if (ModelReadBlock(stream, mode, skipped.data(), packedSize) != packedSize) return refuse("the record is cut short");
    Header.SubType = kSubtypePacked;
  }
  BmpPicture embedded;
  if (bitmapSize != 0) {
    const BmpError error = ReadBmpStream(stream, embedded);
    if (error != BmpError::None) return refuse(BmpErrorText(error));
  }
  if (width < 1 || height < 1) {
    width = embedded.width;
    height = embedded.height;
  }

  ColorPlane planes[3];
  int planesRead = 0;
  for (int k = 0; k < 3; ++k) {
    if (sizes[k] == 0) continue;
    if (sizes[k] == INT32_MIN) return refuse("a colour plane has a damaged length");
    const std::int32_t bytes = sizes[k] < 0 ? -sizes[k] : sizes[k];
    if (bytes > ModelBytesLeft(stream)) return refuse("a colour plane is larger than the file");
    if (width < 1 || height < 1 || !PlaneSizeAllowed(width, height)) return refuse("the picture has no usable size");
    if (PlaneCoverage(sizes[k]) < static_cast<std::int64_t>(width) * height)
      return refuse("a colour plane is shorter than the picture");
    planes[k].length = sizes[k];
    planes[k].bytes.resize(static_cast<std::size_t>(bytes));
    if (ModelReadBlock(stream, mode, planes[k].bytes.data(), bytes) != bytes) return refuse("the record is cut short");
    ++planesRead;
  }
  Width = static_cast<std::int16_t>(width);
  Height = static_cast<std::int16_t>(height);
  Pixels.clear();
  if (planesRead == 3) {
    std::vector<std::uint8_t> rgb;
    if (!JoinRGBPlanes(planes, width, height, true, rgb)) return refuse("the colour planes cannot be joined");
    Pixels = BottomUpRgba(rgb, width, height);
    BitsPerPixel = 32;
  } else if (!embedded.pixels.empty()) {
    if (!TakePixels(embedded)) return refuse("the embedded picture cannot be held");
  }

  if (version >= 2) {
    if (version < kRecordPng) {
      const std::int32_t bufferWidth = ModelReadLong(stream, mode);
      const std::int32_t bufferHeight = ModelReadLong(stream, mode);
      const std::int32_t bufferSize = ModelReadLong(stream, mode);
      const std::int32_t bitsPerPixel = ModelReadLong(stream, mode);
      if (bufferSize != 0) {
        if (bufferWidth < 1 || bufferHeight < 1 || bufferWidth > 32767 || bufferHeight > 32767 ||
            (bitsPerPixel != 24 && bitsPerPixel != 32))
          return refuse("the pixel buffer has a damaged size");
        const std::int64_t need = std::int64_t{bufferWidth} * bufferHeight * (bitsPerPixel / 8);
        if (need != bufferSize || bufferSize < 0 || bufferSize > ModelBytesLeft(stream) ||
            !PlaneSizeAllowed(bufferWidth, bufferHeight))
          return refuse("the pixel buffer is larger than the file");
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bufferSize));
        if (binary) {
          if (std::fread(buffer.data(), 1, buffer.size(), stream) != buffer.size())
            return refuse("the record is cut short");
        } else {
          for (std::uint8_t& b : buffer) b = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
          if (ModelReadPastEnd(stream, mode)) return refuse("the record is cut short");
        }
        // The buffer runs from the bottom row up, 3 or 4 bytes per pixel.
        if (bitsPerPixel == 32) {
          Pixels = std::move(buffer);
        } else {
          Pixels.assign(static_cast<std::size_t>(bufferWidth) * bufferHeight * 4, 255);
          for (std::size_t i = 0, n = static_cast<std::size_t>(bufferWidth) * bufferHeight; i < n; ++i)
            std::memcpy(&Pixels[i * 4], &buffer[i * 3], 3);
        }
        BitsPerPixel = 32;
        Width = static_cast<std::int16_t>(bufferWidth);
        Height = static_cast<std::int16_t>(bufferHeight);
      }
    } else if (ModelReadChar(stream, mode) == 1) {
      std::vector<std::uint8_t> png;
      if (!ReadPngBytes(stream, ModelBytesLeft(stream) + 8, png)) return refuse("the PNG image is damaged");
      // An image that cannot be decoded leaves the pixels of the planes.
      if (!DecodePng(png, *this)) Log::Warning("The PNG image of a picture cannot be decoded; the picture keeps its colour planes.");
    }
    const std::int32_t count = ModelReadLong(stream, mode);
    if (count < 0 || count > kMaxCorners) return refuse("the picture has a damaged corner count");
    Pt3D corners[kMaxCorners];
    for (std::int32_t i = 0; i < count; ++i) corners[i].Read(stream, mode);
    if (count > 0) AssignPoints(corners, count);
    if (version >= 3) {
      OffsetX = ModelReadDouble(stream, mode);
      OffsetY = ModelReadDouble(stream, mode);
    }
  }
  if (ModelReadPastEnd(stream, mode)) return refuse("the record is cut short");
  if (Width < 1 || Height < 1 || !HasPixels()) return refuse("the record holds no picture");
  LoadFailed = 0;
  return kEntKeep;
}

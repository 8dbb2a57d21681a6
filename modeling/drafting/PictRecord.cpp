// The picture's record in the model file. Its pixels travel as three colour
// planes (red, green, blue), each raw or run-length coded with its signed
// length. Records of older files may carry an embedded BMP picture, a
// 32-bit pixel buffer or a PNG image instead; they are read as well.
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
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kRecordPlanes = 1;     // planes only (file versions up to 8)
constexpr std::int16_t kRecordWithPoints = 3;  // planes, corners, background offset
constexpr std::int16_t kRecordPng = 4;         // read only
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

bool DecodePng(std::vector<std::uint8_t>& bytes, BmpPicture& out) {
  FIMEMORY* memory = FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
  if (!memory) return false;
  FIBITMAP* image = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
  FreeImage_CloseMemory(memory);
  if (!image) return false;
  FIBITMAP* rgb = FreeImage_ConvertTo24Bits(image);
  FreeImage_Unload(image);
  if (!rgb) return false;
  const int width = static_cast<int>(FreeImage_GetWidth(rgb)), height = static_cast<int>(FreeImage_GetHeight(rgb));
  const bool fits = width > 0 && height > 0 && width <= 32767 && height <= 32767;
  if (fits) {
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      const BYTE* row = FreeImage_GetScanLine(rgb, height - 1 - y);
      for (int x = 0; x < width; ++x)
        out.pixels[static_cast<std::size_t>(y) * width + x] =
            (std::uint32_t{row[x * 3 + FI_RGBA_RED]} << 16) | (std::uint32_t{row[x * 3 + FI_RGBA_GREEN]} << 8) |
            row[x * 3 + FI_RGBA_BLUE];
    }
  }
  FreeImage_Unload(rgb);
  return fits;
}

}  // namespace

short PictClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const long field = ModelWriteLengthBegin(stream, mode);
  const std::int16_t version = fileVersion <= 8 ? kRecordPlanes : kRecordWithPoints;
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
  // The planes are always written: they are the only place the record keeps
  // the pixels in.
  ColorPlane planes[3];
  const bool split = HasPixels() && SplitRGBPlanes(Pixels.data(), Pixels.size(), Width, Height, true, planes);
  for (const ColorPlane& plane : planes) ModelWriteLong(stream, mode, split ? plane.length : 0);
  if (split)
    for (const ColorPlane& plane : planes)
      ModelWriteBlock(stream, mode, plane.bytes.data(), static_cast<int>(plane.bytes.size()));
  if (version >= kRecordWithPoints) {
    // The pixel buffer of this record form stays empty: the planes hold them.
    ModelWriteLong(stream, mode, Width);
    ModelWriteLong(stream, mode, Height);
    ModelWriteLong(stream, mode, 0);
    ModelWriteLong(stream, mode, 0);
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
    if (!JoinRGBPlanes(planes, width, height, true, Pixels)) return refuse("the colour planes cannot be joined");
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
        const std::size_t step = static_cast<std::size_t>(bitsPerPixel / 8);
        Pixels.assign(static_cast<std::size_t>(bufferWidth) * bufferHeight * 3, 0);
        for (std::int32_t y = 0; y < bufferHeight; ++y)
          for (std::int32_t x = 0; x < bufferWidth; ++x) {
            const std::uint8_t* p = buffer.data() + (static_cast<std::size_t>(bufferHeight - 1 - y) * bufferWidth + x) * step;
            std::memcpy(&Pixels[(static_cast<std::size_t>(y) * bufferWidth + x) * 3], p, 3);
          }
        Width = static_cast<std::int16_t>(bufferWidth);
        Height = static_cast<std::int16_t>(bufferHeight);
      }
    } else if (ModelReadChar(stream, mode) == 1) {
      std::vector<std::uint8_t> png;
      if (!ReadPngBytes(stream, ModelBytesLeft(stream) + 8, png)) return refuse("the PNG image is damaged");
      BmpPicture image;
      // An image that cannot be decoded leaves the pixels of the planes.
      if (DecodePng(png, image)) TakePixels(image);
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

#pragma once
// The picture entity: a raster image placed in a drawing by four corners.
// It keeps its pixels as three bytes per pixel (red, green, blue), rows from
// the top; its record in the model file stores them as three colour planes.
//
// Pictures are made from a bitmap (a BmpPicture: the model tier's bitmap,
// which the shell fills from the clipboard or a device), from an image file,
// or by copying another picture. A picture that could not be made carries
// the load-failed flag; every creator tests it (Failed()) and deletes such a
// picture.
#include <cstdint>
#include <string>
#include <vector>

#include "base/BmpStream.h"
#include "cad_entities/core/EntList.h"

class FileSpec;

constexpr short kEntKindPicture = EntKind::kPicture;

class PictClass : public EntData {
 public:
  // Subtypes: 1 for pictures of a packed bitmap (old files), 2 for the rest.
  static constexpr std::uint8_t kSubtypePacked = 1;
  static constexpr std::uint8_t kSubtypeImage = 2;
  // Display styles: 1 the image is shown, 2 it stands for its file as an icon.
  static constexpr std::uint8_t kStyleImage = 1;
  static constexpr std::uint8_t kStyleIcon = 2;
  // A picture made from a bitmap may be at most this many pixels a side.
  static constexpr int kMaxBitmapSide = 2048;
  // Pictures from files are scaled down to fit this many pixels a side.
  static constexpr int kMaxFileSide = 2048;

  // An empty picture: no pixels, width and height 0, corners at the origin.
  PictClass();
  // A picture of the bitmap's pixels. Failed() when there is no bitmap, it
  // holds no pixels, or a side is above kMaxBitmapSide. The file record is
  // copied when one is given.
  explicit PictClass(const BmpPicture* bitmap, std::uint8_t subtype = kSubtypeImage, const FileSpec* file = nullptr,
                     std::uint8_t displayStyle = kStyleImage);
  // A picture of an image file: BMP files through the program's own reader,
  // other formats through the image library. Failed() when the file cannot
  // be read. The second argument is reserved (0).
  PictClass(const char* imagePath, int reserved);
  // Deep copies: the copy owns its own pixels and gets a fresh entity id.
  PictClass(const PictClass& other);
  PictClass& operator=(const PictClass& other);
  ~PictClass() override;

  static PictClass* CopyConstruct(const PictClass& other);

  bool Failed() const { return LoadFailed != 0; }
  bool HasPixels() const { return !Pixels.empty(); }

  // Takes the bitmap's pixels; false (pixels unchanged) for an empty bitmap,
  // true and Failed() set when a side is above kMaxBitmapSide.
  bool SetFromBitmap(const BmpPicture& bitmap);
  // The pixels as a bitmap; empty when the picture holds none.
  BmpPicture ToBitmap() const;
  // Writes the image in the format the file name's extension names (".bmp"
  // through the program's own writer); nonzero on success.
  int SaveToFile(const char* path) const;

  // Sets kind and subtype, empties the picture and puts the corners at the
  // origin (from the now zero size).
  void Reset(std::uint8_t subtype, std::uint8_t displayStyle);
  // Corners 0 (top left), 1 (bottom right), 2 (bottom left), 3 (top right)
  // of the picture at its own pixel size from the origin.
  void SetCornersFromSize();

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  EntData* Copy(const Xform3D& xform) const override;

  // Draws the picture as a textured quad.
  void DrawGeometry(short mode) override;
  // Builds the texture on first use and binds it; on failure sets
  // textureFailed and answers false.
  static bool BindTexture(PictClass* picture, float* widthFraction, float* heightFraction);

  // The image file the picture came from (empty for other pictures).
  std::string FileName, FileFolder;
  std::int16_t FileAttrA = 0, FileAttrC = 0;
  std::int32_t FileAttrB = 0, FileAttrD = 0;

  std::int16_t Width = 0, Height = 0;
  std::uint8_t Scaled = 1;
  std::uint8_t DisplayStyle = kStyleImage;
  std::uint8_t LoadFailed = 0;
  std::uint8_t InModel = 1;
  // Three bytes per pixel, red, green, blue; rows from the top.
  std::vector<std::uint8_t> Pixels;
  double OffsetX = 0, OffsetY = 0;

  std::uint8_t textureFailed = 0;
  std::uint8_t displayState[2] = {0, 0};

 private:
  void CopyImageFrom(const PictClass& other);
  // Takes the pixels of a bitmap of any size; false when it holds too few
  // pixels or memory is short.
  bool TakePixels(const BmpPicture& bitmap);
  bool LoadImageFile(const char* path);
};

// Reads an image file into a bitmap; false when it cannot be read. BMP files
// go through the program's own reader, other formats through the image
// library; pictures larger than the readers' limits are refused.
bool LoadImageFileToBitmap(const char* path, BmpPicture& out);
// Writes the bitmap in the format the extension names; false on failure.
bool SaveBitmapToImageFile(const char* path, const BmpPicture& bitmap);

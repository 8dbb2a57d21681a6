#pragma once
// Skin pictures: small pictures of palettes, the status line and similar
// surfaces whose background and grey parts are recoloured to a chosen fill
// and tint, optionally with a pressed look. Each is built once and kept in
// one cache keyed by (picture number, variant).
//
// A picture number names the file "<number>.bmp" in the request's folder,
// else the program's bitmap resource with the number's magnitude.
#include <cstdint>
#include <string>
#include <vector>

#include "base/BmpStream.h"
#include "base/FileTables.h"
#include "math/RGBColor.h"
#include "plat/gdi.h"

// Kinds of fill: 0 the pixel itself, 1 a colour, 2 a bitmap resource, 3 a
// picture file of the fill folder (the "Texture" folder unless one is given), 4 the plain picture unprocessed.
constexpr std::int32_t kSkinFillNone = 0, kSkinFillColor = 1, kSkinFillBitmap = 2, kSkinFillFile = 3,
                       kSkinPlain = 4;

struct SkinPictParams {
  std::int32_t id = 0;
  std::int32_t variant = 0;
  std::int32_t SkinType = kSkinFillNone;
  // Kind 1: the colour (red + green * 256 + blue * 65536); kind 2: the
  // bitmap resource number.
  std::int32_t fillSource = 0;
  std::string fillFile;  // kind 3
  RGBColor keyColor;
  std::uint8_t vertSeparate = 0, horzSeparate = 0;
  double bgCoefficients[3] = {1, 1, 1};
  double fgCoefficients[3] = {1, 1, 1};
  FolderID folder = 0;
  // Kind 3: the folder of the fill picture file.
  FolderID fillFolder = 3;
  // The picture itself when the caller holds it (not taken over): it is
  // recoloured in place of the file or resource of the id.
  plat::Bitmap picture = 0;
  std::uint8_t pressEffect = 0;
  std::int32_t width = 0, height = 0;  // below 1: the picture's own
};

// Pixels of a picture being built, rows from the top.
struct SkinPixels {
  int width = 0, height = 0;
  std::vector<RGBColor> pixels;
  RGBColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The recolouring of one picture to width x height (below 1: its own size)
// with the fill (a colour, or a fill picture when fillPicture is given).
// False for a picture smaller than 2 x 2 pixels.
bool RecolourSkinPixels(const SkinPixels& picture, const SkinPictParams& params, RGBColor fillColor,
                        const SkinPixels* fillPicture, SkinPixels& out);

// Builds and caches the picture the request describes; false (logged) when
// neither its file nor its resource gives a picture.
bool MakeSkinPict(const SkinPictParams& params);
// Draws the cached picture of (|id|, variant) over the rectangle of the
// current 2D device, stretched or centred at its own size; false when it
// was never built.
bool DrawSkinPict(int left, int top, int right, int bottom, std::int32_t id, std::int32_t variant, bool centre);
bool HasSkinPict(std::int32_t id, std::int32_t variant);
plat::Bitmap FindSkinPict(std::int32_t id, std::int32_t variant);
void ClearSkinPicts();

// The reader of skin picture files: the program's BMP file reader unless
// another is installed (null puts it back). A file the reader refuses counts
// as missing, so the picture comes from the bitmap resource.
using SkinFileReader = bool (*)(const std::string& path, BmpPicture& out);
void SetSkinFileReader(SkinFileReader reader);

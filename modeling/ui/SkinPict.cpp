/*
 * Turns a picture number or a caller's bitmap into a finished skin bitmap and keeps it for
 * drawing. MakeSkinPict gathers the source pixels, picks the fill, has RecolourSkinPixels compute
 * the new pixels and stores the resulting bitmap. DrawSkinPict, HasSkinPict and FindSkinPict only
 * look into the cache, so a picture has to be made before it is used. The cache owns its bitmaps:
 * handles got from it end when the same key is stored again or ClearSkinPicts runs.
 */
#include "ui/SkinPict.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "base/BmpFiles.h"
#include "base/Log.h"
#include "base/winfutls.h"
#include "display/BitmapResources.h"
#include "display/Win2D.h"

namespace {

constexpr int kGreyLow = 30, kGreyHigh = 250;

// While a picture exists only as pixels, bitmap is 0; MakeSkinPict fills it in before storing.
struct SkinPict {
  int width = 0, height = 0;
  plat::Bitmap bitmap = 0;
};

class SkinPictCache {
 public:
  void Clear() {
    for (auto& [key, pict] : entries_) plat::DeleteBitmap(pict.bitmap);
    entries_.clear();
  }
  // Ordered by variant, then by id.
  void Store(std::int32_t id, std::int32_t variant, SkinPict pict) {
    auto& slot = entries_[{variant, id}];
    // The slot's former bitmap is deleted here, as nothing else would free it; storing the same
    // handle again must not delete it.
    if (slot.bitmap && slot.bitmap != pict.bitmap) plat::DeleteBitmap(slot.bitmap);
    slot = pict;
  }
  plat::Bitmap Find(std::int32_t id, std::int32_t variant) const {
    const auto it = entries_.find({variant, id});
    return it == entries_.end() ? 0 : it->second.bitmap;
  }

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, SkinPict> entries_;
};

// Emptied by ClearSkinPicts at shutdown, while the platform's bitmaps still
// exist; never destroyed after them.
SkinPictCache& Cache() {
  static SkinPictCache* cache = new SkinPictCache;
  return *cache;
}

// Skin files are read with the program's BMP file reader.
bool ReadSkinBmp(const std::string& path, BmpPicture& out) { return ReadBmpFile(path, out); }

SkinFileReader gReader = ReadSkinBmp;

void ReportFailed(const char* what) { Log::Error(std::string("Skin pictures: assertion failed: ") + what); }

// Red is in the high byte here, 0xRRGGBB, the reverse of the fillSource order: 0x0000FF is pure
// blue.
RGBColor FromPacked(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// The file road: a regular file that the reader accepts. A file the reader
// refuses counts as missing.
bool LoadPictureFile(const std::string& path, SkinPixels& out) {
  if (!gReader || !IsRegularFile(path)) return false;
  BmpPicture picture;
  if (!gReader(path, picture)) {
    Log::Warning("The skin picture \"" + path + "\" cannot be read; the built-in picture is used.");
    return false;
  }
  // The reader's sizes are checked against its pixel count, so that the copy below cannot read
  // past the end. out is still untouched on each failure.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return false;
  out.width = picture.width;
  out.height = picture.height;
  out.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = FromPacked(picture.pixels[i]);
  return true;
}

// Copies the pixels out, so the caller may delete the bitmap afterwards. An unreadable or empty
// bitmap gives an empty result, which callers test for.
SkinPixels PixelsOfBitmap(plat::Bitmap bitmap) {
  SkinPixels out;
  const plat::ImageView view = plat::BitmapPixels(bitmap);
  if (!view.bits || view.width <= 0 || view.height <= 0) return out;
  out.width = view.width;
  out.height = view.height;
  out.pixels.reserve(static_cast<std::size_t>(view.width) * view.height);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) out.pixels.push_back(FromPacked(view.Pixel(x, y)));
  return out;
}

plat::Bitmap BitmapOfPixels(const SkinPixels& pixels) {
  std::vector<std::uint32_t> packed(pixels.pixels.size());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const RGBColor c = pixels.pixels[i];
    packed[i] = (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
  }
  return plat::CreateBitmapFromPixels(
      {pixels.width, pixels.height, pixels.width * 4, reinterpret_cast<std::uint8_t*>(packed.data())});
}

// Picture id: its file in the folder, else its bitmap resource (pixels empty).
bool LoadSkinPict(std::int32_t id, FolderID folder, SkinPixels& pixels, SkinPict& pict) {
  // The sign of the number counts only for the file: -12 looks for "-12.bmp" first, then for
  // bitmap resource 12.
  if (LoadPictureFile(FILE_GetFolderPath(folder, std::to_string(id) + ".bmp"), pixels)) {
    pict.width = pixels.width;
    pict.height = pixels.height;
    return true;
  }
  // Empty pixels tell MakeSkinPict that the picture came from a resource and is already a finished
  // bitmap.
  pixels = SkinPixels{};
  pict.bitmap = LoadBitmapResource(std::abs(id));
  if (!pict.bitmap) return false;
  plat::GetBitmapSize(pict.bitmap, &pict.width, &pict.height);
  return true;
}

bool Near(RGBColor a, RGBColor b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::uint8_t Scaled(std::uint8_t value, double factor) {
  const double v = std::trunc(value * factor);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

RGBColor Tint(RGBColor c, const double (&k)[3]) { return {Scaled(c.r, k[0]), Scaled(c.g, k[1]), Scaled(c.b, k[2])}; }

bool IsGreyOrLightBlue(RGBColor p) {
  // Grey means that red and blue each lie within 2 of green, with green from 31 to 249; near-black
  // lines and near-white highlights therefore keep their colour.
  const bool grey = std::abs(p.r - p.g) <= 2 && std::abs(p.g - p.b) <= 2 && p.g > kGreyLow && p.g < kGreyHigh;
  const bool lightBlue = p.r > 150 && p.r < 230 && p.g > 170 && p.g < 230 && p.b >= 252;
  return grey || lightBlue;
}

bool IsSeparatorColor(RGBColor p) { return Near(p, {63, 63, 192}, 5) || Near(p, {255, 255, 255}, 1); }

}  // namespace

bool RecolourSkinPixels(const SkinPixels& picture, const SkinPictParams& params, RGBColor fillColor,
                        const SkinPixels* fillPicture, SkinPixels& out) {
  if (picture.width < 2 || picture.height < 2 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    ReportFailed("pImg->width > 1 && pImg->height > 1");
    return false;
  }
  // A fill picture that could not be loaded arrives empty; dropping it leaves the plain fill and
  // keeps At from reading an empty vector.
  if (fillPicture && (fillPicture->width < 1 || fillPicture->height < 1)) fillPicture = nullptr;
  const int w = params.width > 0 ? params.width : picture.width;
  const int h = params.height > 0 ? params.height : picture.height;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), RGBColor{});
  const bool pressed = params.pressEffect == 1;
  const bool separatorsGo = params.vertSeparate == 0 || params.horzSeparate == 0;
  auto put = [&](int x, int y, RGBColor c) {
    if (y >= 0 && y < h) out.pixels[static_cast<std::size_t>(y) * w + x] = c;
  };
  for (int x = 0; x < w; ++x) {
    for (int y = h - 1; y >= 0; --y) {
      // Beyond the picture's edge its last column and row repeat: at width 12, a picture 10 wide
      // shows column 9 again in columns 10 and 11.
      RGBColor p = picture.At(std::min(x, picture.width - 1), std::min(y, picture.height - 1));
      RGBColor f = fillColor;
      // Without a fill each pixel is its own fill, so key-coloured parts are merely tinted by
      // bgCoefficients. A fill picture, when given, wins over both this and the colour.
      if (params.SkinType == kSkinFillNone) f = p;
      if (fillPicture) f = fillPicture->At(std::min(x, fillPicture->width - 1), std::min(y, fillPicture->height - 1));
      const RGBColor background = Tint(f, params.bgCoefficients);
      // The key colour is tested first, so a grey key becomes background and is not tinted as a
      // foreground grey.
      if (Near(p, params.keyColor, 5))
        p = background;
      else if (IsGreyOrLightBlue(p))
        p = Tint(p, params.fgCoefficients);
      // Tests the pixel after tinting, so a grey that was tinted to white also counts as a
      // separator. Separators stay only when both flags are set, and even then not in the bottom
      // row.
      if ((separatorsGo || y == h - 1) && IsSeparatorColor(p)) p = background;
      // The pressed look moves the inside down one row while the top and bottom rows stay. With h
      // = 6, row 1 goes to rows 1 and 2, row 2 to 3 and row 3 to 4; row 4 is dropped.
      if (!pressed || y == 0 || y == h - 1) {
        put(x, y, p);
      } else if (y == 1) {
        put(x, 2, p);
        // Row 1 has no row moved into it, so it keeps its own pixels, except that near-black ones,
        // such as an outline, give way to the untinted fill.
        put(x, 1, p.r < 5 && p.g < 5 && p.b < 5 ? f : p);
      } else if (y < h - 2) {
        put(x, y + 1, p);
      }
    }
  }
  return true;
}

bool MakeSkinPict(const SkinPictParams& params) {
  if (params.SkinType < kSkinFillNone || params.SkinType > kSkinPlain) ReportFailed("SkinType in 0..4");
  SkinPixels pixels;
  SkinPict pict;
  if (params.picture) {
    // Works on a copy of the pixels; the caller's bitmap is neither stored nor deleted.
    pixels = PixelsOfBitmap(params.picture);
    pict.width = pixels.width;
    pict.height = pixels.height;
    if (pixels.pixels.empty()) {
      ReportFailed("the skin picture can be loaded");
      return false;
    }
  } else if (!LoadSkinPict(params.id, params.folder, pixels, pict)) {
    ReportFailed("the skin picture can be loaded");
    return false;
  }
  // Pictures from resources and plain pictures are kept as they are.
  if (params.SkinType == kSkinPlain || pixels.pixels.empty()) {
    // A resource already brought its bitmap; plain pictures from a file or the caller still need
    // one made from their pixels.
    if (!pict.bitmap) pict.bitmap = BitmapOfPixels(pixels);
    if (!pict.bitmap) return false;
    Cache().Store(params.id, params.variant, pict);
    return true;
  }
  RGBColor fillColor;
  SkinPixels fillPicture;
  bool hasFillPicture = false;
  switch (params.SkinType) {
    case kSkinFillNone: break;
    case kSkinFillColor:
      // Red is the low byte: 255 is pure red and 255 * 65536 pure blue.
      fillColor = {static_cast<std::uint8_t>(params.fillSource), static_cast<std::uint8_t>(params.fillSource >> 8),
                   static_cast<std::uint8_t>(params.fillSource >> 16)};
      break;
    case kSkinFillBitmap: {
      const plat::Bitmap fill = LoadBitmapResource(params.fillSource & 0xFFFF);
      fillPicture = PixelsOfBitmap(fill);
      plat::DeleteBitmap(fill);
      // Set even when the resource gave no pixels; RecolourSkinPixels ignores an empty fill
      // picture.
      hasFillPicture = true;
      break;
    }
    case kSkinFillFile:
      // When the file cannot be loaded, the recolouring goes on with the default fillColor.
      hasFillPicture = LoadPictureFile(FILE_GetFolderPath(params.fillFolder, params.fillFile), fillPicture);
      break;
    default: ReportFailed("a known kind of fill"); return false;
  }
  SkinPixels out;
  if (!RecolourSkinPixels(pixels, params, fillColor, hasFillPicture ? &fillPicture : nullptr, out)) return false;
  pict.bitmap = BitmapOfPixels(out);
  if (!pict.bitmap) {
    ReportFailed("the skin bitmap can be made");
    return false;
  }
  Cache().Store(params.id, params.variant, pict);
  return true;
}

bool DrawSkinPict(int left, int top, int right, int bottom, std::int32_t id, std::int32_t variant, bool centre) {
  // Looks up the magnitude, unlike HasSkinPict and FindSkinPict, which take the number with its
  // sign.
  const plat::Bitmap bitmap = Cache().Find(std::abs(id), variant);
  if (!bitmap) {
    ReportFailed("hBmpSkinPict");
    return false;
  }
  DrawBitmapInRect(2, left, top, right, bottom, static_cast<std::intptr_t>(bitmap), centre);
  return true;
}

bool HasSkinPict(std::int32_t id, std::int32_t variant) { return Cache().Find(id, variant) != 0; }

plat::Bitmap FindSkinPict(std::int32_t id, std::int32_t variant) { return Cache().Find(id, variant); }

void ClearSkinPicts() { Cache().Clear(); }

void SetSkinFileReader(SkinFileReader reader) { gReader = reader ? reader : ReadSkinBmp; }

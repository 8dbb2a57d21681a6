#include "ui/commands/PaletteSkins.h"

#include <algorithm>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "base/BmpFiles.h"
#include "base/FileTables.h"
#include "base/Log.h"
#include "display/BitmapResources.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "preferences/SkinPrefs.h"
#include "ui/SkinPict.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolPictures.h"
#include "windows/system/Window.h"

namespace {

constexpr FolderID kSkinsFolder = 27;
constexpr short kRowPalette = 2;

// The coefficient set of the palette's picture style; a set with an unset
// (negative) part gives way to the plain one.
const double* ForegroundSet(const zolSkinItem& item, short type, std::int32_t style) {
  if (type > kSkinItemMsgLine) return item.FgCoefficient;
  const double* chosen = style == 0 ? item.Fg2D : style == 1 ? item.Fg3D : style == 2 ? item.FgLi : item.FgCoefficient;
  for (int i = 0; i < 3; ++i)
    if (chosen[i] < 0.0) return item.FgCoefficient;
  return chosen;
}

bool KnownKind(std::int32_t kind) { return kind >= kSkinKindNone && kind <= kSkinKindVariant; }

void TellUnknownKindOnce(short type, std::int32_t kind) {
  static std::set<std::pair<short, std::int32_t>> told;
  if (told.insert({type, kind}).second)
    Log::Warning("Skin item " + std::to_string(type) + " has the unknown SkinType " + std::to_string(kind) +
                 "; its buttons keep their plain look.");
}

std::uint8_t Scaled(double value, double k) {
  const double v = value * k;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// What a skin item fills a button with: its colour, or the picture it names.
struct ButtonFill {
  RGBColor colour;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top
  RGBColor At(int x, int y) const {
    if (pixels.empty()) return colour;
    const std::uint32_t p = pixels[static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
  }
};

ButtonFill FillOf(const zolSkinItem& item) {
  ButtonFill fill;
  fill.colour = {static_cast<std::uint8_t>(item.baseRed), static_cast<std::uint8_t>(item.baseGreen),
                 static_cast<std::uint8_t>(item.baseBlue)};
  if (item.kind == kSkinKindColor) {
    fill.colour = {static_cast<std::uint8_t>(item.value & 0xFF), static_cast<std::uint8_t>((item.value >> 8) & 0xFF),
                   static_cast<std::uint8_t>((item.value >> 16) & 0xFF)};
  } else if (item.kind == kSkinKindFile && !item.fileName.empty()) {
    // The name was taken as a plain file name: it stays inside the skins folders.
    BmpPicture picture;
    if (ReadBmpFile(FILE_GetFolderPath(kSkinsFolder, item.fileName), picture) && picture.width > 0 &&
        picture.height > 0 && picture.pixels.size() >= static_cast<std::size_t>(picture.width) * picture.height) {
      fill.width = picture.width;
      fill.height = picture.height;
      fill.pixels = std::move(picture.pixels);
      fill.colour = fill.At(0, 0);
    } else {
      Log::Warning("The skin picture \"" + item.fileName + "\" cannot be read; its buttons take the base colour.");
    }
  } else if (item.kind == kSkinKindResource) {
    if (const plat::Bitmap bitmap = LoadBitmapResource(item.value & 0xFFFF)) {
      const plat::ImageView view = plat::BitmapPixels(bitmap);
      if (view.bits && view.width > 0 && view.height > 0) {
        fill.width = view.width;
        fill.height = view.height;
        for (int y = 0; y < view.height; ++y)
          for (int x = 0; x < view.width; ++x) fill.pixels.push_back(view.Pixel(x, y) & 0xFFFFFF);
        fill.colour = fill.At(0, 0);
      }
      plat::DeleteBitmap(bitmap);
    }
  }
  return fill;
}

// The light, nearly grey face of a tool picture takes the fill, shaded as
// the face was; its drawing is tinted by the foreground set. Pressed, the
// whole button is darker.
std::vector<std::uint32_t> RecolourButton(const plat::ImageView& view, const ButtonFill& fill, const double* fg,
                                          const double* bg, bool pressed) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(view.width) * view.height);
  const double press = pressed ? 0.8 : 1.0;
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const std::uint32_t p = view.Pixel(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const int low = std::min({r, g, b}), high = std::max({r, g, b});
      RGBColor c;
      if (low >= 150 && high - low <= 40) {
        const double shade = (r + g + b) / (3.0 * 224.0) * press;
        const RGBColor f = fill.At(x * std::max(fill.width, 1) / view.width, y * std::max(fill.height, 1) / view.height);
        c = {Scaled(f.r, shade * bg[0]), Scaled(f.g, shade * bg[1]), Scaled(f.b, shade * bg[2])};
      } else {
        c = {Scaled(r, fg[0] * press), Scaled(g, fg[1] * press), Scaled(b, fg[2] * press)};
      }
      out[static_cast<std::size_t>(y) * view.width + x] = 0xFF000000u | (std::uint32_t{c.r} << 16) |
                                                          (std::uint32_t{c.g} << 8) | c.b;
    }
  return out;
}

// The cell behind a skinned picture: the item's fill tinted by its
// background set.
void FillCell(const zolSkinItem& item, int x, int y, int width, int height) {
  const plat::Dc dc = CurrentDC();
  if (!dc) return;
  const RGBColor f = FillOf(item).colour;
  const double* k = item.BgCoefficient;
  const std::uint32_t colour = plat::Rgb(Scaled(f.r, k[0] < 0 ? 1.0 : k[0]), Scaled(f.g, k[1] < 0 ? 1.0 : k[1]),
                                         Scaled(f.b, k[2] < 0 ? 1.0 : k[2]));
  plat::FillRect(dc, {x, y, x + width, y + height}, {plat::FillKind::Solid, colour, 0});
}

}  // namespace

bool BuildPaletteSkinPict(short picture, std::int32_t variant, short type, short, short, short,
                          std::int32_t pictureStyle) {
  const zolSkinPrefsGroup* skins = CurrentSkinGroup();
  if (!skins || picture <= 0 || type < 0 || type >= NUM_OF_SKIN_TYPES || !skins->IsItemEnabled(kSkinAnyItem))
    return false;
  const zolSkinItem& item = skins->GetSkinType(type);
  if (!KnownKind(item.kind)) {
    TellUnknownKindOnce(type, item.kind);
    return false;
  }
  if (item.kind == kSkinKindNone) return false;
  const plat::Bitmap source = ToolPicture(picture);
  const plat::ImageView view = source ? plat::BitmapPixels(source) : plat::ImageView{};
  if (!view.bits || view.width < 2 || view.height < 2) return false;
  SkinPictParams params;
  params.id = picture;
  params.variant = variant;
  params.SkinType = kSkinPlain;
  plat::Bitmap recoloured = 0;
  if (item.kind == kSkinKindVariant) {
    params.picture = source;
  } else {
    double bg[3], fg[3];
    const double* chosen = ForegroundSet(item, type, pictureStyle);
    for (int i = 0; i < 3; ++i) {
      bg[i] = item.BgCoefficient[i] < 0.0 ? 1.0 : item.BgCoefficient[i];
      fg[i] = chosen[i] < 0.0 ? 1.0 : chosen[i];
    }
    const bool pressedType = type >= kSkinItemHorzHi && type <= kSkinItemMsgLineHi;
    const bool pressed = pressedType && skins->GetMainOptions().TlbPressEffect && skins->PressEffect;
    std::vector<std::uint32_t> pixels = RecolourButton(view, FillOf(item), fg, bg, pressed);
    recoloured = plat::CreateBitmapFromPixels(
        {view.width, view.height, view.width * 4, reinterpret_cast<std::uint8_t*>(pixels.data())});
    params.picture = recoloured;
  }
  // Built at the picture's own size: the button's cell around it takes the
  // item's fill when it is drawn.
  const bool made = params.picture && MakeSkinPict(params);
  if (recoloured) plat::DeleteBitmap(recoloured);
  return made;
}

short DrawSkinButton(short picture, short skinItem, short state, int x, int y, short width, short height,
                     std::int32_t pictureStyle) {
  const zolSkinPrefsGroup* skins = CurrentSkinGroup();
  if (!skins || picture <= 0 || skinItem < 0 || skinItem >= NUM_OF_SKIN_TYPES) return 0;
  if (!HasSkinPict(picture, skinItem) &&
      !BuildPaletteSkinPict(picture, skinItem, skinItem, state, width, height, pictureStyle))
    return 0;
  FillCell(skins->GetSkinType(skinItem), x, y, width, height);
  return DrawSkinPict(x, y, x + width, y + height, picture, skinItem, true) ? 1 : 0;
}

void RefreshPaletteSkinsNow() {
  const zolSkinPrefsGroup* skins = CurrentSkinGroup();
  if (!skins || !skins->IsItemEnabled(kSkinItemHorz)) return;
  for (short i = 0; i < Window::Count(); ++i) {
    const Window* w = Window::At(i);
    if (!w || w->kind != kRowPalette || !w->palette) continue;
    const PopUpClass& p = *w->palette;
    for (short item = 0; item < p.GetNumItems(); ++item) {
      const short id = p.GetIcon(item);
      if (id > 0 && !HasSkinPict(id, kSkinItemHorz))
        BuildPaletteSkinPict(id, kSkinItemHorz, kSkinItemHorz, 1, static_cast<short>(p.ButtonWidth + 1),
                             static_cast<short>(p.ButtonHeight + 1), p.SkinStyle);
    }
  }
}

void InstallPaletteSkinHooks() {
  SkinRefreshHooks hooks;
  hooks.clearPictCache = ClearSkinPicts;
  hooks.refreshPalettes = RefreshPaletteSkinsNow;
  SetSkinRefreshHooks(hooks);
}

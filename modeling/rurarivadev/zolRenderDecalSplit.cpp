// A picture with an alpha channel split into a stencil mask and a logo of
// the textures folder, both set on the decal.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/BmpStream.h"
#include "base/FolderList.h"
#include "base/Log.h"
#include "drafting/PictClass.h"
#include "rurarivadev/EnsureTextureFile.h"
#include "rurarivadev/zolRenderDecal.h"

namespace {

bool RenderDecalSplitExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A file of the folder may be replaced only when the user agrees.
bool MayWrite(const std::string& path) {
  if (!RenderDecalSplitExists(path)) return true;
  const MissingTextureHooks& hooks = GetMissingTextureHooks();
  if (hooks.confirmOverwrite && hooks.confirmOverwrite(path.c_str())) return true;
  Log::Warning("The decal picture " + path + " is kept: nothing is split over it.");
  return false;
}

}  // namespace

std::uint8_t zolRenderDecal::MaskByte(std::uint8_t alpha, double factor) {
  const double value = std::floor(alpha * factor);
  if (!(value > 0.0)) return 0;
  return static_cast<std::uint8_t>(std::min(value, 255.0));
}

std::int16_t zolRenderDecal::SplitImageToMaskAndLogo(const char* fileName, double factor) {
  if (!fileName || !IsPlainFileName(fileName)) return 0;
  const zolFolder folder(static_cast<FolderID>(kDecalFolder), "", "", 1, kSearchAll);
  std::string source;
  if (!folder.GetFullName(fileName, source) || source.empty()) return 0;
  PictClass picture;
  if (!picture.LoadImageFile(source.c_str()) || picture.Failed() || !picture.HasPixels()) return 0;
  const std::string name = fileName;
  const std::string base = name.substr(0, name.find('.'));
  const std::string maskName = base + "Mask.jpg", logoName = base + "Logo.jpg";
  std::string maskPath, logoPath;
  if (!FolderPathCopy(folder, maskName, maskPath) || !FolderPathCopy(folder, logoName, logoPath)) return 0;
  if (!MayWrite(maskPath) || !MayWrite(logoPath)) return 0;
  // The mask: the picture's alpha times the factor in the red channel.
  BmpPicture mask;
  mask.width = picture.Width;
  mask.height = picture.Height;
  mask.pixels.reserve(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const std::uint8_t* rgba = picture.PixelAt(x, y);
      mask.pixels.push_back(static_cast<std::uint32_t>(MaskByte(rgba ? rgba[3] : 0, factor)) << 16);
    }
  PictClass maskPicture(&mask);
  if (maskPicture.Failed()) return 0;
  const bool saved = maskPicture.SaveToFile(maskPath.c_str()) == 1 && picture.SaveToFile(logoPath.c_str()) == 1;
  // Both pictures or neither: a decal is not pointed at a file that was
  // not written.
  if (!saved) return 0;
  FILE_ForgetFolderLists();
  const std::int16_t stencil = SetStencilFile(maskName);
  const std::int16_t image = SetImageFile(logoName);
  return stencil && image ? 1 : 0;
}

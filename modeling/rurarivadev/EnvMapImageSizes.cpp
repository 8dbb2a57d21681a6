/*
 * Checks the image names of an environment map record against the size limit and clears, in place,
 * those whose files exceed it.
 */
#include "rurarivadev/EnvMapImageSizes.h"

#include <algorithm>

#include "base/FolderList.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderParams.h"

namespace {

constexpr FolderID kTexturesFolder = 12;

}  // namespace

std::vector<std::string> DropOversizedEnvMapImages(RenderParams& record) {
  std::vector<std::string> dropped;
  const zolFolder folder(kTexturesFolder, "", "", 1, kSearchAll);
  for (std::string& name : record.image) {
    if (name.empty()) continue;
    std::string path;
    // A file that is not found, or whose size cannot be read below, keeps its name: only a
    // measured excess removes it.
    if (!folder.Find(name, path)) continue;
    std::int32_t width = 0, height = 0;
    if (LiImageFileSize(path.c_str(), &width, &height) != LI_OK) continue;
    if (width <= kEnvMapMaxPixels && height <= kEnvMapMaxPixels) continue;
    // The name is noted before it is cleared. If two slots share it, both are emptied but it is
    // reported once.
    if (std::find(dropped.begin(), dropped.end(), name) == dropped.end()) dropped.push_back(name);
    name.clear();
  }
  return dropped;
}

#include "base/SkinFiles.h"

#include "base/DataFolders.h"
#include "base/FolderResolver.h"
#include "base/FoundationPrefs.h"
#include "base/winfutls.h"

namespace {

constexpr FolderID kSkinsFolder = 27;

std::string KindFolder(short kind) {
  switch (kind) {
    case kSkinNormal: return "Normal";
    case kSkinHilite: return "Hilite";
    case kSkinOther: return "Other";
    case kSkinDE: return "DE";
    case kSkinBitmap: return "bmp";
    case kSkinCursor: return "cursors";
    default: return "";
  }
}

std::string Lookup(const std::string& relative) { return FILE_ResolvePath(kSkinsFolder, relative, false, false); }

}  // namespace

std::string FILE_GetSkinImagePath(const std::string& name, short kind) {
  const zolSkinPrefs skins = CurrentSkinPrefs();
  const std::string base = skins.IconsName == "Classic" ? "Classic" : "Default";
  const std::string kindFolder = KindFolder(kind);
  const std::string inKind = kindFolder.empty() ? name : kindFolder + "/" + name;

  std::string path;
  if (kind == kSkinBitmap || kind == kSkinCursor)
    path = Lookup(inKind);
  else
    path = Lookup(skins.SkinName + "/" + inKind);
  if (IsRegularFile(path)) return path;
  path = Lookup(base + "/" + inKind);
  if (IsRegularFile(path)) return path;
  return Lookup(base + "/DE/" + name);
}

std::string FILE_GetSkinCacheFolder() {
  const std::string temp = FILE_GetUserTempFolder();
  return temp.empty() ? "" : temp + "Cache/Skins/";
}

void FILE_ClearSkinCache() {
  const std::string folder = FILE_GetSkinCacheFolder();
  if (!folder.empty()) DeleteFolderTree(folder);
}

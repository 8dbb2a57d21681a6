/*
 * Names, looks up and writes library entries for environment maps. A caller builds the file name
 * from category and name, turns it into a path, may check what is already on disk, and then
 * writes. Writing goes in stages over one file: identity first, then preview scene and map
 * settings through an INI object, and at last the specification is read back from the result.
 */
#include "rurarivadev/EnvMapLibraryEntry.h"

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "rurarivadev/CParametersSet.h"
#include "rurarivadev/MaterialPreviewDefaults.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/zolRenderSpecKinds.h"

namespace {

constexpr FolderID kEnvMapsFolder = 30;
// Indexed by the layout code, so the order is fixed. The spellings become part of category names
// and must stay as they are.
const char* const kCategories[] = {"Cube", "Fixed Cude", "Cross", "Fixed Cross", "Sphere", "Angular", "Panorama"};

// Makes a text usable as one part of a file name, so that it cannot lead into another folder.
// Separators go first, then pairs of dots: "a/../b" becomes "a_.._b" and then "a____b". A single
// dot inside the text stays.
std::string PlainPart(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
  for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "__");
  if (!out.empty() && out.front() == '.') out.front() = '_';
  return out;
}

}  // namespace

const char* EnvMapDefaultCategory(std::int16_t type) {
  // The range test comes before the indexing, so negative codes and codes from 7 up give null.
  return type >= 0 && type < static_cast<std::int16_t>(std::size(kCategories)) ? kCategories[type] : nullptr;
}

std::string EnvMapEntryFileName(const std::string& category, const std::string& name) {
  return PlainPart(category) + " - " + PlainPart(name) + ".twy";
}

std::string EnvMapEntryPath(const std::string& fileName) {
  const zolFolder folder(kEnvMapsFolder, "", "", 1, kSearchAll);
  std::string path;
  return FolderPathCopy(folder, fileName, path) ? path : std::string();
}

EnvMapEntryOnDisk FindEnvMapEntryOnDisk(const std::string& fileName) {
  const zolFolder folder(kEnvMapsFolder, "", "", 1, kSearchAll);
  std::string path;
  if (!folder.Find(fileName, path)) return EnvMapEntryOnDisk::kNone;
  const zolEnvMapSpec existing(path.c_str());
  // A file that is no valid entry is the user's to replace.
  return existing.IsValid() && existing.IsSysDefined() ? EnvMapEntryOnDisk::kSystemEntry
                                                       : EnvMapEntryOnDisk::kUserEntry;
}

std::unique_ptr<zolEnvMapSpec> WriteEnvMapLibraryEntry(const RenderParams& settings, const std::string& category,
                                                       const std::string& name, const std::string& path) {
  // EnvMapEntryPath answers an empty path on failure, which is caught here before any file is
  // touched.
  if (path.empty()) return nullptr;
  auto spec = std::make_unique<zolEnvMapSpec>(path.c_str());
  spec->SetSysDefined(0);
  spec->SetImgAllowed(1);
  spec->DeletePreviewImage();
  // The identity first: its writer empties the file.
  if (!spec->WriteSpecFile(path.c_str(), category.c_str(), name.c_str())) return nullptr;
  CPreviewSectionInfo preview;
  preview.SetShape("Sphere");
  // The defaults go in first; the Set calls below pass true so that they replace a default of the
  // same key instead of being refused.
  AddPreviewDefaults(preview, spec->GetCategory());
  // The sphere keeps the built-in view size: no empty "CameraFOV" entry.
  preview.Remove("Preview", "CameraFOV");
  preview.Set("Preview", "GeomTWMFile", "Environment.twm", true);
  // Only a ray-traced preview shows the map in the mirror sphere.
  preview.Set("Preview", "RenderRaytrace", "TRUE", true);
  preview.Set("PreviewBackground", "Type", "graduated", true);
  preview.Set("PreviewBackground", "top colour", "128/1.5,128/1.5,0/1.5", true);
  preview.Set("PreviewBackground", "bottom colour", "128,128,0", true);
  {
    // The block ends this object's life before ReadSpecFile opens the same path.
    IniFile ini(path, true);
    preview.WriteTo(ini);
    EnvMapSettingsTextSave(&settings, ini);
    ini.SortSections(true);
  }
  spec->ReadSpecFile(path.c_str());
  spec->ReadPreviewRenderImage(nullptr, 1);
  return spec;
}

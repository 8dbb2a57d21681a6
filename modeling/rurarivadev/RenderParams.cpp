/*
 * Moves an environment map between its record, the binary model file and the text of a
 * specification file, and builds the render kit's environment from it. Save and Load must agree
 * field for field, while the text pair names the layout by a word and keeps only the images and
 * placement that layout uses. CreateEnvironment reads the named images from the textures folder,
 * checks them, builds the environment and releases them again. EnvMapImageCount tells both it and
 * the text pair how many image names matter.
 */
#include "rurarivadev/RenderParams.h"

#include <cstring>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/MenuState.h"
#include "rurarivadev/EnsureTextureFile.h"
#include "rurarivadev/RenderRecordChecks.h"

namespace {

constexpr std::int16_t kRecordVersion = 2;
constexpr FolderID kRenderParamsTexturesFolder = 12;
constexpr const char* kSection = "EnvironmentMap";
constexpr int kImageNameSize = 256;
constexpr short kRenderMenuId = 139;
constexpr short kEnvironmentMenuItem = 15;

// Indexed by the layout codes 0 to 6, so the order has to follow the constants in the header.
const char* const kTypeTexts[] = {"cube", "fixedcube", "cross", "fixedcross", "sphere", "angular", "latlong"};

bool IsFixed(std::int16_t type) { return type == kEnvMapFixedCube || type == kEnvMapFixedCross; }

// The image of a name in the textures folder; null when it is not there or
// cannot be read.
LiImage ReadTexture(const zolFolder& folder, const std::string& name) {
  std::string path;
  if (name.empty() || !folder.GetFullName(name, path)) path.clear();
  return LiImageRead(path.c_str());
}

// The limit is inclusive: 4096 by 4096 passes, 4097 in either direction does not.
bool Acceptable(LiImage image) {
  std::int32_t width = 0, height = 0, bits = 0;
  LiImageGetSize(image, &width, &height, &bits);
  return width <= kEnvMapMaxPixels && height <= kEnvMapMaxPixels;
}

// The pixel data is freed through the image, so it goes before the image itself is destroyed.
void Release(LiImage image) {
  if (!image) return;
  LiImageDeallocateData(image);
  LiImageDestroy(image);
}

}  // namespace

const char* EnvMapTypeText(std::int16_t type) {
  return type >= 0 && type <= kEnvMapLatLong ? kTypeTexts[type] : nullptr;
}

int EnvMapImageCount(std::int16_t type) { return type == kEnvMapCube || type == kEnvMapFixedCube ? kEnvMapImages : 1; }

LiEnvironment RenderParams::CreateEnvironment() const {
  const zolFolder folder(kRenderParamsTexturesFolder, "", "", 1, kSearchAll);
  // All slots start null, so the ones a layout does not use, or whose image was not read, pass
  // through Release without effect.
  LiImage images[kEnvMapImages] = {};
  const int count = EnvMapImageCount(type);
  bool allowed = true;
  for (int i = 0; i < count; ++i) {
    images[i] = ReadTexture(folder, image[i]);
    if (images[i] && !Acceptable(images[i])) allowed = false;
  }
  // A layout of one image cannot do without it, while a cube with an unread face still goes to the
  // kit with null in that slot.
  if (count == 1 && !images[0]) allowed = false;
  const float at[3] = {static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(centre.z)};
  const float extent[3] = {static_cast<float>(size), static_cast<float>(size), static_cast<float>(size)};
  LiEnvironment made = nullptr;
  if (allowed) {
    switch (type) {
      case kEnvMapCube: made = LiEnvironmentCreateCube(images); break;
      case kEnvMapFixedCube: made = LiEnvironmentCreateFixedCube(images, at, extent); break;
      case kEnvMapCross: made = LiEnvironmentCreateCross(images[0]); break;
      case kEnvMapFixedCross: made = LiEnvironmentCreateFixedCross(images[0], at, extent); break;
      case kEnvMapSphere: made = LiEnvironmentCreateSphere(images[0]); break;
      case kEnvMapAngular: made = LiEnvironmentCreate(images, 4); break;
      case kEnvMapLatLong: made = LiEnvironmentCreate(images, 3); break;
      // Any other code has an image count of 1, so images[0] is known to be there when the kit is
      // asked to detect the layout.
      default: made = LiEnvironmentCreate(images, LiEnvironmentDetectMapType(images[0])); break;
    }
  }
  // Reached whether or not an environment was made, so images of a refused set are released too.
  for (LiImage read : images) Release(read);
  return made;
}

std::int16_t RenderParams::Save(ModelStream* stream, short mode) const {
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteChar(stream, mode, is_on ? 1 : 0);
  ModelWriteShort(stream, mode, type);
  // All six names are written whatever the layout, because Load reads six.
  for (const std::string& name : image) ModelWriteString(stream, mode, name.c_str());
  ModelWriteDouble(stream, mode, centre.x);
  ModelWriteDouble(stream, mode, centre.y);
  ModelWriteDouble(stream, mode, centre.z);
  ModelWriteDouble(stream, mode, size);
  ModelWriteChar(stream, mode, fit_to_model ? 1 : 0);
  return 1;
}

// Fields are overwritten as they are read, so a record that ends early answers 0 with the object
// already partly changed.
std::int16_t RenderParams::Load(ModelStream* stream, short mode) {
  const std::int16_t version = ModelReadShort(stream, mode);
  is_on = ModelReadChar(stream, mode) != 0 ? 1 : 0;
  // Loading reaches beyond the record: the menu item's check mark follows the value just read.
  MenuCheckItem(kRenderMenuId, kEnvironmentMenuItem, is_on != 0);
  type = ModelReadShort(stream, mode);
  for (std::string& name : image) {
    char buffer[kImageNameSize] = {};
    ModelReadString(stream, mode, buffer, kImageNameSize);
    // Images are found again by name in the textures folder, whatever
    // folder the record names.
    name = RenderRecordBareName(buffer);
  }
  centre.x = ModelReadDouble(stream, mode);
  centre.y = ModelReadDouble(stream, mode);
  centre.z = ModelReadDouble(stream, mode);
  size = ModelReadDouble(stream, mode);
  // A version 1 record ends with the size, so fit_to_model keeps its earlier value, 1 in a new
  // object.
  if (version > 1) fit_to_model = ModelReadChar(stream, mode) != 0 ? 1 : 0;
  return ModelReadPastEnd(stream, mode) ? 0 : 1;
}

std::int16_t EnvMapSettingsText(RenderParams* record, IniFile& file) {
  if (!record || !file.HasSection(kSection)) return 0;
  char text[15] = {};
  file.GetString(kSection, "type", "cross", text, sizeof text);
  // A word that is not in the table leaves the type as it was.
  for (std::int16_t code = 0; code <= kEnvMapLatLong; ++code)
    if (std::strcmp(text, kTypeTexts[code]) == 0) record->type = code;
  const int count = EnvMapImageCount(record->type);
  // Keys count from 1, so image[0] is read from "image1". Names beyond the layout's count are left
  // alone: a cross replaces image[0] and keeps the other five.
  for (int i = 0; i < count; ++i) {
    char value[256] = {};
    const std::string key = "image" + std::to_string(i + 1);
    file.GetString(kSection, key.c_str(), "", value, sizeof value);
    record->image[i] = value;
    EnsureTextureFile(value, kRenderParamsTexturesFolder);
  }
  if (IsFixed(record->type)) {
    double x = 0, y = 0, z = 0;
    // The centre is kept when the key gives no three numbers, whereas a missing size becomes 2.0.
    if (file.GetDFLOAT3(kSection, "centre", &x, &y, &z)) record->centre = Pt3D{x, y, z};
    record->size = file.GetDFLOAT(kSection, "size", 2.0);
  }
  return 1;
}

std::int16_t EnvMapSettingsTextSave(const RenderParams* record, IniFile& file) {
  if (!record) return 0;
  // The old section goes first, so that "image2" to "image6" of a former cube do not linger after
  // a change to a sphere.
  file.DeleteSection(kSection);
  const char* text = EnvMapTypeText(record->type);
  // A layout without a text is stored under its number and keeps no images.
  file.SetString(kSection, "type", text ? text : std::to_string(record->type).c_str());
  if (!text) return 1;
  const int count = EnvMapImageCount(record->type);
  for (int i = 0; i < count; ++i) {
    const std::string key = "image" + std::to_string(i + 1);
    file.SetString(kSection, key.c_str(), record->image[i].c_str());
  }
  if (IsFixed(record->type)) {
    file.SetDFLOAT3(kSection, "centre", record->centre.x, record->centre.y, record->centre.z);
    file.SetDFLOAT(kSection, "size", record->size);
  }
  return 1;
}

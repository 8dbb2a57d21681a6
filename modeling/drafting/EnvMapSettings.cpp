/*
 * Holds the choice of an environment-map picture and makes the picture from it. The public fields
 * store the choice, while Picture, pictureFile_ and texturePending_ hold the result, which is
 * mutable so that const getters can build it late. ReadIni fills the fields and defers the
 * picture; GetPicture or GetPictureFile then builds it through ResolveTexture and BuildTexture.
 * Load from a model stream builds it at once. Code that changes the fields must call LoadTexture
 * or DeferTexture afterwards, or the old picture stays.
 */
#include "drafting/EnvMapSettings.h"

#include <algorithm>

#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "drafting/PictClass.h"

namespace {

constexpr FolderID kEnvMapFolder = 29;
constexpr FolderID kSettingsFolder = 2;
constexpr FileID kDialogSettingsFile = 1;
constexpr const char* kSection = "Environment Map Settings";
constexpr std::uint32_t kInitialFileNameText = 6936;
constexpr std::int16_t kRecordVersion = 1;

// The first index is the thickness level, the second the orientation (0 vertical, 1 horizontal),
// so [3][1] is "ZebraThickH.bmp".
constexpr const char* kZebraFiles[5][2] = {
    {"ZebraThinestV.bmp", "ZebraThinestH.bmp"}, {"ZebraThinV.bmp", "ZebraThinH.bmp"},
    {"ZebraMediumV.bmp", "ZebraMediumH.bmp"},   {"ZebraThickV.bmp", "ZebraThickH.bmp"},
    {"ZebraThickestV.bmp", "ZebraThickestH.bmp"},
};

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap 300
// round to 44.
std::uint8_t ColorByte(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// A name of the environment-map folder itself: no folder part, no "..".
bool IsPlainFileName(const std::string& name) {
  // An empty name passes this test; LoadFile is what turns it down.
  return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string DialogSettingsPath() { return FILE_GetFilePath(kSettingsFolder, kDialogSettingsFile); }

}  // namespace

// Leaves Picture null and nothing pending, so GetPicture answers null until a picture is set,
// loaded or deferred.
EnvMapSettings::EnvMapSettings(NoPictureTag) : FileNameStr(LanguageText(kInitialFileNameText)) {}

EnvMapSettings::EnvMapSettings() : EnvMapSettings(kNoPicture) {
  // Replaces the zebra shader type of the member initialisers. The stripes are loaded by their own
  // name here, not through FileNameStr, so a later LoadTexture goes by FileNameStr and may give
  // another picture.
  ShaderType = kImageFile;
  FileValue = 2;
  LoadFile(kDefaultZebra);
}

EnvMapSettings::EnvMapSettings(const EnvMapSettings& other)
    : UseObjectColor(other.UseObjectColor),
      ShaderType(other.ShaderType),
      ColorValue(other.ColorValue),
      FileValue(other.FileValue),
      ThicknessLevel(other.ThicknessLevel),
      AttributeNum(other.AttributeNum),
      StripesOrientation(other.StripesOrientation),
      Red(other.Red),
      Green(other.Green),
      Blue(other.Blue),
      FileNameStr(other.FileNameStr) {
  // A unique_ptr cannot be copied in the initialiser list, so the picture and its file name are
  // duplicated here.
  CopyPicture(other);
}

EnvMapSettings& EnvMapSettings::operator=(const EnvMapSettings& other) {
  // Needed because the next line frees Picture, which on self-assignment would also be the source
  // of the copy.
  if (this == &other) return *this;
  Picture.reset();
  UseObjectColor = other.UseObjectColor;
  ShaderType = other.ShaderType;
  ColorValue = other.ColorValue;
  FileValue = other.FileValue;
  ThicknessLevel = other.ThicknessLevel;
  AttributeNum = other.AttributeNum;
  StripesOrientation = other.StripesOrientation;
  Red = other.Red;
  Green = other.Green;
  Blue = other.Blue;
  FileNameStr = other.FileNameStr;
  CopyPicture(other);
  return *this;
}

// Defined where PictClass is a complete type, which the unique_ptr needs to delete it; the header
// only declares the class.
EnvMapSettings::~EnvMapSettings() = default;

void EnvMapSettings::CopyPicture(const EnvMapSettings& other) {
  pictureFile_.clear();
  // A deferred source hands on its pending state, so copying reads no image file. A source that
  // already has a picture leaves nothing pending in the copy.
  texturePending_ = other.texturePending_ && !other.Picture;
  if (!other.Picture) return;
  std::unique_ptr<PictClass> copy(PictClass::CopyConstruct(*other.Picture));
  // Both callers arrive with Picture null, so a failed duplicate leaves no picture and an empty
  // file name.
  if (!copy || copy->Failed()) return;
  Picture = std::move(copy);
  pictureFile_ = other.pictureFile_;
}

void EnvMapSettings::SetPicture(std::unique_ptr<PictClass> picture, const std::string& file) {
  Picture = std::move(picture);
  pictureFile_ = Picture ? file : std::string();
  // Cancels a deferred build, so that an explicit null picture also stays null when asked for.
  texturePending_ = false;
}

PictClass* EnvMapSettings::GetPicture() const {
  ResolveTexture();
  return Picture.get();
}

const std::string& EnvMapSettings::GetPictureFile() const {
  ResolveTexture();
  return pictureFile_;
}

void EnvMapSettings::ResolveTexture() const {
  if (!texturePending_) return;
  // Cleared before the build, so a choice that gives no picture is tried once and not again at
  // each call.
  texturePending_ = false;
  // A picture assigned directly to the public member while the build was pending is kept.
  if (!Picture) BuildTexture();
}

// Drops the old picture before searching, so false always means that no picture is held. The name
// is looked up in the environment-map folder and recorded only once the image has loaded.
bool EnvMapSettings::LoadFile(const std::string& name) const {
  Picture.reset();
  pictureFile_.clear();
  if (name.empty()) return false;
  const zolFolder folder(kEnvMapFolder, "", "", 1, kSearchAll);
  std::string path;
  if (!folder.Find(name, path)) return false;
  auto picture = std::make_unique<PictClass>(path.c_str(), 1);
  if (picture->Failed()) return false;
  Picture = std::move(picture);
  pictureFile_ = name;
  return true;
}

const char* EnvMapSettings::ZebraFileName(int orientation, int thicknessLevel) {
  // Keeps stored values that are out of range from indexing past the table; the caller then falls
  // back to the default stripes.
  if (orientation < 0 || orientation > 1 || thicknessLevel < 0 || thicknessLevel > 4) return nullptr;
  return kZebraFiles[thicknessLevel][orientation];
}

void EnvMapSettings::LoadTexture() {
  // Without this the next getter could build the picture a second time.
  texturePending_ = false;
  BuildTexture();
}

void EnvMapSettings::DeferTexture() {
  Picture.reset();
  pictureFile_.clear();
  texturePending_ = true;
}

void EnvMapSettings::BuildTexture() const {
  Picture.reset();
  pictureFile_.clear();
  switch (ShaderType) {
    case kImageFile:
      LoadFile(FileNameStr);
      break;
    case kPlainColor: {
      // No file stands behind a plain colour, so pictureFile_ stays empty.
      auto picture = std::make_unique<PictClass>(Red, Green, Blue);
      if (!picture->Failed()) Picture = std::move(picture);
      break;
    }
    case kZebraStripes:
      if (const char* name = ZebraFileName(StripesOrientation, ThicknessLevel)) LoadFile(name);
      break;
    default:
      break;
  }
  // Covers a missing file, a failed colour picture, a bad zebra index and an unknown shader type
  // alike. If the default stripes cannot be loaded either, Picture stays null.
  if (!Picture) LoadFile(kDefaultZebra);
}

void EnvMapSettings::ReadIni(const IniFile& ini) {
  char name[kFileNameSize] = {};
  bool absent = true;
  ini.GetString(kSection, "fileNameStr", "", name, static_cast<int>(kFileNameSize), &absent);
  // The present name is kept when the key is absent or its value names a folder.
  if (!absent && IsPlainFileName(name)) FileNameStr = name;
  // With none of the keys present, the type is 2, the level 2 and the orientation 1, which selects
  // "ZebraMediumH.bmp".
  ShaderType = ini.GetINT32(kSection, "Shader Type", std::int32_t{2});
  ColorValue = ini.GetINT32(kSection, "color", std::int32_t{0});
  FileValue = ini.GetINT32(kSection, "fileName", std::int32_t{2});
  ThicknessLevel = ini.GetINT32(kSection, "thickness level", std::int32_t{2});
  StripesOrientation = ini.GetINT32(kSection, "stripes orientation", std::int32_t{1});
  AttributeNum = ini.GetINT32(kSection, "Attribute num", std::int32_t{0});
  Red = ColorByte(ini.GetINT32(kSection, "red", std::int32_t{0}));
  Green = ColorByte(ini.GetINT32(kSection, "green", std::int32_t{0}));
  Blue = ColorByte(ini.GetINT32(kSection, "blue", std::int32_t{0}));
  UseObjectColor = ini.GetBool(kSection, "UseObjectColor", true) ? 1 : 0;
  DeferTexture();
}

void EnvMapSettings::WriteIni(IniFile& ini) const {
  ini.SetINT32(kSection, "Shader Type", std::int32_t{ShaderType});
  ini.SetINT32(kSection, "Attribute num", std::int32_t{AttributeNum});
  ini.SetINT32(kSection, "thickness level", std::int32_t{ThicknessLevel});
  ini.SetINT32(kSection, "stripes orientation", std::int32_t{StripesOrientation});
  ini.SetINT32(kSection, "red", std::int32_t{Red});
  ini.SetINT32(kSection, "green", std::int32_t{Green});
  ini.SetINT32(kSection, "blue", std::int32_t{Blue});
  ini.SetINT32(kSection, "color", std::int32_t{ColorValue});
  ini.SetINT32(kSection, "fileName", std::int32_t{FileValue});
  ini.SetString(kSection, "fileNameStr", FileNameStr.c_str());
  ini.SetBool(kSection, "UseObjectColor", UseObjectColor != 0);
}

void EnvMapSettings::ReadIni() {
  const std::string path = DialogSettingsPath();
  if (path.empty()) {
    // Without a settings path the fields keep their values, but the picture is still made again on
    // demand.
    DeferTexture();
    return;
  }
  const IniFile ini(path, false);
  ReadIni(ini);
}

void EnvMapSettings::WriteIni() const {
  const std::string path = DialogSettingsPath();
  if (path.empty()) return;
  IniFile ini(path);
  WriteIni(ini);
}

// The order and types here must match Load step by step, since the fields carry no names in the
// stream.
void EnvMapSettings::Save(ModelStream* stream, short mode) const {
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteInt(stream, mode, ShaderType);
  ModelWriteInt(stream, mode, AttributeNum);
  ModelWriteInt(stream, mode, ThicknessLevel);
  ModelWriteInt(stream, mode, StripesOrientation);
  // Colour bytes travel as signed characters: 200 is written as -56, and the cast in Load gives
  // 200 back.
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Red));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Green));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Blue));
  ModelWriteInt(stream, mode, ColorValue);
  ModelWriteInt(stream, mode, FileValue);
  ModelWriteStdString(stream, mode, FileNameStr);
  ModelWriteBool(stream, mode, UseObjectColor != 0);
}

short EnvMapSettings::Load(ModelStream* stream, short mode) {
  if (!stream || mode == 0) return 0;
  ModelReadShort(stream, mode);
  ShaderType = ModelReadInt(stream, mode);
  AttributeNum = ModelReadInt(stream, mode);
  ThicknessLevel = ModelReadInt(stream, mode);
  StripesOrientation = ModelReadInt(stream, mode);
  Red = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  Green = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  Blue = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ColorValue = ModelReadInt(stream, mode);
  FileValue = ModelReadInt(stream, mode);
  std::string name;
  ModelReadStdString(stream, mode, name);
  // Only a plain name of the environment-map folder is taken.
  if (!IsPlainFileName(name)) name.clear();
  // Cuts to 63 characters, the most that the buffer in ReadIni can hold.
  FileNameStr = name.substr(0, kFileNameSize - 1);
  UseObjectColor = ModelReadBool(stream, mode) ? 1 : 0;
  LoadTexture();
  return 1;
}

/*
 * Moves the render options between a ShadedRenderOptions record and one section of an INI file.
 * The Load and Save functions choose and check the path, and ReadRenderOptions and
 * WriteRenderOptions do the transfer key by key through the small helpers. Reading replaces each
 * value that has a key, so a damaged or partial section still gives usable values. Members without
 * a key, such as CurrentMode and InMotion, keep what they hold.
 */
#include "display/view/RenderOptionsFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

constexpr const char* kSection = "RenderOptions";
constexpr FolderID kSettingsFolder = 2;
constexpr FileID kRenderSettingsFile = 7;
constexpr DisplayMode kUserPresetMode = 27;
constexpr int kModeNameSize = 256;

// ModeFromName answers 0 for a text it does not know, and no named mode has code 0, so 0 can stand
// for "use the fallback". An absent key arrives as an empty text and takes the same way.
DisplayMode ReadMode(const IniFile& ini, const char* key, DisplayMode fallback) {
  char name[kModeNameSize] = {};
  ini.GetString(kSection, key, "", name, kModeNameSize);
  const DisplayMode mode = ShadedRenderOptions::ModeFromName(name);
  return mode != 0 ? mode : fallback;
}

// A mode without a name is written as "Unknown", which ReadMode later turns into that key's
// fallback.
void WriteMode(IniFile& ini, const char* key, DisplayMode mode) {
  ini.SetString(kSection, key, ShadedRenderOptions::ModeName(mode));
}

std::uint8_t ReadSwitch(const IniFile& ini, const char* key, bool fallback) {
  return ini.GetBool(kSection, key, fallback) ? 1 : 0;
}

// A value outside the range is replaced by the fallback, not moved to the nearest limit: 150 for
// TransparencyIntensity reads as 20, not 100. The finite test also turns away NaN and infinity.
float ReadPercent(const IniFile& ini, const char* key, float fallback) {
  const double value = ini.GetDFLOAT(kSection, key, static_cast<double>(fallback));
  return std::isfinite(value) && value >= 0.0 && value <= 100.0 ? static_cast<float>(value) : fallback;
}

}  // namespace

// The fallbacks given here decide what an absent key means, and they differ in places from the
// member initialisers: UserShadedStaticMode becomes 6 here but starts as 2 in a new record.
void ReadRenderOptions(ShadedRenderOptions& options, const IniFile& ini) {
  options.StaticMode = ReadMode(ini, "StaticMode", 1);
  options.DynamicMode = ReadMode(ini, "DynamicMode", 1);
  options.NowMode = ReadMode(ini, "NowMode", 3);
  options.RenderPreset.clear();
  // Needs NowMode read first. For any other mode the preset stays empty, even if the file names
  // one.
  if (options.NowMode == kUserPresetMode) options.RenderPreset = ini.GetString(kSection, "RenderPreset", "");
  options.DoubleBuffer = ReadSwitch(ini, "DoubleBuffer", true);
  options.FlipNormals = ReadSwitch(ini, "FlipNormals", true);
  options.AntiAlias = ReadSwitch(ini, "AntiAlias", false);
  options.ZBufCurves = ReadSwitch(ini, "ZBufCurves", false);
  options.EyeClip = ReadSwitch(ini, "EyeClip", false);
  options.FacetEdges = ReadSwitch(ini, "FacetEdges", false);
  options.UseTransparency = ReadSwitch(ini, "UseTransparency", false);
  options.UseClipPlanes = ReadSwitch(ini, "UseClipPlanes", false);
  options.TransparencyIntensity = ReadPercent(ini, "TransparencyIntensity", 20.0f);
  options.ClipPlaneTransparencyIntensity = ReadPercent(ini, "ClipPlaneTransparencyIntensity", 80.0f);
  options.UserShadedStaticMode = ReadMode(ini, "UserShadedStaticMode", 6);
  options.UseEnvironmentMap = ReadSwitch(ini, "UseEnvironmentMap", false);
}

void WriteRenderOptions(const ShadedRenderOptions& options, IniFile& ini) {
  WriteMode(ini, "StaticMode", options.StaticMode);
  WriteMode(ini, "DynamicMode", options.DynamicMode);
  WriteMode(ini, "NowMode", options.NowMode);
  ini.SetString(kSection, "RenderPreset", options.RenderPreset.c_str());
  ini.SetBool(kSection, "DoubleBuffer", options.DoubleBuffer != 0);
  ini.SetBool(kSection, "FlipNormals", options.FlipNormals != 0);
  ini.SetBool(kSection, "ZBufCurves", options.ZBufCurves != 0);
  ini.SetBool(kSection, "EyeClip", options.EyeClip != 0);
  ini.SetBool(kSection, "FacetEdges", options.FacetEdges != 0);
  ini.SetBool(kSection, "UseTransparency", options.UseTransparency != 0);
  ini.SetBool(kSection, "UseClipPlanes", options.UseClipPlanes != 0);
  ini.SetDFLOAT(kSection, "TransparencyIntensity", options.TransparencyIntensity);
  ini.SetDFLOAT(kSection, "ClipPlaneTransparencyIntensity", options.ClipPlaneTransparencyIntensity);
  WriteMode(ini, "UserShadedStaticMode", options.UserShadedStaticMode);
  ini.SetBool(kSection, "UseEnvironmentMap", options.UseEnvironmentMap != 0);
}

bool LoadRenderOptions(ShadedRenderOptions& options, const std::string& path) {
  std::error_code error;
  // The error_code overload reports a file system error through its argument instead of throwing,
  // so an unreadable path simply counts as no file.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  const IniFile ini(path, false);
  ReadRenderOptions(options, ini);
  return true;
}

// The result tells whether the file was there, not whether the options changed: with a path but no
// file they are set to the defaults and the result is still false. With an empty path they are
// left as they are.
bool LoadRenderOptions(ShadedRenderOptions& options) {
  const std::string path = FILE_GetFilePath(kSettingsFolder, kRenderSettingsFile);
  if (LoadRenderOptions(options, path)) return true;
  // Without the program's file every key takes its default.
  if (!path.empty()) {
    const IniFile none(path, false);
    ReadRenderOptions(options, none);
  }
  return false;
}

bool SaveRenderOptions(const ShadedRenderOptions& options, const std::string& path) {
  std::error_code error;
  // A path that does not exist yet passes this test, since the file may be created; only an empty
  // path or a directory is refused.
  if (path.empty() || std::filesystem::is_directory(path, error)) return false;
  IniFile ini(path);
  WriteRenderOptions(options, ini);
  return true;
}

bool SaveRenderOptions(const ShadedRenderOptions& options) {
  return SaveRenderOptions(options, FILE_GetFilePath(kSettingsFolder, kRenderSettingsFile));
}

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

void ReadSwitch(const IniFile& ini, const char* key, std::uint8_t& field) {
  field = ini.GetBool(kSection, key, field != 0) ? 1 : 0;
}

void ReadPercent(const IniFile& ini, const char* key, float& field) {
  const double value = ini.GetDFLOAT(kSection, key, static_cast<double>(field));
  if (std::isfinite(value) && value >= 0.0 && value <= 100.0) field = static_cast<float>(value);
}

}  // namespace

void ReadRenderOptions(ShadedRenderOptions& options, const IniFile& ini) {
  ReadSwitch(ini, "DoubleBuffer", options.DoubleBuffer);
  ReadSwitch(ini, "AntiAlias", options.AntiAlias);
  ReadSwitch(ini, "ZBufCurves", options.ZBufCurves);
  ReadSwitch(ini, "EyeClip", options.EyeClip);
  ReadSwitch(ini, "UseTransparency", options.UseTransparency);
  ReadSwitch(ini, "UseClipPlanes", options.UseClipPlanes);
  ReadPercent(ini, "TransparencyIntensity", options.TransparencyIntensity);
  ReadPercent(ini, "ClipPlaneTransparencyIntensity", options.ClipPlaneTransparencyIntensity);
  ReadSwitch(ini, "UseEnvironmentMap", options.UseEnvironmentMap);
}

bool LoadRenderOptions(ShadedRenderOptions& options, const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  const IniFile ini(path, false);
  ReadRenderOptions(options, ini);
  return true;
}

bool LoadRenderOptions(ShadedRenderOptions& options) {
  return LoadRenderOptions(options, FILE_GetFilePath(kSettingsFolder, kRenderSettingsFile));
}

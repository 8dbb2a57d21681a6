#include "rurarivadev/RenderSettingsPresets.h"

#include <cmath>
#include <utility>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "rurarivadev/RenderFixFile.h"

namespace {

constexpr short kEnvironFolder = 2;
constexpr short kRenderPresetsFile = 32;
constexpr char kFactorySection[] = "RENDER_DEFAULTS";
// Distances of sections holding this key are inches; sections written
// before it are in the unit that was current when they were saved, which
// is the best reading of them there is.
constexpr char kClipUnitKey[] = "clip_unit";
constexpr char kInches[] = "in";

std::int16_t Switch(const IniFile& ini, const char* section, const char* key, std::int16_t def) {
  return ini.GetBool(section, key, def != 0) ? 1 : 0;
}

double Real(const IniFile& ini, const char* section, const char* key, double def) {
  const double value = ini.GetDFLOAT(section, key, def);
  return std::isfinite(value) ? value : def;
}

std::uint32_t Whole(const IniFile& ini, const char* section, const char* key, std::uint32_t def) {
  return ini.GetUINT32(section, key, def);
}

// The fields both files hold, under the key names they share.
void ReadStored(const IniFile& ini, const char* s, RenSettingsValues& v, const char* contributionKey) {
  v.globalMaxReflections = ini.GetUINT32(s, "global_max_reflections", std::uint16_t{16});
  v.featureFollow = Switch(ini, s, "feature_follow", 0);
  v.sampleCutoff = Real(ini, s, "sample_cutoff", 0.1);
  v.transparentShadows = Switch(ini, s, "transparent_shadows", 1);
  v.useClip = Switch(ini, s, "use_clip", 0);
  v.clipNear = Real(ini, s, "clip_near", 1.0);
  v.clipFar = Real(ini, s, "clip_far", 100.0);
  v.useMaterials = Switch(ini, s, "use_materials_for_rendering", 0);
  v.allowShadows = Switch(ini, s, "allow_shadows", 0);
  v.antiAliasing = Switch(ini, s, "anti_aliasing", 0);
  v.antiAliasEdges = Switch(ini, s, "anti_alias_edges", 0);
  v.antiAliasShadows = Switch(ini, s, "anti_alias_shadows", 0);
  v.antiAliasReflections = Switch(ini, s, "anti_alias_reflections", 0);
  v.textureQuality = Whole(ini, s, "texture_quality", 0);
  // Two choices: anything else would leave the drop-down without one.
  if (v.textureQuality > 1) v.textureQuality = 0;
  v.oversamplingLevel = Whole(ini, s, "oversampling_level", 1);
  v.transparency = Switch(ini, s, "transparency", 1);
  v.reflections = Switch(ini, s, "reflections", 1);
  v.maxRayBounces = Whole(ini, s, "max_ray_bounces", 6);
  v.rayContribution = Real(ini, s, contributionKey, 5.0);
  v.overrideGlobalBounces = Switch(ini, s, "override_global_bounces", 0);
  v.maxReflections = Whole(ini, s, "max_reflections", 3);
  v.maxRefractions = Whole(ini, s, "max_refractions", 3);
}

}  // namespace

std::string RenderSettingsPresetsPath() { return FILE_GetFilePath(kEnvironFolder, kRenderPresetsFile); }

void LoadFactoryRenderSettings(RenSettingsValues& values, RGBColor ambientColour) {
  const IniFile ini(RenderFixFilePath(), false);
  ReadStored(ini, kFactorySection, values, "min_ray_contribution");
  values.useAmbientLight = 0;
  values.ambientIntensity = 0.2;
  values.ambientColour = ambientColour;
}

void LoadRenderSettingsPreset(RenSettingsValues& values, const std::string& name) {
  const IniFile ini(RenderSettingsPresetsPath(), false);
  const char* s = name.c_str();
  ReadStored(ini, s, values, "max_ray_contribution");
  if (ini.GetString(s, kClipUnitKey, "") == kInches) {
    values.clipNear = InchesToUnit(values.clipNear, kDocumentUnit);
    values.clipFar = InchesToUnit(values.clipFar, kDocumentUnit);
  }
  values.useAmbientLight = Switch(ini, s, "use_ambient_light", 0);
  values.ambientIntensity = Real(ini, s, "ambient_light_intensity", 0.2);
  std::uint8_t rgb[3];
  if (ini.GetRGB(s, "ambient_light_color", &rgb[0], &rgb[1], &rgb[2])) values.ambientColour = {rgb[0], rgb[1], rgb[2]};
}

void SaveRenderSettingsPreset(const RenSettingsValues& v, const std::string& name) {
  IniFile ini(RenderSettingsPresetsPath(), true);
  const char* s = name.c_str();
  ini.SetUINT32(s, "global_max_reflections", v.globalMaxReflections);
  ini.SetBool(s, "feature_follow", v.featureFollow != 0);
  ini.SetDFLOAT(s, "sample_cutoff", v.sampleCutoff);
  ini.SetBool(s, "transparent_shadows", v.transparentShadows != 0);
  ini.SetBool(s, "use_clip", v.useClip != 0);
  ini.SetDFLOAT(s, "clip_near", UnitToInches(v.clipNear, kDocumentUnit));
  ini.SetDFLOAT(s, "clip_far", UnitToInches(v.clipFar, kDocumentUnit));
  ini.SetBool(s, "use_materials_for_rendering", v.useMaterials != 0);
  ini.SetBool(s, "allow_shadows", v.allowShadows != 0);
  ini.SetBool(s, "anti_aliasing", v.antiAliasing != 0);
  ini.SetBool(s, "anti_alias_edges", v.antiAliasEdges != 0);
  ini.SetBool(s, "anti_alias_shadows", v.antiAliasShadows != 0);
  ini.SetBool(s, "anti_alias_reflections", v.antiAliasReflections != 0);
  ini.SetUINT32(s, "texture_quality", v.textureQuality);
  ini.SetUINT32(s, "oversampling_level", v.oversamplingLevel);
  ini.SetBool(s, "transparency", v.transparency != 0);
  ini.SetBool(s, "reflections", v.reflections != 0);
  ini.SetUINT32(s, "max_ray_bounces", v.maxRayBounces);
  ini.SetDFLOAT(s, "max_ray_contribution", v.rayContribution);
  ini.SetBool(s, "override_global_bounces", v.overrideGlobalBounces != 0);
  ini.SetUINT32(s, "max_reflections", v.maxReflections);
  ini.SetUINT32(s, "max_refractions", v.maxRefractions);
  ini.SetBool(s, "use_ambient_light", v.useAmbientLight != 0);
  ini.SetDFLOAT(s, "ambient_light_intensity", v.ambientIntensity);
  ini.SetRGB(s, "ambient_light_color", v.ambientColour.r, v.ambientColour.g, v.ambientColour.b);
  ini.SetString(s, kClipUnitKey, kInches);
}

std::vector<std::string> SortedRenderSettingsPresets() {
  IniFile ini(RenderSettingsPresetsPath(), true);
  std::vector<std::string> before, names;
  ini.GetSectionNames(before);
  ini.SortSections(true);
  ini.GetSectionNames(names);
  if (names == before) return names;
  // The sort alone does not make the file be written; one value stored
  // again does.
  for (const std::string& section : names) {
    std::string key, value;
    ini.ForEachEntry(section.c_str(), [&](const std::string& k, const std::string& v) {
      if (key.empty()) key = k, value = v;
    });
    if (key.empty()) continue;
    ini.SetString(section.c_str(), key.c_str(), value.c_str());
    break;
  }
  return names;
}

bool RenderSettingsPresetExists(const std::string& name) {
  const IniFile ini(RenderSettingsPresetsPath(), false);
  std::vector<std::string> names;
  ini.GetSectionNames(names);
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

void DeleteRenderSettingsPreset(const std::string& name) {
  IniFile ini(RenderSettingsPresetsPath(), true);
  ini.DeleteSection(name.c_str());
}

bool CopyRenderSettingsPreset(const std::string& from, const std::string& to) {
  IniFile ini(RenderSettingsPresetsPath(), true);
  if (!ini.HasSection(from.c_str())) return false;
  if (from == to) return true;
  std::vector<std::pair<std::string, std::string>> entries;
  ini.ForEachEntry(from.c_str(), [&](const std::string& key, const std::string& value) { entries.emplace_back(key, value); });
  ini.DeleteSection(to.c_str());
  for (const auto& [key, value] : entries) ini.SetString(to.c_str(), key.c_str(), value.c_str());
  return true;
}

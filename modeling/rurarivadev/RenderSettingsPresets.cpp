#include "rurarivadev/RenderSettingsPresets.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/LengthUnits.h"
#include "base/PathNames.h"
#include "rurarivadev/RenderFixFile.h"

namespace {

constexpr short kRenderSettingsPresetsEnvironFolder = 2;
constexpr short kRenderPresetsFile = 32;
constexpr char kFactorySection[] = "RENDER_DEFAULTS";
// Distances of sections holding this key are inches; sections written
// before it are in the unit that was current when they were saved, which
// is the best reading of them there is.
constexpr char kClipUnitKey[] = "clip_unit";
constexpr char kInches[] = "in";
constexpr std::uint32_t kPresetDamagedText = 9808, kValuesLeftOutText = 9807, kLinesNotReadText = 9806,
                        kMayBeCutText = 9803, kFileDamagedText = 6395;

// Keys of the preset sections that the renderer reads and the settings
// dialog does not: kept, and no damage.
constexpr const char* kRendererKeys[] = {"use_sunlight", "render_wireframe", "use_envmap",
                                         "default_ambient_light_intensity", "MaxRefl", "SampleCutoff",
                                         "TranspShadows", "AutoClip", "ClipNear", "ClipFar", "min_ray_contribution"};

// What the read of one section met: the values read, the keys present
// whose value could not be read, and the keys it knows.
struct Tally {
  PresetReadLosses* losses = nullptr;
  std::vector<std::string> known;
  // The keys the section lacks: none of a preset this program wrote, and a
  // file of fewer keys takes the defaults, unless the section is damaged.
  int absent = 0;

  void Took(const IniFile& ini, const char* s, const char* key, bool usedDefault) {
    known.emplace_back(key);
    if (!losses) return;
    bool missing = true;
    const std::string text = ini.GetString(s, key, std::string(), &missing);
    if (missing) {
      ++absent;
      return;
    }
    // A value holding "=" swallowed the entries after it whose line end
    // was damaged: each is left out too.
    if (usedDefault)
      losses->values += 1 + static_cast<int>(std::count(text.begin(), text.end(), '='));
    else
      ++losses->read;
  }
};

std::int16_t Switch(const IniFile& ini, const char* section, const char* key, std::int16_t def, Tally& tally) {
  bool usedDefault = true;
  const bool on = ini.GetBool(section, key, def != 0, &usedDefault);
  tally.Took(ini, section, key, usedDefault);
  return on ? 1 : 0;
}

double Real(const IniFile& ini, const char* section, const char* key, double def, Tally& tally) {
  bool usedDefault = true;
  const double value = ini.GetDFLOAT(section, key, def, &usedDefault);
  tally.Took(ini, section, key, usedDefault || !std::isfinite(value));
  return std::isfinite(value) ? value : def;
}

std::uint32_t Whole(const IniFile& ini, const char* section, const char* key, std::uint32_t def, Tally& tally) {
  bool usedDefault = true;
  const std::uint32_t value = ini.GetUINT32(section, key, def, nullptr, &usedDefault);
  tally.Took(ini, section, key, usedDefault);
  return value;
}

// The fields both files hold, under the key names they share.
void ReadStored(const IniFile& ini, const char* s, RenSettingsValues& v, const char* contributionKey, Tally& t) {
  bool usedDefault = true;
  v.globalMaxReflections = ini.GetUINT32(s, "global_max_reflections", std::uint16_t{16}, nullptr, &usedDefault);
  t.Took(ini, s, "global_max_reflections", usedDefault);
  v.featureFollow = Switch(ini, s, "feature_follow", 0, t);
  v.sampleCutoff = Real(ini, s, "sample_cutoff", 0.1, t);
  v.transparentShadows = Switch(ini, s, "transparent_shadows", 1, t);
  v.useClip = Switch(ini, s, "use_clip", 0, t);
  v.clipNear = Real(ini, s, "clip_near", 1.0, t);
  v.clipFar = Real(ini, s, "clip_far", 100.0, t);
  v.useMaterials = Switch(ini, s, "use_materials_for_rendering", 0, t);
  v.allowShadows = Switch(ini, s, "allow_shadows", 0, t);
  v.antiAliasing = Switch(ini, s, "anti_aliasing", 0, t);
  v.antiAliasEdges = Switch(ini, s, "anti_alias_edges", 0, t);
  v.antiAliasShadows = Switch(ini, s, "anti_alias_shadows", 0, t);
  v.antiAliasReflections = Switch(ini, s, "anti_alias_reflections", 0, t);
  v.textureQuality = Whole(ini, s, "texture_quality", 0, t);
  // Two choices: anything else would leave the drop-down without one.
  if (v.textureQuality > 1) v.textureQuality = 0;
  v.oversamplingLevel = Whole(ini, s, "oversampling_level", 1, t);
  v.transparency = Switch(ini, s, "transparency", 1, t);
  v.reflections = Switch(ini, s, "reflections", 1, t);
  v.maxRayBounces = Whole(ini, s, "max_ray_bounces", 6, t);
  v.rayContribution = Real(ini, s, contributionKey, 5.0, t);
  v.overrideGlobalBounces = Switch(ini, s, "override_global_bounces", 0, t);
  v.maxReflections = Whole(ini, s, "max_reflections", 3, t);
  v.maxRefractions = Whole(ini, s, "max_refractions", 3, t);
}

}  // namespace

std::string RenderSettingsPresetsPath() {
  return FILE_GetFilePath(kRenderSettingsPresetsEnvironFolder, kRenderPresetsFile);
}

void LoadFactoryRenderSettings(RenSettingsValues& values, RGBColor ambientColour) {
  const IniFile ini(RenderFixFilePath(), false);
  Tally untold;
  ReadStored(ini, kFactorySection, values, "min_ray_contribution", untold);
  values.useAmbientLight = 0;
  values.ambientIntensity = 0.2;
  values.ambientColour = ambientColour;
}

PresetReadLosses LoadRenderSettingsPreset(RenSettingsValues& values, const std::string& name) {
  const IniFile ini(RenderSettingsPresetsPath(), false);
  const char* s = name.c_str();
  PresetReadLosses losses;
  Tally tally{&losses, {}};
  ReadStored(ini, s, values, "max_ray_contribution", tally);
  const std::string unit = ini.GetString(s, kClipUnitKey, "");
  tally.Took(ini, s, kClipUnitKey, !unit.empty() && unit != kInches);
  if (unit == kInches) {
    values.clipNear = InchesToUnit(values.clipNear, kDocumentUnit);
    values.clipFar = InchesToUnit(values.clipFar, kDocumentUnit);
  }
  values.useAmbientLight = Switch(ini, s, "use_ambient_light", 0, tally);
  values.ambientIntensity = Real(ini, s, "ambient_light_intensity", 0.2, tally);
  std::uint8_t rgb[3];
  const bool coloured = ini.GetRGB(s, "ambient_light_color", &rgb[0], &rgb[1], &rgb[2]);
  if (coloured) values.ambientColour = {rgb[0], rgb[1], rgb[2]};
  tally.Took(ini, s, "ambient_light_color", !coloured);
  // An entry of a name no reader of the file knows holds a value whose key
  // was damaged; a key given twice in a preset holds a value moved from
  // another or written over: one of them is left out.
  for (const char* key : kRendererKeys) tally.known.emplace_back(key);
  std::vector<bool> given(tally.known.size(), false);
  ini.ForEachEntry(s, [&](const std::string& key, const std::string&) {
    for (std::size_t i = 0; i < tally.known.size(); ++i)
      if (AsciiEqualNoCase(tally.known[i], key)) {
        if (given[i]) ++losses.values;
        given[i] = true;
        return;
      }
    ++losses.values;
  });
  // In a damaged section the keys it lacks were lost with the damage (lines
  // broken, moved to another preset, written over).
  if (losses.values > 0) losses.values += tally.absent;
  return losses;
}

std::string PresetDamageText(const std::string& preset, const PresetReadLosses& losses) {
  if (losses.values == 0) return {};
  return LanguageTextWith(kPresetDamagedText, preset) + "\n" +
         LanguageTextWith(kValuesLeftOutText, std::to_string(losses.values));
}

std::string PresetFileDamageText() {
  const IniFile ini(RenderSettingsPresetsPath(), false);
  const int lines = ini.LinesNotRead();
  if (lines == 0 && !ini.LastLineUnended()) return {};
  std::string text = LanguageTextWith(kFileDamagedText, PathFileName(RenderSettingsPresetsPath()));
  if (lines > 0) text += "\n" + LanguageTextWith(kLinesNotReadText, std::to_string(lines));
  if (ini.LastLineUnended()) text += "\n" + LanguageText(kMayBeCutText);
  return text;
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

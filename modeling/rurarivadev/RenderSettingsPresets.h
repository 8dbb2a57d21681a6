#pragma once
// The photorealistic render settings as the settings dialog edits them,
// with their two stored forms: the factory section "RENDER_DEFAULTS" of
// "RenderFix.ini" and one section per named preset of "RenderPresets.ini".
// Lengths are in the document's unit while they are held here; a preset
// keeps them in inches, marked so by its "clip_unit" key.
#include <cstdint>
#include <string>
#include <vector>

#include "math/RGBColor.h"

// The shipped preset; never translated, never overwritten by the dialog.
inline constexpr const char* kFactoryPresetName = "Default";
// The text id of the working preset's name.
inline constexpr std::uint32_t kWorkingPresetText = 5739;

struct RenSettingsValues {
  std::uint16_t globalMaxReflections = 16;
  std::int16_t featureFollow = 0;
  double sampleCutoff = 0.1;
  std::int16_t transparentShadows = 1;
  std::int16_t useClip = 0;
  double clipNear = 1.0;
  double clipFar = 100.0;
  std::int16_t useMaterials = 0;
  std::int16_t useAmbientLight = 0;
  double ambientIntensity = 0.2;
  RGBColor ambientColour{};
  std::int16_t allowShadows = 0;
  std::int16_t antiAliasing = 0;
  std::int16_t antiAliasEdges = 0;
  std::int16_t antiAliasShadows = 0;
  std::int16_t antiAliasReflections = 0;
  std::uint32_t textureQuality = 0;
  std::uint32_t oversamplingLevel = 1;
  std::int16_t transparency = 1;
  std::int16_t reflections = 1;
  std::uint32_t maxRayBounces = 6;
  double rayContribution = 5.0;
  std::int16_t overrideGlobalBounces = 0;
  std::uint32_t maxReflections = 3;
  std::uint32_t maxRefractions = 3;
  // Switches of the current model; never stored in either file.
  std::int16_t useSunLight = 0;
  std::int16_t useEnvMap = 0;
  std::int16_t renderWireframe = 0;
};

// The stored fields from "RENDER_DEFAULTS" (missing keys at their
// defaults; the ray contribution under "min_ray_contribution"); the ambient
// light off at 0.2 with the colour given. The model switches are left to
// the caller.
void LoadFactoryRenderSettings(RenSettingsValues& values, RGBColor ambientColour);
// What a preset's read took and left out: values read, and values of its
// keys that could not be read or whose key was damaged into a name no
// reader knows.
struct PresetReadLosses {
  int read = 0;
  int values = 0;
};
// The stored fields from the preset's section; a missing section or key
// gives the defaults, a missing colour keeps the one held.
PresetReadLosses LoadRenderSettingsPreset(RenSettingsValues& values, const std::string& name);
// The box text that tells what the preset's read left out; empty when it
// left out nothing.
std::string PresetDamageText(const std::string& preset, const PresetReadLosses& losses);
// The box text that tells what the preset file's read left out: the lines
// past a syntax error, which hold presets or values of them, and a last
// line without its line end, after which the file may have been cut; empty
// for a file read whole.
std::string PresetFileDamageText();
// The stored fields into the preset's section; its other keys stay.
void SaveRenderSettingsPreset(const RenSettingsValues& values, const std::string& name);

// The preset file's section names, sorted without regard to case (the
// file's sections are stored in that order from then on).
std::vector<std::string> SortedRenderSettingsPresets();
bool RenderSettingsPresetExists(const std::string& name);
void DeleteRenderSettingsPreset(const std::string& name);
// Every key of one section copied into another, which is replaced; false
// when there is no such section.
bool CopyRenderSettingsPreset(const std::string& from, const std::string& to);
std::string RenderSettingsPresetsPath();

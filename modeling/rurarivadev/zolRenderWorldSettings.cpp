// The stored settings of render worlds: "Render.ini" keeps the user's last
// choices, "RenderPresets.ini" the named photorealistic presets and
// "RenderFix.ini" one section per built-in render mode.
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

constexpr short kRenderWorldSettingsEnvironFolder = 2;
constexpr short kRenderWorldSettingsRenderIniFile = 7;
constexpr short kRenderWorldSettingsRenderPresetsFile = 32;
constexpr short kSketchFolder = 37;
constexpr std::size_t kIniTextMax = 255;
constexpr char kPhotoReal[] = "PhotoRealRenderSettings";
constexpr char kSketch[] = "SketchSettings";

struct AmbientSettings {
  double defaultIntensity = 0.2;
  double intensity = 0.2;
  std::uint8_t colour[3] = {0, 0, 0};
};
AmbientSettings& Ambient() {
  static AmbientSettings a;
  return a;
}

std::string RenderIniPath() {
  return FILE_GetFilePath(kRenderWorldSettingsEnvironFolder, kRenderWorldSettingsRenderIniFile);
}
std::string PresetsPath() {
  return FILE_GetFilePath(kRenderWorldSettingsEnvironFolder, kRenderWorldSettingsRenderPresetsFile);
}

const char* const kModeSections[10] = {
    "RENMODE_PREVIEW_NOSH_NOAA",  "RENMODE_PREVIEW_SH_NOAA",  "RENMODE_RAYTRACE_NOSH_NOAA",
    "RENMODE_RAYTRACE_SH_NOAA",   "RENMODE_RAYTRACE_NOSH_AA", "RENMODE_RAYTRACE_SH_AA",
    "RENMODE_IIR_PREVIEW_NOSH",   "RENMODE_IIR_PREVIEW_SH",   "RENMODE_IIR_RAYTRACE_NOSH",
    "RENMODE_IIR_RAYTRACE_SH",
};

std::int16_t RenderWorldSettingsSwitch(const IniFile& ini, const char* section, const char* key, std::int16_t def) {
  return ini.GetBool(section, key, def != 0) ? 1 : 0;
}

// A value stored under the key the preset writer uses, or under the older
// key when only that one is there.
bool HasKey(const IniFile& ini, const char* section, const char* key) {
  bool usedDefault = true;
  ini.GetString(section, key, std::string(), &usedDefault);
  return !usedDefault;
}

const char* KeyOf(const IniFile& ini, const char* section, const char* key, const char* older) {
  return HasKey(ini, section, key) || !HasKey(ini, section, older) ? key : older;
}

void ReadAmbient(const IniFile& ini, const char* section) {
  AmbientSettings& a = Ambient();
  a.defaultIntensity = ini.GetDFLOAT(section, "default_ambient_light_intensity", 0.2);
  a.intensity = ini.GetDFLOAT(section, "ambient_light_intensity", 0.2);
  std::uint8_t rgb[3];
  if (ini.GetRGB(section, "ambient_light_color", &rgb[0], &rgb[1], &rgb[2]))
    for (int i = 0; i < 3; ++i) a.colour[i] = rgb[i];
}

// The fields both the presets and the render modes hold.
void ReadSharedFields(const IniFile& ini, const char* section, RenderSettingsRecord& r, const char* contribution) {
  r.transparency = RenderWorldSettingsSwitch(ini, section, "transparency", 1);
  r.reflections = RenderWorldSettingsSwitch(ini, section, "reflections", 1);
  r.antiAliasing = RenderWorldSettingsSwitch(ini, section, "anti_aliasing", 0);
  r.maxRayBounces = ini.GetINT32(section, "max_ray_bounces", std::int32_t{6});
  r.rayContribution = ini.GetDFLOAT(section, contribution, 5.0);
  r.antiAliasEdges = RenderWorldSettingsSwitch(ini, section, "anti_alias_edges", 0);
  r.textureQuality = ini.GetINT32(section, "texture_quality", std::int32_t{0});
  r.antiAliasReflections = RenderWorldSettingsSwitch(ini, section, "anti_alias_reflections", 0);
  r.antiAliasShadows = RenderWorldSettingsSwitch(ini, section, "anti_alias_shadows", 0);
  r.overrideGlobalBounces = RenderWorldSettingsSwitch(ini, section, "override_global_bounces", 0);
  r.maxReflections = ini.GetINT32(section, "max_reflections", std::int32_t{3});
  r.maxRefractions = ini.GetINT32(section, "max_refractions", std::int32_t{3});
  r.oversamplingLevel = ini.GetINT32(section, "oversampling_level", std::int32_t{1});
}

void RenderWorldSettingsSetArg(LiShader style, const char* name, const LiValue& value, std::int16_t& ok) {
  if (LiShaderSetArg(style, name, &value) != LI_OK) ok = 0;
}

LiValue RenderWorldSettingsWhole(std::int32_t n) {
  LiValue v;
  v.type = LI_TYPE_UINT32;
  v.u32 = static_cast<std::uint32_t>(n < 0 ? 0 : n);
  return v;
}

}  // namespace

void zolRenderWorld::SetAmbientIntensity(double value) { Ambient().intensity = value; }
double zolRenderWorld::GetAmbientIntensity() { return Ambient().intensity; }
double zolRenderWorld::GetDefaultAmbientIntensity() { return Ambient().defaultIntensity; }
void zolRenderWorld::SetAmbientColor(const std::uint8_t colour[3]) {
  for (int i = 0; i < 3; ++i) Ambient().colour[i] = colour[i];
}
void zolRenderWorld::GetAmbientColor(std::uint8_t colour[3]) {
  for (int i = 0; i < 3; ++i) colour[i] = Ambient().colour[i];
}

std::int16_t zolRenderWorld::SetClipRange(double nearDistance, double farDistance) {
  if (!(nearDistance < farDistance)) return 0;
  Settings.clipNear = nearDistance;
  Settings.clipFar = farDistance;
  return 1;
}

void zolRenderWorld::LoadSettings() {
  {
    const IniFile ini(RenderIniPath(), false);
    sketchPreset_ = CutText(ini.GetString(kSketch, "Preset", ""), kIniTextMax);
    if (sketchPreset_.empty()) {
      const zolFolder folder(kSketchFolder, "", "*.tws", 1, kSearchAll);
      std::string first;
      if (folder.Count() > 0 && folder.GetName(0, first)) {
        const std::size_t dot = first.rfind('.');
        sketchPreset_ = dot == std::string::npos ? first : first.substr(0, dot);
      }
    }
    projection_ = ini.GetBool(kPhotoReal, "UsePerspective", false) ? kProjectionPerspective : kProjectionOrthographic;
    const double ortho = ini.GetDFLOAT(kPhotoReal, "OrthoFieldOfView", 12.0);
    if (!SetOrthoFieldOfView(ortho)) orthoSize_ = 12.0;
    perspAngle_ = 65.0;
    SetPerspFieldOfView(ini.GetDFLOAT(kPhotoReal, "PerspFieldOfView", 65.0));
    if (!SetOutputFileName(CutText(ini.GetString(kPhotoReal, "ImgFileName", ""), kIniTextMax).c_str()))
      outputFile_.clear();
    if (!SetOutputFileType(ini.GetINT32(kPhotoReal, "ImgType", std::int16_t{19}))) outputType_ = kRenderOutputBitmap;
    OutputWidth = ini.GetINT32(kPhotoReal, "ImgWidth", std::int32_t{64});
    OutputHeight = ini.GetINT32(kPhotoReal, "ImgHeight", std::int32_t{64});
    if (OutputWidth <= 0) OutputWidth = 64;
    if (OutputHeight <= 0) OutputHeight = 64;
    OutputSizeChosen = HasKey(ini, kPhotoReal, "ImgWidth") && HasKey(ini, kPhotoReal, "ImgHeight");
  }
  const IniFile presets(PresetsPath(), false);
  std::string name = photoPreset_;
  if (name.empty() && gStringTable) name = gStringTable->GetString(5739);
  const char* s = name.c_str();
  RenderSettingsRecord& r = Settings;
  r.maxGlobalReflections = presets.GetUINT32(s, KeyOf(presets, s, "global_max_reflections", "MaxRefl"),
                                             std::uint16_t{16});
  FeatureFollow = RenderWorldSettingsSwitch(presets, s, "feature_follow", 0);
  r.sampleCutoff = presets.GetDFLOAT(s, KeyOf(presets, s, "sample_cutoff", "SampleCutoff"), 0.1);
  r.transparentShadows =
      RenderWorldSettingsSwitch(presets, s, KeyOf(presets, s, "transparent_shadows", "TranspShadows"), 0);
  // The settings dialog stores the negation, as "use_clip".
  r.autoClip = HasKey(presets, s, "use_clip") ? (RenderWorldSettingsSwitch(presets, s, "use_clip", 0) ? 0 : 1)
                                              : RenderWorldSettingsSwitch(presets, kPhotoReal, "AutoClip", 1);
  r.clipNear = presets.GetDFLOAT(s, KeyOf(presets, s, "clip_near", "ClipNear"), 1.0);
  r.clipFar = presets.GetDFLOAT(s, KeyOf(presets, s, "clip_far", "ClipFar"), 100.0);
  r.shadows = RenderWorldSettingsSwitch(presets, s, "allow_shadows", 0);
  ReadSharedFields(presets, s, r, "max_ray_contribution");
  r.useAmbientLight = RenderWorldSettingsSwitch(presets, s, "use_ambient_light", 1);
  ReadAmbient(presets, s);
}

void zolRenderWorld::SaveSettings() const {
  IniFile ini(RenderIniPath(), true);
  ini.SetString(kSketch, "Preset", sketchPreset_.c_str());
  ini.SetBool(kPhotoReal, "UsePerspective", projection_ == kProjectionPerspective);
  ini.SetDFLOAT(kPhotoReal, "SampleCutoff", Settings.sampleCutoff);
  ini.SetDFLOAT(kPhotoReal, "OrthoFieldOfView", orthoSize_);
  ini.SetDFLOAT(kPhotoReal, "PerspFieldOfView", perspAngle_);
  ini.SetString(kPhotoReal, "ImgFileName", outputFile_.c_str());
  ini.SetINT32(kPhotoReal, "ImgType", outputType_);
  if (!OutputSizeChosen) return;
  ini.SetINT32(kPhotoReal, "ImgWidth", OutputWidth);
  ini.SetINT32(kPhotoReal, "ImgHeight", OutputHeight);
}

void zolRenderWorld::LoadRenderMode(RenderSettingsRecord& record, std::int32_t mode) const {
  if (mode < 1 || mode > 10) return;
  const IniFile ini(RenderFixFilePath(), false);
  const char* s = kModeSections[mode - 1];
  ReadSharedFields(ini, s, record, "min_ray_contribution");
  record.shadows = RenderWorldSettingsSwitch(ini, s, "allow_shadows", 0);
}

void zolRenderWorld::LoadPhotorealisticPreset(const char* name) {
  photoPreset_ = name ? name : "";
  const IniFile ini(PresetsPath(), false);
  const char* s = photoPreset_.c_str();
  RenderSettingsRecord& r = Settings;
  r.maxGlobalReflections = ini.GetUINT32(s, KeyOf(ini, s, "global_max_reflections", "MaxRefl"), std::uint16_t{16});
  FeatureFollow = RenderWorldSettingsSwitch(ini, s, "feature_follow", 0);
  r.sampleCutoff = ini.GetDFLOAT(s, KeyOf(ini, s, "sample_cutoff", "SampleCutoff"), 0.1);
  r.transparentShadows = RenderWorldSettingsSwitch(ini, s, KeyOf(ini, s, "transparent_shadows", "TranspShadows"), 0);
  r.autoClip = HasKey(ini, s, "use_clip") ? (RenderWorldSettingsSwitch(ini, s, "use_clip", 0) ? 0 : 1)
                                          : RenderWorldSettingsSwitch(ini, s, "AutoClip", 1);
  r.clipNear = ini.GetDFLOAT(s, KeyOf(ini, s, "clip_near", "ClipNear"), 1.0);
  r.clipFar = ini.GetDFLOAT(s, KeyOf(ini, s, "clip_far", "ClipFar"), 100.0);
  UseMaterials = RenderWorldSettingsSwitch(ini, s, "use_materials_for_rendering", 1);
  r.shadows = RenderWorldSettingsSwitch(ini, s, "allow_shadows", 0);
  ReadSharedFields(ini, s, r, "max_ray_contribution");
  const std::int16_t sun = RenderWorldSettingsSwitch(ini, s, "use_sunlight", 0);
  const std::int16_t wireframe = RenderWorldSettingsSwitch(ini, s, "render_wireframe", 0);
  const std::int16_t envMap = RenderWorldSettingsSwitch(ini, s, "use_envmap", 0);
  if (SunLightSettings* settings = RENU_GetModelSunLight(1)) settings->is_on = sun;
  if (WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1)) flags->_is_on = wireframe;
  if (RenderParams* params = RENU_GetModelRenderParams(1)) params->is_on = envMap;
  r.useAmbientLight = RenderWorldSettingsSwitch(ini, s, "use_ambient_light", 0);
  ReadAmbient(ini, s);
}

std::int16_t zolRenderWorld::ApplyRaytraceArgs(const RenderSettingsRecord& record, LiShader style) const {
  if (!style) return 0;
  std::int16_t ok = 1;
  RenderWorldSettingsSetArg(style, "transparency", LiMakeSwitch(record.transparency != 0), ok);
  RenderWorldSettingsSetArg(style, "reflections", LiMakeSwitch(record.reflections != 0), ok);
  RenderWorldSettingsSetArg(style, "max ray bounces", RenderWorldSettingsWhole(record.maxRayBounces), ok);
  RenderWorldSettingsSetArg(style, "min ray contribution", LiMakeFloat(static_cast<float>(record.rayContribution)), ok);
  RenderWorldSettingsSetArg(style, "override global bounces", LiMakeSwitch(record.overrideGlobalBounces != 0), ok);
  if (record.overrideGlobalBounces) {
    RenderWorldSettingsSetArg(style, "max reflections", RenderWorldSettingsWhole(record.maxReflections), ok);
    RenderWorldSettingsSetArg(style, "max refractions", RenderWorldSettingsWhole(record.maxRefractions), ok);
  }
  RenderWorldSettingsSetArg(style, "anti aliasing", LiMakeSwitch(record.antiAliasing != 0), ok);
  RenderWorldSettingsSetArg(style, "anti alias edges", LiMakeSwitch(record.antiAliasEdges != 0), ok);
  RenderWorldSettingsSetArg(style, "anti alias reflections", LiMakeSwitch(record.antiAliasReflections != 0), ok);
  RenderWorldSettingsSetArg(style, "anti alias shadows", LiMakeSwitch(record.antiAliasShadows != 0), ok);
  RenderWorldSettingsSetArg(style, "texture quality", LiMakeChoice(static_cast<std::uint32_t>(record.textureQuality)),
                            ok);
  RenderWorldSettingsSetArg(style, "oversampling level", RenderWorldSettingsWhole(record.oversamplingLevel), ok);
  return ok;
}

std::int16_t zolRenderWorld::ApplySmoothing(LiShader style, std::int32_t mode) const {
  if (!style) return 0;
  std::int16_t ok = 1;
  RenderWorldSettingsSetArg(style, "use smoothing", LiMakeSwitch(true), ok);
  if (mode == RenderMode::kShadedSmooth) {
    RenderWorldSettingsSetArg(style, "smoothing effect", LiMakeChoice(1), ok);
  } else if (mode == RenderMode::kShadedFlat) {
    RenderWorldSettingsSetArg(style, "smoothing effect", LiMakeChoice(0), ok);
  } else if (mode == RenderMode::kShadedNoSmoothing) {
    RenderWorldSettingsSetArg(style, "use smoothing", LiMakeSwitch(false), ok);
    RenderWorldSettingsSetArg(style, "smoothing effect", LiMakeSwitch(false), ok);
  }
  return ok;
}

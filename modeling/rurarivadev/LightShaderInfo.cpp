/*
 * Wraps the light class of shader and keeps two switches beside it: whether the prototype casts
 * shadows and whether its "shadows" argument is on. Setters write arguments through the base
 * class, and an edge level becomes a group of shadow arguments built from process-wide defaults.
 * The cached switch is read back from the shader after construction from a name and after an ini
 * load, so it follows what the base class put there.
 */
#include "rurarivadev/LightShaderInfo.h"

#include <cstring>

#include "base/IniFile.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"

namespace {

// A null prototype is not ambient, so a default-constructed light casts shadows.
bool IsAmbient(const char* prototype) { return prototype && std::strcmp(prototype, "ambient") == 0; }

}  // namespace

ShadowEdgeDefaults& SharedShadowEdgeDefaults() {
  static ShadowEdgeDefaults defaults;
  return defaults;
}

LightShaderInfo::LightShaderInfo(const char* prototypeName) : zolShaderOfClass(prototypeName) {
  castsShadows_ = IsAmbient(prototypeName) ? 0 : 1;
  shadows_ = castsShadows_ ? ReadShadowsArg() : 0;
  if (castsShadows_ && GetShader()) SetShadowEdgeLevel(0);
}

LightShaderInfo::LightShaderInfo(const LightShaderInfo& other)
    : zolShaderOfClass(other), castsShadows_(other.castsShadows_) {
  shadows_ = ReadShadowsArg();
}

LightShaderInfo& LightShaderInfo::operator=(const LightShaderInfo& other) {
  if (this == &other) return *this;
  // The shadow goes while GetShader() still gives the old shader, before the base assignment; the
  // self-assignment test above keeps a light from destroying its own.
  if (GetShader() && OwnsShader()) LiLightDestroyShadow(GetShader());
  zolShaderOfClass::operator=(other);
  castsShadows_ = other.castsShadows_;
  shadows_ = other.shadows_;
  return *this;
}

LightShaderInfo::~LightShaderInfo() {
  if (GetShader() && OwnsShader()) LiLightDestroyShadow(GetShader());
  Release();
}

std::int16_t LightShaderInfo::ReadShadowsArg() const {
  std::int16_t on = 0;
  // The argument must both be found and be true; a failed lookup reads as off.
  return GetBoolean("shadows", on) && on ? 1 : 0;
}

std::int16_t LightShaderInfo::SetIntensity(double value) { return SetValue("intensity", static_cast<float>(value)); }
std::int16_t LightShaderInfo::SetIntensity(float value) { return SetValue("intensity", value); }
std::int16_t LightShaderInfo::SetColour(const Pt3D& colour) { return SetArg("colour", colour); }
std::int16_t LightShaderInfo::SetColour(const RGBColor& colour) {
  return SetArg("colour", Pt3D(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0));
}

std::int16_t LightShaderInfo::SetShadows(std::int16_t on) {
  shadows_ = on ? 1 : 0;
  return SetBoolean("shadows", shadows_);
}

std::int16_t LightShaderInfo::SetShadowParameters(std::int32_t resolution, double softness, std::int32_t quality,
                                                  double tolerance) {
  if (!SetValue("shadow resolution", resolution)) return 0;
  // Resolution 0 ends after the type, leaving softness, quality and tolerance untouched. A failed
  // write stops here too, with the earlier arguments already written.
  if (!SetEnum("shadow type", resolution != 0 ? 1u : 2u)) return 0;
  if (resolution == 0) return 1;
  if (!SetValue("shadow softness", softness)) return 0;
  if (!SetValue("shadow quality", quality)) return 0;
  return SetValue("shadow tolerance", tolerance);
}

std::int16_t LightShaderInfo::SetShadowEdgeLevel(int level) {
  if (!GetShader()) return 0;
  ShadowEdgeDefaults& d = SharedShadowEdgeDefaults();
  {
    const IniFile fix(RenderFixFilePath(), false);
    const char* sec = "ShadowEdgeDefaults";
    if (fix.GetBool(sec, "UseIniDefaults", false)) {
      // Each current value is its own fallback, so a missing key changes nothing, and a value once
      // read stays for later lights.
      d.resolution = fix.GetINT32(sec, "Resolution", d.resolution);
      d.maxSoftness = fix.GetDFLOAT(sec, "MaxSoftness", d.maxSoftness);
      d.quality = fix.GetINT32(sec, "Quality", d.quality);
      d.tolerance = fix.GetDFLOAT(sec, "Tolerance", d.tolerance);
    }
  }
  // With the built-in softness of 4.0, level 1 gives about 1.33 and level 3 gives 4.0.
  if (level >= 1 && level <= 3)
    return SetShadowParameters(d.resolution, d.maxSoftness * level / 3.0, d.quality, d.tolerance);
  return SetShadowParameters(0, 1.0, 4, 0.0);
}

std::int16_t LightShaderInfo::LoadShaderArgsIni(IniFile& file, const char* section) {
  const std::int16_t result = zolShaderOfClass::LoadShaderArgsIni(file, section);
  shadows_ = ReadShadowsArg();
  return result;
}

void LightShaderInfo::WriteOwnFields(ModelStream* stream, short mode) {
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(shadows_));
}

void LightShaderInfo::ReadOwnFields(ModelStream* stream, short mode) {
  shadows_ = ModelReadChar(stream, mode) != 0 ? 1 : 0;
}

/*
 * Tints a material's shader with its entity's colour: SetColor scales the colour by one multiplier
 * per named argument and can fall back to the argument "colour". The switch, names and multipliers
 * are the shared state, filled by the setters, an INI section or the model stream, and must be in
 * place before SetColor runs. In the INI paths the base class handles the shader's own arguments.
 */
#include "rurarivadev/zolShaderColor.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/IniFile.h"
#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "rurarivadev/RenderFixFile.h"

namespace {

constexpr char kShaderColorSource[] = "modeling/rurarivadev/zolshadercolor";

// NaN fails both comparisons, so it reaches the last test and gives 0.
double Clamp01(double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : (std::isnan(v) ? 0.0 : v); }

// A null name becomes empty, which SetColor and SaveShaderArgsIni take as an unused slot; longer
// names are cut to 31 characters.
void ShaderColorCopyName(char (&to)[kShaderColorArgSize], const char* from) {
  std::snprintf(to, sizeof to, "%s", from ? from : "");
}

}  // namespace

std::int16_t zolShaderColor::SetUseEntityColor(std::int16_t on) {
  const std::int16_t old = useEntityColor_;
  useEntityColor_ = on ? 1 : 0;
  return old;
}

void zolShaderColor::SetColorArg(int which, const char* name, double multiplier) {
  if (which == 2) {
    ShaderColorCopyName(arg2_, name);
    mult2_ = multiplier;
  } else {
    ShaderColorCopyName(arg1_, name);
    mult1_ = multiplier;
  }
}

std::int16_t zolShaderColor::SetColor(const RGBColor& colour, std::int16_t force) {
  return SetColor(Pt3D(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0), force);
}

std::int16_t zolShaderColor::SetColor(const Pt3D& colour, std::int16_t force) {
  if (!useEntityColor_ && !force) return 0;
  std::int16_t result = 0;
  const struct {
    const char* name;
    double mult;
  } targets[] = {{arg1_, mult1_}, {arg2_, mult2_}};
  for (const auto& t : targets) {
    if (t.name[0] == '\0') continue;
    // (1, 0.5, 0) times 0.5 is sent as (0.5, 0.25, 0) and traced as RGB(127,63,0), since the trace
    // truncates.
    const Pt3D scaled(colour.x * t.mult, colour.y * t.mult, colour.z * t.mult);
    result = SetArg(t.name, scaled);
    char line[160];
    std::snprintf(line, sizeof line, "'%s' ==> RGB(%d,%d,%d)", t.name, static_cast<int>(scaled.x * 255),
                  static_cast<int>(scaled.y * 255), static_cast<int>(scaled.z * 255));
    TraceNoop(line, kShaderColorSource, __LINE__);
  }
  if (!result) {
    // The fallback sends the colour without a multiplier, and only to a "colour" argument declared
    // as COLOR.
    if (IsArgOfType("colour", LI_TYPE_COLOR)) {
      result = SetArg("colour", colour);
      if (!result) MSGLOG_Warning("SetColor.SetArg() failed", kShaderColorSource, __LINE__);
    } else {
      MSGLOG_Info("Shader Color Arg Not Found", kShaderColorSource, __LINE__);
    }
  }
  return result;
}

std::int16_t zolShaderColor::GetColour(RGBColor& colour) const { return GetColor("colour", colour); }

std::int16_t zolShaderColor::LoadDefaults() {
  char prototype[kShaderNameSize] = {};
  if (!GetPrototypeName(prototype, sizeof prototype)) return 0;
  IniFile fix(RenderFixFilePath(), false);
  const std::string section = std::string(ClassName(kClassId)) + "." + prototype;
  return LoadShaderArgsIni(fix, section.c_str());
}

std::int16_t zolShaderColor::LoadShaderArgsIni(IniFile& file, const char* section) {
  const char* sec = section ? section : ClassName(kClassId);
  useEntityColor_ = file.GetBool(sec, "UseEntityColor", true) ? 1 : 0;
  // With the switch off, names and multipliers keep their earlier values.
  if (useEntityColor_) {
    const struct {
      const char* nameKey;
      const char* multKey;
      char (&name)[kShaderColorArgSize];
      double& mult;
    } pairs[] = {{"ObjColorArg1", "ObjColorArg1Mult", arg1_, mult1_}, {"ObjColorArg2", "ObjColorArg2Mult", arg2_, mult2_}};
    for (const auto& p : pairs) {
      bool missing = true;
      file.GetString(sec, p.nameKey, "", p.name, kShaderColorArgSize, &missing);
      // A multiplier is read only beside a name key: 2.5 is held to 1.0, and an absent one gives
      // 1.0.
      if (!missing) p.mult = Clamp01(file.GetDFLOAT(sec, p.multKey, 1.0));
    }
  }
  return zolShaderOfClass::LoadShaderArgsIni(file, sec);
}

std::int16_t zolShaderColor::SaveShaderArgsIni(IniFile& file, const char* section) {
  const char* sec = section ? section : ClassName(kClassId);
  const std::int16_t result = zolShaderOfClass::SaveShaderArgsIni(file, sec);
  if (result != 1) return result;
  // On is written as an empty value and relies on the loader's default of true; only off is
  // spelled out.
  file.SetString(sec, "UseEntityColor", useEntityColor_ ? "" : "FALSE");
  if (!useEntityColor_) return result;
  const struct {
    const char* nameKey;
    const char* multKey;
    const char* name;
    double mult;
  } pairs[] = {{"ObjColorArg1", "ObjColorArg1Mult", arg1_, mult1_}, {"ObjColorArg2", "ObjColorArg2Mult", arg2_, mult2_}};
  for (const auto& p : pairs) {
    if (p.name[0] == '\0') {
      // Both keys are emptied so that a slot used in an earlier save does not linger in the
      // section.
      file.SetString(sec, p.nameKey, "");
      file.SetString(sec, p.multKey, "");
      continue;
    }
    file.SetString(sec, p.nameKey, p.name);
    file.SetDFLOAT(sec, p.multKey, p.mult);
  }
  return result;
}

// The layout is a flag byte and, only when it is 1, name, multiplier, name, multiplier.
// ReadOwnFields must take the same steps in the same order, or whatever follows in the stream is
// read from the wrong place.
void zolShaderColor::WriteOwnFields(ModelStream* stream, short mode) {
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(useEntityColor_ ? 1 : 0));
  if (!useEntityColor_) return;
  WriteStreamText(arg1_, stream, mode);
  ModelWriteDouble(stream, mode, mult1_);
  WriteStreamText(arg2_, stream, mode);
  ModelWriteDouble(stream, mode, mult2_);
}

// Any nonzero byte counts as on. After a 0 nothing more is read, and names and multipliers stay as
// they were.
void zolShaderColor::ReadOwnFields(ModelStream* stream, short mode) {
  useEntityColor_ = ModelReadChar(stream, mode) != 0 ? 1 : 0;
  if (!useEntityColor_) return;
  ReadStreamText(arg1_, sizeof arg1_, stream, mode);
  mult1_ = ModelReadDouble(stream, mode);
  ReadStreamText(arg2_, sizeof arg2_, stream, mode);
  mult2_ = ModelReadDouble(stream, mode);
}

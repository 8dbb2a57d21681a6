#include "rurarivadev/RenderStyleShaderInfo.h"

#include "base/IniFile.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kDefault = "Default";
constexpr const char* kSysDefined = "SysDefined";

const char* SectionOf(bool settings) { return settings ? kSettings : kDefault; }

}  // namespace

RenderStyleShaderInfo::RenderStyleShaderInfo(const char* prototypeName)
    : zolShaderInfo(kShaderClassRenderStyle, prototypeName) {}

RenderStyleShaderInfo::RenderStyleShaderInfo(IniFile& file)
    : zolShaderInfo(file, kSettings), PresetFile(file.GetFileName()) {}

std::int16_t RenderStyleShaderInfo::Load(IniFile& file, bool settings) {
  const char* section = SectionOf(settings);
  const std::int16_t result = LoadShaderArgsIni(file, section);
  SysDefined = file.GetBool(section, kSysDefined, true) ? 1 : 0;
  return result;
}

std::int16_t RenderStyleShaderInfo::Save(IniFile& file, bool settings) {
  const char* section = SectionOf(settings);
  const std::int16_t result = SaveShaderArgsIni(file, section);
  file.SetBool(section, kSysDefined, SysDefined != 0);
  return result;
}

#pragma once
// A render style preset: a shader of the render-style class kept in a
// preset file with the switch that tells whether the program or the user
// made it, and the file it came from.
#include <cstdint>
#include <string>

#include "rurarivadev/zolShader.h"

class IniFile;

class RenderStyleShaderInfo : public zolShaderInfo {
 public:
  explicit RenderStyleShaderInfo(const char* prototypeName = nullptr);
  // The shader of the file's "Settings" section; the file is remembered.
  explicit RenderStyleShaderInfo(IniFile& file);

  // The arguments and the switch of "Settings" (settings set) or "Default";
  // a missing switch reads as the program's. The result is that of the
  // arguments.
  std::int16_t Load(IniFile& file, bool settings);
  std::int16_t Save(IniFile& file, bool settings);

  std::int16_t IsSysDefined() const { return SysDefined; }
  void SetSysDefined(std::int16_t value) { SysDefined = value ? 1 : 0; }
  const std::string& GetPresetFile() const { return PresetFile; }
  void SetPresetFile(const std::string& path) { PresetFile = path; }

 private:
  std::int16_t SysDefined = 0;
  std::string PresetFile;
};

/*
 * Sets the default before loading, so a section's value wins.
 */
#include "rurarivadev/zolShaderKinds.h"

std::int16_t zolShaderRefl::LoadShaderArgsIni(IniFile& file, const char* section) {
  SetValue("ambient factor", 1.0f);
  return zolShaderOfClass::LoadShaderArgsIni(file, section);
}

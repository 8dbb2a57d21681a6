#pragma once
// The shader classes that add nothing but their class, and the reflectance
// shader, whose "ambient factor" is 1.0 unless its section says otherwise.
#include "rurarivadev/zolShaderOfClass.h"

class zolShaderRefl : public zolShaderOfClass<kShaderClassRefl> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
  std::int16_t LoadShaderArgsIni(IniFile& file, const char* section) override;
};

class zolShaderTrans : public zolShaderOfClass<kShaderClassTrans> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
};

class zolShaderDispl : public zolShaderOfClass<kShaderClassDispl> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
};

class ForegroundShaderInfo : public zolShaderOfClass<kShaderClassForeground> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
};

class BackgroundShaderInfo : public zolShaderOfClass<kShaderClassBackground> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
};

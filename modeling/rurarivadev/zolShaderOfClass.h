#pragma once
// A shader wrapper bound to one shader class: its constructor, Create and
// class name use that class, its INI forms default to the section named
// after the class, and its model-file record puts a version and the
// class's own fields in front of the shader record.
#include <cstdint>

#include "rurarivadev/zolShader.h"

template <int Id>
class zolShaderOfClass : public zolShaderInfo {
 public:
  static constexpr int kClassId = Id;
  // Without a prototype name the holder is empty.
  explicit zolShaderOfClass(const char* prototypeName = nullptr) : zolShaderInfo(Id, prototypeName) {}

  using zolShaderInfo::Create;
  std::int16_t Create(const char* prototypeName) { return zolShaderInfo::Create(Id, prototypeName); }
  // The class's name, whatever shader is held.
  const char* GetClassName(char* buffer = nullptr, int size = 0) const { return ClassName(Id, buffer, size); }

  std::int16_t LoadShaderArgsIni(IniFile& file, const char* section) override {
    return zolShaderInfo::LoadShaderArgsIni(file, section ? section : ClassName(Id));
  }
  std::int16_t SaveShaderArgsIni(IniFile& file, const char* section) override {
    return zolShaderInfo::SaveShaderArgsIni(file, section ? section : ClassName(Id));
  }
  std::int16_t SaveShaderStream(ModelStream* stream, short mode) override {
    if (!stream) return 0;
    ModelWriteShort(stream, mode, kOwnFieldsVersion);
    WriteOwnFields(stream, mode);
    return zolShaderInfo::SaveShaderStream(stream, mode);
  }
  // Own fields of another version are not read: the shader record follows.
  std::int16_t LoadShaderStream(ModelStream* stream, short mode) override {
    if (!stream) return 0;
    const std::int16_t version = ModelReadShort(stream, mode);
    if (ModelReadPastEnd(stream, mode)) return kShaderRecordFailed;
    if (version == kOwnFieldsVersion) ReadOwnFields(stream, mode);
    return zolShaderInfo::LoadShaderStream(stream, mode);
  }

 protected:
  static constexpr std::int16_t kOwnFieldsVersion = 1;
  virtual void WriteOwnFields(ModelStream*, short) {}
  virtual void ReadOwnFields(ModelStream*, short) {}
};

// The render-property records of the model file.
#include <cstdio>
#include <new>

#include "files/NativeModel.h"
#include "files/stream/ModelLength.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr std::int16_t kNewestVersion = 6, kFormat8Version = 4, kRenderPropsRecordOldVersion = 2;
constexpr std::int16_t kEditedFrom = 3, kSwitchesFrom = 2, kNameFrom = 4, kLegacyVersion = 5;
constexpr std::int16_t kModelVersion = 3, kOldModelVersion = 1;
constexpr std::int16_t kEnvironmentFrom = 2, kSunFrom = 3;
// A model record of this length or less framed only its common part; a
// second length field follows it.
constexpr long kFramedCommonPart = 18;

std::int16_t RecordVersion(short fileVersion) {
  if (fileVersion > 8) return kNewestVersion;
  return fileVersion == 8 ? kFormat8Version : kRenderPropsRecordOldVersion;
}

std::int16_t RenderPropsRecordFlag(ModelStream* stream, short mode) { return ModelReadChar(stream, mode) != 0 ? 1 : 0; }

void WriteShader(zolShaderInfo* shader, ModelStream* stream, short mode) {
  ModelWriteULong(stream, mode, shader ? 1u : 0u);
  if (shader) shader->SaveShaderStream(stream, mode);
}

// A wrapper read into its place (made without prototype when empty); false
// when the record cannot be read.
template <class T>
bool ReadShader(std::unique_ptr<T>& place, ModelStream* stream, short mode) {
  if (ModelReadULong(stream, mode) == 0) return true;
  if (!place) place.reset(new (std::nothrow) T);
  if (!place) return false;
  return place->LoadShaderStream(stream, mode) != kShaderRecordFailed && !ModelReadPastEnd(stream, mode);
}

template <class T>
bool ReadSettings(std::unique_ptr<T>& place, ModelStream* stream, short mode) {
  if (ModelReadULong(stream, mode) == 0) return true;
  if (!place) place.reset(new (std::nothrow) T);
  return place && place->Load(stream, mode) == 1;
}

template <class T>
void WriteSettings(const T* settings, ModelStream* stream, short mode) {
  ModelWriteULong(stream, mode, settings ? 1u : 0u);
  if (settings) settings->Save(stream, mode);
}

// The end of a record read whole: the stream goes to the end its length
// gives. A record that ran past it, or a stream cut short, is not taken.
short Finish(ModelStream* stream, short mode, long end, short result) {
  if (result != kEntKeep) return result;
  if (ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntSkip;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntSkip;
}

}  // namespace

short zolRenderProps::SaveItems(ModelStream* stream, short mode, short fileVersion) {
  const std::int16_t version = RecordVersion(fileVersion);
  ModelWriteShort(stream, mode, version);
  ModelWriteLong(stream, mode, _Tag);
  if (version >= kEditedFrom) ModelWriteChar(stream, mode, _Edited ? 1 : 0);
  for (std::int16_t on : {_ShadowCast, _ShadowReceive, _DoubleSided, _BackDrop})
    ModelWriteChar(stream, mode, on ? 1 : 0);
  ModelWriteULong(stream, mode, _RenderMaterial ? 1u : 0u);
  short result = kEntKeep;
  if (_RenderMaterial) {
    result = _RenderMaterial->Write(stream, mode, fileVersion);
    if (version >= kNameFrom) ModelWriteString(stream, mode, Name && *Name ? Name : GetDefaultName(nullptr, 0, 1));
  }
  return result;
}

short zolRenderProps::LoadItems(ModelStream* stream, short mode, long end) {
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version < 1 || version > kNewestVersion) return kEntSkip;
  _Tag = ModelReadLong(stream, mode);
  if (version >= kEditedFrom) _Edited = RenderPropsRecordFlag(stream, mode);
  if (version >= kSwitchesFrom)
    for (std::int16_t* on : {&_ShadowCast, &_ShadowReceive, &_DoubleSided, &_BackDrop})
      *on = RenderPropsRecordFlag(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return kEntSkip;
  short result = kEntKeep;
  if (ModelReadULong(stream, mode) != 0) {
    if (!_RenderMaterial) _RenderMaterial.reset(new (std::nothrow) zolRenderMaterial(static_cast<const char*>(nullptr)));
    if (!_RenderMaterial || !_RenderMaterial->GetMaterial()) return kEntLoadFailed;
    result = _RenderMaterial->Read(stream, mode, end);
    // A material without any shader is kept as it stands in the file
    // rather than failing the whole model.
    if (result == kShaderRecordFailed) return kEntSkip;
    if (result != kEntKeep) return result;
    if (version >= kNameFrom) {
      char name[kRenderPropsNameSize] = {};
      ModelReadString(stream, mode, name, kRenderPropsNameSize);
      SetName(name);
    }
  }
  if (version == kLegacyVersion) _LegacyFlag = RenderPropsRecordFlag(stream, mode);
  return result;
}

short zolRenderProps::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const long field = ModelWriteLengthBegin(stream, mode);
  const short result = SaveItems(stream, mode, fileVersion);
  ModelWriteLengthEnd(stream, mode, field);
  return result;
}

short zolRenderProps::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntSkip;
  return Finish(stream, mode, end, LoadItems(stream, mode, end));
}

short zolModelRenderProps::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const long field = ModelWriteLengthBegin(stream, mode);
  const short result = SaveItems(stream, mode, fileVersion);
  if (result == kEntKeep) {
    const std::int16_t version = fileVersion > 8 ? kModelVersion : kOldModelVersion;
    ModelWriteShort(stream, mode, version);
    WriteShader(_Background.get(), stream, mode);
    WriteShader(_Foreground.get(), stream, mode);
    if (version >= kEnvironmentFrom) {
      WriteSettings(_RenderParams.get(), stream, mode);
      WriteShader(_Environment.get(), stream, mode);
    }
    if (version >= kSunFrom) {
      WriteSettings(_SunLightSettings.get(), stream, mode);
      WriteSettings(_WireframeSettings.get(), stream, mode);
    }
  }
  ModelWriteLengthEnd(stream, mode, field);
  return result;
}

short zolModelRenderProps::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntSkip;
  const short common = LoadItems(stream, mode, end);
  if (common != kEntKeep) return common;
  if (end - start <= kFramedCommonPart) {
    // The first field framed the common part only; the second frames the rest.
    if (ModelReadPastEnd(stream, mode) || std::ftell(stream) != end) return kEntSkip;
    if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntSkip;
  }
  const std::int16_t version = ModelReadShort(stream, mode);
  bool read = ReadShader(_Background, stream, mode) && ReadShader(_Foreground, stream, mode);
  if (read && version >= kEnvironmentFrom)
    read = ReadSettings(_RenderParams, stream, mode) && ReadShader(_Environment, stream, mode);
  if (read && version >= kSunFrom)
    read = ReadSettings(_SunLightSettings, stream, mode) && ReadSettings(_WireframeSettings, stream, mode);
  return Finish(stream, mode, end, read ? kEntKeep : kEntSkip);
}

void RegisterRenderPropsRecords() {
  FILE_RegisterRecordClass(EntKind::kRenderProps, []() -> EntData* {
    return new (std::nothrow) zolRenderProps(nullptr, kRenderPropsTag);
  });
  FILE_RegisterRecordClass(EntKind::kModelRenderProps, []() -> EntData* { return new (std::nothrow) zolModelRenderProps; });
  RegisterRenderDecalRecords();
}

// The material's record inside a render-property record of the model file.
#include <cstdio>
#include <new>

#include "base/msglog.h"
#include "files/stream/ModelLength.h"
#include "rurarivadev/EnsureTextureFile.h"
#include "rurarivadev/zolRenderMaterial.h"

namespace {

// Stores a material as a versioned sequence of shader slots, edit settings and, in newer records,
// face ids, and reads it back. The fields carry no names or lengths of their own, so Write and
// Read must handle them in exactly the same order. Read also hands the loaded shaders to the
// material and at the end asks for the texture file they name.
constexpr const char* kRenderMaterialRecordSource = "modeling/rurarivadev/zolrendermaterial";
constexpr std::int16_t kFacesVersion = 5;
constexpr std::int16_t kRenderMaterialRecordOldVersion = 2;
constexpr std::int16_t kExtraVersion = 3;
constexpr std::int32_t kDisabledClass = -1;
constexpr std::int16_t kRenderMaterialRecordTexturesFolder = 12;

// A flag of 1 or 0 goes before each slot, so an empty slot still takes its place and the next ones
// stay aligned. The cast is needed because the save call is not const.
std::int16_t WriteSlot(const zolShaderInfo* shader, ModelStream* stream, short mode) {
  ModelWriteULong(stream, mode, shader ? 1u : 0u);
  if (!shader) return kShaderRecordRead;
  return const_cast<zolShaderInfo*>(shader)->SaveShaderStream(stream, mode);
}

// A slot's wrapper read into the slot (made when empty); false when the
// record cannot be read.
template <class T>
bool ReadSlot(std::unique_ptr<T>& slot, ModelStream* stream, short mode) {
  // A flag of 0 is a good read and leaves the slot as it was; it does not empty it.
  if (ModelReadULong(stream, mode) == 0) return true;
  if (!slot) slot.reset(new (std::nothrow) T);
  if (!slot) return false;
  return slot->LoadShaderStream(stream, mode) != kShaderRecordFailed && !ModelReadPastEnd(stream, mode);
}

// A negative end means the rest of the stream. A failed position or one beyond end gives 0, so the
// caller then accepts only an empty list; position 100 with end 140 gives 40.
long BytesUpTo(ModelStream* stream, long end) {
  if (end < 0) return ModelBytesLeft(stream);
  const long at = std::ftell(stream);
  return at < 0 || at > end ? 0 : end - at;
}

}  // namespace

std::int16_t zolRenderMaterial::Write(ModelStream* stream, short mode, short fileVersion) const {
  // Format 9 gets version 5 and format 8 gets version 2. Versions 1, 3 and 4 are only read.
  const std::int16_t version = fileVersion > 8 ? kFacesVersion : kRenderMaterialRecordOldVersion;
  ModelWriteShort(stream, mode, version);
  for (const zolShaderInfo* shader : {static_cast<const zolShaderInfo*>(_ShaderRefl.get()),
                                      static_cast<const zolShaderInfo*>(_ShaderColor.get()),
                                      static_cast<const zolShaderInfo*>(_ShaderTrans.get()),
                                      static_cast<const zolShaderInfo*>(_ShaderDispl.get()),
                                      static_cast<const zolShaderInfo*>(_ShaderTxSpace.get())})
    WriteSlot(shader, stream, mode);
  for (const MaterialEditSetting& setting : _EditSettings) {
    ModelWriteString(stream, mode, setting.ArgName);
    ModelWriteString(stream, mode, setting.ArgShType);
    // Enable has no field of its own: a disabled setting is stored as class -1, while 0 remains an
    // enabled setting without a class. The texts are written either way to keep the layout fixed.
    ModelWriteLong(stream, mode, setting.Enable ? setting.ArgShClass : kDisabledClass);
    ModelWriteString(stream, mode, setting.Label);
  }
  if (version >= kFacesVersion) {
    ModelWriteBool(stream, mode, _WholeEntity != 0);
    ModelWriteLong(stream, mode, static_cast<std::int32_t>(_FaceIds.size()));
    for (std::int32_t id : _FaceIds) ModelWriteLong(stream, mode, id);
  }
  return kShaderRecordRead;
}

std::int16_t zolRenderMaterial::Read(ModelStream* stream, short mode, long end) {
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version < 1 || ModelReadPastEnd(stream, mode)) return kShaderRecordNone;
  // The slots are read from left to right and the first failure stops the rest. Slots filled
  // before it keep what they read.
  if (!ReadSlot(_ShaderRefl, stream, mode) || !ReadSlot(_ShaderColor, stream, mode) ||
      !ReadSlot(_ShaderTrans, stream, mode) || !ReadSlot(_ShaderDispl, stream, mode) ||
      !ReadSlot(_ShaderTxSpace, stream, mode))
    return kShaderRecordNone;
  if (_ShaderRefl) _SetShader(kShaderClassRefl, _ShaderRefl.get());
  if (_ShaderColor) _SetShader(kShaderClassColor, _ShaderColor.get());
  if (_ShaderTrans) _SetShader(kShaderClassTrans, _ShaderTrans.get());
  if (_ShaderDispl) _SetShader(kShaderClassDispl, _ShaderDispl.get());
  // Only version 3 has these two fields, not the later ones, hence the test for equality. They
  // must be consumed before the settings that follow.
  if (version == kExtraVersion) {
    if (!ReadSlot(_ExtraRefl, stream, mode)) return kShaderRecordNone;
    _ExtraFlag = ModelReadBool(stream, mode) ? 1 : 0;
  }
  const bool any = _ShaderRefl || _ShaderColor || _ShaderTrans || _ShaderDispl || _ShaderTxSpace;
  if (!any) return kShaderRecordFailed;
  // Version 1 ends before the settings, so the material keeps those it already has.
  if (version >= kRenderMaterialRecordOldVersion) {
    for (MaterialEditSetting& setting : _EditSettings) {
      ModelReadString(stream, mode, setting.ArgName, kMaterialEditTextSize);
      ModelReadString(stream, mode, setting.ArgShType, kMaterialEditTextSize);
      setting.ArgShClass = ModelReadLong(stream, mode);
      ModelReadString(stream, mode, setting.Label, kMaterialEditTextSize);
      setting.Enable = setting.ArgShClass != kDisabledClass ? 1 : 0;
    }
  }
  if (version >= kFacesVersion) {
    if (!_FaceIds.empty()) {
      AssertFailed("twice calling of zolRenderMaterial::Read", kRenderMaterialRecordSource, __LINE__);
      // The faces of the record replace the ones held: appending would
      // give the material faces it never had.
      _FaceIds.clear();
    }
    _WholeEntity = ModelReadBool(stream, mode) ? 1 : 0;
    const std::int32_t count = ModelReadLong(stream, mode);
    // Each id takes at least four bytes in binary and two characters in text.
    const long room = BytesUpTo(stream, end) / (ModelStreamIsText(mode) ? 2 : 4);
    // Checked before reserving, so a damaged count cannot ask for huge memory: 40 bytes left allow
    // 10 ids in binary or 20 in text.
    if (count < 0 || count > room) return kShaderRecordNone;
    _FaceIds.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) _FaceIds.push_back(ModelReadLong(stream, mode));
  }
  if (ModelReadPastEnd(stream, mode)) return kShaderRecordNone;
  char texture[1000] = {};
  // Done last because GetTextureFile needs both the shaders and the settings. It answers 1 with an
  // empty name when there is no shader, so the name is tested too.
  if (GetTextureFile(texture, sizeof texture) && texture[0])
    EnsureTextureFile(texture, kRenderMaterialRecordTexturesFolder);
  return kShaderRecordRead;
}

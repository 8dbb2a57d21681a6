/*
 * Holds an entity that owns a render material together with its shadow, backdrop and double-sided
 * flags. The double-sided flag is derived from the material's file and is read again whenever a
 * material is set, while copying takes it over directly. Texture space requests pass through to
 * the material's slot, and undo commands are turned into calls on the global recorder.
 */
#include "rurarivadev/zolRenderProps.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "base/IString.h"
#include "base/IniFile.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "rurarivadev/zolRenderPropsUndo.h"

namespace {

constexpr const char* kRenderPropsSource = "modeling/rurarivadev/zolrenderprops";
constexpr std::uint32_t kTextRenderProps = 3633;

void Cut(char* buffer, int size, const char* text) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text);
}

}  // namespace

zolRenderProps::zolRenderProps(zolRenderMaterial* material, std::int32_t tag) : _Tag(tag), _RenderMaterial(material) {
  Header.SetKind(EntKind::kRenderProps);
  Header.SubType = 0;
  Header.NoDraw = 1;
  TakeDoubleSided();
}

// Starts without a material and then copies the fields. CopyFrom does not touch the header, so the
// copy keeps the fresh one made by the delegated constructor.
zolRenderProps::zolRenderProps(const zolRenderProps& other) : zolRenderProps(nullptr, kRenderPropsTag) {
  CopyFrom(other);
}

zolRenderProps::~zolRenderProps() = default;

void zolRenderProps::TakeDoubleSided() {
  // The flag is reset first, so having no material, no file name or no entry in the file all give
  // 0.
  _DoubleSided = 0;
  if (!_RenderMaterial) return;
  const char* file = _RenderMaterial->GetFileName();
  if (!file || !*file) return;
  IniFile ini(file, false);
  _DoubleSided = ini.GetBool("Preview", "DoubleSided", false) ? 1 : 0;
}

zolRenderProps& zolRenderProps::CopyFrom(const zolRenderProps& other) {
  if (&other == this) return *this;
  _Edited = other._Edited;
  _ShadowCast = other._ShadowCast;
  _ShadowReceive = other._ShadowReceive;
  _DoubleSided = other._DoubleSided;
  _BackDrop = other._BackDrop;
  _LegacyFlag = other._LegacyFlag;
  _Tag = other._Tag;
  // With a material on both sides the existing object is assigned to, so pointers obtained from
  // GetMaterial stay valid. Otherwise it is dropped or newly duplicated.
  if (_RenderMaterial && other._RenderMaterial)
    *_RenderMaterial = *other._RenderMaterial;
  else if (!other._RenderMaterial)
    _RenderMaterial.reset();
  else
    _RenderMaterial.reset(new (std::nothrow) zolRenderMaterial(*other._RenderMaterial));
  return *this;
}

void zolRenderProps::SetMaterial(zolRenderMaterial* material) {
  // Resetting the holder to the pointer it already owns would delete the material and keep the
  // dead pointer. Setting the same one just reads the double-sided flag again.
  if (material != _RenderMaterial.get()) _RenderMaterial.reset(material);
  TakeDoubleSided();
}

zolRenderMaterial* zolRenderProps::GetMaterial(zolRenderMaterial** place) const {
  if (place) *place = _RenderMaterial.get();
  return _RenderMaterial.get();
}

void zolRenderProps::SetTextureSpace(zolShaderTxSpace* shader) {
  if (_RenderMaterial) _RenderMaterial->SetShaderTxSpace(shader);
}

zolShaderTxSpace* zolRenderProps::GetTextureSpace(zolShaderTxSpace** place) const {
  zolShaderTxSpace* shader = _RenderMaterial ? _RenderMaterial->ShaderTxSpace() : nullptr;
  if (place) *place = shader;
  return shader;
}

EntData* zolRenderProps::Copy(const Xform3D&) const { return new (std::nothrow) zolRenderProps(*this); }

const char* zolRenderProps::GetDefaultName(char* buffer, int size, short withId) const {
  // Without a caller's buffer this shared array is returned, and the next call overwrites it.
  static char name[kRenderPropsDefaultNameSize];
  const LocalString text(kTextRenderProps);
  Cut(name, sizeof name, text.c_str() ? text.c_str() : "");
  if (withId) {
    char tail[kRenderPropsDefaultNameSize] = {};
    if (_RenderMaterial)
      std::snprintf(tail, sizeof tail, "_%s", _RenderMaterial->FormatName(1));
    else
      std::snprintf(tail, sizeof tail, "_%ld", static_cast<long>(Header.EntityId));
    // The tail gets just the room that is left, so a long name cuts it short. Without a material,
    // entity id 42 adds "_42".
    const std::size_t used = std::strlen(name);
    Cut(name + used, static_cast<int>(sizeof name - used), tail);
  }
  if (buffer && size > 0) {
    Cut(buffer, size, name);
    return buffer;
  }
  return name;
}

void zolRenderProps::UndoAction(int command, long data) {
  if (command < 1 || command > 15)
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", kRenderPropsSource, __LINE__);
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  // Command 4 and commands 7 to 15 are within the accepted range but record nothing here.
  switch (command) {
    case 1: undo->RecordPoints(this); break;
    case 2: undo->RecordChange(this); break;
    case 3: undo->RecordCreate(this, static_cast<int>(data)); break;
    case 5: undo->RecordFlag(this, static_cast<int>(data)); break;
    case 6: RecordRenderPropsSnapshot(this, false); break;
    default: break;
  }
}

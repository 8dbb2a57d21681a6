// zolRenderMaterial: the five shader slots, their installation into the kit
// material, and the entity colour through the colour shader.
#include <cstdio>
#include <memory>
#include <type_traits>

#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "rurarivadev/zolRenderMaterial.h"

namespace {

constexpr char kRenderMaterialSlotsSource[] = "modeling/rurarivadev/zolrendermaterial";

// The slot's new wrapper replaces the old one, which goes to the place or
// is destroyed.
template <typename Wrapper>
void RenderMaterialSlotsReplace(std::unique_ptr<Wrapper>& slot, Wrapper* shader, Wrapper** previous) {
  // Setting the wrapper the slot already holds has to change nothing. Without this return, old and
  // shader would be the same object, and the slot would keep a pointer that was deleted or handed
  // to the caller. The place gets null because nothing was replaced.
  if (slot.get() == shader) {
    if (previous) *previous = nullptr;
    return;
  }
  // The old wrapper is released before the reset, since a plain reset would destroy it before it
  // could be handed out. A null shader leaves the slot empty.
  Wrapper* old = slot.release();
  slot.reset(shader);
  // Ownership of the old wrapper passes to the caller here, and the place gets null if the slot
  // was empty.
  if (previous) *previous = old;
  else delete old;
}

template <typename Wrapper>
Wrapper* As(zolShaderInfo* shader) {
  // Gives null when the object's real type is not Wrapper, whatever class code it reports, so
  // callers can detect a code and type that disagree.
  return dynamic_cast<Wrapper*>(shader);
}

}  // namespace

// The pointer is borrowed and the slot goes on owning the wrapper. Null stands both for an empty
// slot and for an unknown class code.
zolShaderInfo* zolRenderMaterial::GetShaderByClass(int classCode) const {
  switch (classCode) {
    case kShaderClassColor: return _ShaderColor.get();
    case kShaderClassRefl: return _ShaderRefl.get();
    case kShaderClassTrans: return _ShaderTrans.get();
    case kShaderClassDispl: return _ShaderDispl.get();
    case kShaderClassTxSpace: return _ShaderTxSpace.get();
    default: return nullptr;
  }
}

// The caller owns the result, which is not yet in a slot or in the kit material. The wrapper's C++
// type matches the class code, and the casts in GetOrCreateShader rely on that.
zolShaderInfo* zolRenderMaterial::NewShaderWrapper(int classCode, const char* prototypeName) {
  if (!prototypeName) return nullptr;
  switch (classCode) {
    case kShaderClassColor: return new zolShaderColor(prototypeName);
    case kShaderClassRefl: return new zolShaderRefl(prototypeName);
    case kShaderClassTrans: return new zolShaderTrans(prototypeName);
    case kShaderClassDispl: return new zolShaderDispl(prototypeName);
    case kShaderClassTxSpace: return new zolShaderTxSpace(prototypeName);
    default: return nullptr;
  }
}

// Installs into the kit material and leaves the slot and the ownership of the wrapper alone. The
// tests run in order and stop at the first failure: the pointers are checked before they are used,
// and the kit call comes last, so a wrapper that fails an earlier test does not reach the
// material.
std::int16_t zolRenderMaterial::_SetShader(int classCode, zolShaderInfo* shader) {
  const char* failure = nullptr;
  if (!_Material) failure = "_SetShader(_Material == NIL)";
  else if (!shader) failure = "_SetShader(pShader == NIL)";
  else if (shader->GetPrototypeName() != classCode) failure = "_SetShader.IsClassId() failed";
  else if (!shader->GetShader()) failure = "_SetShader.GetShPtr() failed";
  else if (LiMaterialSetShader(_Material, shader->GetShader()) != LI_OK) failure = "_SetShader.LiMaterialSetShader() failed";
  if (failure) {
    AssertFailed(failure, kRenderMaterialSlotsSource, __LINE__);
    return 0;
  }
  return 1;
}

// The kit material is changed first and the slot second. On 0 the slot and the place are untouched
// and the caller still owns the shader; on 1 the slot owns it. By the time the old wrapper may be
// deleted, the material has already been given the new shader. The transparency and displacement
// setters keep the same order.
std::int16_t zolRenderMaterial::SetShaderRefl(zolShaderRefl* shader, zolShaderRefl** previous) {
  if (!_SetShader(kShaderClassRefl, shader)) return 0;
  RenderMaterialSlotsReplace(_ShaderRefl, shader, previous);
  return 1;
}

std::int16_t zolRenderMaterial::SetShaderTrans(zolShaderTrans* shader, zolShaderTrans** previous) {
  if (!_SetShader(kShaderClassTrans, shader)) return 0;
  RenderMaterialSlotsReplace(_ShaderTrans, shader, previous);
  return 1;
}

std::int16_t zolRenderMaterial::SetShaderDispl(zolShaderDispl* shader, zolShaderDispl** previous) {
  if (!_SetShader(kShaderClassDispl, shader)) return 0;
  RenderMaterialSlotsReplace(_ShaderDispl, shader, previous);
  return 1;
}

std::int16_t zolRenderMaterial::SetShaderColor(zolShaderColor* shader, zolShaderColor** previous,
                                               std::int16_t applyEntityColor) {
  if (!_SetShader(kShaderClassColor, shader)) return 0;
  // GetUseEntityColor asks the wrapper still in the slot, so this must run before the replacement.
  // The new shader loads its defaults when the outgoing one used the entity colour; with an empty
  // slot the answer is 0 and nothing is loaded.
  if (applyEntityColor && GetUseEntityColor()) shader->LoadDefaults();
  RenderMaterialSlotsReplace(_ShaderColor, shader, previous);
  return 1;
}

// Never installed into the kit material: the render driver hands it to
// each primitive.
std::int16_t zolRenderMaterial::SetShaderTxSpace(zolShaderTxSpace* shader, zolShaderTxSpace** previous) {
  // Without the _SetShader tests a null shader is accepted here and empties the slot, and the
  // method answers 1 in every case.
  RenderMaterialSlotsReplace(_ShaderTxSpace, shader, previous);
  return 1;
}

// Picks the setter from the class code the wrapper reports, after a cast has confirmed its type.
// The shader changes owner only when the result is 1; on 0 it stays with the caller and the place
// is not written.
std::int16_t zolRenderMaterial::SetShaderByClass(zolShaderInfo* shader, zolShaderInfo** previous) {
  if (!shader) return 0;
  auto install = [&](auto* typed, auto setter) -> std::int16_t {
    if (!typed) {
      AssertFailed("SetShaderByClass: the wrapper is not of its class's kind", kRenderMaterialSlotsSource, __LINE__);
      return 0;
    }
    // The typed setters want a pointer to their own wrapper type, and a zolShaderInfo** cannot be
    // passed for it. The old wrapper is therefore received in a typed local and converted to the
    // base pointer afterwards.
    std::remove_pointer_t<decltype(typed)>* old = nullptr;
    // Passing null when the caller gave no place makes the setter delete the old wrapper, which
    // would otherwise be left in the local with no owner.
    const std::int16_t result = (this->*setter)(typed, previous ? &old : nullptr);
    if (result && previous) *previous = old;
    return result;
  };
  switch (shader->GetPrototypeName()) {
    // Colour is written out because its setter takes a third argument, which the two-argument call
    // in the lambda cannot supply.
    case kShaderClassColor: {
      zolShaderColor* typed = As<zolShaderColor>(shader);
      if (!typed) {
        AssertFailed("SetShaderByClass: the wrapper is not of its class's kind", kRenderMaterialSlotsSource, __LINE__);
        return 0;
      }
      zolShaderColor* old = nullptr;
      const std::int16_t result = SetShaderColor(typed, previous ? &old : nullptr, 1);
      if (result && previous) *previous = old;
      return result;
    }
    case kShaderClassRefl: return install(As<zolShaderRefl>(shader), &zolRenderMaterial::SetShaderRefl);
    case kShaderClassTrans: return install(As<zolShaderTrans>(shader), &zolRenderMaterial::SetShaderTrans);
    case kShaderClassDispl: return install(As<zolShaderDispl>(shader), &zolRenderMaterial::SetShaderDispl);
    case kShaderClassTxSpace: return install(As<zolShaderTxSpace>(shader), &zolRenderMaterial::SetShaderTxSpace);
    default: return 0;
  }
}

std::int16_t zolRenderMaterial::SetNewShader(int classCode, const char* prototypeName, zolShaderInfo** previous) {
  std::unique_ptr<zolShaderInfo> shader(NewShaderWrapper(classCode, prototypeName));
  if (!shader || !SetShaderByClass(shader.get(), previous)) return 0;
  // The slot owns the wrapper from here on, so the holder must let go or it would be deleted
  // twice. On the failure path above the holder destroys it.
  shader.release();
  return 1;
}

// A present shader is returned as it is, even if its prototype differs from the name asked for.
// The returned pointer is borrowed from the slot in both cases.
zolShaderInfo* zolRenderMaterial::GetOrCreateShader(int classCode, const char* prototypeName, std::int16_t* made) {
  if (zolShaderInfo* present = GetShaderByClass(classCode)) {
    if (made) *made = 0;
    return present;
  }
  // Set before the attempt, so 1 means that the slot was empty and must be read together with the
  // returned pointer, which is null if creation or installation failed.
  if (made) *made = 1;
  std::unique_ptr<zolShaderInfo> shader(NewShaderWrapper(classCode, prototypeName));
  if (!shader) return nullptr;
  std::int16_t installed = 0;
  switch (classCode) {
    // The slot is empty at this point, so there is no earlier colour shader whose entity colour
    // setting could carry over.
    case kShaderClassColor: installed = SetShaderColor(As<zolShaderColor>(shader.get()), nullptr, 0); break;
    case kShaderClassRefl: installed = SetShaderRefl(As<zolShaderRefl>(shader.get())); break;
    case kShaderClassTrans: installed = SetShaderTrans(As<zolShaderTrans>(shader.get())); break;
    case kShaderClassDispl: installed = SetShaderDispl(As<zolShaderDispl>(shader.get())); break;
    case kShaderClassTxSpace: installed = SetShaderTxSpace(As<zolShaderTxSpace>(shader.get())); break;
    default: break;
  }
  return installed ? shader.release() : nullptr;
}

LiShader zolRenderMaterial::ReflKitShader() const { return _ShaderRefl ? _ShaderRefl->GetShader() : nullptr; }
LiShader zolRenderMaterial::ColorKitShader() const { return _ShaderColor ? _ShaderColor->GetShader() : nullptr; }
LiShader zolRenderMaterial::TransKitShader() const { return _ShaderTrans ? _ShaderTrans->GetShader() : nullptr; }
LiShader zolRenderMaterial::DisplKitShader() const { return _ShaderDispl ? _ShaderDispl->GetShader() : nullptr; }
LiShader zolRenderMaterial::TxSpaceKitShader() const { return _ShaderTxSpace ? _ShaderTxSpace->GetShader() : nullptr; }

// Answers 1 only if there is a kit material, a colour wrapper, and the wrapper's own switch is on.
std::int16_t zolRenderMaterial::GetUseEntityColor() const {
  return _Material && _ShaderColor && _ShaderColor->GetUseEntityColor() ? 1 : 0;
}

std::int16_t zolRenderMaterial::SetUseEntityColor(std::int16_t on) {
  if (!_Material || !_ShaderColor) return 0;
  return _ShaderColor->SetUseEntityColor(on);
}

// The colour lives in the colour shader, so without a material or a colour wrapper there is
// nowhere to put it and the answer is 0.
std::int16_t zolRenderMaterial::SetEntityColor(const RGBColor& colour, std::int16_t force) {
  if (!_Material || !_ShaderColor) return 0;
  return _ShaderColor->SetColor(colour, force) ? 1 : 0;
}

std::int16_t zolRenderMaterial::SetEntityColor(const Pt3D& colour, std::int16_t force) {
  if (!_Material || !_ShaderColor) return 0;
  return _ShaderColor->SetColor(colour, force) ? 1 : 0;
}

void zolRenderMaterial::Dump(const char* title) {
  if (title) TraceNoop(title, kRenderMaterialSlotsSource, __LINE__);
  zolShaderInfo* const slots[] = {_ShaderRefl.get(), _ShaderTrans.get(), _ShaderDispl.get(), _ShaderColor.get(),
                                  _ShaderTxSpace.get()};
  for (zolShaderInfo* s : slots)
    if (s) s->Dump(nullptr);
}

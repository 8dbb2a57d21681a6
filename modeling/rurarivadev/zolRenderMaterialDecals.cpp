// Decals laid over a material through the kit's decal reflectance shaders,
// each over the result of the ones before it.
#include <new>

#include "cad_entities/core/LinkMgr.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolShaderKinds.h"

namespace {

constexpr const char* kRenderMaterialDecalsDecalPrototype = "decal";

// A wrapper of a kit shader that someone else owns.
template <class Wrapper>
void Borrow(Wrapper& wrapper, LiShader shader) {
  wrapper.AttachShader(shader, 0);
  wrapper.SetOwnsShader(0);
}

// An argument set to a slot; a slot without a shader sets nothing.
void SetArg(zolShaderInfo& layer, const char* name, const zolShaderInfo* shader) {
  if (shader && shader->GetShader()) layer.SetShaderArg(name, *shader);
}

// The shader argument into a wrapper that does not own it; empty when the
// argument holds none.
void ArgOf(const zolShaderInfo* from, const char* name, zolShaderInfo& into) {
  if (from && from->GetShaderArg(name, into)) into.SetOwnsShader(0);
}

}  // namespace

void zolRenderMaterial::RemoveDecalLayers() {
  if (!_BaseRefl && _DecalShaders.empty() && !_BaseReflCopy) return;
  _DecalShaders.clear();
  _BaseReflCopy.reset();
  _BaseRefl = nullptr;
}

std::int16_t zolRenderMaterial::ApplyDecals(zolRenderDecal* decal) {
  if (!decal) {
    std::int16_t result = _SetShader(kShaderClassColor, _ShaderColor.get());
    if (_ShaderRefl) result = _SetShader(kShaderClassRefl, _ShaderRefl.get());
    // The other slots too: a wrapper given another prototype (the material
    // editor's change of type) holds a new kit shader the material must take.
    if (_ShaderTrans && _ShaderTrans->GetShader()) _SetShader(kShaderClassTrans, _ShaderTrans.get());
    if (_ShaderDispl && _ShaderDispl->GetShader()) _SetShader(kShaderClassDispl, _ShaderDispl.get());
    RemoveDecalLayers();
    return result;
  }
  const LiShader present = _Material ? LiMaterialGetShader(_Material, LI_SHADER_CLASS_COLOUR) : nullptr;
  if (!present) return 0;
  zolShaderColor base;
  Borrow(base, present);
  decal->SetBaseColour(&base);
  std::int16_t result = _SetShader(kShaderClassColor, decal->DecalOuter());
  EntData* linked = nullptr;
  LINK_GetCLink(decal->Links, LINK_RENDER_PROPS, 1, &linked);
  auto* props = dynamic_cast<zolRenderProps*>(linked);
  const zolRenderMaterial* own = props ? props->GetMaterial() : nullptr;
  if (!own) return result;
  // Without a reflectance of its own there is nothing to lay the decal's
  // over: the decal shows only its colour.
  if (!_ShaderRefl || !_ShaderRefl->GetShader()) return 0;
  if (!_BaseRefl) {
    _BaseReflCopy.reset(new (std::nothrow) zolShaderRefl(*_ShaderRefl));
    if (!_BaseReflCopy || !_BaseReflCopy->GetShader()) {
      _BaseReflCopy.reset();
      return 0;
    }
    _BaseRefl = _BaseReflCopy->GetShader();
  }
  zolShaderTrans crop, mask;
  zolShaderTxSpace space;
  ArgOf(decal->DecalOuter(), "decal transparency", crop);
  ArgOf(decal->DecalOuter(), "decal texture space", space);
  ArgOf(decal->DecalInner(), "decal transparency", mask);
  zolShaderRefl below;
  Borrow(below, _BaseRefl);
  auto outer = std::unique_ptr<zolShaderRefl>(new (std::nothrow) zolShaderRefl(kRenderMaterialDecalsDecalPrototype));
  auto inner = std::unique_ptr<zolShaderRefl>(new (std::nothrow) zolShaderRefl(kRenderMaterialDecalsDecalPrototype));
  if (!outer || !inner || !outer->GetShader() || !inner->GetShader()) return 0;
  SetArg(*outer, "selector", &crop);
  SetArg(*outer, "decal texture space", &space);
  SetArg(*outer, "base transparency", _ShaderTrans.get());
  SetArg(*outer, "decal transparency", &mask);
  SetArg(*outer, "base reflectance", &below);
  SetArg(*inner, "selector", &mask);
  SetArg(*inner, "decal reflectance", own->ShaderRefl());
  SetArg(*outer, "decal reflectance", inner.get());
  SetArg(*outer, "base displacement", _ShaderDispl.get());
  SetArg(*outer, "decal displacement", own->ShaderDispl());
  SetArg(*outer, "base colour", decal->DecalOuter());
  SetArg(*outer, "decal colour", decal->DecalInner());
  zolShaderRefl* layer = outer.get();
  _DecalShaders.push_back(std::move(inner));
  _DecalShaders.push_back(std::move(outer));
  _BaseRefl = layer->GetShader();
  return result && _SetShader(kShaderClassRefl, layer) ? 1 : 0;
}

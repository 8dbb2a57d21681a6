#include "rurarivadev/RenderUtils.h"

#include <string>

#include "base/msglog.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

std::int16_t NotAvailable(const char* dialog) {
  std::string message(dialog);
  message += " is not available: this system has no render material dialogs.";
  MSGLOG_Info(message.c_str(), __FILE__, __LINE__);
  return 0;
}

// The render-property records linked from the entity, live or deleted, in
// link order.
template <class Fn>
void ForEachRecord(EntData* entity, Fn fn) {
  for (LinkRecord* r = entity ? entity->Links : nullptr; r; r = r->next) {
    if (r->kind != LINK_RENDER_PROPS || r->direction != 1 || !r->other) continue;
    auto* record = dynamic_cast<zolRenderProps*>(r->other);
    if (record && !fn(record)) return;
  }
}

bool HasWholeMaterial(const zolRenderProps* record) {
  return record->GetMaterial() && record->GetMaterial()->IsWholeEntity();
}

}  // namespace

zolModelRenderProps* RENU_GetModelRenderProps(std::int16_t create) {
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && entity->Header.Kind == EntKind::kModelRenderProps && entity->Header.SubType == 1 &&
        !entity->Header.Deleted)
      if (auto* model = dynamic_cast<zolModelRenderProps*>(entity)) return model;
  }
  if (!create) return nullptr;
  auto* model = new (std::nothrow) zolModelRenderProps;
  if (model && !gEntList->Append(model)) {
    delete model;
    model = nullptr;
  }
  return model;
}

std::int16_t RENU_AddMaterialToLibDlg(zolRenderSpec*) { return NotAvailable("Adding a material to a library"); }

std::int16_t RENU_EditEntityMaterial(EntData* entity) { return EditEntityMaterialRecord(entity); }

WireframeGeometrySettings* RENU_GetModelRenderFlags(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->WireframeSettingsIfAny() ? model->GetWireframeSettings() : nullptr;
}

std::int16_t RENU_SetModelRenderValue(std::int16_t value) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (!model) return 0;
  model->_DefaultBackground = value;
  return 1;
}

std::int16_t RENU_SetModelBackgroundSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_SetModelForegroundSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_SetModelEnvMapSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_GiveDefaultMaterial(EntData*) { return 0; }

std::int16_t RENU_FindEntityMaterial(EntData* entity, zolRenderProps** record, zolRenderMaterial** material,
                                     zolShaderInfo** textureSpace) {
  if (record) *record = nullptr;
  if (material) *material = nullptr;
  if (textureSpace) *textureSpace = nullptr;
  zolRenderProps* found = nullptr;
  ForEachRecord(entity, [&](zolRenderProps* r) {
    if (r->Header.Deleted || !HasWholeMaterial(r)) return true;
    found = r;
    return false;
  });
  if (!found) return 0;
  if (record) {
    *record = found;
    if (material) *material = found->GetMaterial();
    if (textureSpace) *textureSpace = found->GetMaterial()->ShaderTxSpace();
  }
  return 1;
}

std::int16_t RENU_AssignSpecToEntity(EntData* entity, zolRenderSpec* spec, zolRenderProps** record) {
  if (record) *record = nullptr;
  if (!entity) return 0;
  zolRenderMaterial* material = spec && spec->IsValid() ? new (std::nothrow) zolRenderMaterial(*spec) : nullptr;
  zolRenderProps* whole = nullptr;
  ForEachRecord(entity, [&](zolRenderProps* r) {
    if (!HasWholeMaterial(r)) return true;
    whole = r;
    return false;
  });
  if (!material) {
    if (!whole) return 0;
    LINK_Unlink(entity, whole);
    whole->Header.SetDeleted(1);
    return 1;
  }
  if (whole) {
    whole->SetMaterial(material);
    whole->Header.SetDeleted(0);
  } else {
    whole = new (std::nothrow) zolRenderProps(material, kRenderPropsTag);
    if (!whole) {
      delete material;
      return 0;
    }
    if (!gEntList || !gEntList->Append(whole)) {
      delete whole;
      return 0;
    }
    LINK_AddLink(entity, whole, LINK_RENDER_PROPS, 0, LinkFlag::kDependency);
  }
  if (record) *record = whole;
  return 1;
}

RenderParams* RENU_GetModelRenderParams(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->RenderParamsIfAny() ? model->GetRenderParams() : nullptr;
}

SunLightSettings* RENU_GetModelSunLight(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->SunLightSettingsIfAny() ? model->GetSunLightSettings() : nullptr;
}

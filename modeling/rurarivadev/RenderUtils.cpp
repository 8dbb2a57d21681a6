#include "rurarivadev/RenderUtils.h"

#include <string>

#include "base/msglog.h"

namespace {

std::int16_t NotAvailable(const char* dialog) {
  MSGLOG_Info((std::string(dialog) + " is not available: this system has no render material dialogs.").c_str(),
              __FILE__, __LINE__);
  return 0;
}

}  // namespace

std::int16_t RENU_AddMaterialToLibDlg(zolRenderSpec*) { return NotAvailable("Adding a material to a library"); }

std::int16_t RENU_EditEntityMaterial(EntData*) { return NotAvailable("Editing an entity's material"); }

WireframeGeometrySettings* RENU_GetModelRenderFlags(std::int16_t) { return nullptr; }

std::int16_t RENU_SetModelRenderValue(std::int16_t) { return 0; }

std::int16_t RENU_SetModelBackgroundSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_SetModelForegroundSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_SetModelEnvMapSpec(zolRenderSpec*, std::int16_t) { return 0; }

std::int16_t RENU_GiveDefaultMaterial(EntData*) { return 0; }

std::int16_t RENU_FindEntityMaterial(EntData*, zolRenderProps** record, zolRenderMaterial** material,
                                     zolShaderInfo** textureSpace) {
  if (record) *record = nullptr;
  if (material) *material = nullptr;
  if (textureSpace) *textureSpace = nullptr;
  return 0;
}

std::int16_t RENU_AssignSpecToEntity(EntData*, zolRenderSpec*, zolRenderProps** record) {
  if (record) *record = nullptr;
  return 0;
}

RenderParams* RENU_GetModelRenderParams(std::int16_t) { return nullptr; }

SunLightSettings* RENU_GetModelSunLight(std::int16_t) { return nullptr; }

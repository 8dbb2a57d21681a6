// The light material record of new line and area lights, and the hooks the
// render side supplies to the light tools.
#include <new>
#include <string>

#include "base/FolderList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr FolderID kMaterialsFolder = 11;
constexpr const char* kLightMaterialFile = "LightDefault.twm";

LightToolHooks gLightToolHooks;

// An emitter's record shows its light's colour on both sides and takes no
// part in shadows.
void MakeLightEmitter(zolRenderProps* record, const RGBColor& colour) {
  record->_DoubleSided = 1;
  record->_ShadowCast = 0;
  record->_ShadowReceive = 0;
  if (gLightToolHooks.setLightEmitterProps) gLightToolHooks.setLightEmitterProps(record, colour);
}

}  // namespace

void SetLightToolHooks(const LightToolHooks& hooks) { gLightToolHooks = hooks; }
const LightToolHooks& GetLightToolHooks() { return gLightToolHooks; }

void AttachLightMaterial(LightClass* light) {
  if (!light || !gEntList) return;
  std::string path;
  {
    const zolFolder folder(kMaterialsFolder, "", "", 1, kSearchAll);
    if (!folder.Find(kLightMaterialFile, path)) path.clear();
  }
  auto* material = new (std::nothrow) zolRenderMaterial(path.c_str());
  if (!material) return;
  auto* record = new (std::nothrow) zolRenderProps(material, kRenderPropsTag);
  if (!record) {
    delete material;
    return;
  }
  LINK_AddLink(light, record, LINK_RENDER_PROPS, 0, 1);
  const RGBColor colour = light->GetColor();
  if (zolRenderMaterial* held = record->GetMaterial()) {
    held->SetUseEntityColor(1);
    held->SetEntityColor(colour, 1);
  }
  MakeLightEmitter(record, colour);
  if (!gEntList->Append(record)) {
    LINK_RemoveLinks(record, false, false);
    delete record;
    return;
  }
  record->UndoAction(3, 0);
}

/*
 * Gives the render dialogs' run functions the form of commands, ignoring the code and value passed
 * in, and connects the material dialog to the entity material editor through a set of hooks.
 */
#include "dialogs/RenderDialogs.h"

#include <string>
#include <utility>

#include "dialogs/EntEditDlg.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "dialogs/zolRenSettingsDlgC.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "dialogs/zolWireframeGeometrySettingsDlgC.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "windows/system/Window.h"

short SunLightSettingsDlgCommand(short, short) { return RunSunLightSettingsDlg(); }
short EnvironmentMapSettingsDlgCommand(short, short) { return RunEnvMapSettingsDlg(); }
short WireframeGeometrySettingsDlgCommand(short, short) { return RunWireframeGeometrySettings(); }
short RenderSettingsDlgCommand(short, short) { return RunRenSettingsDlg(); }
short RenderMaterialDlgCommand(zolRenderMaterial* material, EntData* object) {
  return RunRenderMaterialDlg(material, object);
}

void InstallEntityMaterialEditor() {
  // The lambdas capture nothing, so they can be called long after this function has returned.
  EntityMaterialEditHooks hooks;
  hooks.editMaterial = [](zolRenderMaterial* material, EntData* object) -> std::int16_t {
    return RenderMaterialDlgCommand(material, object);
  };
  // The Edit Object dialog is held and released by command codes: true sends -5, false sends -4.
  hooks.holdEditObject = [](bool disable) { EntEditDlgCommand(disable ? -5 : -4); };
  hooks.reloadEditObject = [] { RefreshEntEditDlg(0); };
  hooks.markDrawingModified = [] { Window::SetModified(1); };
  SetEntityMaterialEditHooks(std::move(hooks));
}

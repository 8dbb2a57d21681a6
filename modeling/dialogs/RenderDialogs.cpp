#include "dialogs/RenderDialogs.h"

#include <string>
#include <utility>

#include "base/NotAvailable.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "dialogs/zolRenSettingsDlgC.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "dialogs/zolWireframeGeometrySettingsDlgC.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "windows/system/Window.h"

namespace {

// The renderer is there (the Render command renders): what is missing is
// the dialog, and the user is told so.
constexpr std::uint32_t kNotBuiltText = 6746, kRenderCaption = 10037;

short NotAvailable(const std::string& what) {
  TellNotAvailable(what, kNotBuiltText, kRenderCaption);
  return 0;
}

}  // namespace

short RenderLibraryDlgCommand(short code, short) {
  // The window layout asks it to remember (100) and to reopen (99): it is
  // never open, so nothing is stored and nothing opens.
  if (code == 99 || code == 100) return 0;
  return NotAvailable("The render library dialog");
}
short SunLightSettingsDlgCommand(short, short) { return RunSunLightSettingsDlg(); }
short EnvironmentMapSettingsDlgCommand(short, short) { return RunEnvMapSettingsDlg(); }
short WireframeGeometrySettingsDlgCommand(short, short) { return RunWireframeGeometrySettings(); }
short RenderSettingsDlgCommand(short, short) { return RunRenSettingsDlg(); }
short RenderMaterialDlgCommand(zolRenderMaterial* material, EntData* object) {
  return RunRenderMaterialDlg(material, object);
}

void InstallEntityMaterialEditor() {
  EntityMaterialEditHooks hooks;
  hooks.editMaterial = [](zolRenderMaterial* material, EntData* object) -> std::int16_t {
    return RenderMaterialDlgCommand(material, object);
  };
  hooks.holdEditObject = [](bool disable) { EntEditDlgCommand(disable ? -5 : -4); };
  hooks.reloadEditObject = [] { RefreshEntEditDlg(0); };
  hooks.markDrawingModified = [] { Window::SetModified(1); };
  SetEntityMaterialEditHooks(std::move(hooks));
}

#include "dialogs/RenderDialogs.h"

#include <string>
#include <utility>

#include "base/NotAvailable.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "windows/system/Window.h"

namespace {

// The renderer is there (the Render command renders): what is missing is
// the dialog, and the user is told so.
constexpr std::uint32_t kNotBuiltText = 6746, kRenderCaption = 10037;

short NotAvailable(const char* dialog) {
  TellNotAvailable(std::string("The ") + dialog + " dialog", kNotBuiltText, kRenderCaption);
  return 0;
}

}  // namespace

short SunLightSettingsDlgCommand(short, short) { return RunSunLightSettingsDlg(); }
short EnvironmentMapSettingsDlgCommand(short, short) { return RunEnvMapSettingsDlg(); }
short WireframeGeometrySettingsDlgCommand(short, short) { return NotAvailable("wireframe geometry settings"); }
short RenderSettingsDlgCommand(short, short) { return NotAvailable("render settings"); }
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

#include "windows/ShellLayerHost.h"

#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/SelectMaskDlg.h"

void ShellLayerHost::LayerTableChanged(const LayerChangeEffects& effects) {
  SelectMaskDlgCommand(effects.selectMaskCode);
  if (effects.editDialogFlag >= 0) RefreshEntEditDlg(effects.editDialogFlag);
}

bool ShellLayerHost::ChooseLayer(const char* currentName, std::uint16_t* chosen) {
  return RunChangeLayerDlg(currentName, chosen) != 0;
}

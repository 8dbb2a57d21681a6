#include "windows/ShellLayerHost.h"

#include "cad_entities/core/commands/PenMenuMarks.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/SelectMaskDlg.h"
#include "display/view/ColorPalette.h"
#include "drafting/views/AuxViewClass.h"
#include "misc/StatusArea.h"

void ShellLayerHost::LayerTableChanged(const LayerChangeEffects& effects) {
  SelectMaskDlgCommand(effects.selectMaskCode);
  if (effects.editDialogFlag >= 0) RefreshEntEditDlg(effects.editDialogFlag);
  if (effects.layerManager) DELayerMgr_LayerStatesChanged(1);
  // The status area's layer field.
  StatusArea_Draw();
}

bool ShellLayerHost::ChooseLayer(const char* title, std::uint16_t* layer) {
  return RunChangeLayerDlg(title, layer) != 0;
}

void ShellLayerHost::ShowPen(const Pen& pen) { UpdatePenMenusForPen(pen); }

void ShellLayerHost::LeaveDrawingViewEditing() { AuxViewClass::DeactivateAll(); }

void ShellLayerHost::DesignExplorerNotify(short code) { ::DesignExplorerNotify(code); }

bool ShellLayerHost::PaletteColor(int index, RGBColor* out) {
  bool ok = false;
  const RGBColor color = ColorPalette::GetColor(index, &ok);
  if (ok && out) *out = color;
  return ok;
}

int ShellLayerHost::FindPaletteColor(RGBColor color) { return ColorPalette::FindColor(color, -1, 0); }

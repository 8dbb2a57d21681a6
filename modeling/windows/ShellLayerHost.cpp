/*
 * Passes the layer table's requests on to the dialogs, the status area, the colour palette and the
 * drawing window's view. The class keeps no state of its own. Both view methods work on gWinView
 * and answer false while it is null.
 */
#include "windows/ShellLayerHost.h"

#include "cad_entities/core/commands/PenMenuMarks.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/SelectMaskDlg.h"
#include "display/view/ColorPalette.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "drafting/views/AuxViewClass.h"
#include "misc/StatusArea.h"

namespace {

constexpr short kRedrawViewCommand = 1001;

}  // namespace

void ShellLayerHost::LayerTableChanged(const LayerChangeEffects& effects) {
  SelectMaskDlgCommand(effects.selectMaskCode);
  // A negative flag leaves the edit dialog alone, while 0 still refreshes it.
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

// The leading :: picks the free function; without it the method would call itself endlessly.
void ShellLayerHost::DesignExplorerNotify(short code) { ::DesignExplorerNotify(code); }

bool ShellLayerHost::PaletteColor(int index, RGBColor* out) {
  bool ok = false;
  const RGBColor color = ColorPalette::GetColor(index, &ok);
  // Written only on success, so a bad index leaves the caller's colour as it was.
  if (ok && out) *out = color;
  return ok;
}

int ShellLayerHost::FindPaletteColor(RGBColor color) { return ColorPalette::FindColor(color, -1, 0); }

bool ShellLayerHost::GetCurrentView(ViewData& out) {
  if (!gWinView) return false;
  out = CaptureView(*gWinView, "");
  return true;
}

bool ShellLayerHost::RestoreView(const ViewData& view, bool redraw) {
  // A preset read from a file that kept no view leaves the view alone.
  if (!gWinView || !ApplyStoredView(view, gWinView)) return false;
  if (redraw) gWinView->DoCommand(kRedrawViewCommand);
  return true;
}

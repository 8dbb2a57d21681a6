/*
 * Runs one refresh pass over the menus, the plane indicator, the selection mask, the design
 * explorer and the equation dialog. The indicator depends on whether the work plane matches the
 * global frame; the other steps are plain notifications.
 */
#include "windows/DocumentRefresh.h"

#include "base/document/FileOpenDispatcher.h"
#include "cad_entities/core/CPClass.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/SelectMaskDlg.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/ViewWindowMenus.h"

namespace {

constexpr short kGlobalPlaneIndicator = 1;
constexpr short kOtherPlaneIndicator = 2;
constexpr short kSelectMaskTotalChange = 15;

// With no work plane the answer is false, so the bar shows kOtherPlaneIndicator. The points are
// copied because IsGlobalWorkFrame is given plain arrays of three.
bool WorkPlaneIsGlobalFrame() {
  if (!gWorkPlane) return false;
  const Pt3D& o = gWorkPlane->Origin;
  const Pt3D& x = gWorkPlane->XAxis;
  const Pt3D& y = gWorkPlane->YAxis;
  const Pt3D& z = gWorkPlane->Normal;
  const double origin[3] = {o.x, o.y, o.z}, xAxis[3] = {x.x, x.y, x.z}, yAxis[3] = {y.x, y.y, y.z},
               zAxis[3] = {z.x, z.y, z.z};
  return IsGlobalWorkFrame(origin, xAxis, yAxis, zAxis);
}

}  // namespace

void RefreshDocumentInterface() {
  CPClass::UpdateMenu(nullptr);
  UpdateViewMenu();
  if (DataEntryBarExists())
    DataEntryBar_SetPlaneIndicator(WorkPlaneIsGlobalFrame() ? kGlobalPlaneIndicator : kOtherPlaneIndicator, 1);
  SelectMaskDlgCommand(kSelectMaskTotalChange);
  DesignExplorerNotifyAndRefresh();
  RefreshEquationDlg(1);
}

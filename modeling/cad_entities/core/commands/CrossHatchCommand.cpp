/*
 * Runs the cross-hatch dialog and the immediate hatch of the selection, and hooks both into the
 * pen menu and the selection refresh. The dialog is made on first opening and lives until the
 * shutdown command.
 */
#include "cad_entities/core/commands/CrossHatchCommand.h"

#include <memory>

#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "dialogs/zolCrossHatchDlgC.h"
#include "drafting/HatchCommands.h"
#include "drafting/HatchLibrary.h"

namespace {

constexpr short kHatchNowItem = 13;
constexpr short kOpenDialog = 0;
constexpr short kHatchNow = 1;
constexpr short kShutdown = 99;

std::unique_ptr<zolCrossHatchDlgC>& Dialog() {
  static std::unique_ptr<zolCrossHatchDlgC> dialog;
  return dialog;
}

std::string& LibraryPath() {
  static std::string path;
  return path;
}

}  // namespace

zolCrossHatchDlgC* CrossHatchDlg() { return Dialog().get(); }

void SetCrossHatchLibraryPath(const std::string& path) { LibraryPath() = path; }

int CrossHatchDlg_Command(short code, short argument) {
  // Both values must be 99; code 99 with another argument only loads the library.
  if (code == kShutdown && argument == kShutdown) {
    Dialog().reset();
    return 1;
  }
  // Comes before both actions, since the immediate hatch reads the default pattern.
  HatchLib_EnsureDefault(nullptr, LibraryPath());
  if (code == kOpenDialog) {
    if (!Dialog()) Dialog() = std::make_unique<zolCrossHatchDlgC>(LibraryPath());
    Dialog()->Show();
  } else if (code == kHatchNow && gDefaultHatchPattern.HasName()) {
    CrossHatch_ApplyToSelection(InchesToUnit(gDefaultHatchPattern.Scale, GetDocumentUnit()),
                                gDefaultHatchPattern.Angle, gDefaultHatchPattern, true);
  }
  return 1;
}

void CrossHatchDlg_Refresh() {
  if (Dialog()) Dialog()->RefreshFromSelection();
}

void CrossHatchDlg_UpdateMenu(short pass) {
  MenuEnableItem(kPenMenuId, kHatchNowItem, pass == 1 && SelectionHasHatchBoundary());
}

void InstallCrossHatchHooks() {
  // Passing an empty set hands back the installed seams, so the other dialogs' entries survive
  // when the set is put back with hatch filled in.
  PenDialogSeams seams = SetPenDialogSeams({});
  seams.hatch = [](short mode, short options) { CrossHatchDlg_Command(mode, options); };
  SetPenDialogSeams(seams);
  SelectionRefreshHooks refresh = GetSelectionRefreshHooks();
  refresh.crossHatchRefresh = CrossHatchDlg_Refresh;
  SetSelectionRefreshHooks(refresh);
}

// The Change View command of a drawing view: a standard direction, a named
// view or custom values for the view's camera. A change of direction is not
// undoable.
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolChangeViewDlgC.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/ToolCursor.h"
#include "windows/AuxViewMenuItems.h"
#include "windows/AuxViewMouse.h"

namespace {

constexpr std::uint32_t kTextTitle = 3398;
constexpr short kUnnamedEntry = 6;
constexpr short kRecentreSkipMode = 18;

bool Differ(const Pt3D& a, const Pt3D& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

void Rebuild(AuxViewClass* view, bool clearSettled) {
  const std::uint8_t settled = view->data.Settled;
  if (clearSettled) view->data.Settled = 0;
  view->Regenerate();
  if (view->data.Mode != kRecentreSkipMode) view->CentreOnContent(0);
  view->data.Settled = settled;
}

void RedrawWindow() {
  InvalidateSheet();
  // The window's own redraw, in the display mode the user chose.
  if (gWinView) gWinView->DoCommand(ViewClass::kRedrawCommand);
  SetToolCursorMode(1, 0, -1);
}

// Aims the camera; false, with the camera and name unchanged, for the "~"
// entry or a named view that is gone.
bool AimAt(ViewClass* camera, short position, std::string* name) {
  if (position == kUnnamedEntry || position < 0) return false;
  if (position < kChangeViewFixedEntries) {
    if (!camera->SetStandardOrientation(ViewListIndexToCode(position), false)) return false;
    *name = ViewListEntryName(position);
    return true;
  }
  Pt3D eye, target, up;
  if (!GetNamedViewByIndex(position, &eye, &target, &up, name)) {
    Log::Warning("The named view chosen for the drawing view no longer exists; the view is left as it was.");
    return false;
  }
  if (!camera->LookAt(eye, target, up)) return false;
  // Not a standard direction: nothing is preselected next time.
  camera->subType = 0;
  return true;
}

}  // namespace

bool ApplyChangeViewPosition(AuxViewClass* view, short position) {
  if (!view || !view->data.Camera) return false;
  std::string name;
  if (!AimAt(view->data.Camera, position, &name)) return false;
  view->SetName(name.c_str());
  Rebuild(view, false);
  RedrawWindow();
  return true;
}

void ChangeAuxViewDirection(AuxViewClass* view) {
  if (!view || !view->data.Camera || view->Header.SubType == AuxSubType::kAuxiliary) return;
  ViewClass* camera = view->data.Camera;
  short code = camera->subType;
  const std::string title = LanguageText(kTextTitle);
  const Pt3D eye = camera->eye, target = camera->target, up = camera->up;
  if (!RunChangeViewDialog(title.c_str(), &code) || code == -1) {
    // What Apply changed is drawn again once the dialog is gone.
    if (Differ(camera->eye, eye) || Differ(camera->target, target) || Differ(camera->up, up)) RedrawWindow();
    return;
  }
  if (code == kChangeViewCustom) {
    if (!RunViewPropsDlg(1, camera)) return;
    const Pt3D sight = camera->ViewDirection();
    const Pt3D up = std::fabs(sight.z) > 0.99999 ? Pt3D(0, 1, 0) : Pt3D(0, 0, 1);
    camera->LookAt(camera->eye, camera->target, up);
    camera->subType = 0;
  } else {
    std::string name;
    if (!AimAt(camera, ViewCodeToListIndex(code), &name)) return;
    view->SetName(name.c_str());
  }
  Rebuild(view, true);
  RedrawWindow();
}

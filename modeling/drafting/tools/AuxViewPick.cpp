// Picking a drawing view on the sheet and making a view the active one.
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "drafting/tools/AuxViewTools.h"
#include "display/view/View.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Turns presses on the sheet into the active drawing view. PickDrawingView reads tool events and
// hands each primary press in the drawing window to PressOnSheet, which looks for a view under the
// point and passes it, or null, to ActivateAuxView. The choice comes back through ActiveView() and
// not as a return value. A picked view is handed to the caller only after it passes the list, mode
// and deletion checks.
constexpr int kWrongViewText = 4566, kWrongViewCaption = 4567;

void Deactivate(AuxViewClass* view) {
  view->SetActive(0);
  if (globals) globals->ActiveAuxView = nullptr;
  SwitchViewContext(2);
}

bool AuxViewPickListed(const AuxViewClass* view) {
  if (!view || !gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt() == view) return true;
  return false;
}

// A press on the sheet: the topmost drawing view whose frame holds the
// point becomes active; a press beside every view leaves none active.
void PressOnSheet(short x, short y) {
  // The loop does not stop at the first match, so where frames overlap the view later in the
  // entity list wins.
  AuxViewClass* hit = nullptr;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      auto* view = dynamic_cast<AuxViewClass*>(e->GetEnt());
      if (!view || view->Header.Deleted || !view->Header.Shown || !view->FacesWindow()) continue;
      // Fitted before the test, because the hit is judged by the camera's screen rectangle read
      // just below.
      view->FitCameraToFrame();
      const ViewClass* c = view->data.Camera;
      // All four borders count as inside: with screenLeft 100 and screenRight 300, both x = 100
      // and x = 300 hit.
      if (c && x >= c->screenLeft && x <= c->screenRight && y >= c->screenTop && y <= c->screenBottom) hit = view;
    }
  if (hit != ActiveView()) ActivateAuxView(hit);
}

}  // namespace

bool AuxViewFitsPickMode(const AuxViewClass& view, short mode) {
  const std::uint8_t sub = view.Header.SubType;
  switch (mode) {
    case 2:
    case 7: return sub == AuxSubType::kDrawing;
    case 4: return sub == AuxSubType::kDrawing || sub == AuxSubType::kAuxiliary;
    default: return true;
  }
}

// Null also gives 1, so a caller that needs a view must test for null itself.
short CheckActiveAuxView(AuxViewClass* view) {
  if (!view) return 1;
  if (view->Header.Deleted) {
    if (globals && globals->ActiveAuxView == static_cast<EntData*>(view)) globals->ActiveAuxView = nullptr;
    return 0;
  }
  return 1;
}

void ActivateAuxView(AuxViewClass* view) {
  if (AuxViewClass* active = ActiveView()) Deactivate(active);
  if (!view) return;
  view->FitCameraToFrame();
  view->SetActive(1);
  if (globals) globals->ActiveAuxView = static_cast<EntData*>(view);
  SwitchViewContext(1);
  AuxViewsInUse = 1;
}

AuxViewClass* PickDrawingView(int promptTextId, short mode) {
  // An active view can answer without a press: mode 1 takes any, modes 2, 4 and 7 only a base
  // drawing and otherwise switch the view off. Mode 0 waits for a press.
  if (AuxViewClass* active = ActiveView(); active && CheckActiveAuxView(active)) {
    if (mode == 1) return active;
    if (mode == 2 || mode == 4 || mode == 7) {
      if (active->Header.SubType == AuxSubType::kDrawing) return active;
      Deactivate(active);
    }
  }
  ShowStatusText(4, promptTextId);
  const ToolTakesSheetPresses picking;
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
  while (ToolChanged == 0 && QuitRequested == 0) {
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = 0;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    if (ToolChanged) break;
    if (button != kButtonPrimary || !globals || window != globals->CurDrawWindow) continue;
    PressOnSheet(x, y);
    while (ToolChanged == 0 && PollMouse() != 0) {
    }
    AuxViewClass* active = ActiveView();
    if (!active) continue;
    // The list check stands first because it compares only pointers; the next two read the view
    // itself.
    if (AuxViewPickListed(active) && AuxViewFitsPickMode(*active, mode) && CheckActiveAuxView(active)) {
      ShowStatusText(5, 0);
      return active;
    }
    // A refused view stays active while the loop waits for another press.
    ShowMessageBox(kMessageBoxInformation, LanguageText(kWrongViewText).c_str(),
                   LanguageText(kWrongViewCaption).c_str());
  }
  ShowStatusText(5, 0);
  return nullptr;
}

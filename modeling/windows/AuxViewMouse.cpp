#include "windows/AuxViewMouse.h"

#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/AuxViewMenu.h"
#include "display/view/View.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHandles.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolCursor.h"
#include "ui/zolEventPump.h"
#include "windows/CurrentWindow.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kFlat = 0.99999;

// Whether the sheet holds any drawing view at all.
bool AuxViewsInUse() {
  if (!gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const EntData* entity = e->GetEnt(); entity && entity->Header.Kind == EntKind::kAuxView && !entity->Header.Deleted)
      return true;
  return false;
}

double Facing(const AuxViewClass& view) {
  if (!gWinView) return 0;
  const Pt3D d = gWinView->ViewDirection();
  const Pt3D& n = view.data.SheetNormal;
  return std::fabs(d.x * n.x + d.y * n.y + d.z * n.z);
}

void ClearAssistantFeedback() {
  if (gSCData) gSCData->ClearFeedback(2);
}

void LeaveActiveView() {
  SwitchViewContext(2);
  if (globals) globals->ActiveAuxView = nullptr;
  // The work plane followed the view while it was edited.
  if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
  ClearAssistantFeedback();
}

void ShowHandleCursor(short handle, short buttons) {
  const short cursor = AuxViewHandleCursor(handle, CtrlHeldNow() && buttons != 0);
  if (cursor) SetToolCursorMode(1, static_cast<std::uint8_t>(cursor), -1);
}

}  // namespace

void InvalidateSheet() {
  const short window = CurrentWindow();
  if (window >= 0) InvalidateViewRect(window, 0, 0, -1, -1);
}

void AuxViewHandleHover(short* buttons, short* x, short* y, short* handle) {
  *handle = 0;
  AuxViewClass* active = ActiveView();
  if (!active) return;
  short h = active->HitTestFrame(*x, *y);
  if (h == 0) return;
  const short remembered = globals ? globals->ToolCursorMode : 0;
  ShowHandleCursor(h, *buttons);
  if (*buttons == 1) {
    *handle = h;
    return;
  }
  short shownHandle = h, shownButtons = *buttons;
  while (ToolChanged == 0 && QuitRequested == 0) {
    std::uint8_t key = kNoKey;
    short window = -1;
    short ex = *x, ey = *y;
    ToolkitNextEvent(&ex, &ey, &key, buttons, &window, kWaitMode);
    // Events without a position (paints, timers) leave the pointer where it was.
    if (LastEventFromMouse) {
      *x = ex;
      *y = ey;
    }
    h = active->HitTestFrame(*x, *y);
    if (h == 0) break;
    if (h != shownHandle || *buttons != shownButtons) {
      ShowHandleCursor(h, *buttons);
      shownHandle = h;
      shownButtons = *buttons;
    }
    if (*buttons == 1) {
      *handle = h;
      return;
    }
  }
  SetToolCursorMode(1, static_cast<std::uint8_t>(remembered), -1);
}

short OnSheetMousePress(short x, short y, short window, short* buttons) {
  if (!globals || !buttons) return 0;
  // A move without a button matters only for the handles of an active view;
  // the sheet is not walked for it.
  if (*buttons == 0 && !ActiveView()) return 0;
  if (!AuxViewsInUse()) {
    globals->ActiveAuxView = nullptr;
    return 0;
  }
  AuxViewClass* active = ActiveView();
  if (active && Facing(*active) < kFlat) {
    active->data.Active = 0;
    LeaveActiveView();
    return 0;
  }
  if (window != CurrentWindow()) return 0;
  short handle = 0;
  AuxViewHandleHover(buttons, &x, &y, &handle);
  // The hover may have waited through events that changed the active view.
  if (active && ActiveView() != active) return 0;
  if (*buttons == 1 && active) {
    if (AuxViewContextMenu(active, x, y)) return 1;
    if (handle && DragAuxViewHandle(active, x, y, handle)) return 1;
  }
  if (active && gCurView && !gCurView->auxiliary) SwitchViewContext(1);
  if (*buttons != 1) return 0;
  InvalidateSheet();
  AuxViewClass* picked = nullptr;
  if (active && PointInAuxViewFrame(active, x, y))
    picked = active;
  else if (gSelect && gSelect->PickDrawingViews)
    picked = AuxViewUnderCursor(x, y);
  if (!picked && !active) return 0;
  if (picked == active) return 0;
  if (gSelect) gSelect->DeselectAll(1);
  while (ToolkitTrackMouse() != 0 && ToolChanged == 0 && QuitRequested == 0) {
  }
  InvalidateSheet();
  if (active) active->SetActive(0);
  if (picked) {
    if (Facing(*picked) > kFlat) {
      picked->SetActive(1);
      SwitchViewContext(1);
      RefreshScreenExtents(1);
    }
  } else {
    LeaveActiveView();
  }
  CPClass::UpdateMenu(nullptr);
  return 1;
}

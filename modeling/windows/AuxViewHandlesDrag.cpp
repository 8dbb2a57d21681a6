// Dragging the active view's frame by a handle, and pulling a projected
// view off a base view with Ctrl held.
#include <memory>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHandles.h"
#include "math/Xform3D.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/AuxViewMouse.h"
#include "windows/CurrentWindow.h"
#include "windows/PictureModes.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextResizeGroup = 3416;
constexpr std::uint32_t kTextProjectedGroup = 3415;
constexpr short kXorFrame = 2;

bool Running() { return ToolChanged == 0 && QuitRequested == 0; }

struct Event {
  short x = 0, y = 0, buttons = 0, window = -1;
  // Only mouse events carry a position; the others (paints, timers) move
  // nothing.
  bool mouse = false;
};

Event NextEvent() {
  Event e;
  std::uint8_t key = kNoKey;
  ToolkitNextEvent(&e.x, &e.y, &key, &e.buttons, &e.window, kWaitMode);
  e.mouse = LastEventFromMouse;
  return e;
}

void RecordInGroup(EntData* entity, std::uint32_t text, int action) {
  UndoManager* undo = gUndo;
  if (!undo || !undo->BeginGroup(LanguageText(text).c_str(), 1)) return;
  entity->UndoAction(action, 0);
  undo->CloseGroup();
}

// Drags the outline of the view's frame, snapped to the larger component of
// the pull, until the button goes up; the point where it was left.
void PullOutline(const AuxViewClass& view, short x, short y, short* endX, short* endY) {
  ViewClass top;
  top.subType = 3;
  top.name = "Top";
  top.LookAt(Pt3D(0, 0, 500), Pt3D(0, 0, 0), Pt3D(0, 1, 0));
  const bool framed = view.Pts && view.NumDefPts > 1;
  AuxViewClass outline(top, framed ? view.Pts[0] : Pt3D(), framed ? view.Pts[1] : Pt3D());
  ViewClass* c = outline.data.Camera;
  const ViewClass& from = *view.data.Camera;
  if (c) {
    c->screenLeft = from.screenLeft;
    c->screenRight = from.screenRight;
    c->screenTop = from.screenTop;
    c->screenBottom = from.screenBottom;
  }
  short lastX = x, lastY = y, buttons = 1;
  while (buttons == 1 && Running()) {
    Event e = NextEvent();
    buttons = e.buttons;
    if (!e.mouse || e.window != CurrentWindow()) continue;
    SnapToLargerComponent(x, y, &e.x, &e.y);
    if (e.x == lastX && e.y == lastY) continue;
    if (c) {
      outline.DrawFrame(kXorFrame, 0, 0);
      const short dx = static_cast<short>(e.x - lastX), dy = static_cast<short>(e.y - lastY);
      c->screenLeft = static_cast<short>(c->screenLeft + dx);
      c->screenRight = static_cast<short>(c->screenRight + dx);
      c->screenTop = static_cast<short>(c->screenTop + dy);
      c->screenBottom = static_cast<short>(c->screenBottom + dy);
      outline.DrawFrame(kXorFrame, 0, 0);
    }
    lastX = e.x;
    lastY = e.y;
  }
  *endX = lastX;
  *endY = lastY;
}

}  // namespace

short DragAuxViewHandle(AuxViewClass* view, short x, short y, short handle) {
  if (!view) return 1;
  if (CtrlHeldNow()) {
    if (view->Header.SubType == AuxSubType::kDrawing) DragOffProjectedView(view, x, y);
    return 1;
  }
  RecordInGroup(view, kTextResizeGroup, 6);
  short lastX = x, lastY = y, buttons = 1;
  bool moved = false;
  while (buttons == 1 && Running()) {
    const Event e = NextEvent();
    buttons = e.buttons;
    if (!e.mouse || e.window != CurrentWindow() || (e.x == lastX && e.y == lastY)) continue;
    view->DrawFrame(kXorFrame, 0, 0);
    ApplyAuxViewHandle(view, lastX, lastY, e.x, e.y, handle);
    view->FitCameraToFrame();
    view->DrawFrame(kXorFrame, 0, 0);
    lastX = e.x;
    lastY = e.y;
    moved = true;
  }
  if (moved) {
    if (IsPictureMode(view->data.Mode)) view->Regenerate();
    view->ComputeExtents(17);
    InvalidateSheet();
  }
  return 1;
}

short DragOffProjectedView(AuxViewClass* view, short x, short y) {
  if (!view || !view->data.Camera || !gEntList) return 1;
  const ViewClass& parentCamera = *view->data.Camera;
  short endX = x, endY = y;
  PullOutline(*view, x, y, &endX, &endY);
  auto* copy = dynamic_cast<AuxViewClass*>(view->Copy(Xform3D().SetIdentity()));
  if (!copy) return 1;
  ApplyAuxViewHandle(copy, x, y, endX, endY, kAuxHandleMoveFree);
  if (!gEntList->Append(copy)) {
    delete copy;
    return 1;
  }
  view->SetActive(0);
  copy->SetActive(1);
  SwitchViewContext(1);
  copy->FitCameraToFrame();
  copy->ComputeExtents(17);
  RecordInGroup(copy, kTextProjectedGroup, 3);
  if (copy->data.Camera) {
    const double dx = static_cast<double>(copy->data.Camera->screenLeft) - parentCamera.screenLeft;
    const double dy = static_cast<double>(copy->data.Camera->screenTop) - parentCamera.screenTop;
    if (TurnProjectedCamera(parentCamera, ProjectedTurnForDrag(dx, dy), copy->data.Camera)) {
      copy->data.Settled = 0;
      copy->Regenerate();
      copy->data.Settled = 1;
    }
  }
  copy->CentreOnContent(0);
  copy->AlignToParent(view);
  copy->FitCameraToFrame();
  InvalidateSheet();
  return 1;
}

/*
 * Holds one pick request at a time and serves it in a nested input loop. RequestPick stores it,
 * ServePickRequest copies it and negates the stored kind, and the copy then drives either the
 * tracked pick or a point input. The latest hit sits in gHit and gHasHit, which callbacks read
 * through CurrentPickRequestHit, so these are filled before a callback runs and cleared only after
 * the last one. CancelPickRequest zeroes the stored kind, which the tracking loop tests on each
 * pass.
 */
#include "ui/commands/PickRequest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "acis/AcisPicks.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/EntityAtPoint.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"

namespace {

// The kind carries the state as well: positive is pending, negative is being served, 0 is none.
struct PickRequestState {
  std::int32_t kind = 0;
  InputCallback callback = nullptr;
  std::int32_t data = 0;
};

PickRequestState gRequest;
constexpr std::uint8_t kPickRequestPickCursor = 114;
constexpr short kEdgeSnap = 18;

PickRequestHit gHit;
bool gHasHit = false;

// Request and hit go together, so a new request cannot report the hit of an earlier one.
void Clear() {
  gRequest = {};
  gHit = {};
  gHasHit = false;
}

// A button held now, as the last event left it (the tool loop's own
// button poll takes mouse messages out of the queue).
bool ButtonHeld() {
  // The high bit, 0x8000, is the one that means down at this moment; the low bit of the key state
  // is masked off.
  return ((plat::AsyncKeyState(plat::VK_LBUTTON) | plat::AsyncKeyState(plat::VK_RBUTTON)) & 0x8000) != 0;
}

// The cursor in the client terms of the drawing window; false outside it.
bool CursorInWindow(short window, short* x, short* y) {
  const plat::Wnd handle = window >= 0 ? GetViewWindowHandle(window) : 0;
  if (!handle) return false;
  plat::Point p = plat::CursorPos();
  plat::Rect area{};
  if (!plat::ScreenToClient(handle, &p) || !plat::GetClientRect(handle, &area)) return false;
  // Right and bottom are exclusive: in a client area 800 wide, x runs from 0 to 799.
  if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom) return false;
  *x = static_cast<short>(p.x);
  *y = static_cast<short>(p.y);
  return true;
}

// The nearest body along the view's ray through the window pixel.
bool RayHitAt(short window, short x, short y, PickRequestHit* hit) {
  *hit = {};
  Window::SetDrawPort(window, 0);
  const ViewClass* view = gCurView;
  if (!view || !gEntList) return false;
  Pt3D onPlane;
  ViewClass::ScreenToModel(view, x, y, &onPlane.x, &onPlane.y, &onPlane.z);
  // The ray runs from the eye to the target. It is scaled to length 1 so that the dot product
  // below is a distance in model units; an eye on the target gives no direction and no hit.
  Pt3D direction(view->target.x - view->eye.x, view->target.y - view->eye.y, view->target.z - view->eye.z);
  const double length = direction.Length();
  if (length <= 0) return false;
  direction = Pt3D(direction.x / length, direction.y / length, direction.z / length);
  const double width = std::abs(view->windowMax.x - view->windowMin.x);
  // The start is moved back against the ray in proportion to the visible width, so that bodies in
  // front of the point's plane are met too.
  const double setback = kPickSetback * width;
  const Pt3D start(onPlane.x - direction.x * setback, onPlane.y - direction.y * setback,
                   onPlane.z - direction.z * setback);
  double nearest = std::numeric_limits<double>::max();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    // Deleted and hidden entities cannot be picked.
    if (!entity || entity->Header.IsDeleted(255) || !entity->Header.Shown) continue;
    Pt3D out, normal;
    double u = 0, v = 0;
    int face = -1;
    // The length passed after the start scales with the view, so picking feels the same at each
    // zoom: a view 200 units wide gives 0.5.
    if (!RayTestAcisEntity(entity, 1, direction.x, direction.y, direction.z, start, width / 400, &out, &normal, &u, &v,
                           &face))
      continue;
    const double along = (out.x - start.x) * direction.x + (out.y - start.y) * direction.y + (out.z - start.z) * direction.z;
    // Distances are measured from the common start. An equal distance does not replace the earlier
    // hit, so of two bodies met at the same distance the first in the list wins.
    if (along >= nearest) continue;
    nearest = along;
    *hit = {entity, face, u, v, out, direction};
  }
  return hit->entity != nullptr;
}

// Kinds 1 and 3: the cursor is followed over the current drawing window
// until a click there, or the release there of a button held since the
// request came.
void ServeTrackedPick(const PickRequestState& request) {
  InputEvent event;
  event.callback = request.callback;
  event.callbackData = request.data;
  const short saved = globals ? globals->ToolCursorMode : 0;
  const short window = globals ? globals->CurDrawWindow : -1;
  SetToolCursorMode(1, kPickRequestPickCursor, window);
  // The state at the start decides what ends the pick: with no button down the next press does,
  // with a button already down its release does.
  bool held = ButtonHeld();
  bool picked = false;
  short lastX = -1, lastY = -1;
  // The callback or other code run by the event call may cancel the request; the stored kind, not
  // the copy, shows that.
  while (ToolChanged == 0 && QuitRequested == 0 && gRequest.kind != 0) {
    short ex = 0, ey = 0, buttons = 0, w = -1;
    std::uint8_t key = kNoKey;
    // This call only waits and delivers the key and window; position and buttons are read from the
    // system below.
    ToolkitNextEvent(&ex, &ey, &key, &buttons, &w, kWaitMode);
    if (key == kKeyEsc || key == kKeyEscAlt) {
      ToolChanged = 1;
      break;
    }
    if (w == window && w != -1) SetToolCursorMode(1, kPickRequestPickCursor, window);
    short x = 0, y = 0;
    const bool inside = CursorInWindow(window, &x, &y);
    const bool down = ButtonHeld();
    // A change of button state picks only inside the window. After a press outside, held becomes
    // true, so dragging in and releasing inside picks at the release point.
    if (inside && held != down) {
      gHasHit = RayHitAt(window, x, y, &gHit);
      // Objects without a kernel body (meshes, curves) are picked as the
      // selection picks them, as a whole.
      if (!gHasHit && request.kind == kPickEntity) gHasHit = PickWholeEntityAt(x, y, &gHit);
      picked = true;
      break;
    }
    held = down;
    // Kind 3 is tested again only when the pixel changes, which spares a pass over the entity list
    // for idle events.
    if (request.kind == kPickFaceTrack && inside && (x != lastX || y != lastY)) {
      lastX = x;
      lastY = y;
      gHasHit = RayHitAt(window, x, y, &gHit);
      // A body hit without a face number of 0 or more counts as no face and reports 2.
      request.callback(&event, gHit.point, gHasHit && gHit.faceId >= 0 ? 1 : 2);
    }
  }
  // Kind 3 may have left a hit from the last move; an ended request must not hand it on as the
  // pick.
  if (!picked) {
    gHit = {};
    gHasHit = false;
  }
  // Reason 3 comes once for each request served here, picked or not. It has to precede Clear, or
  // the callback would find no hit to read.
  request.callback(&event, gHit.point, 3);
  if (globals) globals->ToolCursorMode = saved;
  RefreshToolCursor();
  Clear();
  event.Destroy();
}

}  // namespace

bool RequestPick(std::int32_t kind, InputCallback callback, std::int32_t data) {
  if ((kind != kPickEntity && kind != kPickPoint && kind != kPickFaceTrack) || !callback) return false;
  // A request still pending is replaced by the new one, and its callback is not called.
  Clear();
  gRequest = {kind, callback, data};
  return true;
}

void CancelPickRequest() { gRequest.kind = 0; }

bool PickWholeEntityAt(short x, short y, PickRequestHit* hit) {
  const ViewClass* view = gCurView;
  // The radius is at least 1 pixel, even with a preference of 0.
  EntData* entity = view ? FirstEntityAt(x, y, static_cast<short>(std::max<int>(gSCData->HitRadius, 1))) : nullptr;
  if (!entity) return false;
  Pt3D at;
  ViewClass::ScreenToModel(view, x, y, &at.x, &at.y, &at.z);
  Pt3D direction = view->target - view->eye;
  // With the eye on the target there is no direction to normalise, so straight down the Z axis
  // stands in.
  if (direction.Normalize() == 0) direction = {0, 0, -1};
  *hit = {entity, -1, 0, 0, at, direction};
  return true;
}

std::int32_t GetPickRequestState() { return gRequest.kind; }

bool CurrentPickRequestHit(PickRequestHit* hit) {
  if (!gHasHit || !hit) return false;
  *hit = gHit;
  return true;
}

bool ServePickRequest() {
  // The copy keeps the positive kind, callback and data while the stored kind changes.
  const PickRequestState request = gRequest;
  if (request.kind == kPickEntity || request.kind == kPickFaceTrack) {
    // Negative kinds match none of the tests here, so a nested call during the pick returns false
    // instead of starting a second loop.
    gRequest.kind = -request.kind;
    ServeTrackedPick(request);
    return true;
  }
  if (request.kind == kPickPoint) {
    gSCData->SetFlag(-kEdgeSnap, 1, 0);
    gSCData->SetFlag(-SnapKind::kOnFace, 1, 0);
    gRequest.kind = -kPickPoint;
    InputEvent event;
    event.Init(1, 1);
    // For a point the event itself carries the callback, so none is called directly here.
    event.callback = request.callback;
    event.callbackData = request.data;
    event.showMarkers = 0;
    event.GetInputEvent(1);
    // The snap flags changed above apply to this input alone, so the assistant is reset once it
    // ends.
    gSCData->Reset();
    Clear();
    event.Destroy();
    return true;
  }
  return false;
}

/*
 * Keeps a push point on its picked face while a two-point input runs, and afterwards lets the
 * handle point of the built feature be dragged. The face lives in state shared by the file:
 * SetDeformPushFace writes it and TrackDeformPush reads it at each preview, so it has to be set
 * before the input starts and cleared when it ends. DeformHandleDrag polls events and hands a
 * press near the handle to DragDeformHandle, which moves the point until the button is released
 * and then has the out-of-date features regenerated.
 */
#include "cad_entities/solids/tools/DeformHandle.h"

#include <cmath>
#include <cstdlib>

#include "acis/AcisPicks.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kPushToPrompt = 3076;
constexpr std::uint32_t kHandlePrompt = 3075;
constexpr std::uint32_t kHandleUndoText = 3074;
constexpr short kOnNamedFace = 3;
constexpr double kRayRadius = 0.001;
constexpr double kLeastStep = 0.0001;
constexpr std::uint8_t kHandleCursor = 20;
// The handle's mark reaches this far around its point, and the area
// redrawn after a drag this much further.
constexpr short kMarkReach = 3;
constexpr short kRedrawMargin = 2;

// The entity is borrowed, not owned. A null entity switches TrackDeformPush off.
struct PushFace {
  EntData* entity = nullptr;
  std::int32_t face = -1;
};
PushFace gPushFace;

// Returns false and leaves x and y untouched when there is no view or the handle has no point;
// DeformHandleDrag ends its loop on that.
bool ScreenOf(const EntData* handle, short* x, short* y) {
  if (!gCurView || !handle || !handle->Pts || handle->NumDefPts < 1) return false;
  ViewClass::ModelToScreen3D(gCurView, handle->Pts[0], x, y);
  return true;
}

short DrawWindow() { return globals ? globals->CurDrawWindow : -1; }

// One event with the drafting assistant tracking: its button state; p is
// the snapped point when the event gave one.
short NextSnappedPoint(Pt3D* p) {
  const short wasOn = gSCData->IsOn(0);
  // Tracking is forced on for this one event, and the setting found before is put back afterwards.
  gSCData->SetOn(0, 1);
  short button = 0;
  std::uint8_t key = kKeyEsc;
  GetInputPoint(0, &button, &key, p);
  gSCData->SetOn(0, wasOn);
  return button;
}

}  // namespace

void SetDeformPushFace(EntData* entity, std::int32_t face) { gPushFace = {entity, face}; }

void TrackDeformPush(InputEvent* event, Pt3D, short reason) {
  if (!event || reason == kPreviewRedraw || event->count < 1 || !gPushFace.entity || !gCurView) return;
  // Once after the push point is accepted, with the second point to come.
  if (reason == kPreviewMovedHeld && event->count == 1) ShowFaceOptsPrompt(kPushToPrompt);
  // The ray starts one eye-to-target distance in front of the point and runs along the sight. With
  // sight (0, 0, -10) and the point at (1, 2, 0), it starts at (1, 2, 10) and passes back through
  // the point.
  const Pt3D sight = gCurView->target - gCurView->eye;
  // A reference into the event: writing to it changes the stored point, so the later GetPt(0)
  // gives the point on the face.
  Pt3D& push = event->RefPt(0);
  Pt3D hit, normal;
  double u = 0, v = 0;
  int face = gPushFace.face;
  if (RayTestAcisEntity(gPushFace.entity, kOnNamedFace, sight.x, sight.y, sight.z, push - sight, kRayRadius, &hit,
                        &normal, &u, &v, &face)) {
    push = hit;
    gSCData->SetRecentPoints(&push, 1);
  }
}

bool NearDeformHandle(short hx, short hy, short x, short y, short aperture) {
  // The test is a square, not a circle, and its border is outside. With aperture 5 and a handle at
  // (100, 100), (104, 96) is near and (105, 100) is not.
  return std::abs(hx - x) < aperture && std::abs(hy - y) < aperture;
}

void DeformHandleDrag(EntData* feature) {
  if (!feature) return;
  EntData* handle = nullptr;
  // Link 2 is the handle because the base was linked to the feature first and the handle after it.
  if (!LINK_GetPLink(feature->Links, LINK_SOLID_DEFORM, 2, &handle) || !handle) return;
  const short aperture = gSCData->HitRadius;
  const short cursor = GetCursorIndex();
  if (gSelect) gSelect->DeselectAll(1);
  if (DataEntryBarExists()) DataEntryBar_Update(handle);
  ShowFaceOptsPrompt(kHandlePrompt);
  short lastX = -1, lastY = -1;
  bool ended = false;
  while (!ended && ToolChanged == 0 && QuitRequested == 0) {
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = kKeyEsc;
    const short wasOn = gSCData->IsOn(0);
    gSCData->SetOn(0, 1);
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    gSCData->SetOn(0, wasOn);
    if (window != DrawWindow() || ToolChanged) continue;
    // An event that neither moved nor pressed needs no new cursor; a press without movement still
    // goes through.
    if (x == lastX && y == lastY && button == 0) continue;
    lastX = x, lastY = y;
    // Projected again for each event, since a drag may have moved the handle since the last one.
    short hx = 0, hy = 0;
    if (!ScreenOf(handle, &hx, &hy)) break;
    if (NearDeformHandle(hx, hy, x, y, aperture)) {
      SetToolCursorMode(1, kHandleCursor, window);
      if (button) DragDeformHandle(handle);
    } else {
      SetToolCursorMode(1, static_cast<std::uint8_t>(cursor), window);
      if (button) ended = true;
    }
  }
  SetCursorIndex(cursor);
}

void DragDeformHandle(EntData* handle) {
  short hx = 0, hy = 0;
  if (!handle || !ScreenOf(handle, &hx, &hy)) return;
  const short reach = kMarkReach + kRedrawMargin;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kHandleUndoText).c_str(), 1);
  // The points are saved once, before the first move, so a single undo takes back the whole drag.
  handle->UndoAction(1, 0);
  if (grouped) gUndo->CloseGroup();
  Pt3D last = handle->Pts[0];
  while (ToolChanged == 0 && QuitRequested == 0) {
    // Starting from the last position makes an event without a point a step of zero.
    Pt3D p = last;
    const short button = NextSnappedPoint(&p);
    if (ToolChanged) break;
    const Pt3D step = p - last;
    if (std::fabs(step.x) > kLeastStep || std::fabs(step.y) > kLeastStep || std::fabs(step.z) > kLeastStep) {
      handle->Draw(-2);
      XformRequest move;
      move.xform.Translate(step.x, step.y, step.z);
      handle->Transform(move);
      handle->Regenerate();
      handle->Header.SetSelected(1);
      handle->Draw(2);
      // The next step is measured from where the handle really is after the transform.
      last = handle->Pts[0];
    } else {
      last = p;
    }
    // Tested after the move, so the position that came with the release still counts.
    if (button == 0) break;
  }
  // hx and hy still hold the place where the drag began, so this clears the mark left there: 3 + 2
  // = 5 pixels to each side.
  InvalidateViewRect(DrawWindow(), static_cast<short>(hx - reach), static_cast<short>(hy - reach),
                     static_cast<short>(hx + reach), static_cast<short>(hy + reach));
  handle->Draw(1);
  RegenerateOutOfDate(true);
}

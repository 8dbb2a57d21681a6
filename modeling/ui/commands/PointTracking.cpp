/*
 * Collects clicked points and rubber-band rectangles by polling tool events in nested loops.
 * ToolTracking reads each event through GetInputPoint, stores and marks the points, and
 * ToolTrackingPlanar flattens its result afterwards. For rectangles, GetRubberBandRect waits for a
 * start, DragRubberBandFrom turns the drag into a sorted rectangle or a pick box, and
 * TrackRubberRect follows the mouse. The loops test PointTrackingStopped, and ticks and frames are
 * drawn by inversion, so each must be inverted again at the same place to vanish.
 */
#include "ui/commands/PointTracking.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/ToolFeedback.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/TypedPointEntry.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

// Kept between calls: it is the point used when an event gives none of its own.
Pt3D gLastInputPoint;
bool gTracking = false;
// Ticks drawn and not yet erased.
std::vector<std::pair<short, short>> gTicks;
constexpr int kSmallDrag = 4;

bool PointTrackingStopped() { return ToolChanged != 0 || QuitRequested != 0; }
short PointTrackingCurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

void PointTrackingWaitForRelease() {
  while (!PointTrackingStopped() && PollMouse() != 0) {
  }
}

// Without a current view the assistant's cursor position stands in.
void PointTrackingScreenOf(const Pt3D& point, short* x, short* y) {
  if (gCurView)
    ViewClass::ModelToScreen(gCurView, point, x, y);
  else
    gSCData->GetCursor(x, y);
}

// Relies on the exact pixels stored when the ticks were drawn; clearing the list keeps a second
// call from drawing them again.
void EraseTicks() {
  for (const auto& [x, y] : gTicks) InvertTick(x, y);
  gTicks.clear();
}

}  // namespace

bool IsToolTracking() { return gTracking; }

bool IsEnterPending() {
  // Slot 7 is a pending flag, while slot 6 holds the last special key, so the second test stays
  // true until that slot changes.
  const int* enter = KeyStateSlot(7);
  const int* last = KeyStateSlot(6);
  return (enter && *enter != 0) || (last && *last == kKeyEnter);
}

void GetInputPoint(short mode, short* button, std::uint8_t* key, Pt3D* out) {
  short x = 0, y = 0, w = -1, b = 0;
  std::uint8_t k = kNoKey;
  GetToolEvent(&x, &y, &k, &b, mode, &w);
  // Key and button are handed out before the checks, so the caller learns of Enter even when no
  // point follows.
  if (key) *key = k;
  if (button) *button = b;
  // A click outside the current drawing window must not count, so its button is zeroed and the
  // point left alone.
  if (w == -1 || w != PointTrackingCurrentWindow()) {
    if (button) *button = 0;
    return;
  }
  if (PointTrackingStopped() || k == kKeyEnter) return;
  // Positions on or beyond the view's left or top edge are refused in the same way.
  if (gCurView && !(x > gCurView->screenLeft && y > gCurView->screenTop)) {
    if (button) *button = 0;
    return;
  }
  // In mode 1 a primary click is taken once its button is up, so one press cannot yield several
  // points.
  if (mode == 1 && b == kButtonPrimary) {
    PointTrackingWaitForRelease();
    if (PointTrackingStopped()) return;
  }
  if (!out) return;
  *out = gSCData->IsOn(0) ? gSCData->GetPoint() : SCData::CursorPoint(x, y, gSCData->IsFlagSet(SnapKind::kGrid));
}

void ToolTracking(int* count, std::span<Pt3D> points, short mode, short* button, short start,
                  TrackingCallback callback) {
  short lastButton = 0;
  if (!button) button = &lastButton;
  *button = 0;
  const int capacity = static_cast<int>(points.size());
  // With room for 10 points, a count of 3 gives a limit of 3, while 20 or 0 gives 10.
  const int asked = count ? *count : 0;
  // The array's size bounds the input whatever the count asks for.
  const int limit = asked > 0 ? std::min(asked, capacity) : capacity;
  // A start of 1 with a limit of 3 collects two points, at indexes 1 and 2.
  int n = std::clamp<int>(start, 0, capacity);
  gTracking = true;
  // An Enter left over from before would otherwise end the series at once.
  if (mode == 1) TestAndClearKeyFlag(7);
  gSCData->SetRecentPoints(points.data(), n);
  bool goesOn = n < limit;
  while (goesOn && !PointTrackingStopped()) {
    // GetInputPoint may leave p alone, so it has to hold a usable point beforehand.
    Pt3D p = gLastInputPoint;
    std::uint8_t key = kNoKey;
    GetInputPoint(mode, button, &key, &p);
    if (PointTrackingStopped()) break;
    // A finish request ends the series without storing a point. Enter is noted as the last key, so
    // IsEnterPending reports it to the caller.
    if (InputFinishRequested()) {
      PointTrackingWaitForRelease();
      if (int* last = KeyStateSlot(6)) *last = kKeyEnter;
      goesOn = false;
      ClearInputFinish();
    } else if (key == kKeyEnter || TestAndClearKeyFlag(7)) {
      if (int* last = KeyStateSlot(6)) *last = kKeyEnter;
      goesOn = false;
    } else if (IsTypedPointKey(key)) {
      Pt3D typed = gLastInputPoint;
      if (AskTypedPoint(&typed, key) && !PointTrackingStopped()) {
        // A typed point counts as a primary click, so the step below marks and counts it; a
        // dismissed entry zeroes the button and the loop goes on.
        points[static_cast<std::size_t>(n)] = typed;
        gLastInputPoint = p = typed;
        *button = kButtonPrimary;
      } else {
        *button = 0;
      }
    } else {
      // Stored on moves as well: points[n] then holds the current position, but n grows only with
      // a button, so the slot is written again by the next event. The index stays in range because
      // the loop runs only while n is below the limit.
      points[static_cast<std::size_t>(n)] = p;
      gLastInputPoint = p;
    }
    if (goesOn && *button != 0) {
      short sx = 0, sy = 0;
      PointTrackingScreenOf(p, &sx, &sy);
      InvertTick(sx, sy);
      gTicks.emplace_back(sx, sy);
      ++n;
      // The callback gets the total, counting the points before start.
      if (callback) callback(n);
      if (n >= limit) goesOn = false;
      gSCData->SetRecentPoints(points.data(), n);
    }
    if (mode != 1) break;
  }
  if (PointTrackingStopped() || TestAndClearKeyFlag(7) || (mode == 1 && *button != 0 && n >= limit))
    gSCData->ClearFeedback(1);
  if (count) *count = n;
  if (mode == 1) {
    if (PointTrackingStopped()) Window::SetDrawPort(PointTrackingCurrentWindow(), 0);
    // Outside mode 1 each call takes a single event, and its ticks stay listed until a mode 1 call
    // erases them.
    EraseTicks();
  }
  gTracking = false;
}

void ToolTrackingPlanar(int* count, std::span<Pt3D> points, short mode, short* button, short start,
                        TrackingCallback callback) {
  ToolTracking(count, points, mode, button, start, callback);
  // An interrupted series is left unflattened.
  if (PointTrackingStopped() || !count || points.empty()) return;
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D direction = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  const int collected = std::min<int>(*count, static_cast<int>(points.size()));
  // The first point defines the plane and is not moved.
  for (int i = 1; i < collected; ++i) {
    Pt3D& p = points[static_cast<std::size_t>(i)];
    Pt3D flat;
    // An unsnapped point slides along the view direction, a snapped one goes straight onto the
    // plane. For the plane z = 0, (4, 2, 5) with view direction (1, 0, -1) becomes (9, 2, 0)
    // unsnapped and (4, 2, 0) snapped.
    if (gSCData->GetSnapKind() == 0)
      Pt3DLinePlaneIntersect(&flat, p, direction, normal, points[0]);
    else
      Pt3DProjectToPlane(&flat, p, normal, points[0]);
    p = flat;
  }
}

void TrackRubberRect(short x, short y, bool held, short* right, short* bottom) {
  short cx = x, cy = y;
  InvertFrame(x, y, cx, cy);
  // Started by a press, it ends with the release; started without one
  // (mode 2), it ends with the next click.
  bool pressed = held;
  while (!PointTrackingStopped()) {
    short ex = cx, ey = cy, b = 0, w = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&ex, &ey, &key, &b, &w, kWaitMode);
    if (w != -1 && w == PointTrackingCurrentWindow() && (ex != cx || ey != cy)) {
      // The old frame is inverted away before the corner changes; the other order would leave it
      // on the screen.
      InvertFrame(x, y, cx, cy);
      cx = ex;
      cy = ey;
      InvertFrame(x, y, cx, cy);
    }
    if (b != 0) pressed = true;
    // When not held at the start, a button must be seen down before its release can end the drag.
    if (pressed && b == 0) break;
  }
  // Erases the last frame, also after an interruption.
  InvertFrame(x, y, cx, cy);
  if (right) *right = cx;
  if (bottom) *bottom = cy;
}

bool DragRubberBandFrom(short x, short y, bool held, short* left, short* top, short* right, short* bottom,
                        short* single) {
  short r = x, b = y;
  TrackRubberRect(x, y, held, &r, &b);
  // The outputs stay untouched when the drag was interrupted.
  if (PointTrackingStopped()) return false;
  short l = std::min(x, r), t = std::min(y, b);
  r = std::max(x, r);
  b = std::max(y, b);
  short one = 0;
  // From (100, 100) to (102, 103) both sides are under 4, so a box size of 10 gives 95 to 105 each
  // way. A drag that is long in one direction only stays a rectangle.
  if (r - l < kSmallDrag && b - t < kSmallDrag) {
    const short size = CurrentSelectPrefs().PickBoxSize;
    l = static_cast<short>(x - size / 2);
    // Added to the left edge instead of halving again, so an odd size keeps its full width: 7
    // gives 97 to 104 around 100.
    r = static_cast<short>(l + size);
    t = static_cast<short>(y - size / 2);
    b = static_cast<short>(t + size);
    one = 1;
  }
  if (left) *left = l;
  if (top) *top = t;
  if (right) *right = r;
  if (bottom) *bottom = b;
  if (single) *single = one;
  return true;
}

bool GetRubberBandRect(short* left, short* top, short* right, short* bottom, short mode, short* single) {
  const bool wasOn = gSCData->IsOn(0);
  // Snapping would disturb a free rectangle, so the assistant is off until the end, where its
  // former state returns on success and failure alike.
  gSCData->SetOn(0, false);
  TestAndClearKeyFlag(-1);
  if (mode == 1)
    while (!PointTrackingStopped() && !IsEnterPending() && PollMouse() != 0) {
    }
  bool taken = false;
  while (!taken && !PointTrackingStopped()) {
    TestAndClearKeyFlag(-1);
    short x = 0, y = 0, buttons = 0, w = -1;
    std::uint8_t key = kNoKey;
    GetToolEvent(&x, &y, &key, &buttons, mode == 2 ? kToolEventOne : kToolEventUntilButton, &w);
    if (PointTrackingStopped()) break;
    // Events of other windows, a pending Enter and, except in mode 2, events without a button do
    // not start a drag.
    if (w == -1 || w != PointTrackingCurrentWindow() || IsEnterPending() || (buttons == 0 && mode != 2)) continue;
    Window::SetDrawPort(w, 0);
    // Mode 2 without a press passes held as false, so the rectangle ends with the next click.
    taken = DragRubberBandFrom(x, y, buttons != 0, left, top, right, bottom, single);
  }
  if (!taken) {
    // A failed call leaves zeros in the outputs instead of stale corners.
    for (short* out : {left, top, right, bottom, single})
      if (out) *out = 0;
  }
  gSCData->SetOn(0, wasOn);
  return taken;
}

/*
 * Runs a nested event loop that gathers points into a growable array. GetInputEvent calls Step
 * once per point: TrackMotion follows the cursor in the slot at index count until a button goes
 * down, AppendSlot accepts that slot by raising count, and TrackDrag follows the held button. Both
 * trackers get their positions from NextEvent, which also turns a secondary click, a typed key or
 * Escape into a finish or a point. The finish flag, the redraw flag and the marker list are shared
 * by all records; an inner input restores the outer marker list but resets the finish flag.
 */
#include "ui/commands/InputEvent.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "display/FeedbackRedraw.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolFeedback.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/TypedPointEntry.h"
#include "ui/zolEventPump.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr short kInitialCapacity = 20;
constexpr int kSpareSlots = 3;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kTicksPerSecond = 60;

short gFinish = 0;
short gRedraw = 0;
int gPointLimit = 0;
// A depth, not a flag: when an input started inside another one ends, the outer one still counts
// as collecting.
int gRunning = 0;
Pt3D gSharedZero;

// A marker the running input drew: its point, and where it was drawn.
struct InputMarker {
  Pt3D point;
  short x = -1, y = -1;
};
std::vector<InputMarker>* gMarks = nullptr;

short RedrawFlagHook(short) {
  gRedraw = 1;
  return 0;
}

// Ends every wait and tracking loop below; a finish request is separate and is tested beside it
// where it matters.
bool Stopped() { return ToolChanged != 0 || QuitRequested != 0; }

void ScreenOf(const Pt3D& point, short* x, short* y) {
  if (gCurView)
    ViewClass::ModelToScreen(gCurView, point, x, y);
  else
    gSCData->GetCursor(x, y);
}

// Each marker where the view shows its point now (without a view, where it
// was drawn): drawn once it shows, drawn again it is gone.
void InvertMarks(const std::vector<InputMarker>& marks) {
  for (const InputMarker& mark : marks) {
    short x = mark.x, y = mark.y;
    if (gCurView) ViewClass::ModelToScreen(gCurView, mark.point, &x, &y);
    InvertDot(x, y);
  }
}

// Lets the press that started or ended an input run out, so that it is not taken for a point or
// passed on.
void InputEventWaitForRelease() {
  while (!Stopped() && PollMouse() != 0) {
  }
}

Pt3D WorkPlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

}  // namespace

bool IsCollectingInputEvent() { return gRunning > 0; }

// Also serves as the double-click hook. Raising the redraw flag makes NextEvent send a last
// kPreviewRedraw call to a record that has a callback and a tool object.
short FinishInput() {
  gFinish = 1;
  gRedraw = 1;
  return 1;
}

short InputFinishRequested() { return gFinish; }
void ClearInputFinish() { gFinish = 0; }
void SetInputPointLimit(int slots) { gPointLimit = slots; }

void InputEvent::Init(short minimum, short maximum) {
  planeMode = 0;
  normal = {0, 0, 1};
  count = 0;
  minPoints = minimum;
  maxPoints = maximum;
  current = {};
  currentX = currentY = -1;
  currentSnapKind = -1;
  currentToolEntity = 0;
  toolObject = 0;
  dragMovesLast = 0;
  dragMovesPressed = 0;
  showMarkers = 1;
  finishOnSecondary = 0;
  callback = nullptr;
  highlightFaceId = -1;
  highlightEntity = nullptr;
  clearAssistantFilter = 1;
  capacity = kInitialCapacity;
  points.clear();
  try {
    points.assign(static_cast<std::size_t>(capacity + kSpareSlots), Pt3D{});
  } catch (const std::bad_alloc&) {
    // Capacity 0 makes the first element access go through Grow, which tries the allocation again.
    capacity = 0;
    if (globals) globals->ErrorCode = kErrorMemoryExhausted;
  }
}

void InputEvent::Destroy() {
  // Swapping with an empty vector gives the memory back, which clear() would not do. The record
  // stays usable, since the next access grows it again.
  std::vector<Pt3D>().swap(points);
  capacity = 0;
  count = 0;
}

// Doubles the capacity until it covers the index, then caps it at maxPoints: index 20 at capacity
// 20 gives 40, or 30 when maxPoints is 30, plus 3 spare slots. The index must already be below
// maxPoints, or the cap would leave it uncovered. Resizing can move the array, so pointers from
// AccessPt and references from RefPt do not outlive a growth.
bool InputEvent::Grow(int index) {
  int grown = capacity > 0 ? capacity : kInitialCapacity;
  while (grown <= index) grown *= 2;
  if (grown > maxPoints) grown = maxPoints;
  const auto slots = static_cast<std::size_t>(grown + kSpareSlots);
  bool ok = gPointLimit == 0 || grown + kSpareSlots <= gPointLimit;
  if (ok) {
    try {
      points.resize(slots, Pt3D{});
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  if (!ok) {
    // The points already taken stay; the running input ends as interrupted.
    Log::Error("InputEvent: no memory for more points");
    if (globals) globals->ErrorCode = kErrorMemoryExhausted;
    // Only a running input is interrupted; a failed growth outside one must not end the current
    // tool.
    if (gRunning) ToolChanged = 1;
    return false;
  }
  capacity = static_cast<short>(grown);
  return true;
}

bool InputEvent::EnsureIndex(int index) {
  if (index < 0 || index >= maxPoints) return false;
  // The vector's own size is tested too, because points is a public member and can be shorter than
  // capacity claims.
  if (index >= capacity || points.size() < static_cast<std::size_t>(capacity + kSpareSlots)) return Grow(index);
  return true;
}

Pt3D InputEvent::GetPt(int index) {
  if (!EnsureIndex(index)) {
    Log::Error("GetPts: Index Out of Range");
    return {};
  }
  return points[static_cast<std::size_t>(index)];
}

Pt3D& InputEvent::RefPt(int index) {
  if (!EnsureIndex(index)) {
    Log::Error("RefPts: Index Out of Range");
    // Zeroed at each use, since an earlier caller may have written through the reference.
    gSharedZero = {};
    return gSharedZero;
  }
  return points[static_cast<std::size_t>(index)];
}

Pt3D* InputEvent::AccessPt(int index) {
  if (index == kWholePointArray) index = 0;
  if (!EnsureIndex(index)) {
    Log::Error("AccessPts: Index Out of Range");
    return nullptr;
  }
  return &points[static_cast<std::size_t>(index)];
}

void InputEvent::SetPt(int index, const Pt3D& value) {
  if (!EnsureIndex(index)) {
    Log::Error("SetPts: Index Out of Range");
    return;
  }
  points[static_cast<std::size_t>(index)] = value;
}

// Writes no coordinates: the tracker has already put the position into the slot at index count,
// and raising count accepts it.
bool InputEvent::AppendSlot() {
  if (count >= maxPoints) return false;
  if (count >= capacity && !Grow(count)) return false;
  ++count;
  return true;
}

void InputEvent::Call(const Pt3D& point, short reason) {
  if (callback) callback(this, point, reason);
}

short InputEvent::GetInputEvent(short mode) {
  if (mode == kInputUntilFinish) InputEventWaitForRelease();
  const bool wasOn = gSCData->IsOn(0);
  const short savedCursor = globals ? globals->ToolCursorMode : 0;
  const std::uint8_t savedFilter = gSCData->PickMode;
  const short savedMarkers = gSCData->MarkersOn;
  gSCData->MarkersOn = 1;
  if (clearAssistantFilter) gSCData->PickMode = 0;

  const short window = globals ? globals->CurDrawWindow : -1;
  Window::SetDrawPort(window, 0);
  RefreshToolCursor();
  if (globals) globals->SetDrawAllHook(RedrawFlagHook);
  gSCData->SetOn(0, true);
  gSCData->SetReferencePoint(nullptr, 0);
  const DoubleClickHookFn savedDoubleClick = GetDoubleClickHook();
  SetDoubleClickHook(mode == kInputUntilFinish ? FinishInput : nullptr);

  // A finish requested before this moment is dropped; from here on the flag belongs to this input.
  gFinish = 0;
  // Decided once, before any point is added: a record that already holds points has its pressed
  // point moved by a drag instead of gaining a second one.
  dragMovesLast = count != 0 || dragMovesPressed ? 1 : 0;
  std::vector<InputMarker> marks;
  auto* const outerMarks = std::exchange(gMarks, &marks);
  // A repaint that loses the markers (the view zoomed or moved) draws them
  // afresh where their points now show.
  const int marksRedraw = AddFeedbackRedraw([&marks] { InvertMarks(marks); });
  ++gRunning;

  // A record that is already full has no slot to track into.
  bool done = count >= maxPoints;
  while (!done && !Stopped()) {
    short dragged = 0;
    Step(&dragged);
    gSCData->SetRecentPoints(points.data(), count);
    if (count >= maxPoints)
      done = true;
    else if (gFinish && mode == kInputUntilFinish)
      done = true;
    else if (mode == kInputUntilMinimum && count >= minPoints)
      done = true;
    else if (mode == kInputOnePoint)
      done = true;
    else if (gFinish) {
      // A finish before the minimum: the points cannot be completed, so the
      // input ends as interrupted instead of waiting for ever.
      ToolChanged = 1;
      done = true;
    }
  }

  --gRunning;
  gMarks = outerMarks;
  // The redraw callback refers to the local marker list, so it has to be removed before this
  // function returns.
  RemoveFeedbackRedraw(marksRedraw);
  gSCData->ClearFeedback(1);
  // Drawing each dot a second time erases it, so this must happen exactly once and after the
  // redraw callback is gone.
  InvertMarks(marks);
  gSCData->SetReferencePoint(nullptr, 0);
  if (!Stopped()) InputEventWaitForRelease();
  SetDoubleClickHook(savedDoubleClick);
  gSCData->SetOn(0, wasOn);
  SetToolCursorMode(1, static_cast<std::uint8_t>(savedCursor), window);
  gSCData->PickMode = savedFilter;
  gSCData->MarkersOn = savedMarkers;
  // Zero also covers an input that reached its count and one that was interrupted; callers tell
  // these apart by count and ToolChanged.
  return gFinish;
}

short InputEvent::GetPlanarInputEvent(short mode) {
  // Fewer than three points cannot span a plane, so the work plane's normal is used instead.
  if (maxPoints < 3) planeMode = -1;
  const short result = GetInputEvent(mode);
  if (count > 3 && points.size() >= 3) {
    // The plane's normal comes from the two edges meeting at point 1. If the first three points
    // lie on one line the cross product is zero, and the later points stay as they were taken.
    Pt3D n = Pt3DCross(points[0] - points[1], points[2] - points[1]);
    if (n.Normalize() != 0)
      for (std::int32_t i = 3; i < count; ++i) {
        Pt3D flat;
        Pt3DProjectToPlane(&flat, points[static_cast<std::size_t>(i)], n, points[0]);
        points[static_cast<std::size_t>(i)] = flat;
      }
  }
  return result;
}

short InputEvent::Step(short* dragged) {
  if (!TrackMotion()) return 0;
  if (showMarkers && gMarks) {
    InvertDot(currentX, currentY);
    // The pixel is kept with the point because, without a view, it is the only way to hit the same
    // dot again when erasing.
    gMarks->push_back({current, currentX, currentY});
  }
  gSCData->SetReferencePoint(&current, 1);
  if (!AppendSlot()) return 0;
  if (count > 0) Call(points[static_cast<std::size_t>(count - 1)], kPreviewMovedHeld);
  // A typed point was not pressed: there is no drag to follow.
  *dragged = typedPoint_ ? 0 : TrackDrag();
  if (!Stopped() && !gFinish && count > 0) {
    Call(points[static_cast<std::size_t>(count - 1)], *dragged ? kPreviewDragEnded : kPreviewClickEnded);
    if (!*dragged) gSCData->SetFrameFromSnap();
  }
  return 1;
}

bool InputEvent::TrackMotion() {
  // No real position is expected at -1, so the first tracked position reaches the callback even if
  // the cursor never moves.
  short lastX = -1, lastY = -1;
  short button = 0;
  while (button == 0 && !Stopped() && !gFinish) {
    // Fetched anew on each pass because growth can move the slots; this call also makes room for
    // the point being tracked.
    Pt3D* slot = AccessPt(count);
    if (!slot) {
      ToolChanged = 1;  // no room to track: end as interrupted, points kept
      return false;
    }
    button = NextEvent(slot);
    if (gFinish || Stopped()) break;
    short sx = -1, sy = -1;
    ScreenOf(*slot, &sx, &sy);
    if (callback && (sx != lastX || sy != lastY)) Call(*slot, button ? kPreviewMovedHeld : kPreviewMoved);
    lastX = sx;
    lastY = sy;
  }
  // A finish or a stop leaves count alone, so the half-tracked position in the slot is never
  // accepted.
  if (gFinish || Stopped()) return false;
  current = points[static_cast<std::size_t>(count)];
  ScreenOf(current, &currentX, &currentY);
  currentSnapKind = gSCData->GetSnapKind();
  currentToolEntity = gSCData->GetHitEntity() ? gSCData->GetHitEntity()->Header.EntityId : 0;
  return true;
}

short InputEvent::NextEvent(Pt3D* out) {
  gSCData->SetRecentPoints(points.data(), count);
  gRedraw = 0;
  short x = 0, y = 0, button = 0, window = -1;
  std::uint8_t key = kNoKey;
  for (;;) {
    if (globals) globals->EventQueueIdle = 0;
    if (finishOnSecondary) ContextMenuSuppressed = 1;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    ContextMenuSuppressed = 0;
    if (Stopped()) break;
    // An event counts only when it names the current drawing window and EventQueueIdle is still
    // the 0 set before the call; anything else keeps the loop waiting.
    if (globals && window == globals->CurDrawWindow && window != -1 && globals->EventQueueIdle == 0) break;
  }
  if (finishOnSecondary && button == kButtonSecondary) {
    gFinish = 1;
    gRedraw = 1;
  }
  if (gRedraw && callback && toolObject)
    Call(points.empty() ? Pt3D{} : points[static_cast<std::size_t>(count > 0 ? count - 1 : 0)], kPreviewRedraw);
  // A number key that neither the data-entry bar nor the status line took
  // asks for the point's coordinates; they stand for a click there.
  typedPoint_ = false;
  if (!Stopped() && !gFinish && button == 0 && IsTypedPointKey(key)) {
    Pt3D typed = count > 0 ? points[static_cast<std::size_t>(count - 1)] : gSCData->GetPoint();
    if (AskTypedPoint(&typed, key) && !Stopped()) {
      gSCData->SetPoint(typed);
      typedPoint_ = true;
      button = kButtonPrimary;
    }
  }
  // Runs after the typed entry and before the point is read back, so typed coordinates are held to
  // the plane as well.
  ApplyPlaneConstraint(button);
  if (!Stopped() && !gFinish) {
    *out = gSCData->GetPoint();
    // No face snaps yet: a highlighted face is let go.
    highlightFaceId = -1;
    highlightEntity = nullptr;
  }
  // Escape becomes a normal finish once there are more points than the minimum: with minPoints 2,
  // Escape at two points still interrupts, while at three it keeps them and clears ToolChanged.
  if (ToolChanged && QuitRequested == 0 && globals && globals->EscapePressed && count > minPoints) {
    globals->EscapePressed = 0;
    gFinish = 1;
    ToolChanged = 0;
  }
  return button;
}

void InputEvent::ApplyPlaneConstraint(short button) {
  if (planeMode == -1 && button != 0) {
    // The pressed position itself is left unprojected; in an empty record it becomes point 0,
    // through which the plane passes from then on.
    normal = WorkPlaneNormal();
    planeMode = 1;
    return;
  }
  if (planeMode == 0 || points.empty()) return;
  normal = WorkPlaneNormal();
  const Pt3D direction = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  Pt3D onPlane;
  // Moving the point along the view direction, not along the normal, keeps it under the cursor in
  // a parallel view.
  Pt3DLinePlaneIntersect(&onPlane, gSCData->GetPoint(), direction, normal, points[0]);
  gSCData->SetPoint(onPlane);
}

short InputEvent::TrackDrag() {
  if (count < 1) return 0;
  const short pressX = currentX, pressY = currentY;
  const std::uint32_t pressTime = LastEventTime;
  bool drag = false;
  short lastX = -1, lastY = -1;
  Pt3D position = points[static_cast<std::size_t>(count - 1)];
  for (;;) {
    Pt3D p = position;
    const short button = NextEvent(&p);
    if (Stopped()) break;
    if (!gFinish) position = p;
    if (button == 0) break;
    // After a finish the loop still runs until the button is released, but the position is frozen.
    if (gFinish) continue;
    short sx = -1, sy = -1;
    ScreenOf(position, &sx, &sy);
    if (!drag) {
      // Whole ticks are compared: 250 ms gives 15 and is not yet a drag, while 267 ms gives 16 and
      // is one if the cursor has also moved 7 pixels.
      const auto ticks = static_cast<long long>(LastEventTime - pressTime) * kTicksPerSecond / kMillisecondsPerSecond;
      if (ticks > kDragTicks && (std::abs(sx - pressX) > kDragPixels || std::abs(sy - pressY) > kDragPixels)) {
        drag = true;
        gSCData->SetRecentPoints(points.data(), count > 1 ? count - 1 : count);
      }
    }
    if (drag && callback && (sx != lastX || sy != lastY)) {
      Call(position, kPreviewDragged);
      lastX = sx;
      lastY = sy;
    }
  }
  // Press at A and release at B leaves only B when the drag moves the point, and both A and B
  // otherwise. Moving also applies after a finish or a stop; adding does not, and a full record
  // gains nothing.
  if (drag && count >= 1 && dragMovesLast) {
    points[static_cast<std::size_t>(count - 1)] = position;
  } else if (drag && !gFinish && !Stopped() && count < maxPoints) {
    if (Pt3D* slot = AccessPt(count)) {
      *slot = position;
      AppendSlot();
    }
  }
  return drag ? 1 : 0;
}

// Dragging a dimension's text while a dimension tool waits for its points.
#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/Xform3D.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Lets the user move a dimension's text with the mouse while a tool is waiting for a point.
// TryDragDimText takes over when the point lies on the text, watches the mouse until it leaves,
// and calls DragDimText on a press. The hit test combines a screen rectangle with a polygon test
// in model space. Positions come from the drafting assistant when there is one, so the drag
// follows its snapping.
constexpr short kDragCursor = 20;
constexpr double kSamePoint = 1e-4;
constexpr short kRectMargin = 2;

// Right and bottom start below left and top, which marks the rectangle as empty until the first
// Add. Edges are inclusive, so a single point makes a rectangle that contains that point.
struct ScreenRect {
  short left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  void Add(short x, short y) {
    if (Empty()) {
      left = right = x;
      top = bottom = y;
      return;
    }
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  bool Contains(short x, short y) const { return !Empty() && x >= left && x <= right && y >= top && y <= bottom; }
};

ScreenRect ScreenBox(const Pt3D& min, const Pt3D& max) {
  ScreenRect rect;
  if (!gCurView) return rect;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner pick min or max for each axis: corner 5 is binary 101, giving
    // max.x, min.y and max.z. All eight are projected because any of them may be outermost in a
    // turned view.
    const Pt3D p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
    short x = 0, y = 0;
    ViewClass::ModelToScreen3D(gCurView, p, &x, &y);
    rect.Add(x, y);
  }
  return rect;
}

Pt3D SnappedPoint(const Pt3D& fallback) { return gSCData ? gSCData->GetPoint() : fallback; }

bool Stopped() { return ToolChanged != 0 || QuitRequested != 0; }

// Either test is enough: the box projected on the screen, or the text's own outline in the plane
// of the dimension. A dimension with no text box is never hit.
bool OverText(DimenClass* dimension, const Pt3D& point) {
  Pt3D box[5];
  if (!dimension->TextBox(0, box)) return false;
  if (HitDimTextOnScreen(point, dimension, 0)) return true;
  PolygonPointQuery query;
  query.point = point;
  query.normal = &dimension->Style.ZAxis;
  query.polygon = box;
  query.count = 4;
  return PointInPolygon3D(query) != 0;
}

}  // namespace

short HitDimTextOnScreen(const Pt3D& point, DimenClass* dimension, short flag) {
  TextClass* item = dimension ? dimension->GetItem(DimenClass::kSlotValue) : nullptr;
  if (!item || !gCurView) return 0;
  Pt3D min, max;
  if (!item->GetOwnExtents(0, &min, &max)) return 0;
  short x = 0, y = 0;
  ViewClass::ModelToScreen3D(gCurView, point, &x, &y);
  (void)flag;
  // This is the upright rectangle around the projected box, so for slanted text it also takes in
  // points beside the letters.
  return ScreenBox(min, max).Contains(x, y) ? 1 : 0;
}

short TryDragDimText(DimenClass* dimension, const Pt3D& point, short flag) {
  (void)flag;
  if (!dimension || dimension->GetNumDefPoints() < 2 || !dimension->Pts) return 0;
  bool over = OverText(dimension, point);
  if (!over) return 0;
  const short savedCursor = GetCursorIndex();
  SetCursorIndex(kDragCursor);
  // A press on the text is the drag's wherever the text lies, also outside
  // the frame of the drawing view it belongs to: it neither leaves the view
  // nor activates another.
  const ToolTakesSheetPresses presses;
  bool dragged = false;
  // Real coordinates replace these after the first event. Later events with neither movement nor a
  // press are skipped, so the hit test is not repeated for a still mouse.
  short lastX = -1, lastY = -1;
  while (over && !Stopped()) {
    short x = 0, y = 0, button = kButtonNone;
    GetToolEvent(&x, &y, nullptr, &button, kToolEventOne, nullptr);
    if (GetCursorIndex() != kDragCursor) SetCursorIndex(kDragCursor);
    const bool pressed = button != kButtonNone;
    if (x == lastX && y == lastY && !pressed) continue;
    lastX = x, lastY = y;
    // Moving off the text ends the loop and gives control back to the waiting tool, with the
    // former cursor restored.
    over = OverText(dimension, SnappedPoint(point));
    if (over && pressed) {
      DragDimText(dimension);
      dragged = true;
    }
  }
  SetCursorIndex(savedCursor);
  return dragged ? 1 : 0;
}

void DragDimText(DimenClass* dimension) {
  // The drag is measured from definition point 2, so a dimension with fewer than three points is
  // left alone.
  if (!dimension || !dimension->Pts || dimension->GetNumDefPoints() < 3) return;
  Pt3D reference = SnappedPoint(dimension->Pts[2]);
  Pt3D min, max;
  ScreenRect before;
  // The place occupied before the drag is kept in screen pixels, because it can no longer be
  // worked out once the points have moved.
  if (dimension->GetOwnExtents(0, &min, &max)) before = ScreenBox(min, max);
  short lastX = -1, lastY = -1;
  while (!Stopped() && PollMouse() != kButtonNone) {
    short x = 0, y = 0, button = kButtonNone;
    GetToolEvent(&x, &y, nullptr, &button, kToolEventOne, nullptr);
    if (Stopped() || button == kButtonNone) break;
    if (x == lastX && y == lastY) continue;
    lastX = x, lastY = y;
    const Pt3D target = SnappedPoint(reference);
    const Pt3D move = target - reference;
    // Compares squared lengths, which saves a square root: a move shorter than 0.0001 units is
    // ignored and stays in the difference for the next event.
    if (Pt3DDot(move, move) < kSamePoint * kSamePoint) continue;
    dimension->Draw(-2);
    XformRequest request;
    request.mode = kXformReferencedPoints;
    Xform3D shift;
    shift.SetIdentity();
    shift.Translate(move.x, move.y, move.z);
    request.xform = shift;
    dimension->Transform(request);
    dimension->Header.SetSelected(1);
    dimension->Draw(2);
    // The next move is measured from where the point really ended up. With the reference at (10,
    // 5) and a target of (12, 5), the shift is (2, 0), and the same target then gives no further
    // move.
    reference = dimension->Pts[2];
  }
  dimension->Regenerate();
  // Asks for a repaint of the old place, two pixels larger on each side. The rectangle is empty if
  // there was no view or no extents, and then there is nothing to invalidate.
  if (globals && globals->CurDrawWindow >= 0 && !before.Empty())
    InvalidateViewRect(globals->CurDrawWindow, static_cast<short>(before.left - kRectMargin),
                       static_cast<short>(before.top - kRectMargin), static_cast<short>(before.right + kRectMargin),
                       static_cast<short>(before.bottom + kRectMargin));
  dimension->Draw(1);
}

// Returns the first point within 0.0001 of the given one. Index 0 is also the answer when no point
// matches or there are none, so the result alone does not prove a match.
int FindDefPointIndex(EntData* entity, const Pt3D& point) {
  if (!entity || !entity->Pts) return 0;
  const int count = entity->GetNumDefPoints();
  for (int i = 0; i < count; ++i)
    if (Pt3DDistance(entity->Pts[i], point) <= kSamePoint) return i;
  return 0;
}

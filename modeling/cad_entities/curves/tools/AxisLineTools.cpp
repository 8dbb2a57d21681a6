// Construction axis lines placed by a gesture or dragged into place.
#include <cmath>

#include "base/IString.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ConstructionLines.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/AxisLines.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Places construction lines along the work plane's x or y axis, either at once from a gesture or
// by dragging. Both ways switch the drafting assistant on for their duration, take a point from
// it, and lay the line through that point with PlaceThrough. A finished line goes into gEntList
// and is recorded as one undo step; an unfinished one is deleted.
constexpr std::uint32_t kGestureUndoTitle = 316;
constexpr std::uint32_t kDragUndoTitle = 302;
constexpr double kSame = 1e-6;

short gDragBusy = 0;

bool Differ(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kSame || std::fabs(a.y - b.y) >= kSame || std::fabs(a.z - b.z) >= kSame;
}

// Without a work plane the world axes serve.
Pt3D Axis(short form) {
  if (form == kAxisAlongX) return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  return gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
}

void Group(std::uint32_t title, EntData* entity) {
  UndoManager* undo = gUndo;
  if (!undo) return;
  const LocalString text(title);
  undo->BeginGroup(text.c_str() ? text.c_str() : "", 1);
  entity->UndoAction(3, 0);
  undo->CloseGroup();
}

// The line through the point along the form's axis, across the view.
void PlaceThrough(EntData* line, const Pt3D& point, short form) {
  // Only the first point counts: ExtendAcrossView takes it as the centre and overwrites both.
  Pt3D ends[2] = {point, point + Axis(form)};
  ExtendAcrossView(ends, form);
  line->AssignPoints(ends, 2);
  line->Regenerate();
}

// Remembers whether the drafting assistant is on and switches it on.
class AssistantOn {
 public:
  AssistantOn() : wasOn_(gSCData ? gSCData->IsOn(0) : 0) {
    if (gSCData) gSCData->SetOn(0, 1);
  }
  // Restores the earlier state on every way out of the scope, early returns included.
  ~AssistantOn() {
    if (gSCData) gSCData->SetOn(0, wasOn_);
  }
  AssistantOn(const AssistantOn&) = delete;
  AssistantOn& operator=(const AssistantOn&) = delete;

 private:
  short wasOn_;
};

}  // namespace

EntData* NewConstructionLine() {
  LineClass* line = LineClass::ConstructEmpty();
  if (line) SetConstructionLayer(line);
  return line;
}

void ExtendAcrossView(Pt3D points[2], short form) {
  const double width = gCurView ? std::fabs(gCurView->ModelWindowWidth()) : 0;
  Pt3D axis = Axis(form);
  const double length = axis.Length();
  // Each end lies a full window width from the centre: width 10, centre (3, 2, 0) and axis x give
  // (-7, 2, 0) and (13, 2, 0). The axis may have any length but zero; then, or without a view,
  // both ends fall on the centre.
  const Pt3D d = length > 0 ? (width / length) * axis : Pt3D{0, 0, 0};
  const Pt3D centre = points[0];
  points[0] = centre - d;
  points[1] = centre + d;
}

short GestureAxisLine(short axis, short x, short y) {
  if (!gSCData) return 0;
  const AssistantOn assistant;
  const std::uint8_t settings = gSCData->PickMode;
  // Cleared while the cursor is tracked and the point read, then put back below.
  gSCData->PickMode = 0;
  gSCData->TrackCursor(&x, &y, 1, static_cast<char>(kNoKey));
  short added = 0;
  if (EntData* line = NewConstructionLine()) {
    PlaceThrough(line, gSCData->GetPoint(), axis == 1 ? kAxisAlongX : kAxisAlongY);
    if (gEntList && line->NumDefPts == 2) {
      // Goes in front of all other entities, unlike a dragged line, which is appended.
      if (EntData* first = gEntList->FirstEntity())
        gEntList->InsertBefore(first, line);
      else
        gEntList->Append(line);
      line->Draw(1);
      Group(kGestureUndoTitle, line);
      added = 1;
    } else {
      delete line;
    }
  }
  gSCData->PickMode = settings;
  return added;
}

short DragAxisLine(short form) {
  // A drag started while another is running ends here; the flag is cleared only at the end of the
  // outer one.
  if (gDragBusy) return 0;
  gDragBusy = 1;
  const AssistantOn assistant;
  EntData* line = nullptr;
  bool shown = false;
  Pt3D last{0, 0, 0};
  short button = 0;
  while (ToolChanged == 0 && button == 0) {
    short x = 0, y = 0, window = -1;
    std::uint8_t key = kNoKey;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    const Pt3D q = gSCData && gSCData->IsOn(0) ? gSCData->GetPoint() : SCData::CursorPoint(x, y, false);
    if (!line && ToolChanged == 0) line = NewConstructionLine();
    if (line && ToolChanged == 0 && (!shown || Differ(q, last))) {
      // The temporary image is taken back while the line still has the points it was drawn with.
      if (shown) line->Draw(-2);
      PlaceThrough(line, q, form);
      line->Draw(2);
      shown = true;
    }
    last = q;
  }
  // Waits for the mouse to be let go, unless the tool changes first.
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
  // The assistant's snap feedback goes with the drag.
  if (gSCData) gSCData->ClearFeedback(1);
  short added = 0;
  // Append stands last, so it runs only when all else holds; if any test fails, the line is still
  // owned here and is deleted below.
  if (line && ToolChanged == 0 && gEntList && line->NumDefPts == 2 && gEntList->Append(line)) {
    if (shown) line->Draw(-2);
    line->Draw(1);
    Group(kDragUndoTitle, line);
    added = 1;
  } else if (line) {
    if (shown) line->Draw(-2);
    delete line;
  }
  gDragBusy = 0;
  return added;
}

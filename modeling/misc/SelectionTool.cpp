#include "misc/SelectionTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/View.h"
#include "misc/DragStep.h"
#include "misc/PageOriginDrag.h"
#include "misc/SelectSet.h"
#include "misc/SolidHandleDrag.h"
#include "misc/transform/XformEntities.h"
#include "preferences/CopyingPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "plat/win32_values.h"
#include "undo/UndoManager.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr int kTextPrompt = 892;
constexpr int kTextSolidsPrompt = 5831;
constexpr std::uint32_t kTextMoveGroup = 888;
constexpr int kTextCopyMode = 890;
constexpr int kTextAddMode = 891;
constexpr std::uint32_t kTextUsedByOthers = 885;
constexpr std::uint32_t kTextUsedByOthers2 = 886;
constexpr std::uint32_t kTextUsedByOthersTitle = 4479;
constexpr short kHoverNearReference = 20;
constexpr std::uint32_t kTextLargeMove = 5389;
constexpr std::uint32_t kTextLargeMoveTitle = 25;
constexpr int kYesNoStyle = 4;
constexpr std::uint32_t kPickFaces = 0x4;

// The move group this tool opened and has not closed yet.
bool gMoveGroupOpen = false;
// Set by a step that moved the selection farther than the copying
// preferences allow without asking; read when the move ends.
bool gLargeMove = false;
bool gLastShift = false, gLastCtrl = false;
// The running loop's prompt, shown again once no modifier key is held.
int gLoopPrompt = 0;

bool ShiftHeld() { return globals && globals->ShiftDownTime > 0; }
bool CtrlHeld() { return globals && globals->CtrlDownTime > 0; }
// A press made while Space is held down belongs to the pan. A Space typed
// earlier (the blank of a text, say) is no such press: it stays noted in the
// key-state slots long after the key came up.
bool SpaceHeld() { return IsKeyDown(plat::VK_SPACE) != 0; }

// Status texts follow the modifier keys only when they change: a key just
// pressed tells its mode; once one is let go the mode of the key still held
// shows, or with none held the tool's prompt again.
void ShowModifierState() {
  const bool shift = ShiftHeld(), ctrl = CtrlHeld();
  if (shift == gLastShift && ctrl == gLastCtrl) return;
  if (ctrl && !gLastCtrl)
    ShowStatusText(2, kTextCopyMode);
  else if (shift && !gLastShift)
    ShowStatusText(2, kTextAddMode);
  else if (ctrl || shift)
    ShowStatusText(2, ctrl ? kTextCopyMode : kTextAddMode);
  else
    ShowStatusText(1, gLoopPrompt);
  gLastShift = shift;
  gLastCtrl = ctrl;
}

// Ctrl pressed, let go or taken into a combination (Ctrl+S): the status
// line follows at once, before a box the combination opens.
short FollowCtrlKey(short) {
  ShowModifierState();
  return 0;
}

bool IsCurveOrPolygon(const EntData* e) {
  const short block = e->HasCurveBlock();
  return block == 1 || block == EntKind::kPolygon;
}

bool DependsVisit(EntData* entity) {
  if (entity->Header.MarkedPoint) return entity->Header.MarkedPoint == 2;
  entity->Header.MarkedPoint = 1;
  bool depends = false;
  EntData* parent = nullptr;
  for (LinkRecord* r = LINK_FindNext(entity, nullptr, LinkDirection::kToParent, LINK_ALL, &parent); r && !depends;
       r = LINK_FindNext(entity, r, LinkDirection::kToParent, LINK_ALL, &parent)) {
    if (!parent) continue;
    if (parent->Header.Selected && parent->IsVisible()) depends = true;
    EntData* group = nullptr;
    for (int n = 1; !depends && LINK_GetPLink(parent->Links, LINK_GROUP, n, &group); ++n)
      if (group && group->Header.Selected) depends = true;
    if (!depends) {
      const int kind = parent->Header.Kind;
      if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) depends = DependsVisit(parent);
    }
  }
  entity->Header.MarkedPoint = depends ? 2 : 3;
  return depends;
}

void RecordMoved(EntData* e) {
  UndoManager* undo = gUndo;
  if (!undo) return;
  const int kind = e->Header.Kind;
  // A decal may change its face as it moves: it records its face with its points.
  if (kind == EntKind::kRenderDecal) {
    e->UndoAction(UNDO_PTS, 0);
    return;
  }
  // The decals an entity carries follow it through regenerations while it
  // moves: each is recorded whole first, so that undo puts it back too.
  EntData* decal = nullptr;
  for (int n = 1; LINK_GetCLink(e->Links, LINK_RENDER_DECAL, n, &decal); ++n)
    if (decal && !decal->Header.Selected) decal->UndoAction(UNDO_MISC_DATA, 0);
  const bool points = e->Pts && e->GetNumDefPoints() > 0;
  if ((kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kSurface) && !points) {
    undo->RecordXform(e);
    return;
  }
  if (kind == EntKind::kGroup || kind == EntKind::kDimension) {
    undo->RecordXform(e);
    return;
  }
  undo->RecordPoints(e);
}

// The diagonal of the box around the entities' extents.
double ListExtentSize(const std::vector<EntData*>& list) {
  Pt3D lo{kExtentsUnset, kExtentsUnset, kExtentsUnset}, hi{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  bool any = false;
  for (EntData* x : list) {
    if (!x->EnsureExtents()) continue;
    const EntExtents& e = *x->Extents;
    lo = {std::min(lo.x, e.Min.x), std::min(lo.y, e.Min.y), std::min(lo.z, e.Min.z)};
    hi = {std::max(hi.x, e.Max.x), std::max(hi.y, e.Max.y), std::max(hi.z, e.Max.z)};
    any = true;
  }
  if (!any) return 0;
  const Pt3D d = hi - lo;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void CheckLargeMove(const std::vector<EntData*>& list, const Xform3D& total) {
  const zolCopyingPrefsGroup* prefs = CurrentCopyingPrefs();
  if (!prefs || !prefs->ConfirmMove) return;
  const double distance =
      std::sqrt(total.m[3][0] * total.m[3][0] + total.m[3][1] * total.m[3][1] + total.m[3][2] * total.m[3][2]);
  if (prefs->IsLargeMove(distance, ListExtentSize(list))) gLargeMove = true;
}

// A plain copy of the entity, appended to the list and selected in its place.
LinkedDragCopyFn gLinkedDragCopyMaker = nullptr;

// Appends a drag copy and selects it in place of its original.
EntData* AdoptDragCopy(EntData* x, EntData* copy) {
  if (!copy || !gEntList || !gEntList->Append(copy)) {
    delete copy;
    return nullptr;
  }
  if (gSelect) {
    gSelect->Unselect(x, 0, 1, 0);
    gSelect->Select(copy, 0, 1, 0);
  } else {
    x->Header.Selected = 0;
    copy->Header.Selected = 1;
  }
  return copy;
}

EntData* PlainDragCopy(EntData* x) { return AdoptDragCopy(x, x->Copy(Xform3D().SetIdentity())); }

}  // namespace

void SetLinkedDragCopyMaker(LinkedDragCopyFn maker) { gLinkedDragCopyMaker = maker; }

bool MoveGroupOpen() { return gMoveGroupOpen; }

void ResetMarks() {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt()) x->Header.MarkedPoint = 0;
}

bool PointInScreenRect(EntData* entity, short x, short y) {
  if (!entity || !entity->EnsureExtents()) return false;
  const EntExtents& r = *entity->Extents;
  return x > r.ScreenMinX && x < r.ScreenMaxX && y > r.ScreenMinY && y < r.ScreenMaxY;
}

bool WarnIfUsedByOthers(EntData* entity, bool warn) {
  if (!entity) return false;
  EntData* sheetParent = nullptr;
  if (entity->Header.Owner && LINK_GetPLink(entity->Links, LINK_AUXVIEW_VIEWDEPEND, 1, &sheetParent)) return false;
  if (!IsCurveOrPolygon(entity)) return false;
  EntData* child = nullptr;
  for (LinkRecord* r = LINK_FindNext(entity, nullptr, LinkDirection::kToChild, LINK_ALL, &child); r;
       r = LINK_FindNext(entity, r, LinkDirection::kToChild, LINK_ALL, &child)) {
    if (!child || child->Header.Deleted) continue;
    if (warn) {
      const std::string text = LanguageText(kTextUsedByOthers) + " " + LanguageText(kTextUsedByOthers2);
      ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextUsedByOthersTitle).c_str());
    }
    return true;
  }
  return false;
}

bool DependsOnSelected(EntData* entity) {
  if (!entity) return false;
  const int kind = entity->Header.Kind;
  if (kind != EntKind::kSolid && kind != EntKind::kKernelSurface) return false;
  return DependsVisit(entity);
}

void CollectMovable(std::vector<EntData*>* list, bool copyMode) {
  list->clear();
  if (!gEntList) return;
  ResetMarks();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->IsVisible() || !(x->Header.Selected || x->NumPointRefs > 0)) continue;
    if (!copyMode && WarnIfUsedByOthers(x, true)) {
      list->clear();
      return;
    }
    if (!copyMode && DependsOnSelected(x)) continue;
    list->push_back(x);
  }
}

static std::uint32_t DragCopyMode(const EntData* entity) {
  const zolCopyingPrefsGroup* prefs = CurrentCopyingPrefs();
  if (!prefs) return zolCopyingPrefsGroup::kPlainCopy;
  if (entity->Header.Kind == EntKind::kSolid) return prefs->SolidDragCopyMode;
  if (entity->Header.Kind == EntKind::kKernelSurface) return prefs->SurfaceDragCopyMode;
  return zolCopyingPrefsGroup::kPlainCopy;
}

void CopyDragList(const std::vector<EntData*>& list, std::vector<EntData*>* copies) {
  copies->clear();
  for (EntData* x : list) {
    if (!x->Header.Selected) {
      copies->push_back(x);
      continue;
    }
    switch (DragCopyMode(x)) {
      case zolCopyingPrefsGroup::kPlainCopy:
      case zolCopyingPrefsGroup::kPlainCopyToo:
        break;
      case zolCopyingPrefsGroup::kLinkedCopy:
        if (gLinkedDragCopyMaker) {
          if (EntData* linked = gLinkedDragCopyMaker(x)) {
            if (EntData* copy = AdoptDragCopy(x, linked)) copies->push_back(copy);
            continue;
          }
        }
        Log::Warning("CopyDragList: no linked copy could be made; a plain copy is made");
        break;
      default:
        Log::Error("CopyDragList: undefined CopyMode");
        continue;
    }
    if (EntData* copy = PlainDragCopy(x)) copies->push_back(copy);
  }
}

const Pt3D* DragPickPoint(const EntData* entity, const Pt3D* heldPoint) {
  if (!entity || !heldPoint || entity->Header.Kind != EntKind::kRenderDecal) return nullptr;
  EntData* owner = nullptr;
  if (!LINK_GetPLink(entity->Links, LINK_RENDER_DECAL, 1, &owner) || !owner) return nullptr;
  // Moving with its owner, the decal keeps its place on the face.
  if (owner->Header.Selected || owner->NumPointRefs > 0) return nullptr;
  return heldPoint;
}

void MoveSelection(const std::vector<EntData*>& list, const Xform3D& step, const Xform3D& total, short* firstStep,
                   bool noInvalidate, const Pt3D* heldPoint) {
  UndoManager* undo = gUndo;
  const short first = firstStep ? *firstStep : 0;
  if (first) {
    SurfClass::BeginHandleDrag();
    if (undo && undo->BeginGroup(LanguageText(kTextMoveGroup).c_str(), 1)) gMoveGroupOpen = true;
    if (first == 2 && undo)
      for (EntData* x : list)
        if (x->Header.Selected) undo->RecordCreate(x, 0);
  }
  CheckLargeMove(list, total);
  if (undo && gMoveGroupOpen) undo->SetGroupXform(total);
  for (EntData* x : list) {
    const std::uint8_t selected = x->Header.Selected;
    x->Header.Selected = 0;
    if (!noInvalidate) EntData::InvalidateEntityArea(x);
    if (first) RecordMoved(x);
    x->Transform(XformRequest{x->NumPointRefs > 0 ? kXformReferencedPoints : kXformAllPoints, step,
                              DragPickPoint(x, heldPoint)});
    LINK_MarkOutOfDate(0, x);
    x->Header.Selected = selected;
    if (!noInvalidate) EntData::InvalidateEntityArea(x);
  }
  if (firstStep) *firstStep = 0;
}

void FinishMove(const std::vector<EntData*>& list, const Xform3D* total) {
  if (!gMoveGroupOpen) return;
  gMoveGroupOpen = false;
  if (UndoManager* undo = gUndo) undo->CloseGroup();
  if (CurrentGeneralPrefs().AutoRegen) {
    bool linked = false;
    for (const EntData* x : list) linked = linked || x->Links;
    if (linked && total) gMoveXform = *total;
    const bool regenerated = !linked || RegenerateOutOfDate(false);
    gMoveXform.Reset();
    if (!regenerated) {
      gLargeMove = false;
      DoUndoCommand(1);
      return;
    }
  }
  if (!gLargeMove) return;
  gLargeMove = false;
  // A move ended by a tool change, or made while no one can answer, stays.
  if (ToolChanged || SilentMessages()) return;
  if (RunMessageBoxDlg(LanguageText(kTextLargeMove).c_str(), LanguageText(kTextLargeMoveTitle).c_str(),
                       kYesNoStyle) == 0)
    DoUndoCommand(1);
}

EntData* SelectedEntityAt(short x, short y) {
  if (!gEntList) return nullptr;
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  request.X = x;
  request.Y = y;
  request.Aperture = CurrentSelectPrefs().PickBoxSize;
  for (EntListElement* e = gEntList->Tail(); e; e = e->Prev()) {
    EntData* ent = e->GetEnt();
    if (!ent || !ent->Header.Selected || !ent->IsVisible()) continue;
    if (!ent->PickScreenRect(x, y, request.Aperture)) continue;
    double rect[4];
    PickRectAt(gCurView, x, y, request.Aperture, rect);
    PickRecord record;
    if (ent->Pick(&request, rect, &record)) return ent;
  }
  return nullptr;
}

short GetSelectionEvent(std::uint8_t* key, short* x, short* y, Pt3D* point) {
  short ex = 0, ey = 0, button = 0, window = -1;
  std::uint8_t k = kNoKey;
  GetToolEvent(&ex, &ey, &k, &button, kToolEventOne, &window);
  ShowModifierState();
  if (ToolChanged || !globals || window == -1 || window != globals->CurDrawWindow) return kSelNothing;
  if (key) *key = k;
  if (x) *x = ex;
  if (y) *y = ey;
  if (point) *point = SCData::CursorPoint(ex, ey, gSCData->IsFlagSet(SnapKind::kGrid));
  EntData* under = ShiftHeld() ? nullptr : SelectedEntityAt(ex, ey);
  if (!ShiftHeld()) SetCursorIndex(under ? under->GetHoverCursor() : kDefaultToolCursor);
  if (k != kNoKey) return kSelKey;
  if (button == kButtonPrimary) {
    if (TitleBlockHitTest(ex, ey)) return kSelPressOnHandle;
    return under ? kSelPressOnEntity : kSelClick;
  }
  return kSelOther;
}

bool TrackPickRect(short x, short y, short* left, short* top, short* right, short* bottom, bool* point) {
  short r = x, b = y;
  TrackRubberRect(x, y, true, &r, &b);
  if (ToolChanged) return false;
  *left = std::min(x, r);
  *right = std::max(x, r);
  *top = std::min(y, b);
  *bottom = std::max(y, b);
  *point = *right - *left < 4 && *bottom - *top < 4;
  if (*point) {
    const short size = CurrentSelectPrefs().PickBoxSize;
    *left = static_cast<short>(x - size / 2);
    *right = static_cast<short>(*left + size);
    *top = static_cast<short>(y - size / 2);
    *bottom = static_cast<short>(*top + size);
  }
  return true;
}

void ClickSelect(short x, short y) {
  if (!gSelect || SpaceHeld()) return;
  short left = 0, top = 0, right = 0, bottom = 0;
  bool point = false;
  if (!TrackPickRect(x, y, &left, &top, &right, &bottom, &point)) return;
  // The tool's kind filter narrows the mask; a click on a selected entity
  // takes it away again.
  SelectRequest request = gSelect->Mask;
  if (gSelect->PickFilter()) SetPickFilter(request.KindFilter, static_cast<std::int16_t>(gSelect->PickFilter()), kFilterOnly);
  RedrawBracket(1);
  if (!ShiftHeld()) gSelect->DeselectAll(0);
  gSelect->SelectByWindow(request, left, top, right, bottom, point ? 1 : 0, 1, 0, "");
  RedrawBracket(2);
}

namespace {

// How far the pointer must leave the press before the press is a drag: a
// click that trembles a pixel moves nothing.
constexpr int kDragStartPixels = 3;

// The movable entities, or none when a curve others depend on would move or
// a constrained curve would (the sketch solver that drags them is not
// built).
void CollectDragList(std::vector<EntData*>* list, bool copyMode) {
  CollectMovable(list, copyMode);
  for (const EntData* x : *list) {
    if (x->HasCurveBlock() != 1) continue;
    EntData* constraint = nullptr;
    if (LINK_GetPLink(x->Links, LINK_CONSTRAINTS, 1, &constraint) || LINK_GetCLink(x->Links, LINK_CONSTRAINTS, 1, &constraint)) {
      Log::Warning("Constrained curves cannot be dragged: the sketch solver is not available");
      list->clear();
      return;
    }
  }
}

}  // namespace

void StartDrag(const Pt3D& start, short pressX, short pressY) {
  const bool copyMode = CtrlHeld();
  // What moves is known, and asked about, only once the press becomes a
  // drag: a click on the selection moves nothing and asks nothing.
  bool dragging = false;
  std::vector<EntData*> list;
  std::vector<EntData*> copies;
  const std::vector<EntData*>* moving = &list;
  short firstStep = copyMode ? 2 : 1;
  Pt3D last = start;
  Xform3D total;
  RedrawBracket(1);
  DragStep step;
  while (NextDragStep(&step)) {
    if (!dragging && std::max(std::abs(step.x - pressX), std::abs(step.y - pressY)) >= kDragStartPixels) {
      dragging = true;
      CollectDragList(&list, copyMode);
      // Nothing may move: the rest of the press goes by.
      if (list.empty()) break;
    }
    const Pt3D now = step.point;
    const Pt3D delta = now - last;
    if (dragging && DragMoved(now, last)) {
      if (copyMode && firstStep) {
        CopyDragList(list, &copies);
        moving = &copies;
      }
      const Pt3D sum = now - start;
      total = Xform3D().SetIdentity().Translate(sum.x, sum.y, sum.z);
      MoveSelection(*moving, Xform3D().SetIdentity().Translate(delta.x, delta.y, delta.z), total, &firstStep, false,
                    &now);
      last = now;
    }
    if (step.released) break;
  }
  FinishMove(*moving, &total);
  RedrawBracket(2);
}

bool NudgeSelection(std::uint8_t key, bool shift) {
  Pt3D axis;
  double sign = 1;
  const CPClass* plane = gWorkPlane;
  const Pt3D xAxis = plane ? plane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = plane ? plane->GetYAxis() : Pt3D{0, 1, 0};
  switch (key) {
    case kKeyLeft: axis = xAxis; sign = -1; break;
    case kKeyRight: axis = xAxis; break;
    case kKeyUp: axis = yAxis; break;
    case kKeyDown: axis = yAxis; sign = -1; break;
    default: return false;
  }
  double d = CurrentGeneralPrefs().NudgeDistance;
  if (!(d > 0) || !std::isfinite(d)) return false;
  if (shift) d *= 10;
  std::vector<EntData*> list;
  CollectMovable(&list, false);
  if (list.empty()) return false;
  const Pt3D move = (sign * d) * axis;
  const Xform3D step = Xform3D().SetIdentity().Translate(move.x, move.y, move.z);
  short firstStep = 1;
  MoveSelection(list, step, step, &firstStep, false);
  FinishMove(list);
  return true;
}

namespace {

// Faces of solids under a click or inside a window; Shift adds.
void DeepClickSelect(short x, short y) {
  if (!gSelect || SpaceHeld()) return;
  short left = 0, top = 0, right = 0, bottom = 0;
  bool point = false;
  if (!TrackPickRect(x, y, &left, &top, &right, &bottom, &point)) return;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.PickFlags = kPickFaces;
  request.AllHits = 1;
  request.RequiredCount = 0;
  RedrawBracket(1);
  if (!ShiftHeld()) gSelect->DeselectAll(0);
  gSelect->SelectByWindow(request, left, top, right, bottom, point ? 1 : 0, 1, 0, "");
  RedrawBracket(2);
}

// A double-click is heard while its message is being dispatched: what it
// starts (an editor with a loop of its own) runs once the tool has the
// event, outside that dispatch, and once its button is let go.
bool gDoubleClicked = false;

short NoteDoubleClick() {
  gDoubleClicked = true;
  return 1;
}

void RunDoubleClick() {
  if (!gDoubleClicked) return;
  gDoubleClicked = false;
  while (PollMouse() != 0 && !ToolChanged) {
  }
  if (!ToolChanged && !EditSelectionInPlace()) ActivateSelection();
}

void RunSelectionLoop(int prompt, void (*click)(short x, short y)) {
  if (!gSelect) {
    WaitForToolChange();
    return;
  }
  gSelect->SelectActive = 1;
  gLastShift = gLastCtrl = false;
  gLoopPrompt = prompt;
  // A double-click on the selection edits it (its first click picked it).
  const DoubleClickHookFn savedDoubleClick = GetDoubleClickHook();
  gDoubleClicked = false;
  SetDoubleClickHook(NoteDoubleClick);
  // Enter on a single box text edits it in its rectangle.
  const AppContext::WindowInputHookFn savedEventHook = globals ? globals->GetEventHook() : nullptr;
  if (globals) globals->SetEventHook([](short) -> short { return EditSelectionInPlace() ? 1 : 0; });
  const AppContext::KeyHook savedCtrl = globals ? globals->GetControlKeyHook() : nullptr;
  if (globals) globals->SetControlKeyHook(FollowCtrlKey);
  ShowStatusText(1, prompt);
  while (!ToolChanged) {
    std::uint8_t key = kNoKey;
    short x = 0, y = 0;
    Pt3D point;
    switch (GetSelectionEvent(&key, &x, &y, &point)) {
      case kSelKey: NudgeSelection(key, ShiftHeld()); break;
      case kSelClick:
        if (!DragPageOrigin(x, y)) click(x, y);
        break;
      case kSelPressOnEntity:
        // Picked faces are not moved on their own: a press on them picks again.
        if (click == ClickSelect)
          StartDrag(point, x, y);
        else
          click(x, y);
        break;
      case kSelPressOnHandle:
        if (click == ClickSelect)
          DragSolidHandle(x, y);
        else
          click(x, y);
        break;
      default: break;
    }
    RunDoubleClick();
  }
  gDoubleClicked = false;
  // A tool change in the middle of a move still closes its group.
  FinishMove({});
  if (globals && globals->GetControlKeyHook() == FollowCtrlKey) globals->SetControlKeyHook(savedCtrl);
  // A mode told while a key was held belongs to this loop: ended with the key
  // still down (Ctrl+F4 closing the last window), it must not stay on show.
  if (gLastCtrl || gLastShift) ShowStatusText(1, 0);
  gLastShift = gLastCtrl = false;
  SetDoubleClickHook(savedDoubleClick);
  if (globals) globals->SetEventHook(savedEventHook);
  SetCursorIndex(kDefaultToolCursor);
  gSelect->SelectActive = 0;
  gSelect->SetPickFilter(0);
}

}  // namespace

void SelectionTool() { RunSelectionLoop(kTextPrompt, ClickSelect); }

void SelectSolidsTool() {
  if (gSelect) {
    gSelect->DeselectAll(1);
    gSelect->SetPickFilter(EntKind::kSolid);
  }
  RunSelectionLoop(kTextSolidsPrompt, ClickSelect);
}

void SelectDeepTool() {
  if (gSelect) gSelect->DeselectAll(1);
  RunSelectionLoop(kTextSolidsPrompt, DeepClickSelect);
}

void SelectionToolsCommand() { SelectionTool(); }

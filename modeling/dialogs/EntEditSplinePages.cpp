/*
 * Edits the points of three kinds of spline, and for the through-point spline also the slopes at
 * both ends. The shared base builds the point editor, refills its list when the page is filled and
 * passes list selections to it. Each derived page decides which splines it accepts and how many of
 * their points are listed. On Apply a page first gathers what changed and returns if nothing did;
 * otherwise it records undo, writes, and marks the spline out of date.
 */
#include "dialogs/EntEditSplinePages.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/BSplClass.h"
#include "dialogs/EntEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kEntEditSplinePagesTextX = 134, kEntEditSplinePagesTextY = 135, kEntEditSplinePagesTextZ = 136,
                        kTextSlopes = 2371, kTextStart = 2372, kTextEnd = 2373, kEntEditSplinePagesTextPoint = 2374;
constexpr std::uint8_t kShowsPointsBit = 0x1;

// Splines that belong to a drawing view are turned away even when kind and subtype match.
bool IsSplineOf(const EntData* entity, std::uint8_t subType) {
  return entity && entity->Header.Kind == EntKind::kBSpline && entity->Header.SubType == subType &&
         !IsDrawingViewChild(entity);
}

// A spline may hold fewer than two status entries; a missing one, like any value other than 1,
// counts as off.
std::int16_t SlopeStatusOf(const BSplClass& spline, int end) {
  return end < static_cast<int>(spline.slopeStatus.size()) && spline.slopeStatus[end] == 1 ? 1 : 0;
}

}  // namespace

// ---- the point editor the three pages share

zolSplinePointsPage::zolSplinePointsPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                         std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, pageId, pageName, pageFlags) {}

// Lays the controls out from the given top down to a fixed bottom, so the list takes what room is
// left. A top of 46 starts it at 132, a top of 1 at 87, and both end at 213. When the builder is
// not ready nothing is attached, and the pages then refuse entities because there is no list.
void zolSplinePointsPage::BuildPointEditor(const EditorIds& ids, int top) {
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  add.Group(ids.frame, DialogRect(0, top, 194, 217), kEntEditSplinePagesTextPoint);
  const int t = top - 1;
  add.Label(ids.labelX, DialogRect(68, t + 21, 80, t + 34), kEntEditSplinePagesTextX);
  zolEditControl* x = add.Edit(ids.x, DialogRect(85, t + 18, 190, t + 40));
  add.Label(ids.labelY, DialogRect(68, t + 44, 80, t + 57), kEntEditSplinePagesTextY);
  zolEditControl* y = add.Edit(ids.y, DialogRect(85, t + 40, 190, t + 63));
  add.Label(ids.labelZ, DialogRect(68, t + 66, 80, t + 79), kEntEditSplinePagesTextZ);
  zolEditControl* z = add.Edit(ids.z, DialogRect(85, t + 63, 190, t + 86));
  zolListControl* list = add.List(ids.list, DialogRect(2, t + 87, 190, 213));
  listId = ids.list;
  points.Attach(GetDialog(), list, ids.frame, x, y, z);
}

void zolSplinePointsPage::BuildPointList() {
  // Cleared before the count is tested, so that several held splines leave no points of an earlier
  // one behind.
  points.Clear();
  if (Entities().size() != 1) return;
  const EntData* spline = Entities().front();
  points.Build(spline, ListedPoints(spline), PositionTotal(spline));
}

bool zolSplinePointsPage::FillControls() {
  if (!points.HasList() || !zolEntEditCtlPage::FillControls()) return false;
  FillPoints();
  return true;
}

void zolSplinePointsPage::FillPoints() {
  BuildPointList();
  if (points.Pairs().empty()) return;
  points.FillList();
  // The first point is selected before SelectPoint is called, so the fields start out on a point.
  points.List()->SetSelection(0);
  points.SelectPoint();
}

void zolSplinePointsPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  points.Forget();
}

void zolSplinePointsPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != listId || event->reason != LIST_SELCHANGE) return;
  points.SelectPoint();
  event->handled = 1;
}

// True only when exactly one entity is held and a point of it moved. The Apply methods rely on
// this when they take the front entity without a further test.
bool zolSplinePointsPage::TakePoints() {
  points.DropCurrent();
  return Entities().size() == 1 && points.AnyPointMoved(Entities().front());
}

// ---- spline page

zolSplineEditPage::zolSplineEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSplinePointsPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  add.Group(-1, DialogRect(0, 1, 194, 45), kTextSlopes);
  add.ThreeStateBox(kStartBox, DialogRect(3, 21, 49, 37), kTextStart);
  add.Edit(kStartAngle, DialogRect(51, 17, 99, 40));
  add.ThreeStateBox(kEndBox, DialogRect(103, 21, 140, 37), kTextEnd);
  add.Edit(kEndAngle, DialogRect(142, 17, 190, 40));
  // Starts just below the slopes frame, which ends at 45.
  BuildPointEditor({kFrame, kLabelX, kX, kLabelY, kY, kLabelZ, kZ, kList}, 46);
}

int zolSplineEditPage::ListedPoints(const EntData* spline) const {
  // The last two defining points are the slope handles.
  return spline->GetNumDefPoints() - 2;
}

// Matches the number of listed points: a spline with seven defining points gives five for both.
long zolSplineEditPage::PositionTotal(const EntData* spline) const { return spline->GetNumDefPoints() - 2; }

// Everything is checked before the first merge, so a refused entity leaves the slopes as they
// were.
bool zolSplineEditPage::AddEntity(EntData* entity) {
  auto* spline = dynamic_cast<BSplClass*>(entity);
  if (!spline || !valid || !points.HasList() || !IsSplineOf(entity, BSplSubType::kThrough)) return Refuse();
  const bool first = Entities().empty();
  start.angle.Fold(first, spline->GetStartSlopeAngle());
  end.angle.Fold(first, spline->GetEndSlopeAngle());
  // Index 0 is the start and 1 the end, the order in which the spline stores its statuses.
  for (int i = 0; i < 2; ++i) {
    Slope& slope = i == 0 ? start : end;
    const std::int16_t status = SlopeStatusOf(*spline, i);
    if (first)
      slope.status = status;
    else if (status != slope.status)
      slope.statusMixed = true;
  }
  AppendEntity(entity);
  return true;
}

// The angle can be typed only while its slope is on. Both 0 and the mixed -1 disable the field.
void zolSplineEditPage::FillSlope(Slope& slope, int enableFor) {
  zolDialog* owner = GetDialog();
  ShowAngleField(owner, slope.angleId, slope.angle);
  if (owner) owner->EnableControl(slope.angleId, enableFor == 1 ? 1 : 0);
}

bool zolSplineEditPage::FillControls() {
  if (!points.HasList() || !zolEntEditCtlPage::FillControls()) return false;
  for (Slope* slope : {&start, &end}) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(slope->boxId));
    if (slope->statusMixed) slope->status = -1;
    if (box) box->SetChecked(slope->status);
    FillSlope(*slope, slope->status);
  }
  FillPoints();
  return true;
}

// AddEntity only ever sets the mixed flags, so they must be cleared here. The statuses need no
// reset, as the first spline of the next load overwrites them.
void zolSplineEditPage::ResetValues() {
  zolSplinePointsPage::ResetValues();
  start.statusMixed = end.statusMixed = false;
  start.angle.mixed = end.angle.mixed = false;
}

void zolSplineEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  zolDialog* owner = GetDialog();
  if (!show || !owner || Entities().empty()) return;
  if (Entities().size() == 1 && Entities().front()->Header.SubType == BSplSubType::kThrough) return;
  // With several splines only the slopes can be edited.
  for (std::int32_t id : {kFrame, kList, kX, kY, kZ, kLabelX, kLabelY, kLabelZ}) owner->ShowControl(id, 0);
}

// Updates the box and its angle field but leaves the slope's status alone, so that ReadSlopeStatus
// can still see the difference on Apply.
void zolSplineEditPage::OnSlopeClicked(Slope& slope) {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(slope.boxId));
  if (!box) return;
  // A click leaves a mixed box clear; later clicks tick and clear it.
  if (box->IsIndeterminate()) box->Uncheck();
  const int status = box->IsChecked() ? 1 : 0;
  slope.statusMixed = false;
  FillSlope(slope, status);
  // Only a slope just turned on takes the focus, with its angle selected ready to be overtyped.
  if (status != 1) return;
  if (auto* edit = dynamic_cast<zolEditControl*>(FindControlById(slope.angleId))) {
    edit->SetFocus(1);
    edit->SelectAll();
  }
}

void zolSplineEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (event && event->reason == CHK_CLICKED && (controlId == kStartBox || controlId == kEndBox)) {
    OnSlopeClicked(controlId == kStartBox ? start : end);
    return;
  }
  zolSplinePointsPage::HandleControlEvent(controlId, event);
}

// Reports a change only for a definite state that differs from the loaded one. A mixed slope holds
// -1, so a box left mixed changes nothing, while one clicked clear reads 0 and turns the slope off
// on every held spline.
bool zolSplineEditPage::ReadSlopeStatus(Slope& slope) {
  const int state = BoxState(dynamic_cast<zolCheckBtnControl*>(FindControlById(slope.boxId)));
  if (state < 0 || state == slope.status) return false;
  slope.status = static_cast<std::int16_t>(state);
  return true;
}

// Each part is read into its own flag before any spline is touched, so one unchanged part does not
// keep the others from being read. Only changed parts are written, which lets several splines keep
// values that differ between them.
void zolSplineEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  const bool startOn = ReadSlopeStatus(start);
  const bool startTurned = ReadAngleField(owner, kStartAngle, start.angle);
  const bool endOn = ReadSlopeStatus(end);
  const bool endTurned = ReadAngleField(owner, kEndAngle, end.angle);
  const bool moved = TakePoints();
  if (!startOn && !startTurned && !endOn && !endTurned && !moved) return;
  for (EntData* e : Entities()) {
    auto* spline = dynamic_cast<BSplClass*>(e);
    if (!spline) continue;
    e->UndoAction(6, 0);
    // The status list may be shorter than two, and the writes below index both entries. Added
    // entries start as off.
    if (spline->slopeStatus.size() < 2) spline->slopeStatus.resize(2, 0);
    if (startOn) spline->slopeStatus[0] = static_cast<std::uint8_t>(start.status);
    if (startTurned) spline->SetStartSlopeAngle(start.angle.value);
    if (endOn) spline->slopeStatus[1] = static_cast<std::uint8_t>(end.status);
    if (endTurned) spline->SetEndSlopeAngle(end.angle.value);
    // Moved points imply a single held spline, so one spline's points are never written to
    // another.
    if (moved) points.WriteMovedPoints(e, -1);
    LINK_MarkOutOfDate(1, e);
  }
}

// ---- Bezier spline page

zolBezSplineEditPage::zolBezSplineEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSplinePointsPage(owner, kPageId, pageName, pageFlags) {
  BuildPointEditor({kFrame, kLabelX, kX, kLabelY, kY, kLabelZ, kZ, kList}, 1);
}

// With eight defining points the list has eight entries while the display bit is set, and the
// first four otherwise.
int zolBezSplineEditPage::ListedPoints(const EntData* spline) const {
  const int n = spline->GetNumDefPoints();
  // Without its construction shown only the points on the curve are listed.
  return spline->Header.DisplayFlags & kShowsPointsBit ? n : n / 2;
}

long zolBezSplineEditPage::PositionTotal(const EntData* spline) const { return ListedPoints(spline); }

// Takes a single spline: a second one is refused because the page already holds an entity.
bool zolBezSplineEditPage::AddEntity(EntData* entity) {
  if (!valid || !points.HasList() || !Entities().empty() ||
      !IsSplineOf(entity, BSplSubType::kThroughWithSlopes))
    return Refuse();
  AppendEntity(entity);
  return true;
}

void zolBezSplineEditPage::ApplyChanges() {
  if (!TakePoints()) return;
  EntData* e = Entities().front();
  e->UndoAction(6, 0);
  points.WriteMovedPoints(e, -1);
  LINK_MarkOutOfDate(1, e);
}

// ---- vector spline page

zolVectorSplEditPage::zolVectorSplEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSplinePointsPage(owner, kPageId, pageName, pageFlags) {
  BuildPointEditor({kFrame, kLabelX, kX, kLabelY, kY, kLabelZ, kZ, kList}, 1);
}

// Every defining point is listed here, with no slope handles to leave out.
int zolVectorSplEditPage::ListedPoints(const EntData* spline) const { return spline->GetNumDefPoints(); }

long zolVectorSplEditPage::PositionTotal(const EntData* spline) const { return spline->GetNumDefPoints(); }

// Like the Bezier page, holds one spline at most, here of the control-point subtype.
bool zolVectorSplEditPage::AddEntity(EntData* entity) {
  if (!valid || !points.HasList() || !Entities().empty() || !IsSplineOf(entity, BSplSubType::kControlPoints))
    return Refuse();
  AppendEntity(entity);
  return true;
}

void zolVectorSplEditPage::ApplyChanges() {
  if (!TakePoints()) return;
  EntData* e = Entities().front();
  // The vector spline records its points only.
  e->UndoAction(1, 0);
  points.WriteMovedPoints(e, -1);
  LINK_MarkOutOfDate(1, e);
}

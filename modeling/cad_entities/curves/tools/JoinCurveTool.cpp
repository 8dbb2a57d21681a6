// "Join Curve": the nearer end of the second picked curve moved onto the
// nearer end of the first, every near gap among many picked curves closed,
// or with Ctrl the two picked curves merged into one.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveEndJoins.h"
#include "cad_entities/curves/CurveMerge.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// 0 joins ends, 1 merges. The Ctrl hook sets it and the tool reads it once the picking is done.
std::int16_t gJoinMode = 0;

namespace {

// The curve evaluations here need only the points.
Pt3D unusedTangent;

int gJoinCtrlStamp = -2;

// Keeps one undo group open for its own lifetime, so early returns close it too. The group is
// closed only if it was really begun, and copying is barred because a second copy would close it
// again.
class JoinGroup {
 public:
  JoinGroup() {
    const LocalString title(curveedit::kJoinUndo);
    open_ = gUndo && gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
  }
  ~JoinGroup() {
    if (open_) gUndo->CloseGroup();
  }
  JoinGroup(const JoinGroup&) = delete;
  JoinGroup& operator=(const JoinGroup&) = delete;

 private:
  bool open_ = false;
};

// Parameter of the curve's point nearest to the pick, used to tell which end was meant. An entity
// that is not a CurveClass gives 0 and so counts as picked at its start.
double NearestParam(EntData* curve, const Pt3D& at) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  double t = 0;
  Pt3D foot;
  if (c) c->ClosestPoint(0, at, &foot, nullptr, &t);
  return t;
}

void ShowJoined() { ShowStatusText(1, curveedit::kJoinTitle); }

Pt3D FirstHitPoint(const PickRecord& record) { return record.HitPoints[0]; }

}  // namespace

// Text that is no number is ignored silently, while a negative or non-finite value beeps; both
// keep the former tolerance. Zero is accepted.
void OnJoinToleranceEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double value = 0;
  if (!ReadDataEntryNumber(texts[0], &value)) return;
  if (!std::isfinite(value) || value < 0) {
    Beep(0);
    return;
  }
  JoinTolerance = value;
}

// Goes back to joining only when the key state is 0 and no press is stamped. Otherwise a new stamp
// switches to merging and shows the prompt, and further calls for the same press do nothing.
short JoinCtrlKeyHook(short state) {
  const int stamp = globals ? globals->CtrlDownTime : 0;
  if (state == 0 && (stamp == 0 || stamp == -1)) {
    gJoinMode = 0;
    ShowStatusMessage(5, 0, "");
    return 0;
  }
  if (stamp != gJoinCtrlStamp) {
    gJoinCtrlStamp = stamp;
    ShowStatusText(4, curveedit::kMergePrompt);
    gJoinMode = 1;
  }
  return 0;
}

// Moves an end of b onto an end of a, and returns 0 when nothing moved. Only a curve with defining
// points can be moved, so the two trade places, along with their picks, when b has none but a
// does. If neither has them, a message says so.
std::int16_t JoinPickedEnds(EntData* a, const Pt3D& pickA, EntData* b, const Pt3D& pickB, std::int16_t beep) {
  if (!a || !b || a == b) return 0;
  Pt3D pa = pickA, pb = pickB;
  if (!b->HasPoints() && a->HasPoints()) {
    std::swap(a, b);
    std::swap(pa, pb);
  }
  if (!b->HasPoints()) {
    const LocalString text(curveedit::kNoDefiningPoints), title(curveedit::kJoinTitle);
    ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
    return 0;
  }
  const double ta = NearestParam(a, pa);
  const double tb = NearestParam(b, pb);
  Pt3D target;
  // The half of the curve that was picked decides the end: a parameter of 0.8 takes the end at
  // 1.0, while 0.3 or exactly 0.5 takes the start.
  if (!CurveClass::Evaluate(a, ta > 0.5 ? 1.0 : 0.0, 2, &target, &unusedTangent)) return 0;
  std::int16_t moved = 0;
  {
    const JoinGroup group;
    moved = MoveCurveEnd(b, target, tb > 0.5 ? curvejoin::kEnd : curvejoin::kStart, beep);
  }
  if (moved) ShowJoined();
  return moved;
}

// Closes the near gaps among all the curves in one undo group and returns what JoinNearbyCurveEnds
// reports as changed. Fewer than two curves give 0 and open no group.
int JoinNearbyEnds(const std::vector<EntData*>& curves, double tolerance) {
  if (curves.size() < 2) return 0;
  int changed = 0;
  {
    const JoinGroup group;
    changed = JoinNearbyCurveEnds(curves, tolerance);
  }
  if (changed) ShowJoined();
  return changed;
}

// Returns the merged curve, which the entity list then holds, or null with both originals still in
// place. The merge and the append come before the undo group and the deletions, so a failure in
// either leaves no undo step behind.
EntData* MergePickedCurves(EntData* a, EntData* b, double tolerance) {
  if (!gEntList || !a || !b || a == b) return nullptr;
  EntData* merged = nullptr;
  if (!MergeTwoCurves(a, b, tolerance, &merged) || !merged) return nullptr;
  if (!gEntList->Append(merged)) {
    delete merged;
    return nullptr;
  }
  const JoinGroup group;
  for (EntData* old : {a, b}) {
    old->Draw(0);
    old->UndoAction(5, UndoFlag::kDelete);
    // Without a recorder the deletion is marked here directly.
    if (!gUndoRecorder) old->Header.Deleted = 2;
  }
  // The merged curve takes over the entity data of the first pick, not the second, and does so
  // before it is drawn.
  CopyEntityData(a, merged);
  merged->Draw(1);
  merged->UndoAction(3, 0);
  return merged;
}

void JoinCurveTool() {
  if (!gSelect) return;
  const LocalString label(curveedit::kToleranceLabel);
  const char* labels[1] = {label.c_str() ? label.c_str() : ""};
  const double values[1] = {JoinTolerance};
  const std::uint8_t kinds[1] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
  DataEntryBar_SetHandler(OnJoinToleranceEntered, 1);
  SelectRequest request = CurveEditRequest();
  request.RequiredCount = 2;
  // The pick points are needed later: FirstHitPoint reads the first one of each record to choose
  // the ends.
  request.PickPoints = 1;
  request.CountPrompt = 0;
  if (globals) globals->SetControlKeyHook(JoinCtrlKeyHook);
  // Forgets the Ctrl state of an earlier run, so the tool starts by joining.
  gJoinMode = 0;
  gJoinCtrlStamp = -2;
  while (ToolChanged == 0) {
    ShowStatusText(1, curveedit::kJoinPrompt);
    if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) continue;
    // A copy of the selection, because DeselectAll is called before the curves are worked on.
    const auto records = gSelect->SelList();
    if (records.size() < 2) continue;
    EntData* first = records[0].Entity;
    EntData* second = records[1].Entity;
    const Pt3D firstPick = FirstHitPoint(records[0]);
    const Pt3D secondPick = FirstHitPoint(records[1]);
    if (gJoinMode == 0) {
      // With three or more curves the pick points play no part and the fixed kNearbyEnds distance
      // decides which gaps close. The tolerance typed into the bar serves merging only.
      if (records.size() > 2) {
        std::vector<EntData*> curves;
        CollectSelection(0, &curves);
        gSelect->DeselectAll(1);
        JoinNearbyEnds(curves, curveedit::kNearbyEnds);
      } else {
        gSelect->DeselectAll(1);
        JoinPickedEnds(first, firstPick, second, secondPick, 1);
      }
    } else {
      gSelect->DeselectAll(1);
      // Merging uses the first two picks and leaves further ones alone.
      MergePickedCurves(first, second, JoinTolerance);
    }
  }
  // Both callbacks are taken off, so Ctrl and typed values no longer reach this tool once it has
  // ended.
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}

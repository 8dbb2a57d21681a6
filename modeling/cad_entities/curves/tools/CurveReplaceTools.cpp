// The elevate curve and fair spline tools: a picked curve is raised by one
// degree or faired; a new kernel curve that replaces it takes over its
// links, layer and pen in the pass's undo group.
#include <cmath>
#include <string>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/SplineEdits.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Raises the degree of a picked curve or fairs its control points. Elevation produces a new curve,
// whereas fairing edits a control point curve in place and makes a new one only for other kinds;
// ReplaceCurve swaps a new curve for the old. ElevateCurve expects its caller to have opened the
// undo group, as ElevateCurveTool does, while FairCurveEntity opens its own. The tolerance set
// here is what FairSplineTool passes on, and a typed value lasts beyond the tool.
double gFairTolerance = 0.1;

namespace {

// Elevate and Fair record their changes under one group name.
constexpr std::uint32_t kCurveChangeGroup = 2188;
constexpr int kElevatePrompt = 2185;
constexpr std::uint32_t kElevateTitle = 2186;
constexpr std::uint32_t kDegreeText = 2187;
constexpr int kFairPrompt = 4448;
constexpr std::uint32_t kFairTitle = 4580;
constexpr std::uint32_t kToleranceLabel = 740;
constexpr std::uint32_t kConvertText = 4579;

std::string CurveReplaceToolsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The new curve takes the old one's place; the old one is marked deleted.
bool ReplaceCurve(EntData* old, EntData* made) {
  // Appending comes first because it is the step that can be refused. On false the old curve is
  // unchanged and the new one still belongs to the caller, which must delete it.
  if (!gEntList || !gEntList->Append(made)) return false;
  old->Draw(0);
  old->UndoAction(5, 1);
  old->Header.Deleted = 1;
  made->UndoAction(3, 19);
  if (gUndo) gUndo->RecordReplace(old, made);
  LINK_ReplaceEntity(old, made);
  CopyEntityData(old, made);
  // Rebuilding and drawing wait until the links and entity data have been taken over from the old
  // curve.
  made->Regenerate();
  made->Draw(1);
  return true;
}

SelectRequest CurvePick() {
  SelectRequest request = gSelect->Mask;
  request.CountPrompt = 0;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  return request;
}

void SetFairToleranceField(double tolerance) {
  const std::string label = CurveReplaceToolsText(kToleranceLabel);
  const char* labels[1] = {label.c_str()};
  const std::uint8_t kind = DataEntryKind::kLength;
  DataEntryBar_SetFields(1, labels, &tolerance, &kind);
}

}  // namespace

short ElevateCurve(EntData* curve) {
  ACurveClass* made = nullptr;
  const short result = ElevateCurveDegree(curve, &made);
  if (result == -1)
    ShowMessageBox(kMessageBoxInformation, CurveReplaceToolsText(kDegreeText).c_str(),
                   CurveReplaceToolsText(kElevateTitle).c_str());
  // The new curve is used only after a result of 1. Any other result, including the -1 that
  // brought up the message, goes back to the caller unchanged.
  if (result != 1) return result;
  if (!ReplaceCurve(curve, made)) {
    delete made;
    return 0;
  }
  return 1;
}

EntData* FairCurveEntity(EntData* curve, double tolerance, bool convert) {
  if (!curve) return nullptr;
  EntData* target = curve;
  if (!IsControlPointCurve(curve)) {
    // Fairing another kind of curve means replacing it, so it needs the caller's consent. Without
    // it the function returns before anything is drawn or recorded.
    if (!convert) return nullptr;
    target = ControlPointCurveOf(curve);
    if (!target) return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(CurveReplaceToolsText(kCurveChangeGroup).c_str(), 1);
  curve->Draw(0);
  // The undo record must precede the fairing, since target and curve may be the same entity and
  // the old control points would be lost.
  curve->UndoAction(6, 0);
  FairControlPoints(target, tolerance);
  target->Regenerate();
  // The replacement applies only to a converted curve, which belongs to this function until the
  // list accepts it. When it is refused, it is deleted, the original is drawn again and the result
  // is null.
  if (target != curve && !ReplaceCurve(curve, target)) {
    delete target;
    target = nullptr;
    curve->Draw(1);
  } else if (target) {
    target->Draw(1);
  }
  if (grouped) gUndo->CloseGroup();
  return target;
}

void OnFairToleranceTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double value = 0;
  // Text that is no number, zero, negative or not finite leaves the last good tolerance in force.
  // Typing 0.05 replaces 0.1, while typing 0 changes nothing.
  if (ReadDataEntryNumber(texts[0], &value) && value > 0 && std::isfinite(value)) gFairTolerance = value;
}

void ElevateCurveTool() {
  if (!gSelect) return;
  gSelect->DeselectAll(1);
  while (ToolChanged == 0) {
    const SelectRequest request = CurvePick();
    ShowStatusText(1, kElevatePrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    if (picked && !ToolChanged && !gSelect->SelList().empty()) {
      // The pointer is fetched before DeselectAll, which empties the list that holds the pick
      // record.
      EntData* curve = gSelect->SelList().front().Entity;
      gSelect->DeselectAll(1);
      // A refused or failed raise records nothing; its empty group goes.
      const bool grouped = gUndo && gUndo->BeginGroup(CurveReplaceToolsText(kCurveChangeGroup).c_str(), 1);
      ElevateCurve(curve);
      if (grouped) gUndo->CloseGroup();
    }
    gSelect->DeselectAll(1);
  }
}

void FairSplineTool() {
  if (!gSelect) return;
  SetFairToleranceField(gFairTolerance);
  DataEntryBar_SetHandler(OnFairToleranceTyped, 1);
  gSelect->DeselectAll(1);
  while (ToolChanged == 0) {
    const SelectRequest request = CurvePick();
    ShowStatusText(1, kFairPrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    if (picked && !ToolChanged && !gSelect->SelList().empty()) {
      EntData* curve = gSelect->SelList().front().Entity;
      gSelect->DeselectAll(1);
      // The question appears only for curves that would have to be converted. Declining leaves
      // convert false, and FairCurveEntity then returns without a change.
      const bool convert = !IsControlPointCurve(curve) &&
                           ShowMessageBox(kMessageBoxQuestion, CurveReplaceToolsText(kConvertText).c_str(),
                                          CurveReplaceToolsText(kFairTitle).c_str());
      FairCurveEntity(curve, gFairTolerance, convert);
    }
    gSelect->DeselectAll(1);
  }
  // The handler is removed on leaving, so numbers typed in other tools do not change the fairing
  // tolerance.
  DataEntryBar_SetHandler(nullptr, 1);
}

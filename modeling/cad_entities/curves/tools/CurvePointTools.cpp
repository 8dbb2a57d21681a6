// The add point and remove point tools: one picked spline, kernel curve or
// B-spline per pass gains or loses a defining point.
#include <string>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/SplineEdits.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Adds or removes one defining point of a picked curve per pass. Each tool loops until the tool
// changes, limits the pick to three curve kinds and hands the curve to AddPointToCurve or
// RemovePointFromCurve. Both run their edit function through EditInGroup, which surrounds it with
// the drawing and undo calls. Adding asks for a second click to place the point, whereas removal
// takes the position from the pick itself.
constexpr int kAddPickPrompt = 383;
constexpr int kAddPointPrompt = 384;
constexpr std::uint32_t kAddTitle = 385;
constexpr int kRemovePrompt = 381;
constexpr std::uint32_t kRemoveTitle = 382;
constexpr std::uint32_t kTooFewText = 3254;
constexpr std::uint32_t kTooFewTitle = 3255;

std::string CurvePointToolsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

void AllowFreeFormCurves(SelectRequest& request) {
  SetPickFilter(request.KindFilter, EntKind::kSpline, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelCurve, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kBSpline, kFilterAllow);
}

// The defining points before the edit, in one undo group.
bool EditInGroup(EntData* curve, std::uint32_t title, short (*edit)(EntData*, const Pt3D&), const Pt3D& point) {
  // Draw(0) runs while the curve still has its old shape. The matching Draw(1) follows even when
  // the edit reports no change, so the two calls stay paired.
  curve->Draw(0);
  const bool grouped = gUndo && gUndo->BeginGroup(CurvePointToolsText(title).c_str(), 1);
  curve->UndoAction(1, 0);
  const bool changed = edit(curve, point) != 0;
  if (grouped) gUndo->CloseGroup();
  curve->Draw(1);
  return changed;
}

}  // namespace

bool AddPointToCurve(EntData* curve, const Pt3D& point) {
  return curve && EditInGroup(curve, kAddTitle, InsertCurvePoint, point);
}

bool RemovePointFromCurve(EntData* curve, const Pt3D& point) {
  // The limit is tested before an undo group is opened. If LeastPointsForRemoval gives 4, a curve
  // with 4 points may lose one and a curve with 3 is refused. RemovePointTool makes the same test
  // first only to show a message.
  if (!curve || curve->NumDefPts < LeastPointsForRemoval(curve)) return false;
  return EditInGroup(curve, kRemoveTitle, RemoveCurvePoint, point);
}

void AddPointTool() {
  if (!gSelect) return;
  SelectRequest request = gSelect->Mask;
  while (ToolChanged == 0) {
    AllowFreeFormCurves(request);
    ShowStatusText(1, kAddPickPrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    if (picked && !ToolChanged && !gSelect->SelList().empty()) {
      EntData* curve = gSelect->SelList().front().Entity;
      ShowStatusText(1, kAddPointPrompt);
      Pt3D point[1];
      int count = 1;
      short button = 0;
      ToolTracking(&count, point, 1, &button, 0, nullptr);
      // A tool change or a missing click ends the pass with the curve untouched.
      if (!ToolChanged && count >= 1) AddPointToCurve(curve, point[0]);
    }
    gSelect->DeselectAll(1);
  }
}

void RemovePointTool() {
  while (ToolChanged == 0 && gSelect) {
    SelectRequest request = gSelect->Mask;
    // The pick is aimed at points instead of geometry because HitPoints[0] of the record becomes
    // the position of the point to remove.
    request.PickPoints = 1;
    request.PickGeometry = 0;
    AllowFreeFormCurves(request);
    ShowStatusText(1, kRemovePrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    if (picked && !ToolChanged && !gSelect->SelList().empty()) {
      // This is a reference into the selection list, so it must not be used after the DeselectAll
      // at the end of the pass.
      const PickRecord& record = gSelect->SelList().front();
      EntData* curve = record.Entity;
      if (curve->NumDefPts < LeastPointsForRemoval(curve))
        ShowMessageBox(kMessageBoxInformation, CurvePointToolsText(kTooFewText).c_str(),
                       CurvePointToolsText(kTooFewTitle).c_str());
      else
        RemovePointFromCurve(curve, record.HitPoints[0]);
    }
    gSelect->DeselectAll(1);
  }
}

/*
 * Makes outline curves of picked solids and surfaces for a view given by two points. A pass picks
 * the bodies, reads the points and hands them to MakeSelectedSilhouettes, which works from the
 * selection; it is therefore cleared after that call. The curves are gathered first and then
 * entered in the drawing as one undo step.
 */
#include "cad_entities/surfaces/tools/SilhouetteCurveTool.h"

#include <vector>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kPickPrompt = 4805, kPointsPrompt = 4806, kSilhouetteCurveToolUndoText = 4807;

SelectRequest Request() {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  request.SelectValue = 1;
  request.SubtypeFilter = 0;
  // The kFilterOnly call comes first, and the two kFilterAllow calls then widen the filter it
  // leaves.
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kSurface, kFilterAllow);
  return request;
}

void SilhouettePass() {
  Pt3D points[2];
  if (PickSurfaceInputs(Request(), kPickPrompt) && ReadSurfacePoints(kPointsPrompt, points))
    MakeSelectedSilhouettes(points[0], points[1]);
  if (gSelect) gSelect->DeselectAll(1);
}

}  // namespace

int MakeSelectedSilhouettes(const Pt3D& eye, const Pt3D& target) {
  if (!gSelect || !gEntList) return 0;
  std::vector<EntData*> made;
  for (const PickRecord& record : gSelect->SelList()) {
    zolList curves;
    // An entity that gives no silhouette is skipped without ending the loop.
    if (!record.Entity || !SilhouetteCurves(record.Entity, eye, target, &curves)) continue;
    for (int i = 0; i < curves.Count(); ++i)
      if (auto* curve = static_cast<EntData*>(curves.Get(i))) made.push_back(curve);
  }
  // Opening a group drops the redo steps: a pass that makes nothing opens none.
  if (made.empty()) return 0;
  if (gUndo) gUndo->BeginGroup(LanguageText(kSilhouetteCurveToolUndoText).c_str(), 1);
  for (EntData* curve : made) {
    curve->Draw(1);
    gEntList->Append(curve);
    curve->UndoAction(UNDO_REMOVE, 0);
  }
  if (gUndo) gUndo->CloseGroup();
  // Two bodies giving 3 and 2 curves return 5, all in one group.
  return static_cast<int>(made.size());
}

void SilhouetteCurveTool() { RunSurfacePasses(SilhouettePass); }

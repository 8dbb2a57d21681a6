// The approximation of picked curves by interpolating splines: each pass
// adds one spline per picked curve as one undo step; the curves are kept.
#include <vector>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/SplineApproximation.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tools/CurveProjectTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Fits splines to picked curves in a loop that lasts until the tool changes. Each turn collects a
// selection and hands it to ApproximatePickedCurves, which appends the splines to gEntList and
// records them for undo.
constexpr int kPickPrompt = 3244;
constexpr std::uint32_t kUndoTitle = 7161;

}  // namespace

int ApproximatePickedCurves(const std::vector<EntData*>& picked) {
  if (!gEntList) return 0;
  const LocalString title(kUndoTitle);
  bool grouped = false;
  int made = 0;
  for (EntData* e : picked) {
    // Empty, deleted and non-curve entries are passed over, so one bad pick does not stop the
    // rest.
    if (!e || e->Header.Deleted || e->HasCurveBlock() != 1) continue;
    SplineClass* spline = FitSplineToCurve(e);
    if (!spline) continue;
    if (!gEntList->Append(spline)) {
      // The list did not take the spline, so it is still owned here.
      delete spline;
      continue;
    }
    // The group opens only once a spline is in the list; a pass that makes nothing leaves no empty
    // undo step.
    if (!grouped && gUndo) grouped = gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    spline->UndoAction(3, 0);
    spline->Draw(1);
    ++made;
  }
  if (grouped) gUndo->CloseGroup();
  return made;
}

void ApproximateCurvesTool() {
  while (ToolChanged == 0 && gSelect) {
    SelectRequest request = gSelect->Mask;
    SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
    ShowStatusText(1, kPickPrompt);
    // A failed selection returns to the loop test, which asks again unless the tool has changed.
    if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) continue;
    std::vector<EntData*> picked;
    CollectSelection(1, &picked);
    ApproximatePickedCurves(picked);
  }
  DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

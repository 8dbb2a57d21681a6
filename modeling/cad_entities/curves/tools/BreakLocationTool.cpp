// "Break Location": the picked curve is split at the clicked point.
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveBreaks.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Asks in a loop for a curve and then for one point on it, and splits the curve there inside one
// undo group. The loop runs until the tool changes; a change at either prompt leaves the curve as
// it was. The selection is emptied before the first pick and after each round, so no round starts
// with an old pick.
int BreakCurveInGroup(EntData* curve, const Pt3D& location) {
  if (!curve || curve->Header.Deleted) return 0;
  const LocalString title(curveedit::kSplitUndo);
  // Only a group that was opened here is closed below; without one the split still runs.
  const bool grouped = gUndo && gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
  const int pieces = BreakCurveAtLocation(curve, location);
  if (grouped) gUndo->CloseGroup();
  return pieces;
}

void BreakLocationTool() {
  if (!gSelect) return;
  const SelectRequest request = CurveEditRequest();
  gSelect->DeselectAll(1);
  while (ToolChanged == 0) {
    ShowStatusText(1, curveedit::kBreakPickPrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) && ToolChanged == 0 && gSelect->Count() > 0;
    if (picked) {
      EntData* curve = gSelect->SelList()[0].Entity;
      ShowStatusText(1, curveedit::kBreakLocationPrompt);
      InputEvent event;
      event.Init(1, 1);
      event.GetInputEvent(kInputUntilMinimum);
      // The wait can also end through a tool change, so the count is checked before point 0 is
      // read.
      if (ToolChanged == 0 && event.count >= 1) BreakCurveInGroup(curve, event.GetPt(0));
      event.Destroy();
    }
    gSelect->DeselectAll(1);
  }
}

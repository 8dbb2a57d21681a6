/*
 * Waits for clicks and hands each point to place for as long as Ctrl stays down. The hook ends
 * this by setting gCopyModeStop and finishing the pending input when CtrlDownTime becomes 0 or -1.
 */
#include "cad_entities/curves/tools/CtrlCopyMode.h"

#include "cad_entities/core/AppContext.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

namespace {

short gCopyModeStop = 0;
int gLastCopyCtrlStamp = -2;

short OnCopyModeCtrlKey(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1 || stamp == 0) {
    ShowStatusMessage(5, 0, "");
    gCopyModeStop = 1;
    // The click being waited for is not wanted any more.
    FinishInput();
  } else if (stamp != gLastCopyCtrlStamp) {
    gLastCopyCtrlStamp = stamp;
    gCopyModeStop = 0;
  }
  return 0;
}

}  // namespace

void PlaceCopiesWhileCtrl(void (*place)(const Pt3D& point)) {
  if (globals) globals->SetControlKeyHook(OnCopyModeCtrlKey);
  gLastCopyCtrlStamp = -2;
  gCopyModeStop = 0;
  while (ToolChanged == 0 && gCopyModeStop == 0) {
    InputEvent event;
    event.Init(1, 1);
    event.GetInputEvent(kInputUntilMinimum);
    // Tested again because the wait can also end through a released Ctrl or a tool change, and
    // that must not place a copy.
    if (ToolChanged == 0 && gCopyModeStop == 0 && event.count >= 1 && place) place(event.GetPt(0));
    event.Destroy();
  }
  ClearInputFinish();
}

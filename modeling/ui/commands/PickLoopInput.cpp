/*
 * Plugs the tool input of the drawing windows into the pick loop's hook table.
 * InstallPickLoopHooks fetches the current table, replaces the entries it names and stores the
 * table back, so other entries keep their values. The hooks written here hold no state: they look
 * up gSCData and the current window each time they run, and a null gSCData makes the assistant
 * hooks read as off and ignore writes.
 */
#include "ui/commands/PickLoopInput.h"

#include "acis/AcisDraw.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PickLoop.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "dialogs/zolPickObjDlgC.h"
#include "display/Win2D.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

// The one cursor the program has for picking serves filtered picks too.
constexpr std::uint8_t kPickCursor = 114;
constexpr short kDashed = 2;
constexpr short kCopyMode = 1;

short CurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

// The hook has no parameter for a key, so a key read with the event is dropped here.
void NextEvent(short* x, short* y, short* button, short mode, short* window) {
  std::uint8_t key = kNoKey;
  GetToolEvent(x, y, &key, button, mode, window);
}

bool DragRect(short* x1, short* y1, short* x2, short* y2, short* single) {
  // The assistant is off for the length of the drag and put back as it was found, also when the
  // drag is interrupted. The start goes in by value, so x1 and y1 can serve as outputs too.
  const bool wasOn = gSCData && gSCData->IsOn(0);
  if (gSCData) gSCData->SetOn(0, false);
  Window::SetDrawPort(CurrentWindow(), 0);
  const bool taken = DragRubberBandFrom(*x1, *y1, true, x1, y1, x2, y2, single);
  if (gSCData) gSCData->SetOn(0, wasOn);
  return taken;
}

void ToolCursor(short type, short) {
  // Type 2 restores the running tool's cursor; other types show the pick cursor.
  if (type == 2)
    RefreshToolCursor();
  else
    SetToolCursorMode(1, kPickCursor, CurrentWindow());
}

std::string Prompt() {
  const StatusLine* line = GetStatusLine();
  return line ? std::string(line->prompt) : std::string();
}

void WaitButtonsUp() {
  // Testing both flags ends the wait on a tool change or quit even while a button stays down.
  while (ToolChanged == 0 && QuitRequested == 0 && PollMouse() != 0) {
  }
}

}  // namespace

void InstallPickLoopHooks() {
  PickLoopHooks hooks = GetPickLoopHooks();
  hooks.nextEvent = NextEvent;
  hooks.dragRect = DragRect;
  // The address is handed over, not the value, so the loop sees changes made while it runs.
  hooks.interrupt = &ToolChanged;
  hooks.assistOn = [] { return gSCData && gSCData->IsOn(0) != 0; };
  hooks.setAssistOn = [](bool on) {
    if (gSCData) gSCData->SetOn(0, on ? 1 : 0);
  };
  hooks.assistMark = [] { return static_cast<std::uint8_t>(gSCData ? gSCData->MarkersOn : 0); };
  hooks.setAssistMark = [](std::uint8_t mark) {
    if (gSCData) gSCData->MarkersOn = mark;
  };
  hooks.toolCursor = ToolCursor;
  hooks.prompt = Prompt;
  hooks.showPrompt = [](short type, const std::string& text) { ShowStatusMessage(type, 0, text.c_str()); };
  hooks.restorePen = [] { SetPenStyle(kDashed, 1, kCopyMode); };
  // No mouse poll after a click pick: the dragged rectangle has taken the
  // release already, so a poll could only swallow the next press.
  hooks.trackMouse = nullptr;
  hooks.waitButtonsUp = WaitButtonsUp;
  hooks.chooser = ChoosePickObject;
  hooks.drawTopology = [](std::int32_t id, EntData* entity, short highlight) {
    DrawTopologyById(id, entity, highlight);
  };
  hooks.drawingTarget = [] { Window::SetDrawPort(CurrentWindow(), 0); };
  SetPickLoopHooks(hooks);
}

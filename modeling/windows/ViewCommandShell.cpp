/*
 * Fills the table of hooks through which the view commands prompt, take input and redraw in the
 * shell. The rectangle and two-point inputs hold back typing in the data entry bar while they run.
 * The cursor and redraw hooks work on the current window and do nothing when its index is
 * negative. The one piece of state kept here is the status message that Prompt sets aside between
 * a show and its restore.
 */
#include "windows/ViewCommandShell.h"

#include <array>
#include <span>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "display/view/View.h"
#include "display/ViewCommands.h"
#include "display/ViewScrollBars.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/DynamicViewTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/ViewRotationTool.h"
#include "windows/CurrentWindow.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kPromptShow = 4, kPromptRestore = 5;

// The message a view operation's prompt replaced comes back when it ends.
void Prompt(short type, int textId) {
  // Holds a single message, that of the latest show, and is empty until the first one.
  static std::string replaced;
  if (type == kPromptShow) {
    // Read before the prompt is shown, which would otherwise be the message saved.
    replaced = LastStatusMessage();
    ShowStatusText(type, textId);
  } else if (type == kPromptRestore) {
    ShowStatusMessage(type, 0, replaced.c_str());
  } else {
    ShowStatusText(type, textId);
  }
}

short AskValue(int textId, double* value) { return WaitButtonUp(LanguageText(textId).c_str(), value); }

// A view operation's own input inside a running tool: what is typed
// meanwhile is no value for the tool (nor for what it made or selected).
bool RubberBand(short* x0, short* y0, short* x1, short* y1, short* single) {
  // The guard needs a name: it lasts until the function returns and so covers the whole input,
  // where an unnamed temporary would end at once.
  const DataEntryBarTypingHeld typing;
  return GetRubberBandRect(x0, y0, x1, y1, 1, single);
}

bool PickTwoPoints(Pt3D* first, Pt3D* second) {
  const DataEntryBarTypingHeld typing;
  std::array<Pt3D, 2> points{};
  int count = 2;
  short button = 0;
  ToolTracking(&count, std::span<Pt3D>(points), 1, &button, 0, nullptr);
  // Fewer than two points, or a tool change meanwhile, gives up the pick and leaves both outputs
  // untouched.
  if (count < 2 || ToolChanged) return false;
  *first = points[0];
  *second = points[1];
  return true;
}

bool CursorPosition(short* x, short* y) {
  if (CurrentWindow() < 0) return false;
  gSCData->GetCursor(x, y);
  return true;
}

// The picture follows at the window's next paint.
void Redraw(ViewClass*, int) {
  // The view and the number passed in are not used; the whole area of the current window is
  // invalidated.
  const short id = CurrentWindow();
  if (id < 0) return;
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  InvalidateViewRect(id, 0, 0, width, height);
}

// Commands 51 to 54: pan and zoom while the button is held, zoom in and out.
void RunDynamicTool(short command) {
  switch (command) {
    case 51: DynamicPan(2); break;
    case 52: DynamicZoom(2); break;
    case 53: ZoomInOutTool(1); break;
    case 54: ZoomInOutTool(2); break;
    default: break;
  }
}

}  // namespace

void InstallViewCommandHooks() {
  ViewCommandHooks hooks;
  hooks.prompt = Prompt;
  hooks.askValue = AskValue;
  hooks.rubberBand = RubberBand;
  hooks.pickTwoPoints = PickTwoPoints;
  hooks.toolCursor = GetCursorIndex;
  hooks.setToolCursor = [](short cursor) { SetToolCursorMode(1, static_cast<std::uint8_t>(cursor), 0); };
  hooks.cursorPosition = CursorPosition;
  hooks.redraw = Redraw;
  hooks.dynamicTool = RunDynamicTool;
  hooks.viewProperties = RunViewPropsDlg;
  hooks.updateViewTools = UpdateViewTools;
  hooks.updateScrollBars = UpdateScrollBars;
  hooks.redrawTrackball = [] { ViewRotationTool::ViewChanged(); };
  // gWorkPlane is read when the hook runs, not when it is installed, so a later work plane is
  // used; without one the answer is 0.
  hooks.alignWorkPlaneWithView = [] { return static_cast<short>(gWorkPlane ? gWorkPlane->DoCommand(13) : 0); };
  hooks.updateWorkPlaneMenu = [] { CPClass::UpdateMenu(gWorkPlane); };
  SetViewCommandHooks(hooks);
}

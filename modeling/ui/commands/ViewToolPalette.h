#pragma once
// The "ViewTools:" palette (command group 115): four view tools (zoom in or
// out, dynamic pan, dynamic zoom, dynamic rotation) and six state buttons
// (wireframe, hidden lines dimmed, hidden lines removed, shaded,
// environment map, perspective) whose pressed look follows the display
// state of the current view.
#include <cstdint>

class PopUpClass;

extern PopUpClass* gViewToolPalette;
// The tool item whose loop runs, -1 when none.
extern short gRunningViewTool;
// The item run last from a click; a double click repeats it.
extern short gLastViewTool;

constexpr short kViewToolsGroup = 115;
constexpr short kViewToolItems = 10;

// The palette area builder: creates and registers the palette once, under
// the main palette.
void BuildViewToolPalette();
// request >= 0 runs the palette's selected item (a click or the main loop);
// -n runs item n (the View menu's items and their shortcut keys).
void RunViewTool(short request);
// The palette's click hook: runs the item at once (flag non-zero).
void OnViewToolClick(PopUpClass* palette, short flag);
// Draws the tool items up, the running one down, and the state items as
// the display state says.
void PaintViewToolButtons(PopUpClass* palette);
// Item values from the display state; nothing without palette, display
// options or current view.
void SetViewToolMarks();
// For code that changes the display mode, the environment map or
// perspective from outside the palette.
void UpdateViewTools();
// Modes 1 and 3 turn perspective of the current view to the opposite of the
// window view's; mode 2 edits the perspective distance in its dialog and
// shows the view again with the application's perspective. The palette
// uses mode 3.
void PerspectiveCommand(short mode = 3);

// What the state items run that lives outside the palette: the shade
// options and view properties dialogs and the redraw of the current view in
// a display mode. Without hooks the shade options run the Render Options
// command, the view properties are reported unavailable and the redraw
// repaints the current drawing window.
struct ViewToolHooks {
  void (*shadeOptions)() = nullptr;
  // true when the user confirmed the dialog.
  bool (*viewProperties)() = nullptr;
  void (*redraw)(short displayMode) = nullptr;
};
void SetViewToolHooks(const ViewToolHooks& hooks);
// The hooks' redraw (or the repaint of the current drawing window).
void RedrawCurrentView(short displayMode);

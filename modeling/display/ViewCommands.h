#pragma once
// The view commands around ViewClass::DoCommand: what they ask of the
// interface above the display (prompts, typed values, rubber bands, picked
// points, redraws, dialogs), the settings they share, and the commands of
// the View menu that are not operations of one view.
#include <cstdint>

#include "math/pt3d.h"

class ViewClass;

// What the view commands ask of the shell. Each is optional: without it the
// command does without (no prompt, no redraw), and an input it cannot get
// (a typed value, a rectangle, two points, a dialog) counts as cancelled.
struct ViewCommandHooks {
  // Status prompt: type 4 shows text textId, type 5 brings back the prompt
  // the running tool showed before.
  void (*prompt)(short type, int textId) = nullptr;
  // The value prompt: shows textId with *value; 1 with the typed number (or
  // expression) in *value, 0 when cancelled.
  short (*askValue)(int textId, double* value) = nullptr;
  // A rectangle dragged in the current drawing window (screen pixels); false
  // when cancelled.
  bool (*rubberBand)(short* x0, short* y0, short* x1, short* y1, short* single) = nullptr;
  // Two model points picked one after the other; false when cancelled.
  bool (*pickTwoPoints)(Pt3D* first, Pt3D* second) = nullptr;
  // The tool cursor, kept and restored around a rubber band.
  short (*toolCursor)() = nullptr;
  void (*setToolCursor)(short cursor) = nullptr;
  // The last cursor position in the current drawing window; false for none.
  bool (*cursorPosition)(short* x, short* y) = nullptr;
  // Redraws the view in a display mode.
  void (*redraw)(ViewClass* view, int displayMode) = nullptr;
  void (*updateScrollBars)() = nullptr;
  void (*drawStatusArea)() = nullptr;
  void (*redrawTrackball)() = nullptr;
  // The view properties dialog: mode 1 makes a new view from the window
  // view (view null), mode 0 edits view. Non-zero when something changed.
  short (*viewProperties)(short mode, ViewClass* view) = nullptr;
  // Commands 51 to 54: the dragged pan and zoom tools.
  void (*dynamicTool)(short command) = nullptr;
  // The view palette's marks follow the view.
  void (*updateViewTools)() = nullptr;
  // The work-plane command that aligns the plane with the view (non-zero
  // when it did), and the work-plane menu's marks.
  short (*alignWorkPlaneWithView)() = nullptr;
  void (*updateWorkPlaneMenu)() = nullptr;
};
void SetViewCommandHooks(const ViewCommandHooks& hooks);
const ViewCommandHooks& GetViewCommandHooks();

// The factor offered when a zoom factor is asked for (2.0 at start); the
// scale zooms leave 1 / scale in it.
extern double ZoomFactorDefault;

// The scale of a view with nothing to fit (the "ModelStartScale" preference).
double ModelStartScale();

// Perspective of the current view on or off, keeping the shown box; 1.
short SetCurrentViewPerspective(short on);
// Perspective of the current view on or off, then the view refitted to the
// shown entities (a model with nothing to fit keeps its box); 1.
short SetPerspectiveAndFit(short on);
// Every stored view and the window view take the drawing window's size.
void RefreshAllViewScreenBounds();

// View menu items 3 to 15 show the standard view of code item - 2; item -n
// the n-th stored view. Any other item shows nothing; all redraw.
void ViewMenuCommand(short item);
// The view properties dialog on the current view; a change marks the
// document modified.
void ViewPropertiesCommand();
// Deletes the stored view of that name (the text of a stored-view menu
// item); the view the window shows is refused with a message. True when one
// was deleted.
bool DeleteStoredViewNamed(const char* name);
// Command 12: looks along the work plane's normal from a stored view of its
// own, made the first time.
void ViewAlongWorkPlane();
// Command 13: the work plane is aligned with the view, then looked along.
void AlignWorkPlaneAndView();
void ViewAlongWorkPlaneCommand();
// Makes the stored view of that name (case ignored, the first 200
// characters compared) current; refresh redraws. 1 when found.
short SwitchViewByName(const char* name, short refresh);


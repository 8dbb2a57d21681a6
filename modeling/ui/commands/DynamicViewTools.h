#pragma once
// The view changes driven by the mouse: dynamic zoom and pan while a button
// is held, the zoom-in/zoom-out tool by rectangle or click with its typed
// zoom factor, the stored dynamic view the rotation tools work on, the auto
// spin after loading, and the trackball rotation with typed angles.
#include <cstdint>

#include "math/pt3d.h"

class ViewClass;

// --- one step of each tool (also what the loops below run) ----------------
// Shrinks (dx < 0) or grows (dx > 0) the view's model window by 5 % of its
// size, about its centre; dx 0 changes nothing. False when unchanged.
bool DynamicZoomStep(ViewClass* view, int dx);
// Moves the model window so that the model follows the pointer from last
// to now (screen points). False when unchanged.
bool DynamicPanStep(ViewClass* view, short lastX, short lastY, short x, short y);
// The zoom-in/out tool's pass for the screen rectangle (x0, y0)..(x1, y1):
// a rectangle over 4 pixels both ways is zoomed to (in) or the window is
// put where it was (out); anything smaller is a click, which centres the
// point and halves (in) or doubles (out) the window.
bool ZoomToScreenRect(ViewClass* view, bool zoomIn, short x0, short y0, short x1, short y1, bool click);
// Shows the view at a scale (1.0 = 100 %) about its window centre.
bool ZoomToFactor(ViewClass* view, double factor);
// A typed zoom factor: the absolute value of the number at the start of
// the text (anything else counts 0); below 1e-6 nothing changes (false).
bool OnZoomFactorTyped(const char* text);

// The typed-angle fields' value: ApplyTypedRotationAngles on the current
// view, then a redraw; nothing when cancel is set. False when unchanged.
bool OnRotationAnglesTyped(const char* xText, const char* yText, const char* zText, short cancel);

// The fields the tools show in the data-entry bar while they run: the zoom
// tool's factor (the current view's scale, 1.0 = 100 %) and the rotation
// tool's three angles (0 each). Typed values come back through
// OnZoomFactorTyped and OnRotationAnglesTyped. Without hooks no field shows.
struct ViewToolFieldHooks {
  void (*showZoomFactor)(double factor) = nullptr;
  void (*showRotationAngles)() = nullptr;
  // The tool ended: the bar forgets its handler.
  void (*release)() = nullptr;
};
void SetViewToolFieldHooks(const ViewToolFieldHooks& hooks);
void SetZoomFactorField();
void SetRotationAngleFields();

// Camera turns through a centre (model coordinates), degrees: about a
// world axis (1 X, 2 Y, 3 Z; the model appears to turn by +angle) or about
// an axis of the view (1 X, 2 Y, 3 Z of the screen). False for a null view
// or another axis.
bool RotateViewAboutWorldAxis(ViewClass* view, short axis, const Pt3D& centre, double angle);
bool RotateViewAboutViewAxis(ViewClass* view, short axis, const Pt3D& centre, double angle);

// Typed rotation angles about the model's X, Y and Z axes through the
// view's target, composed in that order (each non-zero one turns the view
// further). Texts that are not numbers count 0. False for a null view.
bool ApplyTypedRotationAngles(ViewClass* view, const char* xText, const char* yText, const char* zText);
// The trackball step: turns the view so that the ball point of target goes
// back to that of prev (the model follows the mouse), about the pivot
// (view coordinates).
bool RotateViewStep(ViewClass* view, const Pt3D& pivotInView, short prevX, short prevY, short targetX, short targetY,
                    short centreX, short centreY, int radius);

// --- the document's dynamic view ----------------------------------------------
// The stored view named by text 586, made from the window view the first
// time and re-aimed at it afterwards; it becomes the current view. Null
// without a window view.
ViewClass* MakeDynamicView();

// --- the tools -------------------------------------------------------------------
// mode 2: wait for a press, follow the drag (with Shift, further drags);
// 10: the button is already down. A drag that moved the view ends with the
// entities' screen boxes refreshed, as the rotation does.
void DynamicZoom(short mode);
void DynamicPan(short mode);
// mode 1 zoom in, 2 zoom out; Ctrl reverses while held, Shift repeats.
void ZoomInOutTool(short mode);
// mode 2: one drag per call, more while Shift is held at its end.
void DynamicRotate(short mode);
// Sets up the dynamic view and the ball the rotation tool turns it with:
// the pivot (view coordinates) is the rotation window's own centre when it
// has one, else the middle of what is shown; centre is the pivot's screen
// point and radius 0.45 of the view box's width in pixels (at least 1).
// 0 when there is no view to turn.
short PickRotationPivot(Pt3D* pivot, short centre[2], short* radius);
// After opening a file that asks for it: each key press turns the model 5
// degrees about the world Z axis through the centre of what is shown; a
// click ends it.
void RunAutoSpin();
void SpinStep(ViewClass* view, short kind, double angle, short axis, short centreMode);

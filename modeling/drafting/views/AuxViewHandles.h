#pragma once
// The geometry of working on a drawing view with the mouse: which view lies
// under a point of the sheet, how a frame handle moves the frame and the
// model window, and which way a view pulled off a base view is turned.
#include <cstdint>

class AuxViewClass;
class ViewClass;

// Frame handle codes beyond those of AuxViewClass::HitTestFrame: 13 moves
// the view freely (the hit test never gives it).
constexpr short kAuxHandleMoveFree = 13;

// The cursor (index of the cursor table) shown over a handle; 20 while Ctrl
// is held with a button reported; 0 leaves the cursor as it is.
short AuxViewHandleCursor(short handle, bool ctrlWithButton);

// Moves the frame by a handle from the screen point (x0, y0) to (x1, y1):
// handles 1 to 8 resize the camera rectangle (and the model window with
// it), 9 and 11 move the view vertically, 10 and 12 horizontally, 13
// freely. Screen points are in the window view's pixels.
void ApplyAuxViewHandle(AuxViewClass* view, short x0, short y0, short x1, short y1, short handle);

// 1 when the sheet is seen flat and (x, y) lies in the view's camera
// rectangle (edges included).
short PointInAuxViewFrame(const AuxViewClass* view, short x, short y);
// The last drawing view of the current list that is alive, shown, on a
// shown layer, not a member of anything and holds the point; null if none.
AuxViewClass* AuxViewUnderCursor(short x, short y);

// Keeps the larger of the horizontal and vertical displacement from the
// start; the other coordinate goes back to the start's.
void SnapToLargerComponent(short x0, short y0, short* x, short* y);

// How a view pulled off another is turned, by the direction of the pull
// (dx right, dy down on the screen): axis 1 about the parent's x
// direction, 2 about its y direction, 0 not at all.
struct ProjectedTurn {
  short axis = 0;
  double degrees = 0;
};
ProjectedTurn ProjectedTurnForDrag(double dx, double dy);
// Aims camera as the parent's camera turned: its x and y directions turned
// about the chosen one, the eye 500 units along their normal, looking at
// the origin. False (camera unchanged) for no turn or a parent camera
// without directions.
bool TurnProjectedCamera(const ViewClass& parent, ProjectedTurn turn, ViewClass* camera);

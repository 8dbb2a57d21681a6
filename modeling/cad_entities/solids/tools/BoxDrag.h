#pragma once
// Sizing a primitive solid by dragging: the user presses at one corner of a
// base rectangle, drags the opposite corner while a box follows the cursor
// (Shift squares the base), releases, then moves the cursor to pull the box
// along the base plane's normal and clicks at the height. The box is drawn
// inverting, so drawing it again removes it; a menu command carried out
// during the drag has the box removed before it repaints the view.
//
// Frames are three unit vectors: x axis, y axis and normal. Boxes are eight
// corners: 0 to 3 the base rectangle (first corner, first corner moved along
// x to the second corner, second corner, first corner moved along y to the
// second corner), 4 to 7 the same moved by the height vector.
#include <cstdint>

#include "math/pt3d.h"

// The box last drawn (null outside the drag) and whether it has been taken
// off the screen since (or none drawn yet).
extern const Pt3D* gBoxDragShown;
extern std::uint8_t gBoxDragRedrawn;

// The whole input: points get the first corner, the second corner and the
// top point; height comes in as the height the box is first drawn with and
// goes out as the top point's distance from the base plane; the frame comes
// out as the snap's frame or the work plane's, with x axis and normal
// reversed when the top lies below the base. 1 when both steps were
// completed; 0 when the tool was interrupted (outputs then unchanged).
// With a heightField of the data-entry bar, that field is current while the
// height is pulled, and a height typed into it and Enter finish the box at
// that height along the normal instead of the click; the tool's own handler
// gets the bar back afterwards.
short BoxDragInput(int prompt, Pt3D points[3], double* height, Pt3D frame[3], int heightField = -1);
// Step 1: press, drag and release the base; the frame is set at the press.
short BoxDragBase(int prompt, Pt3D* first, Pt3D* second, Pt3D box[8], double height, Pt3D frame[3]);
// Step 2: move and click the height; the box's top follows.
short BoxDragHeight(int prompt, const Pt3D& first, const Pt3D& second, Pt3D box[8], const Pt3D& normal,
                    Pt3D* top);

void BoxDragCorners(const Pt3D& first, const Pt3D& second, double height, const Pt3D frame[3], Pt3D box[8]);
// The second corner moved so that the base becomes a square of the smaller
// extent, each side keeping its direction from the first corner.
void SquareBase(const Pt3D frame[3], const Pt3D& first, Pt3D* second);
// The height the cursor's line of sight points at, measured at the base
// corner the line passes nearest; the top corners follow unless the height
// is 0.001 or less.
void BoxHeightFromCursor(Pt3D box[8], const Pt3D& normal, const Pt3D& cursor, Pt3D* top);
// Reverses x axis and normal when points[2] lies below the plane through
// points[0]; answers 1.
short OrientBoxFrame(const Pt3D points[3], Pt3D frame[3]);
// The menu-command hook of the drag: before a command (flag 1) the shown box
// is taken off the screen; 1 when it was.
short BoxDragMenuHook(short menuId, int item, short flag);

// The inverting pen of the drag, and the box's twelve edges drawn with it in
// the current drawing window (edges that fall together on screen once).
void RubberBandPen();
void DrawBox(const Pt3D box[8]);

// Where the drag reads the Shift key (tests script it); null restores the
// keyboard.
using BoxDragShiftFn = bool (*)();
void SetBoxDragShiftSource(BoxDragShiftFn source);

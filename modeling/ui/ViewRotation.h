#pragma once
// Turning the view: steps about the model or the screen axes through a
// pivot, the trackball's ball points, the arrow sectors of the rotation
// window and the step angle kept in the dialog settings.
#include "math/pt3d.h"
#include "ui/zolRect.h"

class ViewRotationTool;
class ViewClass;

// Axes spaces.
constexpr short kModelAxes = 1, kScreenAxes = 2;
// Rotation kinds: the axis of a step.
constexpr short kAboutX = 1, kAboutY = 2, kAboutZ = 4, kAboutZOther = 5;
constexpr double kDefaultStepAngle = 5.0;

// Turns the view's eye, target and up direction by angle degrees about the
// axis of the kind, through the pivot (model coordinates): in model axes or
// in the view's own screen axes. False for a null view or an unknown space.
bool StepRotateView(ViewClass* view, short space, double angle, short kind, const Pt3D& pivot);

// One step of the rotation window's angle about the screen X axis (code 0
// minus, 1 plus) or Y axis (2 minus, 3 plus), through the stored centre.
void RotateViewStep(short code);

// The arrow sector of a window point: 0 the centre button, 1 to 8 clockwise
// from the top.
int SectorAt(int x, int y);
// The rotation kind and the sign of the step of a sector (1..8).
struct SectorTurn {
  short kind;
  int sign;
};
SectorTurn SectorAction(int sector);
// The ball of the window.
bool IsOnBall(int x, int y);

// The enlarge box in the window's bottom right corner, off the ball.
bool IsOnEnlargeBox(int x, int y);
// The rotation window enlarged (right and bottom inclusive): twice its
// normal size from the same top left corner. Where that leaves the work
// area it moves back inside; it is never larger than the work area.
zolRect EnlargedRotationRect(const zolRect& normal, const zolRect& workArea);

// A window point on the trackball of that centre and radius: inside the
// ball on its sphere, outside on its rim.
Pt3D TrackballPoint(int px, int py, int cx, int cy, double radius);
// The rotation that turns ball point a into ball point b, applied to the
// view about the pivot (view coordinates).
bool TrackballRotate(ViewClass* view, const Pt3D& a, const Pt3D& b, const Pt3D& pivotInView);

// The step angle in "glDialogs.ini"; a value outside -360..360 or not a
// number reads as the default.
double LoadViewRotationAngle();
void SaveViewRotationAngle(double angle);

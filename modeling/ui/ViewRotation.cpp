/*
 * Turns views about an axis and a pivot, either by fixed steps or by dragging a trackball, and
 * maps points of the rotation control to sectors, turns and the ball. Both ways of turning end in
 * TurnView, which moves eye, target and up together. The step angle is kept in the dialog settings
 * file between runs.
 */
#include "ui/ViewRotation.h"

#include <algorithm>
#include <cmath>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "display/view/View.h"
#include "ui/ViewRotationTool.h"

namespace {

constexpr FolderID kDialogSettingsFolder = 2;
constexpr FileID kDialogSettingsFile = 1;
constexpr const char* kSection = "View Rotation Options";
constexpr const char* kKey = "TBRotationAngle";
constexpr double kPi = 3.14159265358979323846;

// The view's screen axes: x right, y up, z towards the eye.
void ScreenAxes(const ViewClass& view, Pt3D& x, Pt3D& y, Pt3D& z) {
  z = view.eye - view.target;
  // An eye on its target gives no direction, so the world's z axis stands in.
  if (z.Normalize() == 0) z = {0, 0, 1};
  x = Pt3DCross(view.up, z);
  if (x.Normalize() == 0) {
    // When up runs along the line of sight, the cross product vanishes. A world axis well away
    // from z replaces it: X, or Y when z itself lies close to X.
    x = Pt3DCross(std::fabs(z.x) < 0.9 ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0}, z);
    x.Normalize();
  }
  y = Pt3DCross(z, x);
}

// Rodrigues' rotation of a direction about a unit axis.
Pt3D Rotate(const Pt3D& v, const Pt3D& axis, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return c * v + s * Pt3DCross(axis, v) + (Pt3DDot(axis, v) * (1 - c)) * axis;
}

// Eye and target turn as points about the pivot, which keeps their distance; up is a direction, so
// the pivot plays no part in it.
void TurnView(ViewClass& view, const Pt3D& axis, double radians, const Pt3D& pivot) {
  view.eye = pivot + Rotate(view.eye - pivot, axis, radians);
  view.target = pivot + Rotate(view.target - pivot, axis, radians);
  view.up = Rotate(view.up, axis, radians);
}

}  // namespace

bool StepRotateView(ViewClass* view, short space, double angle, short kind, const Pt3D& pivot) {
  if (!view || (space != kModelAxes && space != kScreenAxes)) return false;
  Pt3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (space == kScreenAxes) ScreenAxes(*view, axes[0], axes[1], axes[2]);
  // Each kind other than kAboutX and kAboutY turns about the third axis.
  const Pt3D axis = kind == kAboutX ? axes[0] : kind == kAboutY ? axes[1] : axes[2];
  TurnView(*view, axis, angle * kPi / 180.0, pivot);
  return true;
}

void RotateViewStep(short code) {
  if (code < 0 || code > 3) return;
  ViewRotationTool* tool = ViewRotationTool::Get();
  const double step = tool ? tool->stepAngle : kDefaultStepAngle;
  const Pt3D pivot = tool ? tool->centre : Pt3D{};
  ViewClass* view = gCurView ? gCurView : gWinView;
  // Codes 0 and 1 turn about X by minus and plus the step, 2 and 3 likewise about Y. With no view
  // at all, StepRotateView answers false.
  StepRotateView(view, kScreenAxes, (code % 2 ? 1 : -1) * step, code < 2 ? kAboutX : kAboutY, pivot);
  ViewRotationTool::ViewChanged();
}

int SectorAt(int x, int y) {
  const int column = x <= 35 ? 0 : x <= 64 ? 1 : 2;
  const int row = y <= 37 ? 0 : y <= 66 ? 1 : 2;
  // Sectors run clockwise from 1 at the top, with 0 in the middle: (50, 20) is column 1, row 0, so
  // sector 1.
  static constexpr int kSectors[3][3] = {{8, 1, 2}, {7, 0, 3}, {6, 5, 4}};
  return kSectors[row][column];
}

SectorTurn SectorAction(int sector) {
  static constexpr SectorTurn kTurns[9] = {{0, 0},      {kAboutX, 1},      {kAboutZOther, -1}, {kAboutY, -1},
                                           {kAboutZ, 1}, {kAboutX, -1},    {kAboutZOther, -1}, {kAboutY, 1},
                                           {kAboutZ, 1}};
  return sector >= 0 && sector <= 8 ? kTurns[sector] : SectorTurn{0, 0};
}

bool IsOnEnlargeBox(int x, int y) {
  return x >= kEnlargeBoxLeft && x <= kEnlargeBoxRight && y >= kEnlargeBoxTop && y <= kEnlargeBoxBottom;
}

zolRect EnlargedRotationRect(const zolRect& normal, const zolRect& workArea) {
  constexpr int kFactor = 2;
  const auto axis = [](int start, int span, int low, int high, int& outStart, int& outEnd) {
    // Edges are inclusive, hence the + 1. Cutting the span to the work area first keeps the
    // clamp's lower bound from passing its upper one. A start of 900 with span 200 in 0..1023
    // moves to 824 and ends at 1023.
    span = std::min(span, high - low + 1);
    start = std::clamp(start, low, high - span + 1);
    outStart = start;
    outEnd = start + span - 1;
  };
  int l = 0, r = 0, t = 0, b = 0;
  axis(normal.left, kFactor * normal.Width(), workArea.left, workArea.right, l, r);
  axis(normal.top, kFactor * normal.Height(), workArea.top, workArea.bottom, t, b);
  zolRect out;
  out.Set(l, t, r, b);
  return out;
}

bool IsOnBall(int x, int y) {
  // Doubled coordinates keep the centre (50, 52.5) in whole numbers. At x = 50, y = 4 gives 97 *
  // 97 = 9409, on the ball; y = 3 gives 9801, off it.
  const long dx = 2L * x - 100, dy = 2L * y - 105;
  return dx * dx + dy * dy <= 9696;
}

Pt3D TrackballPoint(int px, int py, int cx, int cy, double radius) {
  if (radius <= 0) return {0, 0, 1};
  // Screen y grows downwards and view y upwards, hence cy - py.
  double x = (px - cx) / radius, y = (cy - py) / radius;
  const double d = x * x + y * y;
  // Inside the ball the point is lifted to the front of the unit sphere: (0.6, 0) becomes (0.6, 0,
  // 0.8). Outside, it is drawn back to the rim with z = 0.
  if (d < 1) return {x, y, std::sqrt(1 - d)};
  const double length = std::sqrt(d);
  return {x / length, y / length, 0};
}

bool TrackballRotate(ViewClass* view, const Pt3D& a, const Pt3D& b, const Pt3D& pivotInView) {
  if (!view) return false;
  Pt3D axisInView = Pt3DCross(a, b);
  const double sine = axisInView.Length(), cosine = Pt3DDot(a, b);
  // Equal or exactly opposite points define no axis, so the view stays as it is.
  if (axisInView.Normalize() == 0) return false;
  // The ball turns with the drag, so the scene seen through it turns the
  // other way: the view's eye goes round opposite to the ball.
  const double radians = -std::atan2(sine, cosine);
  Pt3D x, y, z;
  ScreenAxes(*view, x, y, z);
  // The axis and the pivot come in view coordinates and are carried into the model with the axes
  // taken before the turn; the pivot counts from the target.
  const Pt3D axis = axisInView.x * x + axisInView.y * y + axisInView.z * z;
  const Pt3D pivot = view->target + pivotInView.x * x + pivotInView.y * y + pivotInView.z * z;
  TurnView(*view, axis, radians, pivot);
  return true;
}

double LoadViewRotationAngle() {
  IniFile ini(FILE_GetFilePath(kDialogSettingsFolder, kDialogSettingsFile));
  const double angle = ini.GetDFLOAT(kSection, kKey, kDefaultStepAngle);
  // A value that is not finite or lies beyond a full turn either way gives the default step; 360
  // and -360 themselves are accepted.
  return std::isfinite(angle) && angle <= 360.0 && angle >= -360.0 ? angle : kDefaultStepAngle;
}

void SaveViewRotationAngle(double angle) {
  IniFile ini(FILE_GetFilePath(kDialogSettingsFolder, kDialogSettingsFile));
  ini.SetDFLOAT(kSection, kKey, static_cast<float>(angle));
}

// Dragging a new derived view to its place on the sheet, and the axis it
// may slide along.
#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Slides a new view over the sheet with the cursor until the primary button is pressed, then
// redraws it. PlaceAuxView lines the frame up with the first cursor position, and from then on
// PlacementStep turns each cursor into a place the axis allows and MoveAuxViewFrame shifts the
// frame corners by the difference. Feedback is an inverted frame, tracked by gPlacedView and
// gPlacedFrameShown so that the draw-all hook can restore it after a repaint. The axis comes from
// AuxViewPlacementAxis or SectionPlacementAxis, where exact unit axes have special meanings.
constexpr int kPlacePrompt = 3417;

// The model direction of a camera-plane axis.
Pt3D AuxViewPlacementCameraAxis(const ViewClass& camera, const Pt3D& unit) {
  // Transforming both the origin and the axis tip and subtracting cancels the camera's
  // translation, leaving a pure direction.
  Pt3D o, p;
  ViewClass::TransformPoint(&camera, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(&camera, unit.x, unit.y, unit.z, &p.x, &p.y, &p.z);
  return p - o;
}

// A vector no longer than 1e-14 comes back unchanged, which avoids dividing by zero; the result is
// then not of unit length.
Pt3D AuxViewPlacementUnit(const Pt3D& v) {
  const double l = v.Length();
  return l > 1e-14 ? Pt3D(v.x / l, v.y / l, v.z / l) : v;
}

// The screen-plane direction of a model direction through the camera.
Pt3D ProjectedDirection(const ViewClass& camera, const Pt3D& direction) {
  Pt3D p[2] = {{0, 0, 0}, direction};
  ViewClass::Project(&camera, 2, p, 0);
  return AuxViewPlacementUnit(Pt3D(p[1].x - p[0].x, p[1].y - p[0].y, 0));
}

// The cursor of the next event in the drawing window (events of other
// windows carry their own coordinates); whether the primary button is down.
bool NextCursor(short* x, short* y) {
  // An interruption also returns false, the same as an unpressed button, so callers look at
  // ToolChanged and QuitRequested themselves.
  for (;;) {
    short button = 0, window = -1;
    std::uint8_t key = 0;
    GetToolEvent(x, y, &key, &button, kToolEventOne, &window);
    if (ToolChanged != 0 || QuitRequested != 0) return false;
    if (globals && window == globals->CurDrawWindow) return button == kButtonPrimary;
  }
}

// The view being placed and whether its inverted frame is on the screen.
AuxViewClass* gPlacedView = nullptr;
bool gPlacedFrameShown = false;

// Inverting the same rectangle twice restores the picture, so one call shows the frame and the
// next removes it, provided the camera's rectangle has not changed in between.
void InvertPlacedFrame() {
  if (!gPlacedView || !gPlacedView->data.Camera) return;
  WindowDevice device;
  if (!device) return;
  const ViewClass& c = *gPlacedView->data.Camera;
  SetDrawColorIndex(0);
  SetPenStyle(2, 1, 1);
  DrawRectFrame(c.screenLeft, c.screenTop, c.screenRight, c.screenBottom);
  SetPenStyle(1, 1, 1);
}

// A repaint took the inverted frame away: it is drawn again.
short RedrawPlacedFrame(short) {
  if (gPlacedFrameShown) InvertPlacedFrame();
  return 0;
}

}  // namespace

// PlaceAuxView moves the frame by cursor minus M, so setting a coordinate of M to the cursor's
// cancels movement in it. With centre (200, 300), cursor (260, 340) and axis (1, 0, 0), M becomes
// (260, 300) and the offset is (0, 40), purely vertical.
void ConstrainPlacement(const Pt3D& axis, short anchorX, short anchorY, short* mx, short* my, short cx, short cy) {
  if (axis.x == 0 && axis.y == 0 && axis.z == 0) return;
  if (axis.x == 1 && axis.y == 0 && axis.z == 0) {
    *mx = cx;
    return;
  }
  if (axis.x == 0 && axis.y == 1 && axis.z == 0) {
    *my = cy;
    return;
  }
  // The foot of the perpendicular from M on the line through the anchor.
  const double dx = axis.x, dy = -axis.y;
  const double len2 = dx * dx + dy * dy;
  // Catches an axis with only a z part, and a NaN length too; M then stays where it is.
  if (!(len2 > 0)) return;
  // Dividing by len2 means the axis need not be of unit length. For axis (1, 1, 0), anchor (100,
  // 100) and M (120, 100), the direction is (1, -1), t is 20 / 2 = 10 and the foot is (110, 90).
  const double t = ((*mx - anchorX) * dx + (*my - anchorY) * dy) / len2;
  *mx = static_cast<short>(std::lround(anchorX + t * dx));
  *my = static_cast<short>(std::lround(anchorY + t * dy));
}

// Here (x, y) is the place itself and not the point subtracted from the cursor, so the exact axes
// work the other way round from ConstrainPlacement: (1, 0, 0) lets y follow the cursor and keeps
// x.
void PlacementStep(const Pt3D& axis, short anchorX, short anchorY, short* x, short* y, short cx, short cy) {
  if (axis.x == 0 && axis.y == 0 && axis.z == 0) {
    *x = cx;
    *y = cy;
  } else if (axis.x == 1 && axis.y == 0 && axis.z == 0) {
    *y = cy;
  } else if (axis.x == 0 && axis.y == 1 && axis.z == 0) {
    *x = cx;
  } else {
    // The cursor's foot on the line the view slides along.
    short fx = cx, fy = cy;
    ConstrainPlacement(axis, anchorX, anchorY, &fx, &fy, cx, cy);
    *x = fx;
    *y = fy;
  }
}

void MoveAuxViewFrame(AuxViewClass* view, short dx, short dy) {
  if (!view || !view->Pts || view->NumDefPts < 2 || !gWinView || (dx == 0 && dy == 0)) return;
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  // The difference of two converted screen points gives the offset as a model vector. Both corners
  // take the same vector, so the frame keeps its size.
  gWinView->ScreenToModelD(0, 0, &ax, &ay, &az);
  gWinView->ScreenToModelD(dx, dy, &bx, &by, &bz);
  const Pt3D d(bx - ax, by - ay, bz - az);
  view->Pts[0] = view->Pts[0] + d;
  view->Pts[1] = view->Pts[1] + d;
  // The camera must follow the corners, since InvertPlacedFrame draws the rectangle stored in the
  // camera.
  view->FitCameraToFrame();
}

void PlaceAuxView(AuxViewClass* view, const Pt3D& axis) {
  if (!view || !view->Pts || view->NumDefPts < 2 || !gWinView) return;
  const ToolTakesSheetPresses placing;
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
  ShowStatusText(1, kPlacePrompt);
  short ax = 0, ay = 0;
  // The first event fixes the anchor for the whole drag. If it is already a press, the drag loop
  // is skipped and the view stays where the first alignment puts it.
  bool pressed = NextCursor(&ax, &ay);
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewClass::ModelToScreen3D(gWinView, view->Pts[0], &x0, &y0);
  ViewClass::ModelToScreen3D(gWinView, view->Pts[1], &x1, &y1);
  short mx = static_cast<short>((x0 + x1) / 2), my = static_cast<short>((y0 + y1) / 2);
  ConstrainPlacement(axis, ax, ay, &mx, &my, ax, ay);
  MoveAuxViewFrame(view, static_cast<short>(ax - mx), static_cast<short>(ay - my));
  bool moved = mx != ax || my != ay;
  gPlacedView = view;
  gPlacedFrameShown = false;
  const AppContext::DrawAllHookFn savedHook = globals ? globals->GetDrawAllHook() : nullptr;
  if (globals) globals->SetDrawAllHook(RedrawPlacedFrame);
  // The last place applied; each step moves the frame only by the difference from it.
  short px = ax, py = ay;
  while (!pressed && ToolChanged == 0 && QuitRequested == 0) {
    short cx = 0, cy = 0;
    pressed = NextCursor(&cx, &cy);
    if (ToolChanged) break;
    short tx = px, ty = py;
    PlacementStep(axis, ax, ay, &tx, &ty, cx, cy);
    if (tx == px && ty == py) continue;
    // The old frame is inverted away before the move, because afterwards the camera no longer
    // holds its rectangle.
    if (gPlacedFrameShown) InvertPlacedFrame();
    MoveAuxViewFrame(view, static_cast<short>(tx - px), static_cast<short>(ty - py));
    InvertPlacedFrame();
    gPlacedFrameShown = true;
    moved = true;
    px = tx;
    py = ty;
  }
  if (gPlacedFrameShown) InvertPlacedFrame();
  gPlacedFrameShown = false;
  gPlacedView = nullptr;
  if (globals) globals->SetDrawAllHook(savedHook);
  // An interrupted drag is redrawn too if the frame has moved, as its corners are not put back.
  if (moved) {
    view->ComputeExtents(17);
    view->Draw(1);
    if (gWinView) gWinView->DoCommand(ViewClass::kRedrawCommand);
  }
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
}

Pt3D AuxViewPlacementAxis(AuxViewClass* parent, const Pt3D& p2, const Pt3D& p3) {
  if (!parent || !parent->data.Camera) return Pt3D(0, 0, 0);
  const ViewClass& camera = *parent->data.Camera;
  const Pt3D d = AuxViewPlacementUnit(p3 - p2);
  const Pt3D c = ProjectedDirection(camera, AuxViewPlacementUnit(Pt3DCross(d, camera.ViewDirection())));
  const Pt3D x = AuxViewPlacementUnit(AuxViewPlacementCameraAxis(camera, {1, 0, 0})), y = AuxViewPlacementUnit(AuxViewPlacementCameraAxis(camera, {0, 1, 0}));
  Pt3D axis = c;
  // The limit 0.9999 allows about 0.8 degrees. A line along the camera's x axis gives (1, 0, 0),
  // so the view slides vertically, square to the line; one along y gives the horizontal slide.
  if (std::fabs(Pt3DDot(d, x)) > 0.9999) axis = Pt3D(1, 0, 0);
  if (std::fabs(Pt3DDot(d, y)) > 0.9999) axis = Pt3D(0, 1, 0);
  return axis;
}

Pt3D SectionPlacementAxis(AuxViewClass* parent, std::uint8_t kind, const Pt3D& p2, const Pt3D& p3) {
  if (kind == 0) return Pt3D(0, 1, 0);
  if (kind == 1) return Pt3D(1, 0, 0);
  if (!parent || !parent->data.Camera) return Pt3D(0, 0, 0);
  const ViewClass& camera = *parent->data.Camera;
  Pt3D c = ProjectedDirection(camera, AuxViewPlacementUnit(Pt3DCross(p3 - p2, camera.ViewDirection())));
  const auto near = [](const Pt3D& a, const Pt3D& b) {
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
  };
  // A computed direction always slides along itself, never by the special
  // rules of the exact axes.
  if (near(c, {1, 0, 0})) c = Pt3D(-1, 0, 0);
  // The sign flip keeps the same line but fails the exact comparisons: (0, -1, 0) slides
  // vertically, while (0, 1, 0) would mean horizontal only.
  if (near(c, {0, 1, 0})) c = Pt3D(0, -1, 0);
  return c;
}

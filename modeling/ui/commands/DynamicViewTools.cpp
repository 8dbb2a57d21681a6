#include "ui/commands/DynamicViewTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "math/gl/GLContext.h"
#include "math/Xform3D.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/ViewRotation.h"
#include "ui/ViewRotationTool.h"
#include "ui/zolEventPump.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kZoomStep = 0.025;
constexpr int kClickLimit = 4;
constexpr std::uint32_t kDynamicViewName = 586;
constexpr std::size_t kDynamicViewNameLength = 31;
constexpr std::uint32_t kZoomPrompt = 580, kPanPrompt = 581, kZoomOutPrompt = 582, kZoomInPrompt = 583;
constexpr std::uint32_t kCtrlOutPrompt = 584, kCtrlInPrompt = 585;
constexpr std::uint32_t kRotatePrompt = 511;
constexpr short kPanCursor = 9, kZoomCursor = 14, kPanHeldCursor = 114, kZoomInCursor = 64, kZoomOutCursor = 65;
constexpr short kRotateHeldCursor = 124, kRotateCursor = 125;
constexpr short kGLNoFinish = 4, kGLFinish = 5;
// Set by the zoom tool's Shift hook when Shift is released.
constexpr std::uint8_t kShiftReleased = 123;
constexpr int kMagnify = 5;

ViewToolFieldHooks gFieldHooks;
short gZoomDirection = 0;  // 0 in, 1 out
int gLastCtrlState = -1;

bool ShiftDown() { return globals && globals->ShiftDownTime > 0; }

double Width(const ViewClass& v) { return std::fabs(v.windowMax.x - v.windowMin.x); }
double Height(const ViewClass& v) { return std::fabs(v.windowMax.y - v.windowMin.y); }

bool SetBox(ViewClass* v, double x0, double y0, double x1, double y1) {
  if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) ||
      !std::isfinite(y1))
    return false;
  return v->SetViewBox(x0, y0, v->nearDepth, x1, y1, v->farDepth, 0);
}

Pt3D PlanePoint(const ViewClass* v, short x, short y) {
  Pt3D p{};
  ViewClass::ScreenToPlane(v, x, y, &p.x, &p.y, &p.z);
  return p;
}

// The number at the start of the text ("%lf"-like, whatever the locale);
// 0 for anything else.
double LeadingNumber(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+') ++text;
  double value = 0;
  const char* end = text + std::char_traits<char>::length(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && std::isfinite(value) ? value : 0;
}

Pt3D ShownCentre(short centreMode) {
  Pt3D centre{}, min{}, max{};
  if (centreMode == 2 && GetShownExtents(2, &centre, &min, &max)) return centre;
  return Pt3D{};
}

// Restores on every exit what a tool changed of the shared state.
class ToolScope {
 public:
  ToolScope(std::uint32_t prompt, short cursor)
      : shiftHook_(globals ? globals->GetShiftKeyHook() : nullptr), tracking_(gSCData->IsOn(0) != 0) {
    if (globals) globals->SetShiftKeyHook(nullptr);
    ShowStatusText(4, static_cast<int>(prompt));
    gSCData->SetOn(0, 0);
    SetToolCursorMode(1, static_cast<std::uint8_t>(cursor), 0);
  }
  ~ToolScope() {
    gSCData->SetOn(0, tracking_ ? 1 : 0);
    SetToolCursorMode(2, 0, 0);
    ShowStatusMessage(5, 0, nullptr);
    if (globals) globals->SetShiftKeyHook(shiftHook_);
  }
  ToolScope(const ToolScope&) = delete;
  ToolScope& operator=(const ToolScope&) = delete;

 private:
  AppContext::KeyHook shiftHook_;
  bool tracking_;
};

void WaitForRelease() {
  while (ToolkitTrackMouse() != 0 && ToolChanged == 0 && QuitRequested == 0) {
  }
}

// Follows a drag from the press at (x, y) in the current drawing window;
// step gets the last and the new pointer. With Shift (mode 2) the tool
// survives the release and a new drag goes on from the pointer. True when
// a step was taken.
template <class Step>
bool FollowDrag(short mode, short x, short y, short heldCursor, short cursor, Step step) {
  short lastX = x, lastY = y;
  bool moved = false;
  GL_Control(kGLNoFinish, nullptr, 0);
  for (;;) {
    short ex = lastX, ey = lastY, buttons = 0, window = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&ex, &ey, &key, &buttons, &window, kWaitMode);
    if (heldCursor) SetToolCursorMode(1, static_cast<std::uint8_t>(buttons ? heldCursor : cursor), 0);
    if (ToolChanged || QuitRequested) break;
    if (mode == 2 && buttons == 0 && moved && ShiftDown()) {
      lastX = ex;
      lastY = ey;
      continue;
    }
    if (globals && window == globals->CurDrawWindow && window != -1 && step(lastX, lastY, ex, ey)) {
      lastX = ex;
      lastY = ey;
      moved = true;
    }
    if (buttons == 0 && !(mode == 2 && ShiftDown())) break;
  }
  GL_Control(kGLFinish, nullptr, 0);
  return moved;
}

// Waits for the press that starts a drag; false when the tool was interrupted.
bool WaitForPress(short* x, short* y) {
  if (ToolChanged) return false;
  short button = 0, window = -1;
  std::uint8_t key = kNoKey;
  GetToolEvent(x, y, &key, &button, kToolEventUntilButton, &window);
  return ToolChanged == 0 && button != kButtonNone;
}

// A tool that steps the window view along drags; outside mode 10 it first
// waits for the button to be released and pressed again. step gets the view
// and the last and the new pointer.
template <class Step>
void RunDragTool(short mode, std::uint32_t prompt, short cursor, short heldCursor, Step step) {
  ViewClass* view = WindowView();
  if (!view) return;
  if (mode != 10) WaitForRelease();
  const ToolScope scope(prompt, cursor);
  short x = 0, y = 0;
  if (mode != 10 && !WaitForPress(&x, &y)) return;
  if (ToolChanged) return;
  // The steps leave the entities' screen boxes where they were; picking
  // after the drag needs them where the entities now show.
  if (FollowDrag(mode, x, y, heldCursor, cursor,
                 [&](short lx, short ly, short nx, short ny) { return step(view, lx, ly, nx, ny); }))
    RefreshScreenExtents(1);
}

// The current drawing window becomes the drawing target before each redraw.
void RedrawDynamic() {
  if (globals) SelectDrawWindow(globals->CurDrawWindow);
  RedrawCurrentView(gRenderOptions ? gRenderOptions->DynamicMode : 1);
}
void RedrawDisplay() {
  if (globals) SelectDrawWindow(globals->CurDrawWindow);
  RedrawCurrentView(gRenderOptions ? gRenderOptions->CurrentMode : 1);
}

short ZoomToolShiftHook(short) {
  if (globals && globals->ShiftDownTime < 0) ToolChanged = kShiftReleased;
  return 1;
}

short ZoomToolCtrlHook(short) {
  if (!globals) return 0;
  const int state = globals->CtrlDownTime;
  if (state == -1) {
    gLastCtrlState = 0;
    gZoomDirection = static_cast<short>(1 - gZoomDirection);
    ShowStatusText(1, static_cast<int>(gZoomDirection ? kZoomOutPrompt : kZoomInPrompt));
    SetCursorIndex(gZoomDirection ? kZoomOutCursor : kZoomInCursor);
    return 0;
  }
  if (state != gLastCtrlState) {
    gLastCtrlState = state;
    gZoomDirection = static_cast<short>(1 - gZoomDirection);
    ShowStatusText(4, static_cast<int>(gZoomDirection ? kCtrlOutPrompt : kCtrlInPrompt));
    SetCursorIndex(gZoomDirection ? kZoomOutCursor : kZoomInCursor);
    return 2;
  }
  return 0;
}

}  // namespace

bool DynamicZoomStep(ViewClass* view, int dx) {
  if (!view || dx == 0) return false;
  const double w = Width(*view) * kZoomStep * (dx < 0 ? 1 : -1);
  const double h = Height(*view) * kZoomStep * (dx < 0 ? 1 : -1);
  return SetBox(view, view->windowMin.x + w, view->windowMin.y + h, view->windowMax.x - w, view->windowMax.y - h);
}

bool DynamicPanStep(ViewClass* view, short lastX, short lastY, short x, short y) {
  if (!view || (lastX == x && lastY == y)) return false;
  const Pt3D p0 = PlanePoint(view, lastX, lastY), p1 = PlanePoint(view, x, y);
  const double dx = p0.x - p1.x, dy = p0.y - p1.y;
  return SetBox(view, view->windowMin.x + dx, view->windowMin.y + dy, view->windowMax.x + dx, view->windowMax.y + dy);
}

bool ZoomToScreenRect(ViewClass* view, bool zoomIn, short x0, short y0, short x1, short y1, bool click) {
  if (!view) return false;
  if (!click && std::abs(x1 - x0) > kClickLimit && std::abs(y1 - y0) > kClickLimit) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // Screen y grows downwards: the top-left corner holds the largest y.
    Pt3D a = PlanePoint(view, x0, y1), b = PlanePoint(view, x1, y0);
    if (!zoomIn) {
      const Pt3D lo = view->windowMin, hi = view->windowMax;
      const double w = hi.x - lo.x, h = hi.y - lo.y;
      const double sx = w / (b.x - a.x), sy = h / (b.y - a.y);
      if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
      // The current window shrinks into the rectangle's place.
      const Pt3D na{lo.x - (a.x - lo.x) * sx, lo.y - (a.y - lo.y) * sy, 0};
      const Pt3D nb{na.x + w * sx, na.y + h * sy, 0};
      a = na;
      b = nb;
    }
    return view->SetWindowFromBox(a.x, a.y, view->nearDepth, b.x, b.y, view->farDepth);
  }
  // A click: the point becomes the centre of a window half (in) or twice
  // (out) as large.
  const Pt3D p = PlanePoint(view, x0, y0);
  const double hw = Width(*view) / 2 * (zoomIn ? 0.5 : 2.0), hh = Height(*view) / 2 * (zoomIn ? 0.5 : 2.0);
  return SetBox(view, p.x - hw, p.y - hh, p.x + hw, p.y + hh);
}

bool ZoomToFactor(ViewClass* view, double factor) {
  if (!view || !(factor >= 1e-6) || !std::isfinite(factor)) return false;
  const double percent = view->GetZoomPercent();
  if (!(percent > 0)) return false;
  const double scale = percent / (factor * 100.0);
  const double cx = (view->windowMin.x + view->windowMax.x) / 2, cy = (view->windowMin.y + view->windowMax.y) / 2;
  const double hw = Width(*view) / 2 * scale, hh = Height(*view) / 2 * scale;
  return SetBox(view, cx - hw, cy - hh, cx + hw, cy + hh);
}

void SetViewToolFieldHooks(const ViewToolFieldHooks& hooks) { gFieldHooks = hooks; }

void SetZoomFactorField() {
  if (!gFieldHooks.showZoomFactor) return;
  const double percent = gCurView ? gCurView->GetZoomPercent() : 0.0;
  gFieldHooks.showZoomFactor(std::isfinite(percent) ? percent / 100.0 : 0.0);
}

void SetRotationAngleFields() {
  if (gFieldHooks.showRotationAngles) gFieldHooks.showRotationAngles();
}

bool OnZoomFactorTyped(const char* text) {
  const double value = std::fabs(LeadingNumber(text));
  if (value < 1e-6) {
    SetZoomFactorField();
    return false;
  }
  if (!ZoomToFactor(gCurView, value)) return false;
  RedrawDisplay();
  return true;
}

bool RotateViewAboutWorldAxis(ViewClass* view, short axis, const Pt3D& centre, double angle) {
  if (!view || axis < 1 || axis > 3) return false;
  return StepRotateView(view, kModelAxes, -angle, axis == 1 ? kAboutX : axis == 2 ? kAboutY : kAboutZ, centre);
}

bool RotateViewAboutViewAxis(ViewClass* view, short axis, const Pt3D& centre, double angle) {
  if (!view || axis < 1 || axis > 3) return false;
  return StepRotateView(view, kScreenAxes, angle, axis == 1 ? kAboutX : axis == 2 ? kAboutY : kAboutZ, centre);
}

bool ApplyTypedRotationAngles(ViewClass* view, const char* xText, const char* yText, const char* zText) {
  if (!view) return false;
  const double angles[3] = {LeadingNumber(xText), LeadingNumber(yText), LeadingNumber(zText)};
  constexpr short kKinds[3] = {kAboutX, kAboutY, kAboutZ};
  const Pt3D pivot = view->target;
  // Each angle turns the view further, in the order X, Y, Z.
  for (int i = 0; i < 3; ++i)
    if (angles[i] != 0) StepRotateView(view, kModelAxes, angles[i], kKinds[i], pivot);
  return true;
}

bool OnRotationAnglesTyped(const char* xText, const char* yText, const char* zText, short cancel) {
  if (cancel || !ApplyTypedRotationAngles(gCurView, xText, yText, zText)) return false;
  RedrawDynamic();
  return true;
}

bool RotateViewStep(ViewClass* view, const Pt3D& pivotInView, short prevX, short prevY, short targetX, short targetY,
                    short centreX, short centreY, int radius) {
  if (!view || radius < 1) return false;
  const Pt3D a = TrackballPoint(targetX, targetY, centreX, centreY, radius);
  const Pt3D b = TrackballPoint(prevX, prevY, centreX, centreY, radius);
  // The camera turns from the new ball point back onto the old one, so the
  // model on the screen follows the mouse.
  return TrackballRotate(view, b, a, pivotInView);
}

ViewClass* MakeDynamicView() {
  ViewClass* view = WindowView();
  if (!view) return nullptr;
  std::string name = LanguageText(kDynamicViewName);
  if (name.size() > kDynamicViewNameLength) name.resize(kDynamicViewNameLength);
  ViewData captured = CaptureView(*view, name);
  captured.subType = ViewData::kUserView;
  bool found = false;
  for (ViewData& stored : CurrentDocumentViews().views)
    if (stored.subType == ViewData::kUserView && name == stored.Name()) {
      stored = captured;
      found = true;
      break;
    }
  if (!found) StoreView(*view, name);
  gCurView = view;
  return view;
}

void DynamicZoom(short mode) {
  RunDragTool(mode, kZoomPrompt, kZoomCursor, 0, [](ViewClass* view, short lx, short, short nx, short) {
    if (nx == lx || ToolChanged) return false;
    if (DynamicZoomStep(view, nx - lx)) RedrawDynamic();
    return true;
  });
}

void DynamicPan(short mode) {
  RunDragTool(mode, kPanPrompt, kPanCursor, kPanHeldCursor, [](ViewClass* view, short lx, short ly, short nx, short ny) {
    if ((nx == lx && ny == ly) || ToolChanged) return false;
    if (DynamicPanStep(view, lx, ly, nx, ny)) RedrawDynamic();
    return true;
  });
}

void ZoomInOutTool(short mode) {
  if (!globals) return;
  AppContext::KeyHook savedShift = globals->GetShiftKeyHook();
  AppContext::KeyHook savedCtrl = globals->GetControlKeyHook();
  globals->SetShiftKeyHook(ZoomToolShiftHook);
  globals->SetControlKeyHook(ZoomToolCtrlHook);
  gZoomDirection = mode == 1 ? 0 : 1;
  gLastCtrlState = -1;
  SetZoomFactorField();
  ShowStatusText(4, static_cast<int>(gZoomDirection ? kZoomOutPrompt : kZoomInPrompt));
  SetCursorIndex(gZoomDirection ? kZoomOutCursor : kZoomInCursor);
  bool repeat = true;
  while (repeat) {
    short left = 0, top = 0, right = 0, bottom = 0, single = 0;
    const bool got = GetRubberBandRect(&left, &top, &right, &bottom, 1, &single);
    if (got && ToolChanged == 0 && ZoomToScreenRect(WindowView(), gZoomDirection == 0, left, top, right, bottom,
                                                    single != 0)) {
      RedrawDisplay();
      SetZoomFactorField();
    }
    repeat = ToolChanged == 0 && ShiftDown();
    if (ToolChanged == kShiftReleased) {
      ToolChanged = 0;
      repeat = false;
    }
  }
  if (gFieldHooks.release) gFieldHooks.release();
  ShowStatusMessage(5, 0, nullptr);
  SetCursorIndex(kDefaultToolCursor);
  // The tool puts back the hooks it found, its own only.
  if (globals->GetControlKeyHook() == ZoomToolCtrlHook) globals->SetControlKeyHook(savedCtrl);
  globals->SetShiftKeyHook(savedShift);
}

short PickRotationPivot(Pt3D* pivot, short centre[2], short* radius) {
  ViewClass* view = MakeDynamicView();
  if (!view) return 0;
  Pt3D point{};
  if (GetTrackballCentre(&point)) {
    ViewClass::Project(view, 1, &point, 0);
  } else {
    Pt3D middle{}, min{}, max{};
    point = GetShownExtents(4, &middle, &min, &max) ? middle : Pt3D{};
  }
  if (pivot) *pivot = point;
  short cx = 0, cy = 0;
  ViewClass::ViewToScreen(view, point, &cx, &cy);
  if (centre) {
    centre[0] = cx;
    centre[1] = cy;
  }
  short rx = 0, ry = 0, ox = 0, oy = 0;
  ViewClass::ViewToScreen(view, Pt3D{Width(*view) * 0.45, 0, 0}, &rx, &ry);
  ViewClass::ViewToScreen(view, Pt3D{0, 0, 0}, &ox, &oy);
  if (radius) *radius = static_cast<short>(std::clamp(std::abs(rx - ox), 1, 32767));
  return 1;
}

void DynamicRotate(short mode) {
  ViewClass* view = MakeDynamicView();
  if (!view || !globals) return;
  const ToolScope scope(kRotatePrompt, kRotateCursor);
  if (gRenderOptions) gRenderOptions->InMotion = 1;
  Pt3D pivot{};
  short ball[2] = {0, 0};
  short ballRadius = 1;
  PickRotationPivot(&pivot, ball, &ballRadius);
  const short cx = ball[0], cy = ball[1];
  const int radius = ballRadius;
  SetRotationAngleFields();
  bool first = true;
  do {
    if (!first && mode == 2 && !ShiftDown()) break;
    first = false;
    short x = 0, y = 0;
    if (!WaitForPress(&x, &y)) break;
    FollowDrag(mode, x, y, kRotateHeldCursor, kRotateCursor, [&](short lx, short ly, short nx, short ny) {
      if (std::abs(nx - lx) <= 2 && ny == ly) return true;
      const short tx = static_cast<short>(kMagnify * nx - (kMagnify - 1) * lx);
      const short ty = static_cast<short>(kMagnify * ny - (kMagnify - 1) * ly);
      if (RotateViewStep(gCurView ? gCurView : view, pivot, lx, ly, tx, ty, cx, cy, radius)) RedrawDynamic();
      return true;
    });
  } while (ToolChanged == 0 && (mode != 2 || ShiftDown()));
  if (gFieldHooks.release) gFieldHooks.release();
  if (gRenderOptions) gRenderOptions->InMotion = 0;
  RefreshScreenExtents(1);
  RedrawDisplay();
}

void SpinStep(ViewClass* view, short kind, double angle, short axis, short centreMode) {
  if (!view) view = MakeDynamicView();
  if (!view) return;
  const Pt3D centre = ShownCentre(centreMode);
  const bool turned = kind == 1   ? RotateViewAboutWorldAxis(view, axis, centre, angle)
                      : kind == 2 ? RotateViewAboutViewAxis(view, axis, centre, angle)
                                  : false;
  if (turned) RedrawDynamic();
}

void RunAutoSpin() {
  constexpr double kSpinAngle = 5.0;
  constexpr short kWorldZ = 3, kShownCentre = 2;
  ToolChanged = 0;
  if (gRenderOptions) gRenderOptions->DynamicMode = 3;
  ViewClass* view = MakeDynamicView();
  if (!view) return;
  while (PollMouse() != 0 && ToolChanged == 0 && QuitRequested == 0) {
  }
  while (ToolChanged == 0 && QuitRequested == 0) {
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = kNoKey;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    if (button != kButtonNone || ToolChanged) break;
    if (key == kNoKey) continue;
    if (gCurView != view) view = MakeDynamicView();
    SpinStep(view, 1, kSpinAngle, kWorldZ, kShownCentre);
  }
}

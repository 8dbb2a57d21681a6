// Which part of the model a view shows: fitting, fixed scales, zooms by a
// factor, at a point and by rectangle, the zoom history, the field of view,
// scrolling and panning by two points. Every change ends in SetWindowFromBox.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/ViewCommands.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/Printer.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kUnsetLimit = 1e12;
constexpr double kFitMargin = 0.05;
constexpr double kSmallestFit = 0.001;
constexpr double kPointsPerInch = 72.0;
// Depths beyond this are the unset box of an empty model, not a depth to
// draw through.
constexpr double kLargestDepth = 1e11;

constexpr int kPromptShow = 4, kPromptRestore = 5;
constexpr int kTextZoomFactorPrompt = 569, kTextZoomFactorValue = 570;
constexpr int kTextZoomScalePrompt = 571, kTextZoomScaleValue = 572;
constexpr int kTextZoomWindowPrompt = 573, kTextPanPrompt = 577;

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

void Prompt(short type, int textId) {
  if (const auto fn = GetViewCommandHooks().prompt) fn(type, textId);
}

// The current drawing window becomes the drawing target, then the view is drawn.
void Redraw(ViewClass* view) {
  if (globals) SelectDrawWindow(globals->CurDrawWindow);
  if (const auto fn = GetViewCommandHooks().redraw) fn(view, CurrentDisplayMode());
}

// Tested after each dialog or mouse interaction: a tool change during it makes the answer stale,
// so the zoom is dropped.
bool ZoomInterrupted() { return ToolChanged != 0; }

// The camera the view-space extents of the entities were last measured
// through by a fit; a fit through the same camera need not measure again.
struct Measured {
  const ViewClass* view = nullptr;
  const EntListClass* list = nullptr;
  Pt3D eye, target, up;
  std::uint8_t perspective = 0;
  Pt3D windowMin, windowMax;  // the centre moves perspective points
};
Measured gMeasured;

bool Same(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Compares exactly, without a tolerance. The window corners count in perspective alone, because a
// parallel projection gives the same view coordinates wherever the window lies.
bool MeasuredThrough(const ViewClass& v) {
  const Measured& m = gMeasured;
  if (m.view != &v || m.list != gEntList || !Same(m.eye, v.eye) || !Same(m.target, v.target) ||
      !Same(m.up, v.up) || m.perspective != v.perspective)
    return false;
  return !v.perspective || (Same(m.windowMin, v.windowMin) && Same(m.windowMax, v.windowMax));
}

void RememberMeasured(const ViewClass& v) {
  gMeasured = {&v, gEntList, v.eye, v.target, v.up, v.perspective, v.windowMin, v.windowMax};
}

// The shown page as a box of the view plane: x from the origin across the
// scaled width, y up the scaled height.
bool ShownPage(double* minX, double* minY, double* maxX, double* maxY) {
  // The outputs are written just on success, so a caller's values survive a false result. A scale
  // that is not positive counts as 1; a page 11 wide at scale 0.5 spans 22 units.
  const PageSetup* page = globals && globals->CurPageSetup ? static_cast<const PageSetup*>(globals->CurPageSetup)
                                                           : nullptr;
  if (!page || !page->pageShown) return false;
  const double scale = page->scale > 0.0 ? page->scale : 1.0;
  const double width = std::fabs(page->pageWidth) / scale, height = std::fabs(page->pageHeight) / scale;
  if (!std::isfinite(width) || !std::isfinite(height)) return false;
  *minX = page->origin.x;
  *maxX = page->origin.x + width;
  *minY = page->origin.y;
  *maxY = page->origin.y + height;
  return true;
}

// One pass of the fit; true when a box was shown.
bool FitPass(ViewClass& view, short selectedOnly, bool measure) {
  // An unchanged camera skips the change mark. Perspective fits pass measure as true, so each of
  // their passes sets it.
  if (measure || !MeasuredThrough(view)) SetViewChanged(1);
  double b[6];
  GetEntityListExtents(selectedOnly ? 4 : 2, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 1);
  // Must come before SetWindowFromBox below: in perspective the remembered window has to be the
  // one the extents were measured through, not the one the fit is about to set.
  RememberMeasured(view);
  double px0 = 0, py0 = 0, px1 = 0, py1 = 0;
  // The page widens the box in x and y; the depths b[2] and b[5] stay those of the entities.
  if (ShownPage(&px0, &py0, &px1, &py1)) {
    b[0] = std::min(b[0], px0);
    b[1] = std::min(b[1], py0);
    b[3] = std::max(b[3], px1);
    b[4] = std::max(b[4], py1);
  }
  // The negated test rejects NaN along with unset extents, before anything reaches the view.
  for (int i : {0, 1, 3, 4})
    if (!(std::fabs(b[i]) < kUnsetLimit)) return false;
  const double w = b[3] - b[0], h = b[4] - b[1];
  if (!(std::fabs(w) > kSmallestFit || std::fabs(h) > kSmallestFit)) return false;
  // The margins are worked out before the box is touched, as the loop below changes both ends. A
  // width of 100 grows by 5 on each side to 110.
  const double grow[3] = {kFitMargin * (b[3] - b[0]), kFitMargin * (b[4] - b[1]), kFitMargin * (b[5] - b[2])};
  for (int i = 0; i < 3; ++i) {
    b[i] -= grow[i];
    b[i + 3] += grow[i];
  }
  if (!view.SetWindowFromBox(b[0], b[1], b[2], b[3], b[4], b[5])) return false;
  // The clip range follows a real model; the empty model's unset depths
  // (a page alone) leave it.
  const double deepest = std::max(std::fabs(b[2]), std::fabs(b[5]));
  // The depth grows and never shrinks here, so a fit to a small selection cannot cut into a range
  // already set.
  if (deepest < kLargestDepth) view.depth = std::max(view.depth, deepest);
  return true;
}

// A view box as centre and half sizes, which lets a zoom change the size and keep the centre.
struct Box2 {
  double cx, cy, hw, hh;
};
Box2 CurrentBox(const ViewClass& v) {
  return {(v.windowMin.x + v.windowMax.x) / 2, (v.windowMin.y + v.windowMax.y) / 2,
          (v.windowMax.x - v.windowMin.x) / 2, (v.windowMax.y - v.windowMin.y) / 2};
}

bool ShowAbout(ViewClass& v, const Box2& c, double hw, double hh) {
  return v.SetWindowFromBox(c.cx - hw, c.cy - hh, 0, c.cx + hw, c.cy + hh, 0);
}

// While a print job runs the page is measured in points times the print scale; otherwise the
// screen's logical resolution counts, with 96 when none is reported.
double PixelsPerInch(bool printing) {
  if (printing && globals && globals->Printing) return globals->PrintScale * kPointsPerInch;
  const double ppi = GetLogPixelsX();
  return ppi > 0 ? ppi : 96.0;
}

// Asks for a value starting from *value; false when cancelled, the tool
// changed meanwhile, or the answer is no positive, finite number (nothing
// is stored then).
bool AskPositive(int textId, double* value) {
  const auto ask = GetViewCommandHooks().askValue;
  // The dialog edits a copy, so a cancelled or rejected answer leaves the caller's value alone.
  double typed = *value;
  if (!ask || !ask(textId, &typed) || ZoomInterrupted()) return false;
  if (!PositiveFinite(typed)) return false;
  *value = typed;
  return true;
}

}  // namespace

// A perspective view is fitted twice, first with perspective off and then with it on, because its
// extents depend on the window they are measured through and the parallel pass supplies a sensible
// one. The last pass leaves perspective set to 1. One successful pass is enough for a result of 1.
short ViewClass::FitAll(short selectedOnly, short redraw) {
  const bool inPerspective = perspective != 0;
  bool fitted = false;
  for (int pass = 0; pass < (inPerspective ? 2 : 1); ++pass) {
    if (inPerspective) perspective = static_cast<std::uint8_t>(pass);
    if (FitPass(*this, selectedOnly, inPerspective)) fitted = true;
  }
  if (redraw) {
    // Falling back to the starting scale belongs to the redraw branch: a failed fit without redraw
    // leaves the window as it was and reports 0.
    if (!fitted) SetViewScale(ModelStartScale());
    SetViewChanged(1);
    if (const auto fn = GetViewCommandHooks().drawStatusArea) fn();
    Redraw(this);
  }
  return fitted ? 1 : 0;
}

void ViewClass::SetViewScale(double scale) {
  // NaN or infinity is ignored here, before it can reach the window box.
  if (!std::isfinite(scale)) return;
  ShowOriginAtScale(scale);
  SetViewChanged(1);
}

// Modes 1 and 2 ask the user for a factor or a scale; 3, 13 and 4 take it from the argument. All
// keep the centre of the box. An unknown mode returns 0 before the change mark and the prompts.
short ViewClass::Zoom(short mode, double factor) {
  const Box2 c = CurrentBox(*this);
  const double sw = screenRight - screenLeft, sh = screenBottom - screenTop;
  bool shown = false;
  switch (mode) {
    case 1: {
      Prompt(kPromptShow, kTextZoomFactorPrompt);
      double value = ZoomFactorDefault;
      if (AskPositive(kTextZoomFactorValue, &value)) {
        ZoomFactorDefault = value;
        // Dividing the half sizes enlarges the picture: a factor of 2 turns a box 100 wide into
        // one 50 wide.
        shown = ShowAbout(*this, c, c.hw / value, c.hh / value);
      }
      break;
    }
    case 2: {
      Prompt(kPromptShow, kTextZoomScalePrompt);
      double scale = 1.0;
      if (AskPositive(kTextZoomScaleValue, &scale)) {
        // ZoomFactorDefault receives the reciprocal of the scale. Scale 0.5 at 96 pixels per inch
        // gives 2 / 96 units per pixel, so 960 pixels show 20 units.
        ZoomFactorDefault = 1.0 / scale;
        const double units = ZoomFactorDefault / PixelsPerInch(false);
        shown = ShowAbout(*this, c, sw * units / 2, sh * units / 2);
      }
      break;
    }
    case 3:
    // Mode 13 zooms like mode 3 but issues no redraw command; ZoomAtPoint uses it because it still
    // has to shift the window before drawing.
    case 13:
      // Zero stands for 1, which keeps the size. A negative or non-finite factor shows nothing and
      // yields 0.
      if (factor == 0.0) factor = 1.0;
      if (PositiveFinite(factor)) shown = ShowAbout(*this, c, c.hw / factor, c.hh / factor);
      break;
    case 4:
      if (factor == 0.0) factor = 1.0;
      if (PositiveFinite(factor)) {
        ZoomFactorDefault = 1.0 / factor;
        const double units = ZoomFactorDefault / PixelsPerInch(true);
        shown = ShowAbout(*this, c, sw * units / 2, sh * units / 2);
      }
      break;
    default:
      return 0;
  }
  if (shown && (mode == 3 || mode == 4)) DoCommand(kRedrawCommand);
  SetViewChanged(1);
  if (mode == 1 || mode == 2) Prompt(kPromptRestore, 0);
  return shown ? 1 : 0;
}

// Keeps the model point under the given pixel in place. The pixel is mapped to the model before
// and after the zoom, and the window then moves by the difference.
short ViewClass::ZoomAtPoint(short x, short y, double factor) {
  // An x of -1 alone asks for the cursor position, whatever y holds.
  if (x == -1) {
    const auto cursor = GetViewCommandHooks().cursorPosition;
    if (!cursor || !cursor(&x, &y)) return 0;
  }
  if (!PositiveFinite(factor)) return 0;
  Pt3D ab[2];
  ScreenToModel(this, x, y, &ab[0].x, &ab[0].y, &ab[0].z);
  if (!Zoom(13, factor)) return 0;
  ScreenToModel(this, x, y, &ab[1].x, &ab[1].y, &ab[1].z);
  // The shift is needed along the view's own axes, so both model points are projected first. If
  // the pixel showed 10 before and 5 after, dx is 5 and moving the window by it brings 10 back.
  Project(this, 2, ab, 0);
  const double dx = ab[0].x - ab[1].x, dy = ab[0].y - ab[1].y;
  SetViewBox(windowMin.x + dx, windowMin.y + dy, nearDepth, windowMax.x + dx, windowMax.y + dy, farDepth, 0);
  DoCommand(kRedrawCommand);
  return 1;
}

// Mode 1 returns to the starting scale, 2 lets the user drag a rectangle, 3 shows the given
// rectangle and 5 zooms out by it. Other modes change no box and return 0.
short ViewClass::ZoomWindow(short mode, short x0, short y0, short x1, short y1) {
  SetViewChanged(1);
  // Sorts the corners in place through the references, so the drag direction does not matter; p0
  // is then the upper left corner on the screen and p1 the lower right.
  const auto toPlane = [this](short& ax, short& ay, short& bx, short& by, Pt3D* p0, Pt3D* p1) {
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    ScreenToPlane(this, ax, ay, &p0->x, &p0->y, &p0->z);
    ScreenToPlane(this, bx, by, &p1->x, &p1->y, &p1->z);
  };
  Pt3D p0, p1;
  bool shown = false;
  switch (mode) {
    case 1:
      SetViewScale(ModelStartScale());
      shown = true;
      Redraw(this);
      break;
    case 2: {
      const ViewCommandHooks& hooks = GetViewCommandHooks();
      // The auxiliary view and the tool cursor are set aside during the drag. Both are put back
      // below on every path, including a cancelled or interrupted drag.
      void* const drawingView = globals ? globals->ActiveAuxView : nullptr;
      if (globals) globals->ActiveAuxView = nullptr;
      const short cursor = hooks.toolCursor ? hooks.toolCursor() : 0;
      if (hooks.setToolCursor) hooks.setToolCursor(0);
      Prompt(kPromptShow, kTextZoomWindowPrompt);
      short single = 0;
      if (hooks.rubberBand && hooks.rubberBand(&x0, &y0, &x1, &y1, &single) && !ZoomInterrupted()) {
        toPlane(x0, y0, x1, y1, &p0, &p1);
        shown = SetWindowFromBox(p0.x, p0.y, 0, p1.x, p1.y, 0);
        Redraw(this);
      }
      Prompt(kPromptRestore, 0);
      if (hooks.setToolCursor) hooks.setToolCursor(cursor);
      if (globals) globals->ActiveAuxView = drawingView;
      break;
    }
    case 3:
      toPlane(x0, y0, x1, y1, &p0, &p1);
      shown = SetWindowFromBox(p0.x, p0.y, 0, p1.x, p1.y, 0);
      Redraw(this);
      break;
    case 5:
      // Each side moves out by its distance from the rectangle's side.
      toPlane(x0, y0, x1, y1, &p0, &p1);
      // With a window from 0 to 100 and a rectangle from 40 to 60, the new sides are 2 * 0 - 40 =
      // -40 and 2 * 100 - 60 = 140. The y values swap windowMax and windowMin because p0 is the
      // upper corner.
      shown = SetWindowFromBox(2 * windowMin.x - p0.x, 2 * windowMax.y - p0.y, 0, 2 * windowMax.x - p1.x,
                               2 * windowMin.y - p1.y, 0);
      Redraw(this);
      break;
    default:
      break;
  }
  SetViewChanged(1);
  return shown ? 1 : 0;
}

// Steps one slot back in the history ring and swaps: the stored box is shown and the box just left
// takes its slot.
void ViewClass::ZoomPrevious(short redraw) {
  const std::uint8_t slots = static_cast<std::uint8_t>(zoomHistory.size());
  const std::uint8_t start = historyPosition % slots;
  // Adding slots before subtracting 1 keeps the value from going negative: from slot 0 the step
  // leads to the last slot.
  historyPosition = static_cast<std::uint8_t>((start + slots - 1) % slots);
  const ViewBox kept{windowMin.x, windowMin.y, nearDepth, windowMax.x, windowMax.y, farDepth};
  // Both boxes are copied before the call below, which overwrites the window and writes to the
  // ring itself.
  const ViewBox back = zoomHistory[historyPosition];
  const std::uint8_t at = historyPosition;
  if (SetWindowFromBox(back.minX, back.minY, back.minZ, back.maxX, back.maxY, back.maxZ)) {
    // Showing the box stored what it replaced and stepped forward again.
    historyPosition = at;
    if (redraw) Redraw(this);
    zoomHistory[historyPosition] = kept;
  } else {
    // A slot that cannot be shown leaves the ring as it was.
    historyPosition = start;
  }
  SetViewChanged(1);
}

// Gives radians: the vertical angle, or the smaller of the two when asked. A window 20 wide seen
// from 10 away gives 2 * atan(1), a right angle. An eye on the target gives 0.
double ViewClass::GetFieldOfView(short smaller) const {
  // One distance for reading and setting: the eye's from the target, the
  // distance the perspective mapping divides by.
  const double d = Pt3DDistance(eye, target);
  if (!(d > 0.0)) return 0.0;
  const double ax = 2 * std::atan((windowMax.x - windowMin.x) / 2 / d);
  const double ay = 2 * std::atan((windowMax.y - windowMin.y) / 2 / d);
  return smaller && ax < ay ? ax : ay;
}

void ViewClass::SetFieldOfView(double angle) {
  constexpr double kSameAngle = 1e-9;
  // The half size is tan(angle / 2) times the distance, which has no usable value at 0 or from pi
  // upwards.
  if (!std::isfinite(angle) || angle <= 0.0 || angle >= std::numbers::pi) return;
  const double d = Pt3DDistance(eye, target);
  if (!(d > 0.0)) return;
  // The angle shown already (a dialog closed with OK) keeps the zoom.
  if (std::fabs(GetFieldOfView(1) - angle) < kSameAngle) return;
  const double half = std::tan(angle / 2) * d;
  const Box2 c = CurrentBox(*this);
  // The new angle is stored just when the box could be shown, so the field keeps matching the
  // window.
  if (SetWindowFromBox(c.cx - half, c.cy + half, 0, c.cx + half, c.cy - half, 0)) fieldOfView = angle;
}

// Values of 200 and 202, with either sign, are steps of a tenth and a fiftieth of the window.
// Values from 1000 up are decoded and returned without scrolling: 1050 gives 0.5. Anything else is
// a bar position clamped to 0 through 1.
double ViewClass::Scroll(short vertical, double value) {
  if (!std::isfinite(value)) return 0.0;
  const auto code = static_cast<long>(value);
  double step = 0.0;
  switch (code) {
    case 200: step = 0.1; break;
    case -200: step = -0.1; break;
    case 202: step = 0.02; break;
    case -202: step = -0.02; break;
    default:
      if (value >= 1000.0) return (value - 1000.0) / 100.0;
      value = std::clamp(value, 0.0, 1.0);
      break;
  }
  double x0 = windowMin.x, x1 = windowMax.x, y0 = windowMin.y, y1 = windowMax.y;
  const double w = x1 - x0, h = y1 - y0;
  if (step != 0.0) {
    if (vertical) {
      // The same code moves the window up when vertical but to the left when horizontal, hence the
      // opposite signs.
      y0 += step * h;
      y1 += step * h;
    } else {
      x0 -= step * w;
      x1 -= step * w;
    }
  } else {
    double e[6];
    GetEntityListExtents(2, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], 0);
    if (!(std::fabs(e[0]) < kUnsetLimit)) e[0] = e[1] = e[3] = e[4] = 0.0;
    const double rw = e[3] - e[0], rh = e[4] - e[1];
    if (vertical) {
      // A vertical position of 0 means the top, while y grows upwards, so the share is turned
      // round. With extents 0 to 100, a window 20 high and value 0.25, y0 is 80 * 0.75 = 60. A
      // window as high as the extents or higher makes rh - h zero or negative, and the share is
      // used as it is.
      const double s = h < rh ? 1.0 - value : value;
      y0 = e[1] + (rh - h) * s;
      y1 = y0 + h;
    } else {
      const double s = w > rw ? 1.0 - value : value;
      x0 = e[0] + (rw - w) * s;
      x1 = x0 + w;
    }
  }
  SetWindowFromBox(x0, y0, 0, x1, y1, 0);
  Redraw(this);
  if (const auto fn = GetViewCommandHooks().updateScrollBars) fn();
  SetViewChanged(1);
  return value;
}

// Moves the picture so that the first picked point lands where the second was: points at 0 and 10
// give dx = -10, and the window moves left by 10.
short ViewClass::PanByTwoPoints() {
  Prompt(kPromptShow, kTextPanPrompt);
  Pt3D p[2];
  bool moved = false;
  const auto pick = GetViewCommandHooks().pickTwoPoints;
  if (pick && pick(&p[0], &p[1]) && !ZoomInterrupted()) {
    Project(this, 2, p, 0);
    const double dx = p[0].x - p[1].x, dy = p[0].y - p[1].y;
    moved = SetWindowFromBox(windowMin.x + dx, windowMin.y + dy, 0, windowMax.x + dx, windowMax.y + dy, 0);
    Redraw(this);
  }
  Prompt(kPromptRestore, 0);
  return moved ? 1 : 0;
}

short SetCurrentViewPerspective(short on) {
  if (!gCurView) return 1;
  ViewClass& v = *gCurView;
  v.perspective = on ? 1 : 0;
  RefreshScreenExtents(1);
  if (globals && !globals->ModelBoundsValid) {
    double b[6];
    // The measured values are dropped; the call is made for what it does while the model bounds
    // are not valid.
    GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  }
  // Showing the same box again maps it through the new projection.
  v.SetWindowFromBox(v.windowMin.x, v.windowMin.y, 0, v.windowMax.x, v.windowMax.y, 0);
  RefreshScreenExtents(1);
  return 1;
}

// Unlike SetCurrentViewPerspective, this replaces the shown box by a fit. The fit runs without a
// redraw, which is left to the caller.
short SetPerspectiveAndFit(short on) {
  if (!gCurView) return 1;
  gCurView->perspective = on ? 1 : 0;
  RefreshScreenExtents(1);
  gCurView->FitAll(0, 0);
  return 1;
}

void RefreshAllViewScreenBounds() {
  ViewClass* view = gWinView ? gWinView : gCurView;
  if (!view) return;
  // One view works out its screen rectangle and the stored views receive copies, so they agree on
  // it.
  view->RefreshScreenBounds();
  for (ViewData& stored : CurrentDocumentViews().views) {
    stored.screenLeft = view->screenLeft;
    stored.screenRight = view->screenRight;
    stored.screenTop = view->screenTop;
    stored.screenBottom = view->screenBottom;
  }
}

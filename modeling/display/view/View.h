#pragma once
// The view that drawing and picking map through: camera, model window,
// screen rectangle and the mappings between model, view and screen, and the
// numbered commands that change what it shows (fitting, zooms, history; the
// display library carries them out). The drawn depth range is `depth`,
// which a fit widens to the model's.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "display/view/ViewData.h"
#include "math/pt3d.h"

class EntData;
class PictClass;
class Xform3D;

class WindowAnalysisSettings;

class ViewClass {
 public:
  // Width of the view's model window in model units.
  double ModelWindowWidth() const { return windowMax.x - windowMin.x; }

  // The name shown in the window's title and the view menus.
  std::string name;
  Pt3D eye{0, 0, 1};
  Pt3D target{0, 0, 0};
  Pt3D up{0, 1, 0};
  // Model window in view-plane coordinates (x and y used).
  Pt3D windowMin, windowMax;
  // Screen rectangle in window pixels (y down).
  short screenLeft = 0, screenRight = 0, screenTop = 0, screenBottom = 0;
  // 1 for views of auxiliary views and title blocks, 0 for window views.
  short auxiliary = 0;
  // The standard view the view was set to (its header's subtype); 0 for none.
  std::uint8_t subType = 0;
  std::uint8_t perspective = 0;
  double fieldOfView = 0.5;  // radians
  // 1 when the view's drawing lines come from the exact hidden-line
  // computation (HLM_ComputeDrawingView computes only then).
  short hiddenLineKit = 0;
  // Half the depth of the drawn space around the target.
  double depth = 1000.0;

  // What a view change alters: camera, model window and projection.
  struct Placement {
    Pt3D eye, target, up, windowMin, windowMax;
    std::uint8_t subType = 0, perspective = 0;
    double fieldOfView = 0.5;
  };
  // The placement the view has now; whether two are one.
  Placement CurrentPlacement() const;
  static bool SamePlacement(const Placement& a, const Placement& b);
  // What a picture of the view is made for: its placement and its screen
  // rectangle; whether the view is still as it was then.
  struct Shown {
    Placement placement;
    short screenLeft = 0, screenRight = 0, screenTop = 0, screenBottom = 0;
  };
  Shown CurrentShown() const {
    return {CurrentPlacement(), screenLeft, screenRight, screenTop, screenBottom};
  }
  bool IsShownAs(const Shown& shown) const {
    return SamePlacement(CurrentPlacement(), shown.placement) && screenLeft == shown.screenLeft &&
           screenRight == shown.screenRight && screenTop == shown.screenTop && screenBottom == shown.screenBottom;
  }
  static constexpr int kHistoryDepth = 32;
  // Remembers the view as it is now, before a zoom, pan or turn changes
  // it; the oldest of more than kHistoryDepth placements is dropped. A
  // placement equal to the last remembered one is not remembered twice.
  void RememberPlacement();
  // Steps back count remembered placements (the last one first), passing
  // over those equal to the view as it is; false, with the view unchanged,
  // when fewer are remembered.
  bool PreviousView(int count);
  int RememberedCount() const { return static_cast<int>(history_.size()); }

  // Standard views by code: 1 to 6 the axis views (right, front, top,
  // left, back, bottom), 7 isometric, 8 trimetric, 30 to 37 the isometric
  // views of the eight octants, 39 trimetric again. The view looks from the
  // code's eye at the model origin, keeps its model window and takes the
  // code as its subtype and the standard view's name; alternate picks the
  // second axis convention.
  // False, with the view unchanged, for a code without an orientation.
  bool SetStandardOrientation(int code, bool alternate);
  // Looks from the eye point at the reference point, with up as the upward
  // direction (replaced when it lies almost along the line of sight); the
  // model window is kept. False, with the view unchanged, when the eye is on
  // the reference point, up has no length or a value is not finite.
  bool LookAt(const Pt3D& eyePoint, const Pt3D& reference, const Pt3D& upDirection);
  // Turns the camera by degrees about the view's x (1), y (2) or z (3)
  // axis through the model point pivot; false for any other axis. The
  // caller redraws.
  bool RotateAboutScreenAxis(short axis, const Pt3D& pivot, double degrees);

  // The one road of every change of a window's view: the View menu, the
  // view palette, shortcuts, window resizing (110) and the file readers (25,
  // fit all) send numbered commands here. Answers 1 when the number is one
  // of the table's, 0 (after the common steps) for any other.
  static constexpr short kRedrawCommand = 1;
  static constexpr short kFitCommand = 25;
  static constexpr short kResizeCommand = 110;
  short DoCommand(short command);

  // --- Fitting and zoom; each ends by showing a box through SetWindowFromBox. ---
  // Fits the shown (or, with selectedOnly, the selected) entities and the
  // shown page with a margin of 5 % on every side; a view in perspective is
  // fitted flat first and then again in perspective. With redraw, a model
  // with nothing to fit is shown at the start scale about the origin and
  // the view is redrawn. 1 when a box was fitted.
  short FitAll(short selectedOnly, short redraw);
  // Centres the model origin at a fixed scale: at 1.0 one model unit spans
  // 72 pixels. SetViewScale also marks the view changed.
  void SetViewScale(double scale);
  void ShowOriginAtScale(double scale);
  // Modes 1 (ask a factor), 2 (ask a scale), 3 and 13 (by factor), 4 (to
  // scale factor). A factor or scale that is not a positive, finite number
  // changes nothing; 1 when the box changed.
  short Zoom(short mode, double factor);
  // Zooms by factor keeping the model point under screen point (x, y) in
  // place; x -1 takes the last cursor position.
  short ZoomAtPoint(short x, short y, double factor);
  // Modes 1 (start scale), 2 (rubber band), 3 (the given screen rectangle),
  // 5 (zoom out from it). 1 when the box changed.
  short ZoomWindow(short mode, short x0, short y0, short x1, short y1);
  // One step back through the ring of boxes SetWindowFromBox replaced.
  void ZoomPrevious(short redraw);
  // The angle (radians) across the smaller screen side; an angle that is
  // not within (0, pi), or the one already shown, changes nothing.
  void SetFieldOfView(double angle);
  // The vertical angle, or the horizontal one when smaller is set and it is
  // the smaller; both measured from the eye at its distance from the target.
  double GetFieldOfView(short smaller) const;
  // Scroll-bar values: +-200 a tenth, +-202 a fiftieth of the box, 1000 + n
  // (n / 100 back, nothing moved), else a position 0..1 among the shown
  // entities. Returns the value used.
  double Scroll(short vertical, double value);
  // Moves the box by two picked points (the first onto the second).
  short PanByTwoPoints();
  // Commands 14 and 15: the opposite standard view, or the eye mirrored
  // through (14) or turned 180 degrees about the up axis at (15) the target;
  // the box's x and y stay.
  void ShowOppositeView();
  void ShowReverseView();

  // Sets the screen rectangle and recentres the model window on it, keeping
  // the scale (the window is kept when the old rectangle had no size).
  void SetScreenRect(short left, short right, short top, short bottom);

  static void Fit(const ViewClass* view, Pt3D* eye, Pt3D* target, double* nearDist, double* farDist, int, int,
                  short perspective);
  static bool IsPerspective(const ViewClass* view) { return view && view->perspective != 0; }
  static double GetFieldOfView(const ViewClass* view, int) { return view ? view->fieldOfView : 0.0; }
  // The analysis settings of the drawing window whose data is current
  // (made on first use); null without a view or a current window.
  static WindowAnalysisSettings* GetDisplaySettings(const ViewClass* view);

  // Model points to view coordinates (x right, y up, z towards the eye,
  // origin at the target), in place; in perspective, points in front of the
  // eye are drawn towards the centre of the model window.
  static void Project(const ViewClass* view, int count, Pt3D* points, int);
  // Model points that are drawn without OpenGL pass through this transform
  // before Project maps them (the members of a placed symbol); null for none.
  static inline const Xform3D* DrawPreTransform = nullptr;
  // View coordinates back to a model point.
  static void TransformPoint(const ViewClass* view, double x, double y, double z, double* ox, double* oy,
                             double* oz);
  static void ModelToScreen3D(const ViewClass* view, const Pt3D& point, short* sx, short* sy);
  static void ScreenToPlane(const ViewClass* view, int sx, int sy, double* x, double* y, double* z);
  static void ScreenToModel(const ViewClass* view, int sx, int sy, double* x, double* y, double* z);
  // A view-coordinate point to its screen position, clamped to -32736..32735.
  static void ViewToScreen(const ViewClass* view, const Pt3D& viewPoint, short* sx, short* sy);
  // The screen rectangle of a view box: the screen positions of its corners
  // ordered, as ViewToScreen gives them.
  static void ViewBoxToScreen(const ViewClass* view, const Pt3D& viewMin, const Pt3D& viewMax, short* left,
                              short* top, short* right, short* bottom);
  // Screen position clamped to -32736..32735.
  static void ModelToScreen(const ViewClass* view, const Pt3D& point, short* sx, short* sy);
  static void ModelToScreenPtD(const ViewClass* view, const Pt3D& point, double* sx, double* sy);
  // The view box of a model box: the bounds of its eight projected corners.
  static void ProjectBox(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin, Pt3D* outMax);
  // --- Mapping between projected view coordinates and window pixels. ---
  // Screen values held in 16 bits stay within these bounds.
  static constexpr short kScreenMin = -32736, kScreenMax = 32735;
  // Drawing narrows them further, less so while a page is printed.
  static constexpr short kDrawLimit = 16000, kPrintLimit = 32700;

  // Projected view coordinates (z ignored) to the nearest pixel, clamped to
  // the drawing limits. Rounds half up on both axes, so a pixel taken to the
  // model and back is the same pixel. Each result is stored when given.
  void ModelToScreen(double x, double y, double z, short* sx, short* sy) const;
  // Projected view coordinates to the exact screen point.
  void ModelToScreenD(double x, double y, double z, double* sx, double* sy) const;
  // A model point to the nearest pixel, clamped to kScreenMin..kScreenMax.
  void ModelToScreenPt(double x, double y, double z, short* sx, short* sy) const;
  // A model point to the exact screen point.
  void ModelToScreenPtD(double x, double y, double z, double* sx, double* sy) const;
  // The model point on the view plane under a fractional screen point.
  void ScreenToModelD(double sx, double sy, double* x, double* y, double* z) const;
  // The view-plane point (z = 0) under a fractional screen point.
  void ScreenToPlaneD(double sx, double sy, double* x, double* y, double* z) const;

  // Shows the view-space box in the screen rectangle: equal scales, the
  // box centred, the side that fits worse deciding the scale. The box shown
  // before goes into the zoom history; the box's z range becomes the near
  // and far depth. A box of no extent or a screen rectangle under 2 pixels
  // leaves the view unchanged (false).
  bool SetWindowFromBox(double x0, double y0, double z0, double x1, double y1, double z1);
  // Sets the box, grown by 0.2 of its extent on every side when grow is
  // not 0, and shows it.
  bool SetViewBox(double x0, double y0, double z0, double x1, double y1, double z1, short grow);
  // Records the shown box in the zoom history ring.
  void PushZoomHistory();
  // Takes the screen rectangle from the current drawing window (400 by 400
  // when there is none) and shows the same box in it.
  void RefreshScreenBounds();
  // 100 when one model inch spans one inch of the screen; 0 for a screen
  // rectangle of no width.
  double GetZoomPercent() const;

  // Near and far depth of the last box shown through SetWindowFromBox.
  double nearDepth = -1.0, farDepth = 1.0;
  std::array<ViewBox, ViewData::kHistorySlots> zoomHistory{};
  std::uint8_t historyPosition = 0;

  // What the view asks of the window layer above it; each has a headless
  // answer until the shell installs its own.
  struct HostHooks {
    bool (*printing)() = nullptr;                            // a page is being drawn for the printer
    bool (*currentWindowSize)(short* width, short* height) = nullptr;  // false: no current window
    int (*pixelsPerInchX)() = nullptr;
  };
  static void SetHostHooks(const HostHooks& hooks);

  // Unit vector from the target towards the eye.
  Pt3D ViewDirection() const;
  // Names the camera (eye, target and up) the view projects through now:
  // never 0, and no other camera, of this view or another, had it before.
  std::uint64_t CameraId() const { return CurrentAxes().id; }
  // ProjectBox of a view without perspective when all of the view box is
  // finite; false, with the outputs untouched, otherwise.
  static bool ProjectBoxFlat(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin, Pt3D* outMax) {
    return view && !view->perspective && outMin && outMax &&
           ProjectFlatBox(view->CurrentAxes(), view->target, min, max, outMin, outMax);
  }
  // Draws (flag 1) or erases (0) the axis triad through DrawAxisTriad; false
  // without a current view.
  bool DrawTriad(short flag, short x, short y) const;

  // --- Redraw and decorations (drawn by the display's entity drawing). ---
  // Redraws the current drawing window through this view in a display mode
  // (1 wireframe, 12 drawn entities, 16 the OpenGL scene, 2 to 9 shaded and
  // hidden-line modes, 21 to 27 photorealistic, 33 and 34 direct shaded);
  // promote turns 1 and 12 into 16. drawingView limits the scene to the
  // annotations around that drawing view; null for the whole model.
  void RedrawInMode(short mode, short selectPort, short promote, EntData* drawingView);
  // Draw modes: 1 draws; 0 erases in the background colour; -2 the
  // inverting pen of the page-dragging tool.
  void DrawPageOutline(short mode) const;
  void DrawWorldAxes(short mode) const;
  // x, y: the triad's origin in window pixels; -1 selects the default place.
  void DrawAxisTriad(short mode, short x, short y) const;
  void DrawSunCompass(short mode, short x, short y) const;
  // The triad's origin and three tips; answers the axis length.
  double GetAxisTriadPoints(short x, short y, Pt3D points[4]) const;
  // The compass outline (centre, then the arms' corners); answers the arm
  // length.
  double GetSunCompassPoints(short x, short y, Pt3D points[10]) const;

 private:
  std::vector<Placement> history_;

  void Axes(Pt3D* xAxis, Pt3D* yAxis, Pt3D* zAxis) const;
  // The camera's axes, kept with the eye, target and up they were worked
  // out from, bit for bit, as the key that says they still hold: a redraw
  // projects every entity through them.
  struct CameraAxes {
    std::array<std::uint64_t, 9> key{};
    bool held = false;
    Pt3D x, y, z;
    // Given afresh each time the axes are worked out.
    std::uint64_t id = 0;
  };
  std::array<std::uint64_t, 9> CameraKey() const {
    return {std::bit_cast<std::uint64_t>(eye.x),    std::bit_cast<std::uint64_t>(eye.y),
            std::bit_cast<std::uint64_t>(eye.z),    std::bit_cast<std::uint64_t>(target.x),
            std::bit_cast<std::uint64_t>(target.y), std::bit_cast<std::uint64_t>(target.z),
            std::bit_cast<std::uint64_t>(up.x),     std::bit_cast<std::uint64_t>(up.y),
            std::bit_cast<std::uint64_t>(up.z)};
  }
  const CameraAxes& CurrentAxes() const {
    const std::array<std::uint64_t, 9> key = CameraKey();
    const std::array<std::uint64_t, 9>& held = axes_.key;
    // Written out: a loop here costs every projected box more than its sums.
    const std::uint64_t differs = (axes_.held ? 0 : 1) | (key[0] ^ held[0]) | (key[1] ^ held[1]) |
                                  (key[2] ^ held[2]) | (key[3] ^ held[3]) | (key[4] ^ held[4]) |
                                  (key[5] ^ held[5]) | (key[6] ^ held[6]) | (key[7] ^ held[7]) | (key[8] ^ held[8]);
    if (differs != 0) RefreshAxes();
    return axes_;
  }
  void RefreshAxes() const;
  mutable CameraAxes axes_;

 public:
  // Pixels per view-coordinate unit across and down the window.
  double XScale() const;
  double YScale() const;

 private:
  // Nearest integer, half up (the floor of v + 0.5), held within low..high;
  // not a number gives 0.
  static short RoundWithin(double v, double low, double high) {
    v += 0.5;
    if (!(v >= low)) return v < low ? static_cast<short>(low) : 0;
    if (v >= high) return static_cast<short>(high);
    // Toward zero, then one down for a negative fraction; without a branch,
    // as points off the left or top edge come mixed with those on screen.
    const int t = static_cast<int>(v);
    return static_cast<short>(t - static_cast<int>(t > v));
  }

  // The pixel scales of the box and screen rectangle they were worked out
  // for. Points are converted by the million through one view whose box and
  // rectangle are plain members anyone may set, so the scales carry their
  // inputs, bit for bit, as the key that says they still hold.
  struct PixelScales {
    std::array<std::uint64_t, 5> key{};
    double x = 0, y = 0;
  };
  std::array<std::uint64_t, 5> PixelScaleKey() const {
    return {std::bit_cast<std::uint64_t>(windowMin.x), std::bit_cast<std::uint64_t>(windowMin.y),
            std::bit_cast<std::uint64_t>(windowMax.x), std::bit_cast<std::uint64_t>(windowMax.y),
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(screenLeft)) |
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(screenRight)) << 16 |
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(screenTop)) << 32 |
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(screenBottom)) << 48};
  }
  const PixelScales& CurrentPixelScales() const {
    const std::array<std::uint64_t, 5> key = PixelScaleKey();
    const std::array<std::uint64_t, 5>& held = pixelScales_.key;
    if (((key[0] ^ held[0]) | (key[1] ^ held[1]) | (key[2] ^ held[2]) | (key[3] ^ held[3]) | (key[4] ^ held[4])) != 0)
      RefreshPixelScales();
    return pixelScales_;
  }
  void RefreshPixelScales() const;
  mutable PixelScales pixelScales_;

  // The smaller and the larger of a and b; of two that do not compare
  // less, the second first.
  struct Span {
    double low, high;
  };
  static Span SpanOf(double a, double b) { return a < b ? Span{a, b} : Span{b, a}; }
  // ProjectBox without perspective: false when a bound is not finite.
  static bool ProjectFlatBox(const CameraAxes& axes, const Pt3D& target, const Pt3D& min, const Pt3D& max,
                             Pt3D* outMin, Pt3D* outMax);
  // ProjectBox through the eight corners.
  static void ProjectBoxCorners(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin,
                                Pt3D* outMax);
  // The host's printing question, kept here so the conversion asks it
  // without a call when no host is installed.
  static inline bool (*printingHook_)() = nullptr;
};

inline void ViewClass::ModelToScreen(double x, double y, double, short* sx, short* sy) const {
  const double limit = printingHook_ && printingHook_() ? kPrintLimit : kDrawLimit;
  const PixelScales& scales = CurrentPixelScales();
  const double dx = screenLeft + (x - windowMin.x) * scales.x, dy = screenBottom - (y - windowMin.y) * scales.y;
  if (sx) *sx = RoundWithin(dx, -limit, limit);
  if (sy) *sy = RoundWithin(dy, -limit, limit);
}

// A redraw measures every entity through the two below: they stay here,
// where the compiler sees into them.
inline bool ViewClass::ProjectFlatBox(const CameraAxes& axes, const Pt3D& target, const Pt3D& min, const Pt3D& max,
                                      Pt3D* outMin, Pt3D* outMax) {
  // A corner's view coordinate is the sum of one term per model axis, added
  // in the order projection adds them, and rounded sums grow with their
  // terms: the smallest and largest terms give the bounds of the eight
  // corners exactly.
  const double rx0 = min.x - target.x, rx1 = max.x - target.x;
  const double ry0 = min.y - target.y, ry1 = max.y - target.y;
  const double rz0 = min.z - target.z, rz1 = max.z - target.z;
  auto bound = [&](const Pt3D& axis, double* low, double* high) {
    const Span a = SpanOf(rx0 * axis.x, rx1 * axis.x), b = SpanOf(ry0 * axis.y, ry1 * axis.y),
               c = SpanOf(rz0 * axis.z, rz1 * axis.z);
    *low = a.low + b.low + c.low;
    *high = a.high + b.high + c.high;
    // A finite value less itself is 0; infinities and not-a-number give
    // not-a-number.
    return *low - *low == 0 && *high - *high == 0;
  };
  Pt3D lo, hi;
  if (!bound(axes.x, &lo.x, &hi.x) || !bound(axes.y, &lo.y, &hi.y) || !bound(axes.z, &lo.z, &hi.z)) return false;
  *outMin = lo;
  *outMax = hi;
  return true;
}

inline void ViewClass::ProjectBox(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin,
                                  Pt3D* outMax) {
  if (!view || !outMin || !outMax) return;
  // A bound that is not finite leaves it to the corners.
  if (!view->perspective && ProjectFlatBox(view->CurrentAxes(), view->target, min, max, outMin, outMax)) return;
  ProjectBoxCorners(view, min, max, outMin, outMax);
}

inline void ViewClass::ViewBoxToScreen(const ViewClass* view, const Pt3D& viewMin, const Pt3D& viewMax, short* left,
                                       short* top, short* right, short* bottom) {
  if (!view) return;
  // As ViewToScreen maps each corner.
  const PixelScales& scales = view->CurrentPixelScales();
  const double low = kScreenMin, high = kScreenMax;
  const short x0 = RoundWithin(view->screenLeft + (viewMin.x - view->windowMin.x) * scales.x, low, high);
  const short x1 = RoundWithin(view->screenLeft + (viewMax.x - view->windowMin.x) * scales.x, low, high);
  const short y0 = RoundWithin(view->screenBottom - (viewMin.y - view->windowMin.y) * scales.y, low, high);
  const short y1 = RoundWithin(view->screenBottom - (viewMax.y - view->windowMin.y) * scales.y, low, high);
  if (left) *left = x0 < x1 ? x0 : x1;
  if (right) *right = x0 < x1 ? x1 : x0;
  if (top) *top = y0 < y1 ? y0 : y1;
  if (bottom) *bottom = y0 < y1 ? y1 : y0;
}

// Length of the world axes: 0.2 of the smaller side of gCurView's model
// window; 0 without a current view.
double GetWorldAxisLength();

// A projected view point back to the model point it came from: the
// perspective scaling about the box centre undone, then the view matrix
// inverted. Points that projection leaves alone (at or behind the eye
// plane, or any point of a view without perspective) only go through the
// matrix; on the view plane (z = 0) the first step changes nothing.
Pt3D InversePerspective(const ViewClass* view, const Pt3D& projected);

extern ViewClass* gCurView;
// The current drawing window's own view; the current view differs from it
// while an auxiliary view is edited. Null: the current view is the window's.
extern ViewClass* gWinView;

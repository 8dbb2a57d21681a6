// What every redraw may draw besides the model: the page outline, the world
// axes, the view axis triad and the sun compass. Lines go through the pen
// polylines in view-mapping mode; lettering is drawn as short strokes in
// window pixels.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/misc/FontTable.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/ModelSun.h"
#include "display/ShadedDraw.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/Win2D.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "preferences/ColorPrefs.h"
#include "windows/system/PrinterPage.h"

namespace {

constexpr short kTriadX = 45, kTriadY = 70;
constexpr short kTriadInset = 5;
constexpr short kTriadMark = 3;  // half the side of the mark at the triad's origin
constexpr short kCompassX = 45, kCompassRise = 70, kCompassInset = 10;
constexpr short kAxisColors[3] = {2, 3, 4};  // X, Y, Z
constexpr short kMarkFillColor = 6;
constexpr short kSolidPattern = 20;
constexpr short kLetterFontSize = 10;
constexpr int kPlaneSlots = 6;
constexpr RGBColor kTileColor{200, 200, 200};
constexpr RGBColor kPageColor{100, 100, 100};

bool DrawingInGL() { return globals && globals->DrawingInGL; }

// Without colour preferences the decorations fall back to black on a white background.
RGBColor Foreground() { return gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{0, 0, 0}; }
RGBColor Background() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255}; }

// A letter: up to five strokes of up to seven points, in pixels from the
// anchor (y down).
struct Letter {
  int strokes;
  int counts[5];
  // Unused strokes and points stay zero and are skipped through the counts. A longer stroke needs
  // this array and the point buffer in DrawLetter enlarged together.
  double points[5][7][2];
};

// Negative y goes up: the two strokes run from (1, 0) to (5, -6) and from (5, 0) to (1, -6), so
// the X stands six pixels high above its anchor.
constexpr Letter kLetterX{2, {2, 2}, {{{1, 0}, {5, -6}}, {{5, 0}, {1, -6}}}};
constexpr Letter kLetterY{5,
                          {2, 2, 2, 2, 2},
                          {{{1, -2}, {1, -6}}, {{4, -2}, {4, -6}}, {{2, -1}, {4, -1}}, {{2, 0}, {2, 2}}, {{0, 2}, {2, 2}}}};
constexpr Letter kLetterZ{1, {4}, {{{5, 0}, {1, 0}, {5, -5}, {1, -5}}}};
constexpr Letter kLetterN{1, {4}, {{{9, -10}, {9, 0}, {1, -10}, {1, 0}}}};
constexpr Letter kLetterE{1, {7}, {{{9, -10}, {0, -10}, {0, -5}, {9, -5}, {0, -5}, {0, 0}, {9, 0}}}};
constexpr Letter kLetterS{1, {6}, {{{9, -7.5}, {5, -10}, {1, -7.5}, {9, -2.5}, {5, 0}, {1, -2.5}}}};
constexpr Letter kLetterW{1, {5}, {{{9, -10}, {7, 0}, {5, -10}, {3, 0}, {1, -10}}}};

// The 2D road projects the points in place, so a copy goes down.
void Polyline(int count, const Pt3D* points) {
  std::vector<Pt3D> copy(points, points + count);
  DrawUtil::DrawPolyline(count, copy.data(), nullptr, DrawUtil::kModelPoints);
}

bool OnScreen(const ViewClass& view, short a, short b) {
  return a >= view.screenLeft && a <= view.screenRight && b >= view.screenTop && b <= view.screenBottom;
}

// Strokes at the anchor, mapped back onto the view plane; nothing when the
// anchor is outside the view's screen rectangle.
void DrawLetter(const ViewClass& view, const Letter& letter, short a, short b) {
  if (!OnScreen(view, a, b)) return;
  for (int s = 0; s < letter.strokes; ++s) {
    Pt3D points[7];
    for (int i = 0; i < letter.counts[s]; ++i) {
      // The fraction is cut off after the anchor is added: the first point of S, (9, -7.5), at
      // anchor (50, 40) lands on pixel (59, 32).
      const int sx = static_cast<int>(a + letter.points[s][i][0]);
      const int sy = static_cast<int>(b + letter.points[s][i][1]);
      ViewClass::ScreenToModel(&view, sx, sy, &points[i].x, &points[i].y, &points[i].z);
    }
    Polyline(letter.counts[s], points);
  }
}

void SelectLetterFont() { SelectFont(FontTable::InterfaceFontIndex(), kLetterFontSize, 0); }

// While 3D drawing is on, the enabled clip planes are off for the scope
// and, when asked, the depth test too; both come back as they were.
class OverlayScope {
 public:
  // Whether 3D drawing is on is read once and kept, so the destructor undoes what the constructor
  // did even if the global flag changes inside the scope.
  explicit OverlayScope(bool depthOff) : active_(DrawingInGL()) {
    if (!active_) return;
    // The state array has six slots, so clip planes beyond the sixth are neither saved nor
    // switched, even where the driver offers more.
    planes_ = std::min(GL_MaxClipPlanes(), kPlaneSlots);
    for (int i = 0; i < planes_; ++i) {
      enabled_[i] = GL_IsClipPlaneEnabled(i);
      if (enabled_[i]) GL_DisableClipPlane(i);
    }
    if (depthOff) {
      depthWasOn_ = GL_DisableCap(GL_DEPTH_TEST);
      depthSwitched_ = true;
    }
  }
  ~OverlayScope() {
    if (!active_) return;
    for (int i = 0; i < planes_; ++i)
      if (enabled_[i]) GL_EnableClipPlane(i);
    // The depth test is turned on again only if it was on before; otherwise the scope would leave
    // it enabled for a caller that had it off.
    if (depthSwitched_ && depthWasOn_) GL_EnableCap(GL_DEPTH_TEST);
  }
  // A copy would run the destructor twice and bring the clip planes back while the other scope
  // still needs them off.
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;

 private:
  bool active_;
  int planes_ = 0;
  bool enabled_[kPlaneSlots] = {};
  bool depthSwitched_ = false, depthWasOn_ = false;
};

void ThinLines() {
  if (DrawingInGL())
    GL_SetLineWidth(1);
  else
    SetPenStyle(1, 1, 1);
}

// One axis from the origin to its tip, with its letter at the tip.
void DrawAxis(const ViewClass& view, short mode, const Pt3D& origin, const Pt3D& tip, short color,
              const Letter& letter) {
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen3D(&view, tip, &sx, &sy);
  // Only mode 1 uses the axis colours. In other modes the pen set by the caller stays, which is
  // the background colour, so the axis is painted over instead of shown.
  if (mode == 1) SetDrawColorIndex(color);
  DrawLetter(view, letter, sx, sy);
  const Pt3D line[2] = {origin, tip};
  Polyline(2, line);
}

void DrawViewLine(const ViewClass& view, double x0, double y0, double x1, double y1) {
  Pt3D points[2];
  ViewClass::TransformPoint(&view, x0, y0, 0, &points[0].x, &points[0].y, &points[0].z);
  ViewClass::TransformPoint(&view, x1, y1, 0, &points[1].x, &points[1].y, &points[1].z);
  Polyline(2, points);
}

void DrawViewRect(const ViewClass& view, double x0, double y0, double x1, double y1) {
  // The first corner is repeated at the end because the polyline doesn't close itself.
  const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  Pt3D points[5];
  for (int i = 0; i < 5; ++i)
    ViewClass::TransformPoint(&view, corners[i][0], corners[i][1], 0, &points[i].x, &points[i].y, &points[i].z);
  Polyline(5, points);
}

// Lines across the page's tiles: the tiles' rectangles without drawing an
// edge two tiles share twice.
void DrawTileLines(const ViewClass& view, double ox, double oy) {
  short down = 0, across = 0;
  double stepY = 0, stepX = 0;
  if (!DrawSizeDlg_ScaleFromView(&down, &across, &stepY, &stepX, 0, 0, -1.0, 0)) return;
  // Written as !(step > 0) so that NaN is refused along with zero and negative steps; infinity
  // needs the separate test.
  if (!(stepX > 0) || !(stepY > 0) || !std::isfinite(stepX) || !std::isfinite(stepY)) return;
  const double x1 = ox + across * stepX, y1 = oy + down * stepY;
  // Both loops include their last index to draw the outer edge. With 3 tiles across and 2 down
  // that makes 4 + 3 = 7 lines, where separate rectangles would take 24 edges.
  for (int i = 0; i <= across; ++i) {
    const double x = ox + i * stepX;
    DrawViewLine(view, x, oy, x, y1);
  }
  for (int j = 0; j <= down; ++j) {
    const double y = oy + j * stepY;
    DrawViewLine(view, ox, y, x1, y);
  }
}

void FillArm(const ViewClass& view, const Pt3D* corners, short mode) {
  if (DrawingInGL()) {
    // This has to come before glBegin, because OpenGL accepts little besides vertex data between
    // glBegin and glEnd. GL_POLYGON also needs a convex outline, which the kite-shaped compass
    // arms have.
    GL_FlushLines();
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; ++i) glVertex3d(corners[i].x, corners[i].y, corners[i].z);
    glEnd();
    return;
  }
  short xs[4], ys[4];
  for (int i = 0; i < 4; ++i) ViewClass::ModelToScreen3D(&view, corners[i], &xs[i], &ys[i]);
  FillPolygonPattern(kSolidPattern, 4, xs, ys, mode);
}

}  // namespace

bool ViewClass::DrawTriad(short flag, short x, short y) const {
  // Drawing uses this view, yet nothing is drawn while there is no current view. A zero flag
  // becomes mode 0, which paints the triad in the background colour.
  if (!gCurView) return false;
  DrawAxisTriad(flag ? 1 : 0, x, y);
  return true;
}

void ViewClass::DrawPageOutline(short mode) const {
  if (!globals || DrawOut::Printing() || auxiliary) return;
  const auto* page = static_cast<const PageSetup*>(globals->CurPageSetup);
  if (!page) return;
  double ySize = 0, xSize = 0;
  // The height comes back first and the width second; swapping the two would turn the page on its
  // side.
  page->GetScaledPageSize(&ySize, &xSize, 0);
  const double ox = page->origin.x, oy = page->origin.y;
  // Drawn inverting (a drag), lines drawn twice would take each other away:
  // the page alone shows where it goes.
  const bool inverting = mode < 0;
  SetPenColor(kTileColor);
  if (!inverting) DrawTileLines(*this, ox, oy);
  // Modes 2 and -2 keep the tile colour for the outline as well.
  if (std::abs(mode) != 2) SetPenColor(kPageColor);
  Pt3D corner;
  TransformPoint(this, ox, oy, 0, &corner.x, &corner.y, &corner.z);
  DrawUtil::DrawMarker(corner, mode);
  DrawViewRect(*this, ox, oy, ox + xSize, oy + ySize);
  double top = 0, left = 0, bottom = 0, right = 0;
  // The margins are added outside the page: a width of 200 with margins of 5 left and 7 right
  // gives a rectangle 212 wide that starts 5 before the page origin.
  if (!inverting && GetPrinterMargins(&top, &left, &bottom, &right, 0))
    DrawViewRect(*this, ox - left, oy - bottom, ox + xSize + right, oy + ySize + top);
}

void ViewClass::DrawWorldAxes(short mode) const {
  if (DrawOut::Printing()) return;
  // The depth test stays as it is here, unlike for the triad and the compass, which are drawn with
  // it off.
  OverlayScope overlay(false);
  std::uint8_t savedZBuf = 0;
  if (gRenderOptions) {
    savedZBuf = gRenderOptions->ZBufCurves;
    // Forced on for the axes and put back after the second BeginShadedDraw call. An early return
    // in between would leave the shared render options changed.
    gRenderOptions->ZBufCurves = 1;
  }
  BeginShadedDraw(0, 3, nullptr, 1);
  SetPenColor(mode == 1 ? Foreground() : Background());
  SetPenStyle(1, 1, 1);
  SelectLetterFont();
  const double length = GetWorldAxisLength();
  const Pt3D origin{0, 0, 0};
  DrawAxis(*this, mode, origin, {0, 0, length}, kAxisColors[2], kLetterZ);
  DrawAxis(*this, mode, origin, {length, 0, 0}, kAxisColors[0], kLetterX);
  DrawAxis(*this, mode, origin, {0, length, 0}, kAxisColors[1], kLetterY);
  BeginShadedDraw(1, 3, nullptr, 1);
  if (gRenderOptions) gRenderOptions->ZBufCurves = savedZBuf;
}

double ViewClass::GetAxisTriadPoints(short x, short y, Pt3D points[4]) const {
  if (x == -1) x = kTriadX;
  if (y == -1) y = kTriadY;
  Pt3D origin, left, right;
  ScreenToModelD(x, y, &origin.x, &origin.y, &origin.z);
  ScreenToModelD(0, 0, &left.x, &left.y, &left.z);
  // The length is the model distance covered by x - 5 pixels, 40 at the default x of 45, so the
  // triad follows the zoom. It also grows with x: placed at 105 it measures 100 pixels, and at 5
  // it shrinks to nothing.
  ScreenToModelD(x - kTriadInset, 0, &right.x, &right.y, &right.z);
  const double length = Pt3DDistance(left, right);
  points[0] = origin;
  points[1] = origin + Pt3D{length, 0, 0};
  points[2] = origin + Pt3D{0, length, 0};
  points[3] = origin + Pt3D{0, 0, length};
  return length;
}

void ViewClass::DrawAxisTriad(short mode, short x, short y) const {
  if (DrawOut::Printing()) return;
  OverlayScope overlay(true);
  // GetAxisTriadPoints resolves -1 by itself, but the origin mark below needs the real pixel
  // position too.
  if (x == -1) x = kTriadX;
  if (y == -1) y = kTriadY;
  Pt3D p[4];
  const double length = GetAxisTriadPoints(x, y, p);
  const RGBColor pen = mode == 1 ? Foreground() : Background();
  if (mode != 1) SetPenColor(pen);
  ThinLines();
  SelectLetterFont();
  DrawAxis(*this, mode, p[0], p[3], kAxisColors[2], kLetterZ);
  DrawAxis(*this, mode, p[0], p[1], kAxisColors[0], kLetterX);
  DrawAxis(*this, mode, p[0], p[2], kAxisColors[1], kLetterY);

  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
  // A closed triangle in the work plane's directions: with a length of 40 its legs are 30 along X
  // and 20 along Y. Without a work plane it lies along the world X and Y axes.
  const Pt3D mark[4] = {p[0], p[0] + (0.75 * length) * xAxis, p[0] + (0.5 * length) * yAxis, p[0]};
  // In mode 1 DrawAxis has left the colour of the last axis selected, so the pen must be set again
  // before the triangle.
  SetPenColor(pen);
  Polyline(4, mark);

  // The mark at the triad's origin, wherever the triad is placed.
  const short displayMode = CurrentDisplayMode();
  const int l = x - kTriadMark, t = y - kTriadMark, r = x + kTriadMark, b = y + kTriadMark;
  // In display modes 1 and 12 the mark takes the second branch, which draws it only outside
  // OpenGL.
  if (displayMode != 1 && displayMode != 12) {
    if (mode == 1)
      SetDrawColorIndex(kMarkFillColor);
    else
      SetPenColor(pen);
    DrawEllipse(2, l, t, r, b, 0);
    SetDrawColorIndex(0);
  } else if (!DrawingInGL()) {
    SetPenColor(pen);
    DrawEllipse(5, l, t, r, b, 0);
  }
}

double ViewClass::GetSunCompassPoints(short x, short y, Pt3D points[10]) const {
  if (x == -1) x = kCompassX;
  // The default position is counted from the bottom edge: with screenBottom at 600 the centre lies
  // at y = 530.
  if (y == -1) y = static_cast<short>(screenBottom - kCompassRise);
  Pt3D centre, left, right;
  ScreenToModelD(x, y, &centre.x, &centre.y, &centre.z);
  ScreenToModelD(0, 0, &left.x, &left.y, &left.z);
  ScreenToModelD(x - kCompassInset, 0, &right.x, &right.y, &right.z);
  const double length = Pt3DDistance(left, right);
  const ModelSunLight* sun = RENU_GetModelSunLight();
  // A default-constructed light supplies the directions when the model has no sun; the tests below
  // then replace zero vectors.
  const ModelSunLight fallback;
  Pt3D north = (sun ? sun : &fallback)->north, up = (sun ? sun : &fallback)->up;
  if (north.Normalize() == 0) north = {0, 1, 0};
  if (up.Normalize() == 0) up = {0, 0, 1};
  // North (0, 1, 0) crossed with up (0, 0, 1) gives east (1, 0, 0). If the two are parallel the
  // product is zero and the X axis stands in.
  Pt3D east = Pt3DCross(north, up);
  if (east.Normalize() == 0) east = {1, 0, 0};
  // The star's inner corners lie a quarter of the length out along both directions: for a length
  // of 40 they are at 10 and 10, while the tips are at 40.
  const double q = 0.25 * length;
  points[0] = centre;
  points[1] = centre + q * north - q * east;
  points[2] = centre + length * north;
  points[3] = centre + q * north + q * east;
  points[4] = centre + length * east;
  points[5] = centre - q * north + q * east;
  points[6] = centre - length * north;
  points[7] = centre - q * north - q * east;
  points[8] = centre - length * east;
  // Repeats the first inner corner so that the west arm can read three consecutive points like the
  // others.
  points[9] = points[1];
  return length;
}

void ViewClass::DrawSunCompass(short mode, short x, short y) const {
  if (DrawOut::Printing()) return;
  OverlayScope overlay(true);
  Pt3D p[10];
  GetSunCompassPoints(x, y, p);
  if (mode != 1) SetPenColor(Background());
  ThinLines();
  SelectLetterFont();
  struct Arm {
    int first;
    short color;
    const Letter* letter;
  };
  // The number is the arm's first inner corner; its tip and second inner corner follow. East
  // starts at 3, so its outline is points 0, 3, 4 and 5, and its letter goes to the tip, point 4.
  static constexpr Arm kArms[4] = {{1, 3, &kLetterN}, {3, 0, &kLetterE}, {5, 2, &kLetterS}, {7, 0, &kLetterW}};
  for (const Arm& arm : kArms) {
    const Pt3D quad[4] = {p[0], p[arm.first], p[arm.first + 1], p[arm.first + 2]};
    if (mode == 1) SetDrawColorIndex(arm.color);
    FillArm(*this, quad, mode);
    short sx = 0, sy = 0;
    ViewClass::ModelToScreen3D(gCurView ? gCurView : this, p[arm.first + 1], &sx, &sy);
    DrawLetter(*this, *arm.letter, sx, sy);
  }
}

/*
 * Draws the construction plane: its grid first, then its outline symbol and normal arrow. DrawGrid
 * takes the visible corners from GetGridCorners and reduces them to an extreme pair on each axis,
 * and DrawGridLines uses those pairs for direction only, taking steps and counts from the grid
 * preferences. Steps too small on screen are left out. DrawGridLines also records the grid's two
 * opposite corners in gGridPrefs.
 */
#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "display/DisplaySettings.h"
#include "display/DrawUtil.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"

namespace {

// A share of the view's model width: at a width of 400 the symbol's scale is 5 and its arrow 25
// long.
constexpr double kSymbolScale = 0.0125;
constexpr int kMajorPixels = 7;
constexpr int kMinorPixels = 6;

Pt3D Scaled(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

void Segment(const Pt3D& a, const Pt3D& b) {
  Pt3D line[2] = {a, b};
  DrawUtil::DrawPolyline(2, line, nullptr, 2);
}

// Lines drawn on the grid's plane would lose the depth test wherever
// rounding puts a grid line a hair nearer, and look broken there: in a 3D
// pass the grid leaves the depth buffer alone, so everything drawn after it
// lies over it.
class GridBehindScene {
 public:
  GridBehindScene() : active_(globals && globals->DrawingInGL) {
    // GL_SetDepthWrite gives back the earlier state, which the destructor restores.
    if (active_) wasWriting_ = GL_SetDepthWrite(false);
  }
  ~GridBehindScene() {
    if (active_) GL_SetDepthWrite(wasWriting_);
  }
  GridBehindScene(const GridBehindScene&) = delete;
  GridBehindScene& operator=(const GridBehindScene&) = delete;

 private:
  bool active_;
  bool wasWriting_ = true;
};

RGBColor Background() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : zolColorPrefsGroup{}.Background; }

}  // namespace

// Measures the step as projected from the model origin, so a step seen nearly end-on counts as
// small. A projection of 3 by 4 pixels is 5 long and fails a limit of 6; a length equal to the
// limit passes.
bool IsScreenStepVisible(const Pt3D& vector, int pixels) {
  if (!gCurView) return false;
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewClass::ModelToScreen3D(gCurView, Pt3D{0, 0, 0}, &x0, &y0);
  ViewClass::ModelToScreen3D(gCurView, vector, &x1, &y1);
  return std::hypot(double(x1 - x0), double(y1 - y0)) >= pixels;
}

void CPClass::DrawPlane(short) {
  // Comes before the DisplayMode test, so the grid can show while the symbol is hidden.
  if (CurrentGridPrefs().IsGridOn()) DrawGrid();
  if (DisplayMode == 0 || !gCurView) return;
  SetPenColor(gColorPrefs ? *gColorPrefs->GetForegroundColor() : zolColorPrefsGroup{}.Foreground);
  SetPenStyle(1, 1, 1);
  const double s = kSymbolScale * gCurView->ModelWindowWidth();
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Pt3D axes[3] = {XAxis, YAxis, Normal};
  Xform3D rotate;
  Xform3DAlignFrames(Pt3D{}, world, Pt3D{}, axes, &rotate);
  Xform3D scale;
  scale.SetIdentity();
  scale.Scale(s, s, s);
  Xform3D move;
  move.SetIdentity();
  move.Translate(DefOrigin.x, DefOrigin.y, DefOrigin.z);
  // The move goes in last, so that DefOrigin itself is neither turned nor scaled.
  const Xform3D m = Xform3D::Multiply(Xform3D::Multiply(rotate, scale), move);
  Pt3D outline[kSymbolPoints];
  // Works on a copy of at most kSymbolPoints points, so Pts keeps its untransformed outline.
  const int n = NumDefPts < kSymbolPoints ? NumDefPts : kSymbolPoints;
  for (int i = 0; i < n; ++i) outline[i] = Pts[i];
  Xform3D::TransformPoints(n, outline, m);
  DrawUtil::DrawPolyline(n, outline, nullptr, 2);
  DrawUtil::DrawVectorArrow(DefOrigin, &Normal, 5 * s, 1);
}

// Without a current view the corners are left as the caller passed them.
void CPClass::GetGridCorners(Pt3D corners[4]) const {
  if (!gCurView) return;
  const zolGridPrefsGroup& grid = CurrentGridPrefs();
  auto toPlane = [&](int sx, int sy) {
    Pt3D m, p;
    ViewClass::ScreenToModel(gCurView, sx, sy, &m.x, &m.y, &m.z);
    ProjectAlongView(m, &p);
    SnapToGridStep(grid.GridDX, grid.GridDY, &p.x, &p.y, &p.z);
    return p;
  };
  const short x1 = gCurView->screenLeft, x2 = gCurView->screenRight;
  const short y1 = gCurView->screenTop, y2 = gCurView->screenBottom;
  corners[0] = toPlane(x1, y2);
  corners[1] = toPlane(x2, y2);
  corners[2] = toPlane(x1, y1);
  corners[3] = toPlane(x2, y1);
  bool collinear = false;
  // Three corners in line mean that the screen rectangle has collapsed on the plane, as when the
  // plane is seen edge-on, and its corners no longer span both axes.
  for (int i = 0; i < 4 && !collinear; ++i)
    collinear = Pt3DCollinear(corners[i], corners[(i + 1) % 4], corners[(i + 2) % 4]) != 0;
  if (!collinear) return;
  const Pt3D mid = toPlane((x1 + x2) / 2, (y1 + y2) / 2);
  const Pt3D gx = Scaled(XAxis, grid.GridDX), gy = Scaled(YAxis, grid.GridDY);
  // One grid step each way from the middle: steps of 10 and 5 give a rectangle 20 by 10.
  corners[0] = mid - gx + gy;
  corners[1] = mid + gx + gy;
  corners[2] = mid - gx - gy;
  corners[3] = mid + gx - gy;
}

void CPClass::DrawGrid() {
  Pt3D corners[4];
  GetGridCorners(corners);
  Pt3D feetX[4], feetY[4];
  double tx[4], ty[4];
  for (int i = 0; i < 4; ++i) {
    // The returned parameter orders the feet along the axis line. With tx of -3, 8, -2 and 9,
    // corners 0 and 3 become the X pair.
    tx[i] = Pt3DFootOnLine(corners[i], DefOrigin, DefOrigin + XAxis, &feetX[i]);
    ty[i] = Pt3DFootOnLine(corners[i], DefOrigin, DefOrigin + YAxis, &feetY[i]);
  }
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = 1; i < 4; ++i) {
    if (tx[i] < tx[x0]) x0 = i;
    if (tx[i] > tx[x1]) x1 = i;
    if (ty[i] < ty[y0]) y0 = i;
    if (ty[i] > ty[y1]) y1 = i;
  }
  DrawGridLines(feetX[x0], feetX[x1], feetY[y0], feetY[y1], CurrentGridPrefs().DisplayAsDots != 0);
}

void CPClass::DrawGridLines(const Pt3D& x0, const Pt3D& x1, const Pt3D& y0, const Pt3D& y1, bool dots) {
  const zolGridPrefsGroup& grid = CurrentGridPrefs();
  // The steps are divisors and lengths below, so zero or negative ones draw nothing.
  if (grid.GridDX <= 0 || grid.GridDY <= 0 || grid.SnapDX <= 0 || grid.SnapDY <= 0) return;
  const Pt3D dx = x1 - x0, dy = y1 - y0;
  const Pt3D g = Scaled(dx, grid.GridDX), h = Scaled(dy, grid.GridDY);
  const Pt3D t = Scaled(dx, grid.SnapDX), u = Scaled(dy, grid.SnapDY);
  // Counts the minor lines strictly between two major ones: 10 / 2 - 1 = 4. A snap step wider than
  // the grid step gives -1, and the minor loops do not run.
  const int mx = static_cast<int>(grid.GridDX / grid.SnapDX) - 1;
  const int my = static_cast<int>(grid.GridDY / grid.SnapDY) - 1;
  const bool major = IsScreenStepVisible(g, kMajorPixels) && IsScreenStepVisible(h, kMajorPixels);
  const bool minor = IsScreenStepVisible(t, kMinorPixels) && IsScreenStepVisible(u, kMinorPixels);
  const RGBColor bg = Background();
  const RGBColor majorColor = grid.GridColor;
  // Dots keep the full grid colour; lines take one part of it to three of background, so 200 over
  // 40 gives 80.
  const RGBColor minorColor =
      dots ? majorColor
           : RGBColor{static_cast<std::uint8_t>((majorColor.r + 3 * bg.r) / 4),
                      static_cast<std::uint8_t>((majorColor.g + 3 * bg.g) / 4),
                      static_cast<std::uint8_t>((majorColor.b + 3 * bg.b) / 4)};
  const std::uint8_t displayMode = CurrentDisplayMode();
  // Declared before the shaded pass opens and destroyed at the function's end, so depth writing
  // comes back only after the closing BeginShadedDraw call.
  const GridBehindScene behind;
  BeginShadedDraw(0, displayMode, nullptr, 1);
  SetPenStyle(1, 1, 1);
  const int nx = grid.SizeX, ny = grid.SizeY;
  const Pt3D o = DefOrigin;
  Pt3D a, b;
  // Half the grid's extent on each axis: 10 cells of 5 reach 50 either side of the origin, which
  // the loops cross in 2 * 10 steps.
  Pt3DScaleToLength(&a, nx * grid.GridDX, g);
  Pt3DScaleToLength(&b, ny * grid.GridDY, h);

  Pt3D p0 = o - a - b, p1 = o - a + b;
  // Recorded even when the steps are too small for the grid to be drawn.
  if (gGridPrefs) gGridPrefs->GridExtents[0] = p0;
  if (major) {
    for (int i = 0; i < 2 * nx; ++i) {
      // Set again on each pass, because the minor lines change the pen colour.
      SetPenColor(majorColor);
      Segment(p0, p1);
      SetPenColor(minorColor);
      for (int j = 0; j < mx && minor; ++j) {
        Pt3D q0 = p0 + (j + 1) * t;
        const Pt3D q1 = p1 + (j + 1) * t;
        if (dots)
          GL_DrawDotRow(2 * ny * (my + 1), &q0, u);
        else
          Segment(q0, q1);
      }
      p0 = p0 + g;
      p1 = p1 + g;
    }
    // The closing line is drawn outside the loop, so no minor lines follow it past the grid's
    // edge.
    SetPenColor(majorColor);
    Segment(p0, p1);
  }

  // The first loop has moved p0 and p1 along X, so both start again from the corner.
  p0 = o - a - b;
  p1 = o + a - b;
  if (gGridPrefs) gGridPrefs->GridExtents[1] = o + a + b;
  for (int i = 0; major && i <= 2 * ny; ++i) {
    SetPenColor(majorColor);
    Segment(p0, p1);
    // In dot mode the rows above already mark the snap points; the i test keeps minor lines from
    // running past the last major one.
    if (!dots && i < 2 * ny) {
      SetPenColor(minorColor);
      for (int j = 0; j < my && minor; ++j) Segment(p0 + (j + 1) * u, p1 + (j + 1) * u);
    }
    p0 = p0 + h;
    p1 = p1 + h;
  }
  BeginShadedDraw(1, displayMode, nullptr, 1);
}

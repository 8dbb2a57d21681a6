#include "drafting/views/draw/DrawingViewDrawing.h"

#include <cmath>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewFrame.h"
#include "drafting/views/AuxViewHooks.h"
#include "math/XformBuilders.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr short kDottedVertical = 1000;
constexpr short kDottedHorizontal = 1001;
constexpr short kSolid = 1;
constexpr int kLabelGap = 4;

RGBColor Foreground() { return gColorPrefs ? gColorPrefs->Foreground : RGBColor{0, 0, 0}; }
RGBColor Background() { return gColorPrefs ? gColorPrefs->Background : RGBColor{255, 255, 255}; }
RGBColor Selection() { return CurrentSelectPrefs().SelectColor; }
bool Printing() { return globals && globals->Printing; }

void RequestRedraw() {
  if (globals && globals->CurDrawWindow >= 0) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

void SetColour(const AuxViewClass& view, const AuxFrameStyle& style) {
  using C = AuxFrameStyle::Colour;
  switch (style.colour) {
    case C::kIndexed:
      SetDrawColorIndex(style.colourIndex);
      break;
    case C::kForeground:
      SetPenColor(Foreground());
      break;
    case C::kBackground:
      SetPenColor(Background());
      break;
    case C::kOwn:
      SetPenColor(view.GetColor());
      break;
    case C::kSelection:
      SetPenColor(Selection());
      break;
  }
}

void FillHandle(const AuxFrameRect& r, short raster) {
  FillRectStyle(raster == 2 ? 3 : 2, r.left, r.top, r.right, r.bottom, 0);
}

// Outside a redraw of the views the window is only asked to redraw: the
// frame then shows in its new state.
void DrawFrame(AuxViewClass& view, short mode, short previousActive) {
  if (!AuxViewsBeingRedrawn()) {
    RequestRedraw();
    return;
  }
  const AuxFrameStyle style = FrameStyleFor(view, mode, previousActive, Printing());
  if (!style.draw || !view.data.Camera) return;
  const ViewClass& c = *view.data.Camera;
  const short l = c.screenLeft, r = static_cast<short>(c.screenRight - 1), t = c.screenTop,
              b = static_cast<short>(c.screenBottom - 1);
  const short raster = style.raster == 2 ? 2 : 1;
  SetColour(view, style);
  SetPenStyle(raster, 1, style.solid ? kSolid : kDottedVertical);
  DrawLine(l, t, l, b);
  DrawLine(r, t, r, b);
  SetPenStyle(raster, 1, style.solid ? kSolid : kDottedHorizontal);
  DrawLine(l, t, r, t);
  DrawLine(l, b, r, b);
  if (style.handles) {
    SetPenStyle(raster, 1, kSolid);
    if (style.leaving) SetPenColor(Background());
    const AuxFrameRect tab = FrameTabRect(l, t);
    DrawRectFrame(tab.left, tab.top, tab.right, tab.bottom);
    if (style.leaving) SetPenColor(Foreground());
    for (const AuxFrameRect& h : FrameHandleRects(c.screenLeft, c.screenRight, c.screenTop, c.screenBottom))
      FillHandle(h, style.raster);
  }
  SetPenStyle(1, 1, 1);
}

std::string ViewName(AuxViewClass& view) {
  char name[256] = {};
  view.GetName(name, sizeof name);
  return name;
}

void DrawAxisMarker(AuxViewClass& view, short mode) {
  if (!view.data.Camera || Printing() || !gAuxViewAxisMarker) return;
  ViewClass* const saved = gCurView;
  gCurView = view.data.Camera;
  const ViewClass& c = *view.data.Camera;
  Pt3D m, corner, right;
  c.ScreenToModelD(c.screenLeft + 20.0, c.screenTop + 20.0, &m.x, &m.y, &m.z);
  c.ScreenToModelD(c.screenLeft, c.screenTop, &corner.x, &corner.y, &corner.z);
  c.ScreenToModelD(c.screenLeft + 20.0, c.screenTop, &right.x, &right.y, &right.z);
  const double length = Pt3DDistance(corner, right);
  SetPenStyle(1, 1, 1);
  const Pt3D axes[3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  const short colours[3] = {4, 2, 3};
  for (int i = 0; i < 3; ++i) {
    if (mode == 1)
      SetDrawColorIndex(colours[i]);
    else
      SetPenColor(Background());
    Pt3D line[2] = {m, m + length * axes[i]};
    DrawUtil::DrawPolyline(2, line, nullptr, DrawUtil::kModelPoints);
  }
  if (gWorkPlane) {
    SetPenColor(mode == 1 ? Foreground() : Background());
    Pt3D triangle[4] = {m, m + (0.75 * length) * gWorkPlane->GetXAxis(), m + (0.5 * length) * gWorkPlane->GetYAxis(),
                        m};
    DrawUtil::DrawPolyline(4, triangle, nullptr, DrawUtil::kModelPoints);
  }
  gCurView = saved;
}

void DrawDecorations(AuxViewClass& view, short mode) {
  if (!view.data.Camera) return;
  const ViewClass& c = *view.data.Camera;
  const int middle = (c.screenLeft + c.screenRight) / 2;
  const int baseline = c.screenBottom - kLabelGap;
  EntData::SetDrawPen(&view, mode, nullptr);
  SelectFont(0, 10, 0);
  SetPenColor(Foreground());
  int labelWidth = 0;
  if (view.data.ShowLabel) {
    const std::string name = ViewName(view);
    labelWidth = TextWidth(name.c_str());
    DrawTextAt(middle - labelWidth / 2, baseline, name.c_str());
  }
  if (view.data.ShowScale) {
    const std::string text = AuxViewScaleText(view.data.Scale);
    const int x = view.data.ShowLabel ? middle + labelWidth - labelWidth / 2 + 2 : middle - TextWidth(text.c_str()) / 2;
    DrawTextAt(x, baseline, text.c_str());
  }
  if (view.data.Active) DrawAxisMarker(view, mode);
}

void DrawOutline(AuxViewClass& view, short mode) {
  if (!view.Pts || view.NumDefPts < 2) return;
  Pt3D x, y;
  if (!Pt3DAxesFromDirection(view.data.SheetNormal, &x, &y)) return;
  const Pt3D p0 = view.Pts[0], p1 = view.Pts[1];
  const Pt3D d = p1 - p0;
  const Pt3D a = p0 + Pt3DDot(d, x) * x, b = p0 + Pt3DDot(d, y) * y;
  Pt3D outline[5] = {p0, a, p1, b, p0};
  EntData::SetDrawPen(&view, mode, nullptr);
  DrawUtil::DrawPolyline(5, outline, nullptr, DrawUtil::kModelPoints);
}

void DrawDetailCircle(AuxViewClass& view) {
  if (view.Header.SubType != AuxSubType::kDetail || !view.Pts || view.NumDefPts < 4 || !view.data.Camera) return;
  const Pt3D centre = view.Pts[2];
  const double radius = Pt3DDistance(centre, view.Pts[3]);
  const Pt3D normal = view.data.Camera->ViewDirection();
  Pt3D points[200];
  ApproximateArc(&centre, radius, &normal, 200, points);
  SetPenStyle(0, 1, 1);
  SetPenColor(Foreground());
  DrawUtil::DrawPolyline(200, points, nullptr, DrawUtil::kModelPoints);
}

bool WindowSize(short* width, short* height) {
  if (!globals || globals->CurDrawWindow < 0) return false;
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(globals->CurDrawWindow, &l, &t, &r, &b);
  *width = static_cast<short>(r - l);
  *height = static_cast<short>(b - t);
  return *width > 0 && *height > 0;
}

}  // namespace

void InstallDrawingViewDrawing() {
  AuxViewHooks hooks = CurrentAuxViewHooks();
  hooks.drawFrame = DrawFrame;
  hooks.drawDecorations = DrawDecorations;
  hooks.drawOutline = DrawOutline;
  hooks.drawDetailCircle = DrawDetailCircle;
  hooks.fillFrame = [](short l, short t, short r, short b) { FillRectStyle(1, l, t, r, b, 0); };
  hooks.redrawContent = [](AuxViewClass& view, short mode) {
    if (view.data.Camera) view.data.Camera->RedrawInMode(mode, 1, 1, nullptr);
  };
  hooks.setPen = [](AuxViewClass& view, short mode) { EntData::SetDrawPen(&view, mode, nullptr); };
  hooks.drawMarks = [](AuxViewClass& view, short mode) { DrawEntityMarks(&view, mode); };
  hooks.redrawWindow = [] {
    if (gWinView) gWinView->DoCommand(ViewClass::kRedrawCommand);
  };
  hooks.windowSize = WindowSize;
  InstallAuxViewHooks(hooks);
}

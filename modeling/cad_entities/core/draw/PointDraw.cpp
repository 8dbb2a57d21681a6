#include "cad_entities/core/draw/PointDraw.h"

#include <cmath>
#include <cstdlib>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "display/DrawOutput.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "math/gl/GLDraw.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr int kNextLayerButton = 50;
constexpr int kPrevLayerButton = 51;
constexpr int kGLPlain = 53;
constexpr std::uint32_t kNextLayerLabel = 327;
constexpr std::uint32_t kPrevLayerLabel = 328;
constexpr int kPlus = 10, kCross = 11, kCircle = 12, kSquare = 13;

}  // namespace

void DrawLayerStepButton(int x, int y, int subType, short mode) {
  if (DrawUtil::Output::Printing()) return;
  const int left = x - 30, top = y - 10, right = x + 30, bottom = y + 10;
  SelectFont(0, 10, 0);
  if (mode == 0) {
    FillRectStyle(1, left, top, right, bottom, 0);
  } else if (mode == 2 || mode == -2) {
    DrawRectFrame(left, top, right, bottom);
  } else if (subType == kNextLayerButton || subType == kPrevLayerButton) {
    FillRectStyle(-1, left, top, right, bottom, 0);
    DrawRectFrame(left, top, right, bottom);
    SetDrawColorIndex(0);
    const bool next = subType == kNextLayerButton;
    DrawTextAt(next ? x - 14 : x - 25, y + 5, LanguageText(next ? kNextLayerLabel : kPrevLayerLabel).c_str());
  }
}

void DrawPointGeometry(EntData* point, short mode) {
  if (!point || !point->Pts || point->NumDefPts < 1) return;
  EntData& e = *point;
  if (mode == 1 && e.Header.Selected) mode = 10;
  const Pt3D p = e.Pts[0];
  const int style = e.Header.Pen.GetValue2();
  const int subType = e.Header.SubType;
  if (DrawUtil::Output::InGL() && !DrawUtil::Output::Printing()) {
    if (subType != 0 && subType != kGLPlain) return;
    EntData::SetDrawPen(point, mode, nullptr);
    GL_DrawBitmapMarker(static_cast<short>(style), p);
    return;
  }
  if (!gCurView) return;
  int h = style == kPlus || style == kCross ? 2 : 3;
  if (DrawUtil::Output::Printing()) h = static_cast<int>(h * globals->PrintScale);
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen(gCurView, p, &sx, &sy);
  const ViewClass& v = *gCurView;
  if (!(sx - h > v.screenLeft && sx + h < v.screenRight && sy - h > v.screenTop && sy + h < v.screenBottom)) return;
  DrawUtil::Output::MarkDrawn();
  EntData::SetDrawPen(point, mode, nullptr);
  if (subType == kNextLayerButton || subType == kPrevLayerButton) {
    DrawLayerStepButton(sx, sy, subType, mode);
  } else {
    switch (style) {
      case kPlus:
        DrawLine(sx - h, sy, sx + h, sy);
        DrawLine(sx, sy - h, sx, sy + h);
        break;
      case kCross:
        DrawLine(sx - h, sy - h, sx + h, sy + h);
        DrawLine(sx - h, sy + h, sx + h, sy - h);
        break;
      case kCircle: DrawEllipse(5, sx - h, sy - h, sx + h, sy + h, 0); break;
      case kSquare: DrawRectFrame(sx - h, sy - h, sx + h, sy + h); break;
      default:
        DrawEllipse(5, sx - h, sy - h, sx + h, sy + h, 0);
        DrawLine(sx - h, sy - h, sx + h, sy + h);
        DrawLine(sx - h, sy + h, sx + h, sy - h);
        break;
    }
  }
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || e.Header.Selected))
    DrawSelectionHandles(point, mode);
}

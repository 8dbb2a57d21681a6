/*
 * Draws the open-end marker in screen pixels around the projected point, so that its size does not
 * change with the zoom, and registers that drawing with the closure tests.
 */
#include "cad_entities/curves/tools/OpenEndMarkers.h"

#include "cad_entities/curves/CurveClosure.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr int kRing = 4;
constexpr int kTick = 8;
constexpr short kOutlineOnly = 5;

}  // namespace

void DrawOpenEndCross(const Pt3D& point) {
  if (!gCurView) return;
  SetPenStyle(1, 1, 1);
  if (gColorPrefs) SetPenColor(*gColorPrefs->GetForegroundColor());
  DrawUtil::DrawDot(&point, 1);
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(point.x, point.y, point.z, &sx, &sy);
  // With the point at pixel (100, 100) the ring spans 96 to 104, and the upper tick runs from 96
  // to 92.
  DrawEllipse(kOutlineOnly, sx - kRing, sy - kRing, sx + kRing, sy + kRing, 0);
  DrawLine(sx, sy - kRing, sx, sy - kTick);
  DrawLine(sx + kRing, sy, sx + kTick, sy);
  DrawLine(sx, sy + kRing, sx, sy + kTick);
  DrawLine(sx - kRing, sy, sx - kTick, sy);
}

void InstallOpenEndMarkerDrawing() { SetOpenEndMarkerDrawer(DrawOpenEndCross); }

/*
 * Draws a constraint from the display points kept on the entity, rebuilding them first when they
 * are missing, belong to another view subtype or have left the allowed pixel width. The pen is set
 * after that step, then the points go out as lines, followed by any arrowheads, markers, handles
 * and referenced points. A separate refresh stamps the constraints of the current list before it
 * asks the current view to redraw.
 */
#include "cad_entities/core/draw/ConstraintDraw.h"

#include <cstdlib>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "display/DrawUtil.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"

namespace {

// Arrowhead size as a share of the model window's width: a window 200 units wide gives arrowheads
// of 1 unit, so they keep their size on screen while zooming.
constexpr double kArrowShare = 0.005;
constexpr short kArrowChevron = 3;
// A symbol drawn narrower or wider than this on screen is made again.
constexpr int kSymbolMinPixels = 8;
constexpr int kSymbolMaxPixels = 25;

// Both pixel limits are inclusive: widths of 8 and 25 keep the points, 7 and 26 rebuild them. With
// no current view the subtype test is skipped.
bool DisplayOutOfDate(const DCMClass& c) {
  if (!c.DispPts || c.NumDispPts <= 0) return true;
  if (gCurView && c.DisplayViewSubtype != gCurView->subType) return true;
  if (!c.Extents) return true;
  const int width = c.Extents->ScreenMaxX - c.Extents->ScreenMinX;
  return width < kSymbolMinPixels || width > kSymbolMaxPixels;
}

}  // namespace

void DrawConstraintGeometry(DCMClass* constraint, short mode) {
  if (!constraint) return;
  DCMClass& c = *constraint;
  const double arrow = gCurView ? kArrowShare * gCurView->ModelWindowWidth() : 0.0;
  if (mode == 4) mode = 0;
  if (DisplayOutOfDate(c)) {
    c.BuildDisplayPoints(1, 0, 0);
    c.ComputeExtents(17);
  }
  if (mode == 1 && c.Header.Selected) mode = 10;
  EntData::SetDrawPen(constraint, mode, nullptr);
  std::vector<Pt3D> points;
  for (int i = 0; c.DispPts && i < c.NumDispPts; ++i) points.push_back({c.DispPts[i].x, c.DispPts[i].y, c.DispPts[i].z});
  if (c.DispPtsKind == kDispSegments) {
    // Points pair up as 0-1, 2-3 and so on; the bound drops an unpaired last point, so five points
    // give two segments.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
      DrawUtil::DrawPolyline(2, &points[i], &c.Header.Pen, DrawUtil::kModelPoints);
  } else if (points.size() >= 2) {
    DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), &c.Header.Pen, DrawUtil::kModelPoints);
  }
  if (c.ConstraintCode == ConstraintCode::kOffset && points.size() >= 2) {
    const Pt3D normal = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
    // The sign of the mode is dropped, so -2 and 2 draw the same arrowheads.
    const short arrowMode = static_cast<short>(std::abs(mode));
    DrawUtil::DrawArrowHead(&points[1], &points[0], &normal, arrow, arrow, kArrowChevron, arrowMode);
    DrawUtil::DrawArrowHead(&points[0], &points[1], &normal, arrow, arrow, kArrowChevron, arrowMode);
  }
  if (c.Header.DisplayFlags & 0x01) c.DrawPointMarkers(2, mode);
  if (!CurrentSelectPrefs().SelectByColor && (std::abs(mode) == 10 || c.Header.Selected))
    DrawSelectionHandles(constraint, mode);
  if (c.NumPointRefs > 0) EntData::DrawRefPoints(constraint, mode);
}

void RefreshConstraintDisplay() {
  const std::int16_t created = globals ? globals->SketchCreated : 0;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* constraint = dynamic_cast<DCMClass*>(e->GetEnt())) constraint->Reserved1 = created;
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

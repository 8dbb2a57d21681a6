/*
 * Draws a dimension in stages: the pen is set, a pending regeneration is carried out, the
 * subtype's own routine draws lines and arrowheads, and then the owned texts and the marks follow.
 * While dragging, the texts are replaced by a stored box. The subtype lookup returns a plain
 * function pointer, so the main routine knows nothing about the individual kinds.
 */
#include "cad_entities/core/draw/DimenDraw.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/AngularDimenDraw.h"
#include "cad_entities/core/draw/BalloonDimDraw.h"
#include "cad_entities/core/draw/CenterMarkDraw.h"
#include "cad_entities/core/draw/LengthDimenDraw.h"
#include "cad_entities/core/draw/OrdinateDimDraw.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/GDTDimDraw.h"
#include "cad_entities/core/draw/RadialDimenDraw.h"
#include "cad_entities/core/draw/SectionDimenDraw.h"
#include "cad_entities/core/draw/TextDraw.h"
#include "dimensions/DimenClass.h"
#include "dimensions/HVPDim.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "math/gl/GLState.h"

namespace {

constexpr short kInsideRegeneration = 900;
constexpr std::uint8_t kMiddlePlacement = 5;

bool DragMode(short mode) { return mode == 2 || mode == -2; }

// The screen's x axis as a model direction in the current view.
Pt3D ScreenRight() {
  if (!gCurView) return {1, 0, 0};
  Pt3D origin, right;
  ViewClass::TransformPoint(gCurView, 0, 0, 0, &origin.x, &origin.y, &origin.z);
  ViewClass::TransformPoint(gCurView, 1, 0, 0, &right.x, &right.y, &right.z);
  // Subtracting the transformed origin cancels the view's translation, and normalising cancels its
  // scale, so callers can multiply the result by a model length.
  return (right - origin).Normalized();
}

}  // namespace

// Each kind's drawing comes from its own source; list new kinds here by
// their subtype range.
DimTypeDrawFn FindDimTypeDraw(int subtype) {
  // The linear test runs first, so a subtype it accepts never reaches the numbers below.
  if (HVPDim::IsLinear(subtype)) return HVPDim::DrawGeometry;
  if (subtype == 82) return DrawCenterMark;
  if (subtype == 83) return DrawAngularDimen;
  if (subtype >= 92 && subtype <= 95) return DrawRadialDimen;
  if (subtype >= 96 && subtype <= 98) return DrawOrdinateDim;
  if (subtype == 105) return DrawLengthDimen;
  if ((subtype >= 84 && subtype <= 91) || subtype == 103) return DrawBalloonDim;
  if (subtype == DimenClass::kSubtypeFrame) return &GDTDimDraw::DrawFrame;
  if (subtype >= 99 && subtype <= 101) return DrawSectionDimen;
  if (subtype == 102) return DrawDetailDimen;
  if (subtype == 106) return DrawAlignedSectionDimen;
  return nullptr;
}

Pt3D DimensionMiddleTextPoint(const DimenClass& dimension) {
  const Pt3D middle = 0.5 * (dimension.DimLinePts[1] + dimension.DimLinePts[3]);
  Pt3D box[5];
  if (!dimension.TextBox(0, box)) return middle;
  // A text box 4 units wide moves the start 2 units left of the middle. Without a box the middle
  // itself is returned.
  return middle - 0.5 * (box[3] - box[0]).Length() * ScreenRight();
}

void DrawDimensionTexts(DimenClass* dimension, short mode) {
  PushPenColor(nullptr);
  const bool middle = dimension->Style.TextPlacement == kMiddlePlacement;
  const Pt3D start = middle ? DimensionMiddleTextPoint(*dimension) : Pt3D{};
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = dimension->GetItem(i);
    if (!item) continue;
    // Items are moved and regenerated only when their start differs, so redrawing a dimension that
    // has not changed does no text layout here.
    if (middle && item->HasPoints() && Pt3DDistance(item->Pts[0], start) > 0) {
      item->Pts[0] = start;
      item->Regenerate();
    }
    // The layer and colour are copied at each draw, so a change to the dimension reaches its texts
    // without a separate update.
    item->Header.LayerId = dimension->Header.LayerId;
    item->Header.Pen.SetColor(dimension->Header.Pen.GetColor());
    // Bit 0x01 is the one DrawEntityMarks tests for point markers; the dimension draws its own
    // markers after the texts.
    item->Header.DisplayFlags &= static_cast<std::uint8_t>(~0x01);
    DrawTextGeometry(item, mode);
  }
  Pt3D bar[2];
  if (dimension->FractionBar(bar)) DrawUtil::DrawPolyline(2, bar, nullptr, DrawUtil::kModelPoints);
  PopPenColor();
}

void DrawDimensionGeometry(DimenClass* dimension, short mode) {
  if (!dimension->DispPts) dimension->BuildDisplayPoints(kInsideRegeneration, 0, 0);
  if (mode == 1 && dimension->Header.Selected) mode = 10;
  EntData::SetDrawPen(dimension, mode, nullptr);
  GL_SetLineWidth(1);
  if (globals && globals->DrawingInGL) GL_SetLineStipple(0);
  // This must come before the subtype's routine, which would otherwise draw from data that is
  // still waiting to be regenerated. Clearing the flag keeps later redraws from repeating the
  // work.
  if (dimension->NeedsRegen) {
    dimension->Regenerate();
    dimension->NeedsRegen = 0;
  }
  if (DimTypeDrawFn draw = FindDimTypeDraw(dimension->Header.SubType)) draw(*dimension, mode);
  if (DragMode(mode)) {
    Pt3D box[5];
    // The flag is renewed at each drag draw, and the five corners are copied only when a box
    // exists, so DragTextBox is current only while the flag is set.
    dimension->HasDragTextBox = dimension->TextBox(0, box) != 0;
    if (dimension->HasDragTextBox) std::copy(box, box + 5, dimension->DragTextBox.begin());
  } else {
    DrawDimensionTexts(dimension, mode);
  }
  DrawEntityMarks(dimension, mode);
}

/*
 * Brackets the decal's lines between a BeginShadedDraw call with 0 and one with 1; the display
 * mode is read once, so both calls get the same value, and null returns before the first.
 */
#include "cad_entities/core/draw/DecalDraw.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "display/DrawUtil.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"

void DrawDecalGeometry(EntData* decal, short mode) {
  if (!decal) return;
  const short display = CurrentDisplayMode();
  BeginShadedDraw(0, display, decal, 1);
  DrawLineGeometry(decal, mode);
  if (decal->Pts && decal->NumDefPts >= 2) {
    Pt3D line[2] = {decal->Pts[0], decal->Pts[1]};
    DrawUtil::DrawPolyline(2, line, nullptr, DrawUtil::kModelPoints);
  }
  BeginShadedDraw(1, display, decal, 1);
}

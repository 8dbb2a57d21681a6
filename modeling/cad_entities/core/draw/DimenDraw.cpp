#include "cad_entities/core/draw/DimenDraw.h"

#include "cad_entities/core/draw/AngularDimenDraw.h"
#include "cad_entities/core/draw/BalloonDimDraw.h"
#include "cad_entities/core/draw/CenterMarkDraw.h"
#include "cad_entities/core/draw/LengthDimenDraw.h"
#include "cad_entities/core/draw/OrdinateDimDraw.h"
#include "cad_entities/core/draw/RadialDimenDraw.h"
#include "cad_entities/core/draw/TextDraw.h"
#include "dimensions/DimenClass.h"

// Each kind's drawing comes from its own source; list new kinds here by
// their subtype range.
DimTypeDrawFn FindDimTypeDraw(int subtype) {
  if (subtype == 82) return DrawCenterMark;
  if (subtype == 83) return DrawAngularDimen;
  if (subtype >= 92 && subtype <= 95) return DrawRadialDimen;
  if (subtype >= 96 && subtype <= 98) return DrawOrdinateDim;
  if (subtype == 105) return DrawLengthDimen;
  if ((subtype >= 84 && subtype <= 91) || subtype == 103) return DrawBalloonDim;
  return nullptr;
}

void DrawDimensionTexts(DimenClass* dimension, short mode) {
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = dimension->GetItem(i);
    if (!item) continue;
    item->Header.LayerId = dimension->Header.LayerId;
    item->Header.Pen.SetColor(dimension->Header.Pen.GetColor());
    DrawTextGeometry(item, mode);
  }
}

void DrawDimensionGeometry(DimenClass* dimension, short mode) {
  if (dimension->NeedsRegen) dimension->Regenerate();
  if (DimTypeDrawFn draw = FindDimTypeDraw(dimension->Header.SubType)) draw(*dimension, mode);
  if (mode != 2 && mode != -2) DrawDimensionTexts(dimension, mode);
}

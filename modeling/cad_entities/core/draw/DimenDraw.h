#pragma once
// The display of dimensions: the lines, arrowheads and frames each kind
// draws, then the texts the dimension owns.
#include "math/pt3d.h"

class DimenClass;

// Draws one kind's lines, arrowheads and boxes in the draw mode.
using DimTypeDrawFn = void (*)(DimenClass& dimension, short mode);

// The drawing of the subtype's own geometry; null for subtypes that have none.
DimTypeDrawFn FindDimTypeDraw(int subtype);

// The whole dimension: regenerated first after loading, its kind's
// geometry, its texts (only their box in the drag modes 2 and -2), point
// markers, selection handles and referenced points.
void DrawDimensionGeometry(DimenClass* dimension, short mode);
// The texts of a dimension (with the fraction bar where the style stacks them).
void DrawDimensionTexts(DimenClass* dimension, short mode);
// Where the texts of a dimension placed at the middle of its dimension line
// (placement 5) start: the middle of dimension-line points 1 and 3, moved
// left on the screen by half the width of the text block box.
Pt3D DimensionMiddleTextPoint(const DimenClass& dimension);

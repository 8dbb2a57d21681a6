#pragma once
// The display of dimensions: the lines, arrowheads and frames each kind
// draws, then the texts the dimension owns.
class DimenClass;

// Draws one kind's lines, arrowheads and boxes in the draw mode.
using DimTypeDrawFn = void (*)(DimenClass& dimension, short mode);

// The drawing of the subtype's own geometry; null for subtypes that have none.
DimTypeDrawFn FindDimTypeDraw(int subtype);

void DrawDimensionGeometry(DimenClass* dimension, short mode);
// The texts of a dimension (with the fraction bar where the style stacks them).
void DrawDimensionTexts(DimenClass* dimension, short mode);

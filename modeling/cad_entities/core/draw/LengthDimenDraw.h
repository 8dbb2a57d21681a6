#pragma once
class DimenClass;

// The dimension line along the curve, its arrowheads and witness lines, in the draw mode.
void DrawLengthDimen(DimenClass& dimension, short mode);

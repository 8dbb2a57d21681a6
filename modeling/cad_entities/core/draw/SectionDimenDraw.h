#pragma once
class DimenClass;

// A section label's legs, arrowheads and cutting-line strokes, in the draw mode.
void DrawSectionDimen(DimenClass& dimension, short mode);
// A detail label's circle.
void DrawDetailDimen(DimenClass& dimension, short mode);
// An aligned section label's path, legs and arrowheads.
void DrawAlignedSectionDimen(DimenClass& dimension, short mode);

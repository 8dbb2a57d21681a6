#pragma once
class DimenClass;

// The lines and arrowheads of the kind, from its display points, in the draw mode.
void DrawCenterMark(DimenClass& dimension, short mode);

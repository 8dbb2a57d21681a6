#pragma once
class DimenClass;

// The lines and arrowheads of the kind, from its display points, in the draw mode.
void DrawAngularDimen(DimenClass& dimension, short mode);

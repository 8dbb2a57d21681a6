#pragma once
class DimenClass;

// The leader of a horizontal or vertical ordinate and its text frame, in the draw mode.
void DrawOrdinateDim(DimenClass& dimension, short mode);

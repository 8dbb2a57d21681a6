#pragma once
class DimenClass;

// The leader, its arrowhead, the landing and the balloon's shape, in the draw mode.
void DrawBalloonDim(DimenClass& dimension, short mode);

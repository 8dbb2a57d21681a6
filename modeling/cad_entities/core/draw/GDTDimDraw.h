#pragma once
// The drawing of a geometric tolerance callout: leader, all-around circle
// and frame lines; its texts are drawn with every dimension's.
class DimenClass;

namespace GDTDimDraw {
void DrawFrame(DimenClass& dimension, short mode);
}  // namespace GDTDimDraw

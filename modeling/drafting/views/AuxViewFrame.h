#pragma once
// How a view's frame is drawn in a draw mode: what the drawing layer needs
// to draw the frame, the activation tab and the eight handles.
#include <array>
#include <cstdint>

class AuxViewClass;

struct AuxFrameStyle {
  enum class Colour { kIndexed, kForeground, kBackground, kOwn, kSelection };
  bool draw = true;
  Colour colour = Colour::kForeground;
  short colourIndex = 0;
  // 1 copy, 0 erase, 2 exclusive-or.
  short raster = 1;
  // Selected views have solid sides, the others dotted ones.
  bool solid = false;
  bool handles = false;
  // Leaving the view: the tab goes in the background colour, the handles
  // in the foreground colour.
  bool leaving = false;
};

AuxFrameStyle FrameStyleFor(const AuxViewClass& view, short mode, short previousActive, bool printing);

struct AuxFrameRect {
  short left = 0, top = 0, right = 0, bottom = 0;
};
// The activation tab at the upper-left corner.
AuxFrameRect FrameTabRect(short left, short top);
// The 4 x 4 handles by code 1..8 (corners from the upper left, clockwise,
// then the midpoints of the top, right, bottom and left edges).
std::array<AuxFrameRect, 8> FrameHandleRects(short left, short right, short top, short bottom);

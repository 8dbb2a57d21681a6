#pragma once
// Clipping of a viewport sub-rectangle (window pixels, y down) against a
// w x h window, with the fractions of the rectangle cut off on each side.
struct ClippedSubRect {
  bool valid = false;
  int x = 0, y = 0, width = 1, height = 1;  // glViewport arguments (y up)
  double fL = 0, fT = 0, fR = 0, fB = 0;
};

ClippedSubRect GL_ClipSubRect(int x0, int y0, int x1, int y1, int w, int h);

#pragma once
// Makes a device the 2D layer's current one for a while and puts the previous
// device back afterwards: explicitly with Restore, or when the holder goes.
#include "plat/gdi.h"

class ScopedDC {
 public:
  ScopedDC() = default;
  explicit ScopedDC(plat::Dc dc) { Select(dc); }
  ~ScopedDC() { Restore(); }
  ScopedDC(const ScopedDC&) = delete;
  ScopedDC& operator=(const ScopedDC&) = delete;

  // A given device becomes current and the previous one is remembered; with
  // none nothing changes. Selecting again keeps the first remembered device.
  ScopedDC& Select(plat::Dc dc);
  // The remembered device becomes current again (once).
  void Restore();

 private:
  bool holding_ = false;
  plat::Dc previous_ = 0;
};

// Draws a framed box of the given style, cut to 150 x 150 pixels, combined
// into the current device at (left, top) with AND, through a memory picture
// so that only the box's dark pixels reach the device. Nothing without a
// current device or when the picture cannot be made.
void DrawFramedBoxMasked(int left, int top, int right, int bottom, short frameStyle);

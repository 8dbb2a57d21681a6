#pragma once
// What the raster picture export asks of the drawing windows: the current
// window's size, the palettes hidden while it is captured, the busy cursor,
// the view drawn again (fitted to all entities or as it is) and put back
// afterwards, and the window's own pixels as drawn. The shell installs the operations; without them no
// window can be captured and the export says so.
#include "base/BmpStream.h"

struct PictureCaptureHooks {
  // The current drawing window's drawing area in pixels; false without one.
  bool (*windowSize)(int& width, int& height) = nullptr;
  // Hides (true) or shows again (false) the palettes, floating dialogs and
  // side windows.
  void (*hidePalettes)(bool hide) = nullptr;
  void (*busyCursor)(bool busy) = nullptr;
  // Draws the current view now: fitted to all entities, or unchanged.
  void (*drawView)(bool fitAll) = nullptr;
  // Puts the current view back as it was before drawView and draws it: the
  // picture leaves the window as it was.
  void (*restoreView)() = nullptr;
  // The current drawing window's pixels as they were drawn last; false when
  // there is no window or its pixels cannot be read.
  bool (*capture)(BmpPicture& pixels) = nullptr;
};

void SetPictureCaptureHooks(const PictureCaptureHooks& hooks);
const PictureCaptureHooks& GetPictureCaptureHooks();

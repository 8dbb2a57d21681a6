#pragma once
// Drawing over the whole window (a render into the drawing window): the
// tool palettes, the side windows and the floating dialogs step aside while
// it lasts, and the drawing windows are drawn afresh when it ends.

// What lies above this library: hiding every tool palette and showing or
// hiding the floating dialogs. The shell installs them; without them
// nothing is hidden.
struct FullScreenDrawingHooks {
  void (*hidePalettes)() = nullptr;
  void (*showFloatingDialogs)(short show) = nullptr;
};
void SetFullScreenDrawingHooks(const FullScreenDrawingHooks& hooks);

// On: marks the state, hides the palettes, the window of application
// slot 16 and, with both, the one of slot 12, and the floating dialogs.
// Off, only while marked: redraws every drawing window, shows the floating
// dialogs again and clears the mark.
void SetFullScreenDrawing(short on, short both);
bool IsFullScreenDrawing();

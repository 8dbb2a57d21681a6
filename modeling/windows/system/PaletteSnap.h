#pragma once
// Snapping of a dragged window to the shown palettes and the screen: a
// window edge within 5 pixels of another window's edge moves onto it (when
// the two overlap along that edge, 6 pixels to spare); the screen origin and
// the work area's right and bottom edges catch within 8 pixels.
#include "plat/types.h"

// One edge of the other window's screen rectangle each; (x, y) is the
// moving window's top-left corner, w and h its size.
void SnapToLeftEdge(const plat::Rect& other, short* x, short* y, short w, short h);
void SnapToTopEdge(const plat::Rect& other, short* x, short* y, short w, short h);
void SnapToRightEdge(const plat::Rect& other, short* x, short* y, short w, short h);
void SnapToBottomEdge(const plat::Rect& other, short* x, short* y, short w, short h);

// The whole rule against the given windows, in order, then the screen.
void SnapPosition(const plat::Rect* others, int count, const plat::Rect& workArea, short* x, short* y, short w,
                  short h);

// Called while window `moving` is dragged: snaps against the shown palettes
// (in table order), the application's docked windows 12 and 16 and the
// screen.
void SnapWindowPosition(short moving, short* x, short* y, short w, short h);

// Window ids of the shown palettes in table order, written to ids; the
// count. Installed by the palettes; without it no palette is shown.
using ShownPaletteWindowsFn = int (*)(short* ids, int capacity);
void SetShownPaletteWindowsSource(ShownPaletteWindowsFn fn);

#pragma once
// Interactive tracking on the screen with loops of their own: the rubber-band
// rectangle of drawing windows, the dragged outline of a palette, and the
// in-place text editor of drawing windows.
#include <cstdint>

#include "display/Win2D.h"

// Draws the dashed frame between (startX, startY) and the mouse on the
// current device while a mouse button is held; the last point goes to *x, *y
// (client coordinates of the device's window). During journal playback the
// points and the button state come from the journal. Nothing without a
// current device.
void TrackRubberBandRect(int startX, int startY, int* x, int* y);

// Moves the outline of the palette window (index) over the screen until the
// primary button is released; *x, *y (screen coordinates of the top-left
// corner) follow the pointer, snapped to other palettes. The outline is four
// thin top-level windows, not lines inverted on the screen: an X11 program
// has no device that draws across the whole screen. Afterwards the current
// drawing window is the drawing target again.
void DragScreenFrame(short paletteIndex, short* x, short* y, short width, short height);

// Makes the drawing window the drawing target.
void SelectViewPort(short windowId);

// An edit box over the rectangle (client coordinates of the drawing window)
// holding the buffer's text, with the font and alignment (0 left, 1 centred,
// 2 right). It ends on a click elsewhere, on Return when endOnEnter is set
// and on Esc when endOnEsc is set; the text typed (at most size - 1
// characters) is copied back. False without a buffer, for a size of 1 or
// less, or when the window does not exist.
bool EditTextInPlace(short windowIndex, const FontChoice& font, short alignment, int left, int top, int right,
                     int bottom, char* buffer, int size, bool endOnEnter, bool endOnEsc);
// The control id of the in-place edit box.
constexpr int kInPlaceEditId = 10600;

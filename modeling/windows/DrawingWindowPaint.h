#pragma once
// Drawing windows show their document: each gets its own OpenGL context when
// it is made (while the OpenGL library is up) and loses it before it goes;
// a paint redraws the window's view in the current display mode with its
// decorations. A window without a context is drawn by the 2D device.
class Window;

// Installs the drawing-window hooks of the window records and the view
// tools' redraw.
void InstallDrawingWindowHooks();

// The hook bodies, for the shell's own use.
void OpenDrawingContext(Window* record);
void CloseDrawingContext(Window* record);
void PaintDrawingWindow(Window* record);
// The same in a display mode (which becomes the current one).
void PaintDrawingWindowInMode(Window* record, short mode);
// The redraw-end hook: the drafting assistant's feedback goes back over the
// fresh picture of the current window (not over another window's repaint).
void RedrawSnapFeedback();
// Whether the window has a rendering context of its own.
bool HasDrawingContext(short id);

#pragma once
// The drawing target: the window whose device the drawing of the moment is
// meant for. Windows open their own device while they draw; the target only
// says which window that is.

// Non-zero while nothing may be drawn on any device: from start-up until
// the main loop runs.
extern short SuppressDrawing;

// Makes the window the drawing target unless drawing is suppressed; an
// unknown number changes nothing. The further arguments are ignored and no
// redraw is asked for.
void SelectDrawWindow(short number, short = -1, short = -1, short = -1, short = -1);

// The window last made the drawing target; -1 for none (or when it closed).
short CurrentDrawPort();

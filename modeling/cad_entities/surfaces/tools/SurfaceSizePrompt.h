#pragma once
// The Ctrl-key hook of the surface tool that makes planes on the fly: a
// lone Ctrl, once let go, asks for the default size of new planes.

// While the press is being reported (the Ctrl state word -1) the prompt
// shows the present size; a confirmed size from 0.000001 to 100 document
// units replaces it, any other is refused with a message. 1 when it asked,
// else 0 and nothing happens.
short AskDefaultSurfaceSize(short state);

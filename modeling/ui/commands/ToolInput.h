#pragma once
// The input loops of tools.

// Shows text 1583 and reads tool events until ToolChanged is raised (or the
// program is asked to quit).
void WaitForToolChange();
// One input event of a tool's loop: Esc raises ToolChanged. True when an
// event with input arrived.
bool GetToolEvent(short* x, short* y, unsigned char* key, short* buttons, short* window);

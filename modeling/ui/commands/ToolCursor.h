#pragma once
// The tool cursor: the cursor of the running tool in the current drawing
// window, cursor 0 (the arrow) elsewhere. Cursors are named by their index in
// the program's cursor table.
#include <cstdint>

constexpr short kDefaultToolCursor = 38;

// Valid tool cursors are 20 and 22 to 129; any other index stores 38 and
// answers false. Either way the cursor is applied at once.
bool SetCursorIndex(short index);
short GetCursorIndex();
// type 1: show cursor now and, unless window is -1, keep it as the current
// tool cursor; type 2: RefreshToolCursor; other types: the current tool
// cursor when window is the current drawing window, else cursor 0.
void SetToolCursorMode(std::uint8_t type, std::uint8_t cursor, short window);
// Shows the stored index (cursor 1 while the "ToolCursors" preference is
// off) and keeps it as the current tool cursor.
void RefreshToolCursor();
// The cursor for an event in window.
void UpdateWindowCursor(short window);

// How a cursor is put on the screen; the shell installs the cursor table.
// Without one the cursor is only remembered.
using CursorShapeFn = void (*)(short index);
void SetCursorShapeFn(CursorShapeFn fn);
// The cursor shown last.
short ShownCursor();

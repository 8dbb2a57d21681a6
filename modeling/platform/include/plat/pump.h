#pragma once
// The message queue and its pump.
//
// Order of GetMessage: queued messages (first in, first out; a WM_CHAR made by
// TranslateMessage goes first), then WM_PAINT for a window with an update
// region, then one WM_TIMER per due timer. With nothing to return it waits on
// the toolkit's event loop. WM_QUIT has no special meaning.
#include <cstdint>

#include "plat/types.h"

namespace plat {

bool GetMessage(Msg& msg);
// first = last = 0 takes any message.
bool PeekMessage(Msg& msg, std::uint32_t first = 0, std::uint32_t last = 0, bool remove = true);
// Waits until the toolkit has new input or a timer is due, taking no message.
void WaitMessage();
bool TranslateMessage(const Msg& msg);
std::intptr_t DispatchMessage(const Msg& msg);
// Safe from any thread.
bool PostMessage(Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t SendMessage(Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// QS_ bits of what is waiting; the toolkit's pending events are taken in first.
std::uint32_t QueueStatus();

// A timer only marks itself due; GetMessage turns it into WM_TIMER
// (lParam = proc) and DispatchMessage calls proc, or the window procedure
// when proc is null. Window 0 makes a thread timer. Returns the id, 0 on failure.
std::uint32_t SetTimer(Wnd, std::uint32_t id, std::uint32_t ms, TimerProc proc);
bool KillTimer(Wnd, std::uint32_t id);

// Milliseconds of a monotonic clock since an unspecified start; never wraps.
std::uint64_t TickCount64();
// High bit (0x8000) set while the key or mouse button is down.
std::uint16_t AsyncKeyState(int vk);
// The key's state as the key messages taken from the queue so far left it
// (0x8000 while down): what was held when the message being handled now was
// typed, whatever has been let go since.
std::uint16_t KeyState(int vk);
// Whether another key (not Shift or Alt) or a mouse button was pressed while
// Ctrl was held, since Ctrl was last pressed: its release then ends a
// shortcut or a Ctrl+click, not a tap of Ctrl alone.
bool PressedWithCtrl();
Point CursorPos();
bool SetCursorPos(Point screen);
std::uint32_t DoubleClickTime();

}  // namespace plat

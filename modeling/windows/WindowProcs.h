#pragma once
// Window procedures of the frame, drawing and tool windows.
#include <cstdint>

#include "plat/types.h"

std::intptr_t FrameWindowProc(plat::Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t DrawingWindowProc(plat::Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t MenuWindowProc(plat::Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Replacement procedure of the MDI client; passes on to the class's own.
std::intptr_t ClientAreaProc(plat::Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t ToolTipWindowProc(plat::Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// True when the key produced a program key code (arrows, Delete, F1..F15);
// keyFlags bit 30 is set on auto-repeat.
bool TranslateDrawingKey(int virtualKey, std::intptr_t keyFlags);
void ActivateWindowOf(plat::Wnd wnd);
// Opens the files of a drop: mode 1 all into one new window, mode 2 each into
// a new window, any other mode into the current window. Frees the drop.
void OpenDroppedFiles(std::uintptr_t drop, short mode);
// The active menu bar dispatches the command id; false when no bar knows it.
bool DispatchMenuCommandId(std::uint16_t commandId);
// The view command of a wheel turn on a drawing window: the cursor zoom up
// for a forward turn, down for a backward one; 0 for a delta of zero.
std::uint16_t WheelCommandId(std::int16_t delta);
// Registers the four window classes; false at the first that fails.
bool RegisterMainWindowClasses();
void UnregisterMainWindowClasses();

// Heights of the docked bars inside the frame's client area.
constexpr int kStatusLineHeight = 41;
constexpr int kBottomBarHeight = 42;

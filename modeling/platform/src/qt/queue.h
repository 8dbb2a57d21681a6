#pragma once
// The layer's message queue, shared by the pump, interception and timers.
#include <cstdint>
#include <string>

#include "plat/types.h"

namespace plat::detail {

Msg MakeMsg(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, Point pt);
void Enqueue(const Msg& msg, bool front = false);
// Text of the key event behind a queued key message ("" when none is kept).
std::uint32_t KeepKeyText(const std::string& utf8);
std::string KeyText(std::uint32_t cookie);
void ForgetKeyText(std::uint32_t cookie);
void SetKeyDown(int vk, bool down);
bool KeyDown(int vk);
void NoteCursor(Point screen);
void KillTimersOf(Wnd);
void WakePump();

}  // namespace plat::detail

#pragma once
// State of the event pump that dialogs and menus also write.
#include <cstdint>

// Nonzero while a mouse button is held in a toolkit window.
extern std::int16_t ButtonHeldFlag;
// Time (milliseconds of the monotonic clock) of the last event the pump took:
// a message's queue time or a replayed record's time.
extern std::uint32_t LastEventTime;
// The button the last event pressed (1 primary, 2 middle, 3 secondary), 0
// when it pressed none: a press differs from a button still held.
extern short LastEventPress;
// Whether the last event the pump took was a mouse message: its window is
// the one under the pointer.
extern bool LastEventFromMouse;

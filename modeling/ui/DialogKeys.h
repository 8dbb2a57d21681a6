#pragma once
// The toolkit's view of the keyboard and mouse: the modifier word of events,
// the program key codes of dialogs and the routing of keys to dialogs.
#include <cstdint>

#include "plat/types.h"

std::uint32_t GetModifierState();
// The modifier word for given key and button states.
std::uint32_t ModifierWord(bool shift, bool control, bool primary, bool secondary, bool middle);
// Program key code of a key-down in dialogs; 0 when the key gives none.
std::uint8_t DialogKeyCode(int virtualKey);
// Offers a key or character message to the toolkit dialogs before it is
// translated or dispatched; 1 when one of them handled it.
std::int16_t DialogPreTranslateMessage(const plat::Msg& msg);
// The cursor in screen coordinates; recorded while a journal is recorded.
std::int16_t ToolCursorAt(plat::Point* point);
// Handles queued messages until the queue is empty.
void FlushPendingEvents();

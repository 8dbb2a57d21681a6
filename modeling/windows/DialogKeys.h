#pragma once
// The toolkit's view of the keyboard and mouse: the modifier word of events,
// the program key codes of dialogs and the routing of keys to dialogs.
#include <cstdint>

#include "plat/types.h"

constexpr std::uint32_t kModShift = 0x0060;
constexpr std::uint32_t kModControl = 0x0018;
constexpr std::uint32_t kModPrimaryDown = 0x0001;
constexpr std::uint32_t kModSecondaryDown = 0x0002;
constexpr std::uint32_t kModMiddleDown = 0x0004;
constexpr std::uint32_t kModPrimaryUp = 0x0080;
constexpr std::uint32_t kModSecondaryUp = 0x0100;
constexpr std::uint32_t kModMiddleUp = 0x0200;


std::uint32_t GetModifierState();
// The modifier word for given key and button states.
std::uint32_t ModifierWord(bool shift, bool control, bool primary, bool secondary, bool middle);
// Program key code of a key-down in dialogs; 0 when the key gives none.
std::uint8_t DialogKeyCode(int virtualKey);
// Offers the message to the toolkit dialogs; true when one consumed it.
short DialogPreTranslateMessage(const plat::Msg& msg);
short ToolCursorAt(plat::Point* point);
// Handles queued messages until the queue is empty.
void FlushPendingEvents();

#pragma once
// State of the event pump that dialogs and menus also write.
#include <cstdint>

// Nonzero while a mouse button is held in a toolkit window.
extern std::int16_t ButtonHeldFlag;

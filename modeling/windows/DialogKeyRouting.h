#pragma once
// Keys and characters reach the toolkit's dialogs and controls before the
// system's dialog manager sees them.
#include <cstdint>

#include "plat/types.h"

// Offers a queued message to the toolkit dialogs, then to the dialog manager
// of each live dialog window (newest first); nonzero when one consumed it.
// A consumed message is neither translated nor dispatched.
std::int16_t DialogPreTranslateMessage(const plat::Msg& msg);

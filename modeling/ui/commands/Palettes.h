#pragma once
// Tool palettes and the status line's messages.
#include <cstdint>

#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolToolTip.h"

// Status line messages; the status line window is not built yet, so the last
// message is only kept (and logged).
void ShowStatusMessage(short type, int textId, const char* text);
const char* LastStatusMessage();

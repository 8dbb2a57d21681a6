#pragma once
// Tool palettes and the status line's messages.
#include <cstdint>

#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolToolTip.h"

// The prompt and report line of the status line: type 1 shows the message
// and keeps it as the prompt, 2 and 4 only show it, 5 shows the kept prompt
// again (the message is not used). flags is not used. A null message shows
// the empty text. Nothing is shown (or kept) while printing, without a
// status line or without a current drawing window.
void ShowStatusMessage(short type, std::uint8_t flags, const char* message);
// The same with a language text; id 0 shows the empty text.
void ShowStatusText(short type, int textId);
// The message shown last (also without a status line).
const char* LastStatusMessage();

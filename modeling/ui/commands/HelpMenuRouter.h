#pragma once
// The Help menu's commands: each numbered item runs its entry of the help
// menu file; item 128 is the About box when no entry carries that number.
constexpr short kHelpMenuId = 142;

void DoHelpMenu(short item);

// Shows the About box; tests install a stand-in (null restores the splash).
void SetAboutBoxStandIn(void (*standIn)());

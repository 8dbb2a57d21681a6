#pragma once
// The current drawing window's scroll bars show where its view's box lies
// among the shown entities.

// Sets both bars of the current drawing window from gWinView (50 each
// without a window view).
void UpdateScrollBars();

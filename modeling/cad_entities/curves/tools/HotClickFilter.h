#pragma once
// Clicks in a drawing window that belong to the buttons placed in the
// drawing (layer-step points and hot buttons) rather than to the tool.

// 1 when the click at the window pixel hit a button and its action ran (the
// tool then changes and the click is dropped); 0 otherwise, and always 0
// while Ctrl is held.
short HotClickFilter(short x, short y);
// The hot-button entities' half of the filter: the first shown hot button
// on a shown layer whose box holds the pixel runs its actions; 1 then.
short HotButtonClickFilter(short x, short y);

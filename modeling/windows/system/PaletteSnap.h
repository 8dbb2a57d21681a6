#pragma once
// Snapping of a dragged palette window to its neighbours and the screen.

// Moves the top-left corner (left, top) of a width x height rectangle so
// that its edges meet the edges of the other shown palette windows within 6
// pixels and the screen edges within 9 pixels; window `index` is skipped.
void PaletteSnapRect(short index, short* left, short* top, short width, short height);

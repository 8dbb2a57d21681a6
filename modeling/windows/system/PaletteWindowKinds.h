#pragma once

// The kinds of palette window the layout records fold and tile: rows,
// columns, the main tool palette and boxes, and the rotation window.
inline constexpr short kRowPalette = 2, kColumnPalette = 3, kBoxPalette = 6;
inline constexpr short kTrackballWindow = 9;

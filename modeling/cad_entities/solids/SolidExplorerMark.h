#pragma once
// The design explorer's mark on a solid: set while a feature of the solid is
// picked there, so the redraw shows the solid even where it would not be
// listed (deleted, owned or hidden).
#include <cstdint>

class EntData;

// 0 clears the mark; a solid's mark goes with the solid.
void SetSolidExplorerMark(const EntData* solid, std::uint8_t mark);
std::uint8_t GetSolidExplorerMark(const EntData* solid);
// Clears every solid's mark; whether any was set.
bool ClearSolidExplorerMarks();

// Draws a selected solid that the design explorer marked, in the plain
// OpenGL display mode 16 (the display mode kept and restored).
void DrawSelectedFeatureSolid(EntData* solid);

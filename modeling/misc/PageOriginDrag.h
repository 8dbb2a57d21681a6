#pragma once
// Dragging the printed page's origin with the Select tools: a press within
// 3 pixels of the origin moves it with the cursor until the button comes up.
#include <cstdint>

// 1 when the press was on the origin and the page was dragged.
std::int16_t DragPageOrigin(std::int16_t x, std::int16_t y);

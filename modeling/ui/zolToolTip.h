#pragma once
// The tooltip of palettes and dialog controls. The tooltip window is not
// built yet: the tip is only kept, and an empty text hides it.
#include <cstdint>

#include "plat/types.h"

void HideToolTip(short flag);
void ShowToolTip(plat::Wnd window, std::int32_t tooltipId, int x, int y, const char* text);
const char* LastToolTip();

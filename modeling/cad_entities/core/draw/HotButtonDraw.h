#pragma once
// The display of hot buttons: a raised, labelled box at a fixed screen size
// around the button's centre; nothing while printing.
class HotButtonClass;

void DrawHotButtonGeometry(HotButtonClass* button, short mode);

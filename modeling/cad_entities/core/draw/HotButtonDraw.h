#pragma once
// The display of hot buttons: a raised, labelled box at a fixed screen size
// around the button's centre; nothing while printing.
class HotButtonClass;

void DrawHotButtonGeometry(HotButtonClass* button, short mode);

// Draws the raised frame and face of a push button over the box; the shell
// installs the palettes' own. Without one the face is filled and framed flat.
using ButtonFrameFn = void (*)(short left, short top, short right, short bottom, short style);
void SetHotButtonFrameDrawer(ButtonFrameFn draw);

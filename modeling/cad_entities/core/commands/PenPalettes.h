#pragma once
// The pen pop-up palettes: the pen-colour (251) and fill-colour (250)
// palettes show the colour table as a grid with an information strip under
// it, the fill-pattern palette (252) the hatch patterns. A pick gives the
// colour or pattern to the selection, or makes it the default and saves it.
// Their titles say whether they show the selection or the default.
#include <cstdint>

class PopUpClass;

void CreateFillPatternPopUp();
void CreateColorPopUps();
PopUpClass* CreateColorPopUp(short menuId, const char* title);

short ColorPopUpApply(PopUpClass* palette);
// A click (on) or the end of one (off); a click outside a pop-out applies
// the picked cell at once.
short ColorPopUpHighlight(PopUpClass* palette, short on);
void ColorPopUpPaint(PopUpClass* palette);
// Steps the grid to its next size: 16, 64, 144, 256 cells, then 16 again.
void ColorPopUpResize(PopUpClass* palette);
// The close of a palette applies its cell only when a pop-out of it closed
// over a cell the user picked; any other close leaves the selection alone.
short ColorPopUpClose(PopUpClass* palette);

short FillPatternPopUpApply(PopUpClass* palette);
void FillPatternPopUpHighlight(PopUpClass* palette, short on);
void FillPatternPopUpPaint(PopUpClass* palette);
short FillPatternPopUpClose(PopUpClass* palette);

// The language text of the title a pen palette shows: the default's or the
// selection's; 0 for another palette.
unsigned PenPaletteTitleId(short menuId);

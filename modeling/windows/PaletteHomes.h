#pragma once
// The places where the palettes of the Window menu wait on the first start
// and after the factory arrangement. Many are built at one point; each is
// moved beside or below another so that none opens over another.
class PopUpClass;

// The palette kept in the layout under this name, or null.
PopUpClass* PaletteNamed(const char* layoutName);
// Puts the palette's window below the other's, 15 pixels apart.
void PlaceBelow(const PopUpClass& above, PopUpClass* below);
// Moves each palette with a home beside or below its neighbour, in the
// order of the table; one whose neighbour was not built stays.
void PlacePalettesAtTheirHomes();

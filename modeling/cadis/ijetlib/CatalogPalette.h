#pragma once
// The catalog's tool palette: twelve buttons, each calling one function of
// the catalog's main library (which then places or edits parts through the
// program's exported functions).
#include <cstdint>

class CInterJetLibrary;
class PopUpClass;

// The palette's command group.
inline constexpr short kCatalogToolGroup = 205;

// Builds the palette once (later calls keep it) and lays it out; null when
// no window could be made for it.
PopUpClass* CatalogPaletteBuild();
// Opens the catalog connection when none is open, then builds the palette;
// null when the catalog is not installed, refuses the login or no window
// could be made (the connection is then closed again).
PopUpClass* CatalogPaletteOpen();
// The palette when it is built and in the palette table, else null.
PopUpClass* CatalogPalette();
// Makes the call of the palette's current item through the library, then
// hands the tools back to the main palette.
void CatalogPaletteClick(CInterJetLibrary* library);
// CatalogPaletteClick with the open connection's library; without one the
// main palette takes over.
void CatalogPaletteRun();

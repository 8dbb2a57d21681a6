#pragma once
// Building the surface palettes at start-up (see SurfaceDispatch.h).

// Builds "Surfaces:" 15 pixels under the main palette (the "Window" menu's
// "Surfaces" item shows it), then "Surf:", "SurfUtls:", "Mesh:",
// "SurfPrim:", "SurfLocal:" and "SurfFeature:", then gives millimetre and
// centimetre documents their metric tool lengths. A palette built already is
// kept; every palette opens on its first item.
void RegisterSurfaceToolPopups();
// Each builds its palette under its item of "Surfaces:", unless it is built
// already or "Surfaces:" is not. "Surf:" then takes the tube radius from the
// current view.
void RegisterSurfPrimToolPopup();
void RegisterSurfToolPopup();
void RegisterSurfFeatureToolPopup();
void RegisterSurfUtilsToolPopup();
void RegisterSurfLocalToolPopup();
// Where "Surfaces:" is made: under the main palette (group 100), at its x;
// at (40, 72) while there is none.
void SurfacesPalettePlace(short* x, short* y);

#pragma once
// The palette builders of the program's areas, called at start-up in a fixed
// order. An area installs its builder when it is part of the program; an
// area without one builds and registers nothing.
enum class PaletteArea {
  Surfaces,        // "Surfaces:" (group 120) and its sub-palettes
  Solids,          // "Solids:" (group 130) and its sub-palettes
  PenPalettes,     // default pen and fill, fill-pattern and colour palettes
  Selection,       // "Select:" (group 0)
  LineTools,
  PointTools,
  CircleTools,
  ArcTools,
  EllipseTools,
  SplineTools,
  CornerTools,
  CurveUtilities,
  DrawingViews,
  Assembly,
  TrimTools,
  Transforms,
  TextTools,
  DimensionTools,
  PolygonTools,
  Symbols,
  ShowHide,
  Lights,          // called with 1 to build, with 0 at the end to release
  TextArea,
  ViewTools,       // "ViewTools:" (group 115), under the main palette
  Count
};

class PopUpClass;

// The "Surfaces:" group palette, which "Solids:" is placed under; null while
// the surface tools build none.
extern PopUpClass* SurfacesPopup;

// flag: 1 build, 0 release (only the lights and text areas release).
using PaletteAreaBuilder = void (*)(short flag);
void SetPaletteAreaBuilder(PaletteArea area, PaletteAreaBuilder builder);
// Calls the area's builder when it has one; true when it had one.
bool RunPaletteAreaBuilder(PaletteArea area, short flag);

#pragma once
// The display options of the shaded and wireframe displays (INI section
// "RenderOptions") and the display mode of the last redraw. The record does
// not exist before start-up has created it; readers then use the defaults.
#include <cstdint>

struct ShadedRenderOptions {
  // The mode the last redraw drew in: 1 wireframe, 2 to 9 the shaded and
  // hidden-line modes, 12 drawn entities only, 16 the plain OpenGL scene,
  // 21 to 27 the photorealistic modes, 33 and 34 the direct shaded modes.
  std::uint8_t CurrentMode = 1;
  std::uint8_t DoubleBuffer = 1;     // "DoubleBuffer"
  std::uint8_t ZBufCurves = 0;       // "ZBufCurves": curves take the depth test; else drawn again on top
  std::uint8_t UseTransparency = 0;  // "UseTransparency": the transparent passes
  std::uint8_t EyeClip = 1;          // "EyeClip": nothing behind the eye is drawn
  std::uint8_t AntiAlias = 0;        // "AntiAlias": smooth lines
  std::uint8_t UseClipPlanes = 0;    // "UseClipPlanes"
  // Set: 2D line clipping also cuts at the view box's depth range.
  std::uint8_t DepthClip = 0;
  float TransparencyIntensity = 20.0f;           // percent
  float ClipPlaneTransparencyIntensity = 80.0f;  // percent
  // The mode views are drawn in at rest.
  std::uint8_t StaticMode = 1;
  // The mode drawn while a view moves (often a cheaper one).
  std::uint8_t DynamicMode = 1;
  // The shaded mode chosen last, which "Shaded" brings back.
  std::uint8_t UserShadedStaticMode = 2;
  std::uint8_t UseEnvironmentMap = 0;
  // Set while a view is turned with the mouse.
  std::uint8_t InMotion = 0;
  // Run-time display options: the facets' outlines drawn over bodies, and
  // the false-colour analysis shading of bodies that ask for it.
  std::uint8_t FacetEdges = 0;
  std::uint8_t AnalysisShading = 0;

  // Whether a moving view is drawn in another mode than a view at rest.
  bool IsModeChanged() const { return DynamicMode != StaticMode; }
};

// Null while no options exist.
extern ShadedRenderOptions* gRenderOptions;

// The display mode of the last redraw; 1 without options.
inline std::uint8_t CurrentDisplayMode() { return gRenderOptions ? gRenderOptions->CurrentMode : 1; }

// Modes 2 to 6 and 21 to 26 shade; 1 and 12 are wireframe, 7 and 8 hidden lines.
constexpr bool IsShadedDisplayMode(int mode) { return (mode >= 2 && mode <= 6) || (mode >= 21 && mode <= 26); }
// The modes in which faces hide what lies behind them: the shaded, hidden-
// line and photorealistic modes and the direct shaded ones.
constexpr bool DisplayModeShowsFaces(int mode) {
  return (mode >= 2 && mode <= 9) || (mode >= 21 && mode <= 27) || mode == 33 || mode == 34;
}

#pragma once
// The display options of the shaded and wireframe displays (INI section
// "RenderOptions" of "Render.ini") and the display mode of the drawing pass
// under way. The record does not exist before start-up has created it;
// readers then use the defaults.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using DisplayMode = std::uint8_t;

// Owned by the display, which builds it; the options only carry it.
class EnvMapSettings;

struct ShadedRenderOptions {
  DisplayMode StaticMode = 1;   // views at rest
  DisplayMode DynamicMode = 1;  // while the user moves the view
  DisplayMode NowMode = 3;      // the render-now command
  // The mode the drawing pass under way draws in: 1 wireframe, 2 to 9 the
  // shaded and hidden-line modes, 12 drawn entities only, 16 the plain
  // OpenGL scene, 21 to 27 the photorealistic modes, 33 and 34 the direct
  // shaded modes.
  DisplayMode CurrentMode = 1;
  std::uint8_t InMotion = 0;  // set while a view is moved with the mouse
  std::uint8_t DoubleBuffer = 1;
  // The shaded mode chosen last, which "Shaded" brings back.
  DisplayMode UserShadedStaticMode = 2;
  std::uint8_t FlipNormals = 0;
  std::uint8_t AntiAlias = 0;        // smooth lines
  std::uint8_t ZBufCurves = 0;       // curves take the depth test; else drawn again on top
  std::uint8_t ColorDepth = 8;       // the 2D pen colours
  std::uint8_t EyeClip = 1;          // nothing behind the eye is drawn
  std::uint8_t FacetEdges = 0;       // the facets' outlines drawn over bodies
  std::uint8_t UseTransparency = 0;  // the transparent passes
  float TransparencyIntensity = 20.0f;  // percent
  std::uint8_t UseClipPlanes = 0;
  float ClipPlaneTransparencyIntensity = 80.0f;  // percent
  // The global environment-map settings; null until the display made them.
  std::shared_ptr<EnvMapSettings> EnvMap;
  std::uint8_t UseEnvironmentMap = 0;
  std::string RenderPreset;  // the photorealistic preset of NowMode 27

  // Run-time switches: 2D line clipping also cuts at the view box's depth
  // range; the false-colour analysis shading of bodies that ask for it.
  std::uint8_t DepthClip = 0;
  std::uint8_t AnalysisShading = 0;

  // The name of the first named mode of code, or "Unknown". With a buffer
  // of size > 0 the name is copied into it (cut to size - 1 characters and
  // terminated) and the buffer returned.
  static const char* ModeName(DisplayMode code, char* buffer = nullptr, std::size_t size = 0);
  // The code of the named mode, letter case ignored; 0 for another name.
  static DisplayMode ModeFromName(const char* name);
  // Whether a moving view is drawn in another mode than a view at rest.
  bool IsModeChanged() const { return DynamicMode != StaticMode; }
  // The Render Options command; the shell defines it with its dialog.
  void Apply();
};

// Null while no options exist.
extern ShadedRenderOptions* gRenderOptions;

// The display mode of the drawing pass under way; 1 without options.
inline std::uint8_t CurrentDisplayMode() { return gRenderOptions ? gRenderOptions->CurrentMode : 1; }

// Modes 2 to 6 and 21 to 26 shade; 1 and 12 are wireframe, 7 and 8 hidden
// lines, 27 a named preset.
constexpr bool IsShadedDisplayMode(int mode) { return (mode >= 2 && mode <= 6) || (mode >= 21 && mode <= 26); }
// The modes in which faces hide what lies behind them: the shaded, hidden-
// line and photorealistic modes and the direct shaded ones.
constexpr bool DisplayModeShowsFaces(int mode) {
  return (mode >= 2 && mode <= 9) || (mode >= 21 && mode <= 27) || mode == 33 || mode == 34;
}

#pragma once
// What the shaded display of the drawing windows looks like.
#include <cstdint>

struct ShadedRenderOptions {
  std::uint8_t AntiAlias = 0;       // "AntiAlias": smooth lines
  std::uint8_t UseClipPlanes = 0;   // "UseClipPlanes"
  float TransparencyIntensity = 20.0f;           // percent
  float ClipPlaneTransparencyIntensity = 80.0f;  // percent
  // The shaded display mode the user chose and the one the windows show now
  // (a view change may show a faster mode for a while).
  std::uint8_t ChosenMode = 0;
  std::uint8_t ModeInUse = 0;
  // The display mode of the windows: 1 and 12 wireframe, 7 hidden lines
  // removed, 8 hidden lines dimmed, 2 to 6 and 21 to 26 shaded.
  std::uint8_t DisplayMode = 1;
  // The mode drawn while a view moves (often a cheaper one).
  std::uint8_t DynamicMode = 1;
  // The shaded mode chosen last, which "Shaded" brings back.
  std::uint8_t LastShadedMode = 2;
  std::uint8_t UseEnvMap = 0;
  // Set while a view is turned with the mouse.
  std::uint8_t Rotating = 0;

  // Whether the mode in use differs from the chosen one.
  bool IsModeChanged() const { return ModeInUse != ChosenMode; }
};

// Null while no options exist.
extern ShadedRenderOptions* gShadedRenderOptions;

constexpr bool IsShadedDisplayMode(int mode) { return (mode >= 2 && mode <= 6) || (mode >= 21 && mode <= 26); }

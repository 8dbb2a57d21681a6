#pragma once
// The shaded render options that the OpenGL layer reads. The record does not
// exist before start-up has created it.
#include <cstdint>

struct ShadedRenderOptions {
  std::uint8_t AntiAlias = 0;       // "AntiAlias": smooth lines
  std::uint8_t UseClipPlanes = 0;   // "UseClipPlanes"
  // Set: 2D line clipping also cuts at the view box's depth range.
  std::uint8_t DepthClip = 0;
  float TransparencyIntensity = 20.0f;           // percent
  float ClipPlaneTransparencyIntensity = 80.0f;  // percent
  // The shaded display mode the user chose and the one the windows show now
  // (a view change may show a faster mode for a while).
  std::uint8_t ChosenMode = 0;
  std::uint8_t ModeInUse = 0;

  // Whether the mode in use differs from the chosen one.
  bool IsModeChanged() const { return ModeInUse != ChosenMode; }
};

// Null while no options exist.
extern ShadedRenderOptions* gShadedRenderOptions;

#pragma once
// The shaded render options that the OpenGL layer reads. The record does not
// exist before start-up has created it.
#include <cstdint>

struct ShadedRenderOptions {
  std::uint8_t AntiAlias = 0;       // "AntiAlias": smooth lines
  std::uint8_t UseClipPlanes = 0;   // "UseClipPlanes"
  float TransparencyIntensity = 20.0f;           // percent
  float ClipPlaneTransparencyIntensity = 80.0f;  // percent
};

// Null while no options exist.
extern ShadedRenderOptions* gShadedRenderOptions;

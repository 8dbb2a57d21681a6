#pragma once
// The shaded pictures the program computes itself rather than through
// OpenGL: the scan-line renderer (Phong, the draft ramp and the reflection
// and highlight stripes) and the painter's triangle renderer (printing,
// PostScript and drawing without OpenGL).
#include <cstdint>

// Renders the current view in mode 5, 32, 33 or 34; 1 when drawn.
short ScanRenderView(short mode);
// Renders the current view with the painter's renderer; 1 when drawn.
short PaintTrianglesView(short mode);

// What the renderers need of the shell: Esc, and the status line that says
// a picture is being computed (null text puts the previous one back).
// Without hooks Esc is never seen and the status line is left alone.
struct SoftwareShadingHooks {
  bool (*userBreak)() = nullptr;
  void (*showStatus)(const char* text) = nullptr;
};
void SetSoftwareShadingHooks(const SoftwareShadingHooks& hooks);
const SoftwareShadingHooks& GetSoftwareShadingHooks();

// Where the scan-line renderer puts a finished run of pixels of one row
// (0xAARRGGBB each); by default the current drawing device. Answers the
// previous sink; null goes back to the default.
using ScanRowSink = void (*)(int row, int left, int count, const std::uint32_t* pixels);
ScanRowSink SetScanRowSink(ScanRowSink sink);

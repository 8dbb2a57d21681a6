#pragma once
// The display settings that entity drawing reads. Null until the display
// creates them; readers then behave as in direct drawing mode.
#include <cstdint>

struct DisplaySettings {
  // 1 and 12 draw entities at once; other modes defer heavy entities to the
  // next full redraw.
  std::uint8_t DrawingMode = 1;
  std::uint8_t SingleWidth = 0;
  double ImportViewScale = 1.0;
  std::int16_t RegenerateAfterSolids = 0;
  // Bits per pixel of the screen; 1 draws black and white.
  std::uint8_t ColorDepth = 32;
};

extern DisplaySettings* gDisplaySettings;

// Whether heavy entities are drawn at once (true without settings).
bool IsDirectDrawingMode();

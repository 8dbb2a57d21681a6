#pragma once
// What the primitive creation tools share: their three mode buttons on the
// status line and the loop that runs one pass after another in the mode the
// user last chose, until the tool changes.
#include <cstdint>

// The tool changed or the program is quitting: the pass ends.
bool PrimitiveToolStopped();
// The three mode buttons, the pressed one shown held.
void SetupPrimitiveModeButtons(std::uint8_t pressed, const short pictures[3], const std::uint32_t tips[3]);
// Runs passes in lastMode; a mode button pressed during a pass becomes the
// mode of the next. The status line is cleared at the end.
void RunPrimitiveModes(std::uint8_t& lastMode, void (*run)(std::uint8_t mode));

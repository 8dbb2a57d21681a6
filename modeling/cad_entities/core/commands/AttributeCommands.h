#pragma once
// Commands that change one attribute of every selected entity in one undo
// step: the current pen's colour, line style or arrows, the layer, and the
// display of defining points.
#include <cstdint>

constexpr short kPenColor = 0;
constexpr short kPenFillPattern = 1;
constexpr short kPenLineStyle = 2;
constexpr short kPenFillColor = 3;
constexpr short kPenArrows = 4;

// The fill pattern the pop-up asks to apply.
extern std::uint8_t CurrentFillPattern;

// parts (mode 2): which of pattern, weight and width to take (non-zero
// takes). Answers the number of entities changed; 0 without a selection or
// for an unknown mode.
short ApplyPenToSelection(short mode, const short* parts);
short ApplyPenAttributes(short mode, const short* parts);
// Runs the Change Layer dialog for the selection.
void ChangeLayerCommand();
// The number of entities moved; 0 for a layer that does not exist.
int MoveSelectionToLayer(int layerId);
// The layer of the first selected entity, else the current layer.
short LayerOfSelection();
// Switches the defining points of the visible selection on or off; without a
// selection the default for new entities.
void ToggleShowPoints();
// The show-points state of the first visible selected entity, else the default.
std::uint8_t GetShowPointsState();

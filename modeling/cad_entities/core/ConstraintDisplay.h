#pragma once
// The process-wide display settings of constraint sketches: a colour for
// each definition state of sketch geometry (1 over-defined, 2 under-defined,
// 3 fully defined, 4 fixed), whether the current sketch's constraint layer
// is shown, and the solver flag.
#include <cstdint>

#include "math/RGBColor.h"

// States 1 to 4 store the colour; any other stores nothing and answers black.
RGBColor SetConstraintStateColor(int state, RGBColor color);
RGBColor GetConstraintStateColor(int state);

// Shows or hides the current sketch's constraint layer when the switch
// changes its state; answers the previous switch.
bool SetShowConstraintLayer(bool show);
bool GetShowConstraintLayer();

// The same settings as the constraint colour preferences call them: the
// colour of a state (black for a state outside 1 to 4; the previous colour
// given back when asked), and the 16-bit layer switch (setting it answers the
// old one).
void DcmGetStateColor(RGBColor* color, int state);
void DcmSetStateColor(RGBColor* previous, int state, const RGBColor& color);
std::int16_t DcmGetShowConstrLayer();
std::int16_t DcmSetShowConstrLayer(std::int16_t show);

std::int16_t SetSketchSolverFlag(std::int16_t value);
std::int16_t GetSketchSolverFlag();

#pragma once
// The colours constraint sketches show their states in, and the switch that
// shows the constraint layer. Only the values are held here: no layer table
// reaches this library, so switching the layer itself is left to the
// sketches' own code.
#include <cstdint>

#include "math/RGBColor.h"

// States: 1 over-defined, 2 under-defined, 3 fully defined, 4 fixed.
constexpr std::int16_t kConstraintStates = 4;

std::int16_t DcmGetShowConstrLayer();
// Answers the previous switch.
std::int16_t DcmSetShowConstrLayer(std::int16_t on);
// Black for a state outside 1..4.
RGBColor DcmGetStateColor(std::int16_t state);
void DcmGetStateColor(RGBColor* out, std::int16_t state);
// The previous colour goes to previous (when given); a state outside 1..4
// changes nothing.
void DcmSetStateColor(RGBColor* previous, std::int16_t state, RGBColor colour);

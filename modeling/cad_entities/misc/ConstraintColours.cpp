#include "cad_entities/misc/ConstraintColours.h"

namespace {

std::int16_t gShowLayer = 1;
RGBColor gStateColours[kConstraintStates] = {
    {255, 0, 0},    // over-defined
    {0, 0, 255},    // under-defined
    {0, 128, 0},    // fully defined
    {128, 0, 128},  // fixed
};

bool IsState(std::int16_t state) { return state >= 1 && state <= kConstraintStates; }

}  // namespace

std::int16_t DcmGetShowConstrLayer() { return gShowLayer; }

std::int16_t DcmSetShowConstrLayer(std::int16_t on) {
  const std::int16_t old = gShowLayer;
  gShowLayer = on ? 1 : 0;
  return old;
}

RGBColor DcmGetStateColor(std::int16_t state) { return IsState(state) ? gStateColours[state - 1] : RGBColor{0, 0, 0}; }

void DcmGetStateColor(RGBColor* out, std::int16_t state) {
  if (out) *out = DcmGetStateColor(state);
}

void DcmSetStateColor(RGBColor* previous, std::int16_t state, RGBColor colour) {
  if (!IsState(state)) return;
  if (previous) *previous = gStateColours[state - 1];
  gStateColours[state - 1] = colour;
}

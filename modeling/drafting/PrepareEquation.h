#pragma once
// Hands one variable's equation to the constraint solver's hooks, in the
// passes of a sketch's equation solve: pass 1 takes the angular equations
// (kind 2), pass 3 all others.
#include <cstdint>

class EntData;
struct Equation;

namespace PrepareResult {
constexpr short kHanded = 1;
// Left to the other pass, unchanged.
constexpr short kOtherPass = 0;
// Its equation text would not fit kEquationTextMax: not handed on.
constexpr short kTooLong = -1;
}  // namespace PrepareResult

// The equation is the record's expression, or without one the value of the
// dimension (the stored value while the dimension is not measured, or
// without a dimension) in the document's unit.
short PrepareEquation(std::int32_t sketchId, Equation* record, EntData* dimension, short pass);

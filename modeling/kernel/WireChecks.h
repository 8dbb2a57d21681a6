#pragma once
// Whether a wire runs back onto itself.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// crosses is set when two stretches of the body's edges that are not
// neighbours along the edges come within the tolerance of each other: an
// edge that loops over itself, or two edges that meet other than at their
// shared ends. BadArgument for a tolerance that is not above 0 or a body
// without edges.
Outcome WireCrossesItself(Body& wire, double tolerance, bool& crosses);

}  // namespace kern

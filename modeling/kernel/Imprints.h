#pragma once
// Imprinting curves onto a body: the faces the curves fall onto are divided
// along them, the shape and volume stay as they were.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The edges of the wires projected along the direction onto the body's
// faces, and the faces divided along the projections. Curves that miss the
// body divide nothing (the result is then a copy). The body is never
// changed; its items keep their attributes in the result. BadArgument for a
// zero or non-finite direction.
Outcome ImprintCurves(const Body& body, const std::vector<const Body*>& wires, const Pt& direction, BodyPtr& out);

}  // namespace kern
